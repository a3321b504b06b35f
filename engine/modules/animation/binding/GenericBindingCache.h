// Binding of the animator's `GenericBinding` records (hashes, class, script and custom type)
// relative to one transform: the active flag of a game object, float and boolean fields of
// components found through their class's type tree (a table of bindable fields per class, built
// once from the first object of the class), and properties served by the custom bindings other
// subsystems register per custom type (20 blend shapes, 21 renderer materials, 22 material
// properties, 23 sprites, 24 behaviour enabled flags). Values are read and written through the
// resulting `BoundProperty`.
//
// Bound kinds (what binding answers): 100001 a boolean-like target, 100002 a float target, the
// referenced class ID for an object-reference target, -1 when nothing was bound (the property
// then has type 0 and no target object). Class 95 (animator) float curves answer 100002 and bind
// nothing: they feed the animator's parameters. Script behaviours' own fields bind once script
// behaviours carry serialized managed fields; until then a class-114 curve without custom type
// does not bind.
//
// One process-wide cache, created and destroyed with the runtime statics. No messages; main
// thread only.
#pragma once

#include <cstdint>
#include <vector>

class IAnimationBinding;
struct GenericBinding;
namespace Nuvra
{
class Object;
class Transform;
} // namespace Nuvra

struct BoundProperty
{
    void* target = nullptr;
    // 5 float field, 6 boolean field (one byte), 7 game object active flag, 9 object reference,
    // or the custom type (20-24).
    int32_t type = 0;
    IAnimationBinding* customBinding = nullptr;
    Nuvra::Object* targetObject = nullptr;
    // What a custom binding made of the generic attribute.
    uint32_t boundAttribute = 0;
};

struct PropertyBindingEntry
{
    uint32_t hash;
    int32_t offset;
    int32_t type;
    int32_t referencedClassID;
};

class GenericBindingCache
{
public:
    static constexpr int32_t kCustomTypeCount = 25;
    static constexpr int32_t kClassCount = 321;

    GenericBindingCache();
    ~GenericBindingCache();
    GenericBindingCache(const GenericBindingCache&) = delete;
    GenericBindingCache& operator=(const GenericBindingCache&) = delete;

    // A later registration of the same custom type replaces the earlier one.
    void RegisterCustomBinding(int32_t classID, int32_t customType, IAnimationBinding* binding);
    IAnimationBinding* GetCustomBinding(int32_t customType) const;
    // The bindable fields of a class (null until a binding needed them).
    const std::vector<PropertyBindingEntry>* GetClassTable(int32_t classID) const;

    int32_t BindGenericCurve(const GenericBinding& binding, Nuvra::Transform& transform, BoundProperty& out);
    int32_t BindGenericReferenceCurve(const GenericBinding& binding, Nuvra::Transform& transform, BoundProperty& out);

private:
    int32_t BindCustomCurve(const GenericBinding& binding, Nuvra::Transform& transform, BoundProperty& out);
    int32_t BindComponentCurve(const GenericBinding& binding, Nuvra::Transform& transform, BoundProperty& out);

    IAnimationBinding* m_Custom[kCustomTypeCount] = {};
    std::vector<PropertyBindingEntry>* m_ClassTables[kClassCount] = {};
    uint32_t m_IsActiveHash;
};

// The cache, or null outside its lifetime.
GenericBindingCache* GetGenericBindingCache();
void CreateGenericBindingCache();
void DestroyGenericBindingCache();

float ReadBoundFloat(const BoundProperty& bound);
// Whether the stored value changed (the active flag and custom bindings answer false).
bool WriteBoundFloat(const BoundProperty& bound, float value);
int32_t ReadBoundReference(const BoundProperty& bound);
bool WriteBoundReference(const BoundProperty& bound, int32_t instanceID);
