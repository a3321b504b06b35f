// The binding of legacy animation curves: a key names one animated property by transform path,
// class, attribute text and script; the set numbers the distinct keys densely in insertion order;
// binding resolves each key below a root transform into a bound record (an address and a type
// code) that the component samples into. Transforms' local position, rotation and scale are
// written by the component itself; everything else goes through `SetLegacyBoundFloat`.
//
// Types (bits 0-3 of the code): 0 unbound, 1 local position, 2 local rotation, 3 local scale,
// 5 float field, 6 boolean field, 7 blend-shape weight (index in bits 4-31), 8 game object active
// flag, 9 PPtr<Material> field, 10 PPtr<Sprite> field, 11 float property of a renderer's
// material (property ID in bits 4-27), 12 one component of a vector or colour property (component
// in bits 28-29), 13 one component of a texture's scale-and-offset. Material types keep the
// material index as their target. Fields of other classes are found through the class's type
// tree, generated once per class and kept for the process (never for script behaviours).
//
// Nothing here reports a message: whatever cannot be resolved stays unbound. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Nuvra
{
class Object;
class Transform;
} // namespace Nuvra

struct CurveBindingKey
{
    const char* path = "";
    int32_t classID = -1;
    const char* attribute = "";
    const void* script = nullptr;
    uint32_t hash = 0;

    // ELF hash of the path, xor 4, xor the ELF hash of the attribute; never below 2.
    static uint32_t ComputeHash(const char* path, const char* attribute);
    bool operator==(const CurveBindingKey& other) const;
};

// Open addressing with quadratic probing, at least 32 slots, never more than half full.
class CurveBindingSet
{
public:
    // Pre-sized for 1024 keys.
    void Init();
    // The key's bound index: the number of keys before it; an equal key answers its own.
    int32_t Insert(const CurveBindingKey& key);
    size_t size() const { return m_Count; }
    // Every key with its bound index, in table order.
    template <class Visit>
    void ForEach(Visit visit) const
    {
        for (const Slot& slot : m_Slots)
            if (slot.index >= 0)
                visit(slot.key, slot.index);
    }
    // The bound index of an equal key, or -1.
    int32_t Find(const CurveBindingKey& key) const;

private:
    struct Slot
    {
        CurveBindingKey key;
        int32_t index = -1;
    };
    void Rehash(size_t slots);
    size_t m_Count = 0;
    std::vector<Slot> m_Slots;
};

enum LegacyBindType : uint32_t
{
    kBindUnbound = 0,
    kBindLocalPosition = 1,
    kBindLocalRotation = 2,
    kBindLocalScale = 3,
    kBindFloat = 5,
    kBindBool = 6,
    kBindBlendShape = 7,
    kBindGameObjectActive = 8,
    kBindMaterialReference = 9,
    kBindSpriteReference = 10,
    kBindMaterialFloat = 11,
    kBindMaterialVectorComponent = 12,
    kBindMaterialScaleOffsetComponent = 13,
};

struct LegacyBoundTarget
{
    int32_t targetInstanceID = 0;
    uint64_t target = 0;
    uint32_t typeCode = 0;
    uint32_t activeStateMask = 0;
    Nuvra::Object* targetObject = nullptr;

    uint32_t GetType() const { return typeCode & 0xF; }
    void* GetAddress() const { return reinterpret_cast<void*>(uintptr_t(target)); }
};

// Resolves one attribute on one object; false (both outputs 0) when it does not bind.
bool ResolveLegacyAttribute(int32_t classID, Nuvra::Object& object, const char* attribute, uint64_t& target,
                            uint32_t& typeCode);
// Binds every key of the set below `root`; fills the topmost animated transforms and the change
// mask (1 position, 2 rotation, 8 scale) of the transform keys.
void BindLegacyCurves(const CurveBindingSet& set, Nuvra::Transform& root, std::vector<LegacyBoundTarget>& bound,
                      std::vector<Nuvra::Transform*>& animatedTransforms, int32_t& changeMask);
// Writes one sampled float through a bound record of types 5 to 13; true when something was
// written.
bool SetLegacyBoundFloat(const LegacyBoundTarget& bound, float value);
// The descendant at the "/"-separated path below `root` ("" is root itself; ".." its parent).
Nuvra::Transform* FindDescendantByPath(Nuvra::Transform& root, const char* path);
// Drops the process's cached type trees (the runtime-statics clean-up; tests).
void ClearClassTypeTreeCache();
