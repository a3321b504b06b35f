/*
 * Turns a hashed curve binding into a direct target on one transform's game object, then reads and
 * writes values through it. BindGenericCurve picks the route: a registered custom binding, the
 * game object's active flag, or a component field looked up by CRC-32 in a sorted table for its
 * class. Tables stay in the cache until it is destroyed. The resulting BoundProperty carries a raw
 * address or object pointer, so reading and writing need no lookup but do need the target object
 * to be alive.
 */
#include "engine/modules/animation/binding/GenericBindingCache.h"

#include "engine/modules/animation/binding/internal/BindingConstants.h"
#include "engine/core/Interfaces/IAnimationBinding.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/modules/animation/AnimationClip.h"
#include "engine/serialize/SerializedFile.h"
#include "engine/serialize/TypeTree.h"

#include <algorithm>
#include <cstring>

using namespace animationbinding;

namespace
{
constexpr int32_t kBooleanKind = 100001;
constexpr int32_t kFloatKind = 100002;

GenericBindingCache* gCache = nullptr;

void CreateCacheStatic(void*)
{
    CreateGenericBindingCache();
}
void DestroyCacheStatic(void*)
{
    DestroyGenericBindingCache();
}
[[maybe_unused]] const int s_CacheRegistration =
    RegisterRuntimeStaticChained(0, &CreateCacheStatic, &DestroyCacheStatic, 0, nullptr);

// Answers a BoundProperty type code, or 0 for a field that cannot be bound. The not-animatable
// flag wins over the type, and a UInt8 counts as a boolean only when its own flag says so, so a
// plain UInt8 or an int gives 0.
int32_t FieldBindType(TypeTreeNodeRef node)
{
    if ((node.MetaFlags() & kNotAnimatable) != 0)
        return 0;
    const char* type = node.Type();
    if (strcmp(type, "float") == 0)
        return 5;
    if (strcmp(type, "bool") == 0 || (strcmp(type, "UInt8") == 0 && (node.MetaFlags() & kTreatIntegerAsBoolean) != 0))
        return 6;
    return 0;
}

// Walks a field and its children, passing the unfinished CRC down so that a child continues its
// parent's path: a float x inside a top-level field m_Size is stored under the CRC-32 of
// "m_Size.x". A top-level field starts a fresh CRC and ignores parentCrc.
void AddFieldBindings(TypeTreeNodeRef node, uint32_t parentCrc, bool topLevel, std::vector<PropertyBindingEntry>& out)
{
    uint32_t crc = topLevel ? CRC32Init() : CRC32Update(parentCrc, ".", 1);
    const char* name = node.Name();
    crc = CRC32Update(crc, name, strlen(name));
    const int32_t offset = node.ByteOffset();
    const int32_t type = FieldBindType(node);
    if (offset != -1 && (uint32_t(offset) & 0x80000000u) == 0 && type != 0)
        out.push_back({CRC32Finish(crc), offset, type, -1});
    // Children are visited even when the field itself got no entry, because a struct is not
    // bindable while the floats inside it may be.
    for (TypeTreeNodeRef child = node.FirstChild(); child; child = child.NextSibling())
        AddFieldBindings(child, crc, false, out);
}

// The caller owns the returned table. The root node's name is left out of the hashes, since paths
// start at its children.
std::vector<PropertyBindingEntry>* BuildPropertyBindingTable(Nuvra::Object& object)
{
    TypeTree tree;
    GenerateTypeTree(object, tree, 0);
    auto* table = new std::vector<PropertyBindingEntry>();
    for (TypeTreeNodeRef child = tree.Root().FirstChild(); child; child = child.NextSibling())
        AddFieldBindings(child, 0, true, *table);
    // The lookup is a binary search, so the table must be ordered by hash. The stable sort keeps
    // fields with equal hashes in tree order, and the first of them is the one found.
    std::stable_sort(table->begin(), table->end(),
                     [](const PropertyBindingEntry& a, const PropertyBindingEntry& b) { return a.hash < b.hash; });
    return table;
}

int32_t BindFromPropertyTable(const std::vector<PropertyBindingEntry>& table, const GenericBinding& binding,
                              Nuvra::Object& target, uint8_t* base, BoundProperty& out)
{
    auto it = std::lower_bound(table.begin(), table.end(), binding.attribute,
                               [](const PropertyBindingEntry& e, uint32_t hash) { return e.hash < hash; });
    if (it == table.end() || it->hash != binding.attribute)
    {
        out.type = 0;
        return -1;
    }
    out.targetObject = &target;
    out.target = base + it->offset;
    out.type = it->type;
    if (binding.isPPtrCurve == 0)
    {
        if (it->type == 6)
            return kBooleanKind;
        if (it->type == 5)
            return kFloatKind;
    }
    else if (it->type == 9)
        return it->referencedClassID;
    // The property was already filled in above, so a curve whose kind does not fit the field, such
    // as a reference curve on a float, must clear it before answering -1.
    out = BoundProperty();
    return -1;
}
} // namespace

GenericBindingCache::GenericBindingCache() : m_IsActiveHash(ComputeCRC32("m_IsActive", 10)) {}

// Frees the class tables only; the custom bindings are not owned by the cache.
GenericBindingCache::~GenericBindingCache()
{
    for (auto* table : m_ClassTables)
        delete table;
}

// The class ID is ignored, as lookup goes by custom type alone. A type outside 0 to 24 is dropped
// silently.
void GenericBindingCache::RegisterCustomBinding(int32_t, int32_t customType, IAnimationBinding* binding)
{
    if (customType >= 0 && customType < kCustomTypeCount)
        m_Custom[customType] = binding;
}

IAnimationBinding* GenericBindingCache::GetCustomBinding(int32_t customType) const
{
    return customType >= 0 && customType < kCustomTypeCount ? m_Custom[customType] : nullptr;
}

const std::vector<PropertyBindingEntry>* GenericBindingCache::GetClassTable(int32_t classID) const
{
    return classID >= 0 && classID < kClassCount ? m_ClassTables[classID] : nullptr;
}

int32_t GenericBindingCache::BindCustomCurve(const GenericBinding& binding, Nuvra::Transform& transform,
                                             BoundProperty& out)
{
    Nuvra::Object* target = nullptr;
    if (binding.classID != kMonoBehaviourClassID)
        target = transform.GetGameObject().QueryComponentDerivedFrom(binding.classID);
    // Script targets are found by their script's class once behaviours carry one here.
    IAnimationBinding* custom = GetCustomBinding(binding.customType);
    if (custom == nullptr || target == nullptr)
        return -1;
    // Filled in apart from `out`, so that `out` stays as it was when the custom binding refuses
    // the attribute with -1.
    BoundProperty prepared;
    prepared.type = binding.customType;
    prepared.customBinding = custom;
    prepared.targetObject = target;
    const int32_t kind = custom->BindValue(*target, binding.attribute, prepared.boundAttribute);
    if (kind == -1)
        return -1;
    out = prepared;
    return kind;
}

int32_t GenericBindingCache::BindComponentCurve(const GenericBinding& binding, Nuvra::Transform& transform,
                                                BoundProperty& out)
{
    Nuvra::Component* component = transform.GetGameObject().QueryComponentDerivedFrom(binding.classID);
    if (component == nullptr || binding.classID >= kClassCount)
        return -1;
    // A reference to the cache slot, so the table built below is kept for later calls. Entries
    // hold offsets rather than addresses, which lets one table serve other objects of the class.
    std::vector<PropertyBindingEntry>*& table = m_ClassTables[binding.classID];
    if (table == nullptr)
        table = BuildPropertyBindingTable(*component);
    return BindFromPropertyTable(*table, binding, *component, reinterpret_cast<uint8_t*>(component), out);
}

// The custom type is tested first, so a curve that has one does not reach the class rules below,
// whatever its class.
int32_t GenericBindingCache::BindGenericCurve(const GenericBinding& binding, Nuvra::Transform& transform,
                                              BoundProperty& out)
{
    if (binding.customType != 0)
        return BindCustomCurve(binding, transform, out);
    if (binding.classID == kMonoBehaviourClassID)
    {
        out.type = 0;
        return -1;
    }
    if (binding.classID == kAnimatorClassID)
        return kFloatKind;
    if (binding.classID != kGameObjectClassID)
        return BindComponentCurve(binding, transform, out);
    // Path 0 is the animator's own transform, so a curve on the active flag of the animator's own
    // game object is refused.
    if (binding.attribute != m_IsActiveHash || binding.path == 0)
        return -1;
    out.target = nullptr;
    out.type = 7;
    out.targetObject = &transform.GetGameObject();
    return kBooleanKind;
}

int32_t GenericBindingCache::BindGenericReferenceCurve(const GenericBinding& binding, Nuvra::Transform& transform,
                                                       BoundProperty& out)
{
    if (binding.customType != 0)
        return BindCustomCurve(binding, transform, out);
    return -1;
}

GenericBindingCache* GetGenericBindingCache()
{
    return gCache;
}

void CreateGenericBindingCache()
{
    if (gCache == nullptr)
        gCache = new GenericBindingCache();
}

void DestroyGenericBindingCache()
{
    delete gCache;
    gCache = nullptr;
}

namespace
{
BoundCurve AsBoundCurve(const BoundProperty& bound)
{
    BoundCurve curve;
    curve.targetObject = bound.targetObject;
    curve.customType = bound.type;
    curve.boundAttribute = bound.boundAttribute;
    return curve;
}
} // namespace

// Types 5 and 6 read straight from the target address, which must be non-null. An unbound property
// (type 0, no custom binding) falls to the default and reads 0.
float ReadBoundFloat(const BoundProperty& bound)
{
    switch (bound.type)
    {
    case 5: return *static_cast<const float*>(bound.target);
    case 6: return *static_cast<const uint8_t*>(bound.target) != 0 ? 1.0f : 0.0f;
    case 7: return static_cast<Nuvra::GameObject*>(bound.targetObject)->IsSelfActive() ? 1.0f : 0.0f;
    default: return bound.customBinding != nullptr ? bound.customBinding->GetFloatValue(AsBoundCurve(bound)) : 0.0f;
    }
}

bool WriteBoundFloat(const BoundProperty& bound, float value)
{
    switch (bound.type)
    {
    case 7:
        static_cast<Nuvra::GameObject*>(bound.targetObject)->SetActive(IsNonZero(value));
        return false;
    case 6:
    {
        uint8_t& stored = *static_cast<uint8_t*>(bound.target);
        const uint8_t next = IsNonZero(value) ? 1 : 0;
        const bool changed = stored != next;
        stored = next;
        return changed;
    }
    case 5:
    {
        float& stored = *static_cast<float*>(bound.target);
        // Exact comparison: writing 0.5 over 0.5 answers false, while a NaN never equals itself
        // and so answers true on each write.
        const bool changed = !(stored == value);
        stored = value;
        return changed;
    }
    default:
        if (bound.customBinding != nullptr)
            bound.customBinding->SetFloatValue(AsBoundCurve(bound), value);
        return false;
    }
}

int32_t ReadBoundReference(const BoundProperty& bound)
{
    return bound.customBinding != nullptr ? bound.customBinding->GetPPtrValue(AsBoundCurve(bound)) : 0;
}

bool WriteBoundReference(const BoundProperty& bound, int32_t instanceID)
{
    if (bound.customBinding != nullptr)
        bound.customBinding->SetPPtrValue(AsBoundCurve(bound), instanceID);
    return false;
}
