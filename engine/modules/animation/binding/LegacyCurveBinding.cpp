/*
 * Resolves curves named by path, class and attribute text into targets that can be written
 * directly. CurveBindingSet gives each distinct key a dense index in order of insertion;
 * BindLegacyCurves then walks the set, finds each key's transform and component, and fills the
 * record at that same index. ResolveLegacyAttribute packs the destination into a target and a type
 * code with extra fields in its upper bits, which SetLegacyBoundFloat unpacks again. Records hold
 * raw pointers, so they must not be written after their object dies.
 */
#include "engine/modules/animation/binding/LegacyCurveBinding.h"

#include "engine/modules/animation/binding/internal/BindingConstants.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/TypeTree.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

using namespace animationbinding;

namespace
{
constexpr size_t kMinimumSlots = 32;

// Each step shifts in a character, folds the top four bits back in and clears them, so the result
// stays below 0x10000000. The signed conversion gives bytes of 0x80 and up the same hash whether
// or not char is signed. For "ab": 97, then 97 * 16 + 98 = 1650.
uint32_t ElfHash(const char* text)
{
    uint32_t h = 0;
    for (const char* c = text; *c != 0; ++c)
    {
        h = (h << 4) + uint32_t(int32_t(int8_t(*c)));
        const uint32_t g = h & 0xF0000000u;
        h ^= g ^ (g >> 24);
    }
    return h;
}

// One type tree per class, generated from the first object of the class that needed it.
std::map<int32_t, std::unique_ptr<TypeTree>>& ClassTypeTrees()
{
    static std::map<int32_t, std::unique_ptr<TypeTree>> trees;
    return trees;
}

// Splits "[slot].property.selector", where slot and selector are optional. "[2]._Color.g" gives
// target 2, name "_Color", component 1 and the vector type. Without a selector the type is a plain
// float, and without brackets the slot is 0. The slot is checked against the renderer only when a
// value is written.
bool ResolveMaterialAttribute(const char* attribute, uint64_t& target, uint32_t& typeCode)
{
    const char* rest = attribute;
    long index = 0;
    if (*rest == '[')
    {
        const char* dot = strchr(rest, '.');
        if (dot == nullptr)
            return false;
        index = strtol(rest + 1, nullptr, 10);
        rest = dot + 1;
    }
    const char* dot = strchr(rest, '.');
    const size_t length = strlen(attribute);
    const char last = length != 0 ? attribute[length - 1] : 0;
    uint32_t type = kBindMaterialFloat;
    uint32_t component = 0;
    std::string name = dot != nullptr ? std::string(rest, size_t(dot - rest)) : std::string(rest);
    if (dot != nullptr)
    {
        const char selector = dot[1];
        switch (selector)
        {
        case 'x': component = 0; type = kBindMaterialVectorComponent; break;
        case 'y':
        case 'g': component = 1; type = kBindMaterialVectorComponent; break;
        case 'z':
        case 'b': component = 2; type = kBindMaterialVectorComponent; break;
        case 'w':
        case 'a': component = 3; type = kBindMaterialVectorComponent; break;
        case 'r':
            if (dot + 1 != attribute + length - 1)
                return false;
            component = 0;
            type = kBindMaterialVectorComponent;
            break;
        // Selectors starting with s take components 0 and 1, those starting with o take 2 and 3,
        // and the attribute's last character picks within the pair: "_MainTex.offset.y" gives 3.
        case 'o': component = last == 'x' ? 2 : 3; type = kBindMaterialScaleOffsetComponent; break;
        case 's': component = last == 'x' ? 0 : 1; type = kBindMaterialScaleOffsetComponent; break;
        default: return false;
        }
    }
    const int32_t property = ShaderPropertyName::NameToID(name.c_str());
    // The type sits in the low four bits, the property ID in the next 24 and the component from
    // bit 28 up. Property 5 with component 2 adds 0x20000050 to the type.
    typeCode = type | ((uint32_t(property) & 0xFFFFFFu) << 4) | (component << 28);
    target = uint64_t(index);
    return true;
}

Nuvra::Component* FindTargetComponent(Nuvra::GameObject& gameObject, int32_t classID, const void* script)
{
    if (classID == kMonoBehaviourClassID)
        return nullptr; // Script fields bind once behaviours carry managed field data.
    (void)script;
    return gameObject.QueryComponentDerivedFrom(classID);
}

// Matches one path segment per call; an empty rest means the current transform is the answer.
// Siblings may share a name: when the first "a" has no child "b", the search for "a/b" goes on
// with the next "a". A ".." segment climbs to the parent, even above the starting transform, and
// fails where there is none.
Nuvra::Transform* FindChildPath(Nuvra::Transform& from, const char* path, int depth)
{
    if (*path == 0)
        return &from;
    // Bounds the recursion: an extremely long path counts as not found instead of using up the
    // stack.
    if (depth > 2000)
        return nullptr;
    const char* slash = strchr(path, '/');
    const size_t length = slash != nullptr ? size_t(slash - path) : strlen(path);
    const char* next = slash != nullptr ? slash + 1 : path + length;
    if (length == 2 && path[0] == '.' && path[1] == '.')
        return from.GetParent() != nullptr ? FindChildPath(*from.GetParent(), next, depth + 1) : nullptr;
    for (int i = 0; i < from.GetChildrenCount(); ++i)
    {
        Nuvra::Transform& child = from.GetChild(i);
        const char* name = child.GetGameObject().GetName();
        if (strlen(name) == length && strncmp(name, path, length) == 0)
            if (Nuvra::Transform* found = FindChildPath(child, next, depth + 1))
                return found;
    }
    return nullptr;
}

// Stops at the first marked transform on each branch: with both a parent and its child marked,
// only the parent is listed. The output thus holds no transform that lies below another one in it.
void CollectAnimated(Nuvra::Transform& transform, const std::set<Nuvra::Transform*>& marked,
                     std::vector<Nuvra::Transform*>& out)
{
    if (marked.count(&transform) != 0)
    {
        out.push_back(&transform);
        return;
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        CollectAnimated(transform.GetChild(i), marked, out);
}
} // namespace

// Class and script are not part of the hash, so keys that differ only in those collide and are
// told apart by operator==. Results 0 and 1 are raised to 2.
uint32_t CurveBindingKey::ComputeHash(const char* path, const char* attribute)
{
    const uint32_t hash = ElfHash(path) ^ 4u ^ ElfHash(attribute);
    return hash < 2 ? 2 : hash;
}

bool CurveBindingKey::operator==(const CurveBindingKey& other) const
{
    return hash == other.hash && classID == other.classID && strcmp(path, other.path) == 0 &&
           strcmp(attribute, other.attribute) == 0 && script == other.script;
}

// Starts with 4096 slots, a power of two as the masks need, which take 2048 keys before the table
// grows.
void CurveBindingSet::Init()
{
    m_Count = 0;
    m_Slots.assign(4096, Slot());
}

// `slots` must be a power of two, since size - 1 serves as the mask, and larger than the number of
// keys. Indices move along unchanged, so those already given out stay valid. The keys are known to
// be distinct and are not compared.
void CurveBindingSet::Rehash(size_t slots)
{
    std::vector<Slot> old;
    old.swap(m_Slots);
    m_Slots.assign(slots, Slot());
    for (const Slot& slot : old)
    {
        if (slot.index < 0)
            continue;
        const size_t mask = m_Slots.size() - 1;
        size_t position = slot.key.hash & mask;
        for (size_t probe = 1; m_Slots[position].index >= 0; ++probe)
            position = (position + probe) & mask;
        m_Slots[position] = slot;
    }
}

int32_t CurveBindingSet::Find(const CurveBindingKey& key) const
{
    if (m_Slots.empty())
        return -1;
    const size_t mask = m_Slots.size() - 1;
    size_t position = key.hash & mask;
    // The step grows by one each time, giving offsets 1, 3, 6 and so on, which reach each slot of
    // a power-of-two table. Insert leaves at least half the slots empty, so the search for a
    // missing key ends.
    for (size_t probe = 1; m_Slots[position].index >= 0; ++probe)
    {
        if (m_Slots[position].key == key)
            return m_Slots[position].index;
        position = (position + probe) & mask;
    }
    return -1;
}

int32_t CurveBindingSet::Insert(const CurveBindingKey& key)
{
    if (m_Slots.empty())
        Rehash(kMinimumSlots);
    const int32_t existing = Find(key);
    if (existing >= 0)
        return existing;
    // Grows before more than half the slots would be taken. With 32 slots the 17th key makes 34 >
    // 32, and the loop settles on 64.
    if ((m_Count + 1) * 2 > m_Slots.size())
    {
        size_t slots = kMinimumSlots;
        while (slots / 2 <= m_Count + 1)
            slots *= 2;
        Rehash(slots);
    }
    // Computed after the possible rehash, because a position found earlier would belong to the old
    // table.
    const size_t mask = m_Slots.size() - 1;
    size_t position = key.hash & mask;
    for (size_t probe = 1; m_Slots[position].index >= 0; ++probe)
        position = (position + probe) & mask;
    m_Slots[position].key = key;
    m_Slots[position].index = int32_t(m_Count);
    return int32_t(m_Count++);
}

// A null path counts as empty and gives the root itself.
Nuvra::Transform* FindDescendantByPath(Nuvra::Transform& root, const char* path)
{
    return FindChildPath(root, path != nullptr ? path : "", 0);
}

// The next field lookup builds its class's tree anew. Bound records are unaffected: they keep
// addresses inside objects, not tree nodes.
void ClearClassTypeTreeCache()
{
    ClassTypeTrees().clear();
}

bool ResolveLegacyAttribute(int32_t classID, Nuvra::Object& object, const char* attribute, uint64_t& target,
                            uint32_t& typeCode)
{
    target = 0;
    typeCode = 0;
    if (classID == kGameObjectClassID)
    {
        if (strcmp(attribute, "m_IsActive") != 0)
            return false;
        target = uint64_t(uintptr_t(&object));
        typeCode = kBindGameObjectActive;
        return true;
    }
    if (classID == kTransformClassID)
    {
        auto& transform = static_cast<Nuvra::Transform&>(static_cast<Nuvra::Component&>(object));
        // These three answer the address of a whole vector or quaternion. Other transform
        // attributes leave typeCode at 0 and go on to the type tree below.
        if (strcmp(attribute, "m_LocalPosition") == 0)
            target = uint64_t(uintptr_t(&transform.GetLocalPosition())), typeCode = kBindLocalPosition;
        else if (strcmp(attribute, "m_LocalScale") == 0)
            target = uint64_t(uintptr_t(&transform.GetLocalScale())), typeCode = kBindLocalScale;
        else if (strcmp(attribute, "m_LocalRotation") == 0)
            target = uint64_t(uintptr_t(&transform.GetLocalRotation())), typeCode = kBindLocalRotation;
        if (typeCode != 0)
            return true;
    }
    // The target becomes a material slot rather than an address. BindLegacyCurves passes the
    // renderer as `object`, since the material itself is fetched at write time.
    if (classID == kMaterialClassID)
    {
        if (ResolveMaterialAttribute(attribute, target, typeCode))
            return true;
        target = 0;
        typeCode = 0;
        return false;
    }
    if (classID == kSkinnedMeshRendererClassID && strncmp(attribute, "blendShape.", 11) == 0)
    {
        auto& renderer = static_cast<SkinnedMeshRenderer&>(static_cast<Nuvra::Component&>(object));
        if (const Mesh* mesh = renderer.GetMesh())
        {
            const auto& channels = mesh->GetBlendShapes().channels;
            for (size_t i = 0; i < channels.size(); ++i)
                if (channels[i].name == attribute + 11)
                {
                    target = uint64_t(uintptr_t(&object));
                    // The channel index goes above the low four bits: channel 3 adds 48, and the
                    // writer gets 3 back by shifting right by 4.
                    typeCode = kBindBlendShape | (uint32_t(i) << 4);
                    return true;
                }
        }
    }

    // Any other field, through the class's type tree.
    std::map<int32_t, std::unique_ptr<TypeTree>>& trees = ClassTypeTrees();
    const int32_t objectClass = object.GetClassID();
    auto found = trees.find(objectClass);
    std::unique_ptr<TypeTree> local;
    const TypeTree* tree = nullptr;
    if (found != trees.end())
        tree = found->second.get();
    else
    {
        local = std::make_unique<TypeTree>();
        GenerateTypeTree(object, *local, 0);
        tree = local.get();
        // A script behaviour's fields depend on its script, so its tree is not shared by class;
        // `local` then owns it until the function returns. Moving a tree into the map leaves it at
        // the same address.
        if (objectClass != kMonoBehaviourClassID)
            tree = (trees[objectClass] = std::move(local)).get();
    }
    const TypeTreeNodeRef node = FindTypeTreeChildByPath(tree->Root(), attribute);
    if (!node || node.ByteOffset() == -1 || (uint32_t(node.ByteOffset()) & 0x80000000u) != 0)
        return false;
    const char* type = node.Type();
    uint32_t bindType = kBindUnbound;
    if (strcmp(type, "float") == 0)
        bindType = kBindFloat;
    else if (strcmp(type, "bool") == 0 || (strcmp(type, "UInt8") == 0 && (node.MetaFlags() & kTreatIntegerAsBoolean)))
        bindType = kBindBool;
    else if (strcmp(type, "PPtr<Material>") == 0)
        bindType = kBindMaterialReference;
    else if (strcmp(type, "PPtr<Sprite>") == 0)
        bindType = kBindSpriteReference;
    if (bindType == kBindUnbound)
        return false;
    target = uint64_t(uintptr_t(reinterpret_cast<uint8_t*>(&object) + node.ByteOffset()));
    typeCode = bindType;
    return true;
}

// Makes one record per key, at the key's index; a key that does not resolve leaves its record in
// the default state, so the others keep their places. `changeMask` gathers the kinds of transform
// change over the whole set.
void BindLegacyCurves(const CurveBindingSet& set, Nuvra::Transform& root, std::vector<LegacyBoundTarget>& bound,
                      std::vector<Nuvra::Transform*>& animatedTransforms, int32_t& changeMask)
{
    bound.assign(set.size(), LegacyBoundTarget());
    animatedTransforms.clear();
    changeMask = 0;
    std::set<Nuvra::Transform*> marked;
    set.ForEach(
        [&](const CurveBindingKey& key, int32_t index)
        {
            LegacyBoundTarget& record = bound[size_t(index)];
            Nuvra::Transform* transform = FindDescendantByPath(root, key.path);
            if (transform == nullptr)
                return;
            Nuvra::GameObject& gameObject = transform->GetGameObject();
            Nuvra::Object* target = nullptr;
            if (key.classID == kGameObjectClassID)
                target = &gameObject;
            else if (key.classID == kMaterialClassID)
                target = gameObject.QueryComponentDerivedFrom(kRendererClassID);
            else
                target = FindTargetComponent(gameObject, key.classID, key.script);
            if (target == nullptr)
                return;
            uint64_t address = 0;
            uint32_t code = 0;
            if (!ResolveLegacyAttribute(key.classID, *target, key.attribute, address, code))
                return;
            if (key.classID == kTransformClassID)
            {
                marked.insert(transform);
                if (strcmp(key.attribute, "m_LocalRotation") == 0)
                    changeMask |= kRotationChanged;
                else if (strcmp(key.attribute, "m_LocalPosition") == 0)
                    changeMask |= kPositionChanged;
                else if (strcmp(key.attribute, "m_LocalScale") == 0)
                    changeMask |= kScaleChanged;
            }
            record.target = address;
            record.typeCode = code;
            record.targetObject = target;
            record.targetInstanceID = target->GetInstanceID();
        });
    CollectAnimated(root, marked, animatedTransforms);
}

// True means that a value was handed on, not that it differed from the old one. Types without a
// case here, such as a whole position or a reference, answer false.
bool SetLegacyBoundFloat(const LegacyBoundTarget& bound, float value)
{
    switch (bound.GetType())
    {
    case kBindFloat:
        *static_cast<float*>(bound.GetAddress()) = value;
        return true;
    case kBindBool:
        *static_cast<uint8_t*>(bound.GetAddress()) = IsNonZero(value) ? 1 : 0;
        return true;
    case kBindBlendShape:
        static_cast<SkinnedMeshRenderer*>(static_cast<Nuvra::Component*>(bound.targetObject))
            ->SetBlendShapeWeight(bound.typeCode >> 4, value);
        return true;
    case kBindGameObjectActive:
        static_cast<Nuvra::GameObject*>(bound.targetObject)->SetActive(IsNonZero(value));
        return true;
    case kBindMaterialFloat:
    case kBindMaterialVectorComponent:
    case kBindMaterialScaleOffsetComponent:
    {
        auto* renderer = static_cast<Renderer*>(static_cast<Nuvra::Component*>(bound.targetObject));
        // A slot parsed as -1 was stored as a huge unsigned number; the signed conversion brings
        // back -1, which the range test refuses. The test runs at each write because the material
        // count may have changed since binding.
        const int64_t index = int64_t(bound.target);
        if (index < 0 || index >= renderer->GetMaterialCount())
            return false;
        Nuvra::Material* material = renderer->GetMaterialInstance(int(index), true);
        if (material == nullptr)
            return false;
        // Undoes the packing: 0x20000050 gives property 5 and component 2.
        const int32_t property = int32_t((bound.typeCode >> 4) & 0xFFFFFFu);
        const int component = int((bound.typeCode >> 28) & 3u);
        if (bound.GetType() == kBindMaterialScaleOffsetComponent)
            material->SetTextureScaleOffsetComponent(property, component, value);
        else if (bound.GetType() == kBindMaterialVectorComponent)
            material->SetColorComponent(property, component, value);
        else
            material->SetFloat(property, value);
        return true;
    }
    default:
        return false;
    }
}
