#include "engine/modules/animation/binding/AnimatorBindings.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/modules/animation/binding/internal/BindingConstants.h"
#include "engine/modules/animation/runtime/AvatarConstant.h"
#include "engine/modules/animation/runtime/Skeleton.h"
#include "engine/modules/animation/runtime/ValueArray.h"

#include <cmath>
#include <cstring>

using namespace animationbinding;

namespace
{
constexpr int32_t kRectTransformClassID = 224;
constexpr int kNotifyAnimated = 16;

void Collect(Nuvra::Transform& transform, uint32_t crc, bool isRoot, uint32_t hash,
             std::vector<HierarchyPathEntry>& out, const quorvin::AvatarConstant* avatar, bool useSkeleton)
{
    int32_t node = -1;
    if (avatar != nullptr)
    {
        if (useSkeleton)
        {
            const quorvin::Skeleton* skeleton = avatar->m_AvatarSkeleton.Get();
            for (uint32_t i = 0; skeleton != nullptr && i < skeleton->m_NodeCount && node < 0; ++i)
                if (skeleton->m_ID[i] == hash)
                    node = int32_t(i);
        }
        else
            for (uint32_t i = 0; i < avatar->m_SkeletonNameIDArray.size() && node < 0; ++i)
                if (avatar->m_SkeletonNameIDArray.data()[i] == hash)
                    node = int32_t(i);
    }
    out.push_back({hash, &transform, node});
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        Nuvra::Transform& child = transform.GetChild(i);
        const char* name = child.GetGameObject().GetName();
        uint32_t running = isRoot ? CRC32Init() : CRC32Update(crc, "/", 1);
        running = CRC32Update(running, name, strlen(name));
        Collect(child, running, false, CRC32Finish(running), out, avatar, useSkeleton);
    }
}

Nuvra::Transform* FindByHash(const std::vector<HierarchyPathEntry>& entries, uint32_t hash, int32_t* node = nullptr)
{
    for (const HierarchyPathEntry& entry : entries)
        if (entry.pathHash == hash)
        {
            if (node != nullptr)
                *node = entry.nodeIndex;
            return entry.transform;
        }
    return nullptr;
}

bool IsHumanBone(const quorvin::AvatarConstant* avatar, int32_t node)
{
    if (avatar == nullptr || avatar->m_Human.IsNull() || node < 0)
        return false;
    const quorvin::Skeleton* skeleton = avatar->m_AvatarSkeleton.Get();
    if (skeleton == nullptr || skeleton->m_NodeCount == 0)
        return false;
    return uint32_t(node) < avatar->m_HumanSkeletonReverseIndexArray.size() &&
           avatar->m_HumanSkeletonReverseIndexArray.data()[node] != -1;
}

void ForgetDestroyedObject(void* userData, Nuvra::Object* sender, int eventType)
{
    if (eventType != kObjectEventWillDestroy)
        return;
    auto& bound = *static_cast<AnimatorBoundBindings*>(userData);
    for (std::vector<BoundProperty>* list : {&bound.transforms, &bound.floats, &bound.references})
        for (BoundProperty& property : *list)
            if (property.targetObject == sender)
                property = BoundProperty();
    for (Nuvra::Object*& listened : bound.listened)
        if (listened == sender)
            listened = nullptr;
}

void Listen(AnimatorBoundBindings& bound, Nuvra::Object* object)
{
    if (object == nullptr || object->HasEvent(&ForgetDestroyedObject, &bound))
        return;
    object->AddEvent(&ForgetDestroyedObject, &bound);
    bound.listened.push_back(object);
}

Nuvra::Transform& AsTransform(Nuvra::Object* object)
{
    return static_cast<Nuvra::Transform&>(static_cast<Nuvra::Component&>(*object));
}

void NotifyPending(Nuvra::Object*& pending, Nuvra::Object* next)
{
    if (pending == next)
        return;
    if (pending != nullptr)
        pending->OnAfterLoad(kNotifyAnimated);
    pending = next;
}

Quaternionf Normalized(const quorvin::float4& q)
{
    const float squared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    const float inverse = squared > 0.0f ? 1.0f / std::sqrt(squared) : 0.0f;
    return Quaternionf(q.x * inverse, q.y * inverse, q.z * inverse, q.w * inverse);
}

bool Differs(const Vector3f& a, const Vector3f& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz > 1e-10f;
}

bool Differs(const Quaternionf& a, const Quaternionf& b)
{
    const float d = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z) +
                    (a.w - b.w) * (a.w - b.w);
    const float n = (a.x + b.x) * (a.x + b.x) + (a.y + b.y) * (a.y + b.y) + (a.z + b.z) * (a.z + b.z) +
                    (a.w + b.w) * (a.w + b.w);
    return d > 1e-10f && n > 1e-10f;
}
} // namespace

void CollectHierarchyPathHashes(Nuvra::Transform& transform, uint32_t hash, std::vector<HierarchyPathEntry>& out,
                                const quorvin::AvatarConstant* avatar, bool useSkeleton)
{
    Collect(transform, 0, true, hash, out, avatar, useSkeleton);
}

SkeletonTransformBindings* BindSkeletonTransforms(Nuvra::Transform& animator, const quorvin::AvatarConstant& avatar,
                                                  quorvin::memory::Allocator& allocator)
{
    std::vector<HierarchyPathEntry> entries;
    CollectHierarchyPathHashes(animator, 0, entries, &avatar, true);
    const quorvin::Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    const uint32_t nodes = skeleton != nullptr ? skeleton->m_NodeCount : 0;
    auto* result = new SkeletonTransformBindings();
    result->nodeTransforms.assign(nodes, nullptr);
    result->pose = quorvin::CreateSkeletonPose(nodes, allocator);
    std::vector<bool> required(nodes, false);
    const uint32_t humanCount = avatar.m_HumanSkeletonIndexArray.size();
    const int32_t* human = avatar.m_HumanSkeletonIndexArray.data();
    for (uint32_t i = 0; i < humanCount; ++i)
    {
        int32_t node = human[i];
        if (node < 0 || uint32_t(node) >= nodes)
            continue;
        required[size_t(node)] = true;
        if (i == 0)
            for (int32_t p = skeleton->m_Node[uint32_t(node)].m_ParentId; p >= 0 && uint32_t(p) < nodes;
                 p = skeleton->m_Node[uint32_t(p)].m_ParentId)
                required[size_t(p)] = true;
    }
    for (const HierarchyPathEntry& entry : entries)
        if (entry.nodeIndex >= 0 && uint32_t(entry.nodeIndex) < nodes && required[size_t(entry.nodeIndex)] &&
            result->nodeTransforms[size_t(entry.nodeIndex)] == nullptr)
        {
            result->nodeTransforms[size_t(entry.nodeIndex)] = entry.transform;
            result->changeMask = 3;
        }
    for (uint32_t i = 0; i < nodes && result->pose != nullptr; ++i)
        if (Nuvra::Transform* t = result->nodeTransforms[i])
        {
            quorvin::xform& x = result->pose->m_X.data()[i];
            x.t = quorvin::float4(t->GetLocalPosition().x, t->GetLocalPosition().y, t->GetLocalPosition().z, 0.0f);
            const Quaternionf& q = t->GetLocalRotation();
            x.q = quorvin::float4(q.x, q.y, q.z, q.w);
        }
    return result;
}

int32_t CountTransformsToEvaluate(const AnimationSetBindings& set, const std::vector<BoundProperty>& transforms)
{
    int32_t result = set.varyingTransformCount;
    uint32_t offset = 0;
    for (uint32_t i = uint32_t(set.varyingTransformCount); i < set.transformCount; ++i)
    {
        GenericBinding binding;
        binding.classID = 4;
        binding.attribute = set.transformBindings[i].attribute;
        const uint32_t components = uint32_t(CurveComponentCount(binding));
        const float* constant = set.constantValues + offset;
        offset += components;
        if (i >= transforms.size() || transforms[i].targetObject == nullptr || offset > set.constantValueCount)
            continue;
        const Nuvra::Transform& t = AsTransform(transforms[i].targetObject);
        float current[4] = {};
        if (binding.attribute == 1)
            memcpy(current, &t.GetLocalPosition(), 3 * sizeof(float));
        else if (binding.attribute == 2)
            current[0] = t.GetLocalRotation().x, current[1] = t.GetLocalRotation().y,
            current[2] = t.GetLocalRotation().z, current[3] = t.GetLocalRotation().w;
        else
            memcpy(current, &t.GetLocalScale(), 3 * sizeof(float));
        for (uint32_t c = 0; c < components; ++c)
            if (std::fabs(current[c] - constant[c]) > 1e-5f)
                result = int32_t(i) + 1;
    }
    return result;
}

AnimatorBoundBindings* BindAnimatorHierarchy(const AnimationSetBindings& set, Nuvra::Transform& animator,
                                             const quorvin::AvatarConstant* avatar, bool allowConstantOptimization,
                                             quorvin::memory::Allocator& allocator)
{
    std::vector<HierarchyPathEntry> entries;
    CollectHierarchyPathHashes(animator, 0, entries, avatar, true);
    auto* bound = new AnimatorBoundBindings();

    std::vector<BoundProperty> all(set.transformCount);
    for (uint32_t i = 0; i < set.transformCount; ++i)
    {
        int32_t node = -1;
        Nuvra::Transform* t = FindByHash(entries, set.transformBindings[i].path, &node);
        if (t == nullptr || IsHumanBone(avatar, node))
            continue;
        all[i].type = int32_t(set.transformBindings[i].attribute);
        all[i].targetObject = t;
    }
    int32_t n = int32_t(set.transformCount);
    if (allowConstantOptimization)
        n = CountTransformsToEvaluate(set, all);
    bound->constantOptimization = allowConstantOptimization && n == set.varyingTransformCount;
    bound->evaluatedTransformCount = n;
    bound->transforms.assign(all.begin(), all.begin() + n);
    bound->hasRectTransform = animator.GetClassID() == kRectTransformClassID;
    int32_t running[4] = {-1, -1, -1, -1};
    for (BoundProperty& property : bound->transforms)
    {
        const uint32_t attribute = uint32_t(&property - bound->transforms.data()) < set.transformCount
                                       ? set.transformBindings[&property - bound->transforms.data()].attribute
                                       : 0;
        if (attribute >= 1 && attribute <= 3)
            ++running[attribute];
        if (property.targetObject == nullptr)
            continue;
        bound->changeMask |= attribute == 3 ? 11 : 3;
        bound->hasRectTransform = bound->hasRectTransform || property.targetObject->GetClassID() == kRectTransformClassID;
        if (property.targetObject == &animator)
        {
            if (attribute == 1)
                bound->rootPositionIndex = running[1];
            else if (attribute == 2)
                bound->rootRotationIndex = running[2];
            else if (attribute == 3)
                bound->rootScaleIndex = running[3];
        }
    }

    CreateGenericBindingCache();
    GenericBindingCache& cache = *GetGenericBindingCache();
    bound->floats.resize(set.floatCount);
    for (uint32_t i = 0; i < set.floatCount; ++i)
        if (Nuvra::Transform* t = FindByHash(entries, set.floatBindings[i].path))
            cache.BindGenericCurve(set.floatBindings[i], *t, bound->floats[i]);
    bound->references.resize(set.referenceCount);
    for (uint32_t i = 0; i < set.referenceCount; ++i)
        if (Nuvra::Transform* t = FindByHash(entries, set.referenceBindings[i].path))
            cache.BindGenericReferenceCurve(set.referenceBindings[i], *t, bound->references[i]);

    // The evaluated layout: everything but the transforms left out.
    const quorvin::ValueArrayConstant* layout = set.animationSet->m_DynamicFullValuesConstant;
    const uint32_t total = layout != nullptr ? layout->m_ValueArray.size() : 0;
    const uint32_t evaluated = total - (set.transformCount - uint32_t(n));
    bound->evaluatedLayout = quorvin::CopyValueArrayConstant(layout, evaluated, allocator);
    bound->defaultValues = quorvin::CreateValueArray(bound->evaluatedLayout, allocator);

    for (std::vector<BoundProperty>* list : {&bound->transforms, &bound->floats, &bound->references})
        for (BoundProperty& property : *list)
            Listen(*bound, property.targetObject);

    // Default values from the hierarchy as it stands.
    if (quorvin::ValueArray* values = bound->defaultValues)
    {
        int32_t index[4] = {-1, -1, -1, -1};
        for (size_t i = 0; i < bound->transforms.size(); ++i)
        {
            const uint32_t attribute = set.transformBindings[i].attribute;
            if (attribute < 1 || attribute > 3)
                continue;
            const int32_t k = ++index[attribute];
            const BoundProperty& property = bound->transforms[i];
            if (property.targetObject == nullptr)
                continue;
            const Nuvra::Transform& t = AsTransform(property.targetObject);
            if (attribute == 1 && uint32_t(k) < values->m_PositionValues.size())
                values->m_PositionValues.data()[k] =
                    quorvin::float4(t.GetLocalPosition().x, t.GetLocalPosition().y, t.GetLocalPosition().z, 0);
            else if (attribute == 2 && uint32_t(k) < values->m_QuaternionValues.size())
                values->m_QuaternionValues.data()[k] = quorvin::float4(
                    t.GetLocalRotation().x, t.GetLocalRotation().y, t.GetLocalRotation().z, t.GetLocalRotation().w);
            else if (attribute == 3 && uint32_t(k) < values->m_ScaleValues.size())
                values->m_ScaleValues.data()[k] =
                    quorvin::float4(t.GetLocalScale().x, t.GetLocalScale().y, t.GetLocalScale().z, 1);
        }
        for (size_t i = 0; i < bound->floats.size() && i < values->m_FloatValues.size(); ++i)
            if (bound->floats[i].type != 0)
                values->m_FloatValues.data()[i] = ReadBoundFloat(bound->floats[i]);
        for (size_t i = 0; i < bound->references.size() && i < values->m_IntValues.size(); ++i)
            if (bound->references[i].type != 0)
                values->m_IntValues.data()[i] = ReadBoundReference(bound->references[i]);
    }
    return bound;
}

void WriteTransformValues(AnimatorBoundBindings& bound, const quorvin::ValueArray& values, Nuvra::Transform* skip)
{
    int32_t index[4] = {-1, -1, -1, -1};
    for (const BoundProperty& property : bound.transforms)
    {
        const int32_t attribute = property.type;
        if (attribute < 1 || attribute > 3)
            continue;
        const int32_t k = ++index[attribute];
        if (property.targetObject == nullptr || property.targetObject == skip)
            continue;
        Nuvra::Transform& t = AsTransform(property.targetObject);
        if (attribute == 1 && uint32_t(k) < values.m_PositionValues.size())
        {
            const quorvin::float4& p = values.m_PositionValues.data()[k];
            const Vector3f position(p.x, p.y, p.z);
            if (!bound.hasRectTransform || Differs(position, t.GetLocalPosition()))
                t.SetLocalPositionDeferred(position);
        }
        else if (attribute == 2 && uint32_t(k) < values.m_QuaternionValues.size())
        {
            const Quaternionf rotation = Normalized(values.m_QuaternionValues.data()[k]);
            if (!bound.hasRectTransform || Differs(rotation, t.GetLocalRotation()))
                t.SetLocalRotationDeferred(rotation);
        }
        else if (attribute == 3 && uint32_t(k) < values.m_ScaleValues.size())
        {
            const quorvin::float4& s = values.m_ScaleValues.data()[k];
            const Vector3f scale(s.x, s.y, s.z);
            if (!bound.hasRectTransform || Differs(scale, t.GetLocalScale()))
                t.SetLocalScaleDeferred(scale);
        }
    }
}

void WriteFloatValues(AnimatorBoundBindings& bound, const quorvin::ValueArray& values)
{
    Nuvra::Object* pending = nullptr;
    for (size_t i = 0; i < bound.floats.size() && i < values.m_FloatValues.size(); ++i)
    {
        const BoundProperty& property = bound.floats[i];
        if (property.type == 0 || !WriteBoundFloat(property, values.m_FloatValues.data()[i]))
            continue;
        NotifyPending(pending, property.targetObject);
    }
    NotifyPending(pending, nullptr);
}

void WriteReferenceValues(AnimatorBoundBindings& bound, const quorvin::ValueArray& values)
{
    Nuvra::Object* pending = nullptr;
    for (size_t i = 0; i < bound.references.size() && i < values.m_IntValues.size(); ++i)
    {
        const BoundProperty& property = bound.references[i];
        if (property.type == 0 || !WriteBoundReference(property, values.m_IntValues.data()[i]))
            continue;
        NotifyPending(pending, property.targetObject);
    }
    NotifyPending(pending, nullptr);
}

void WriteSkeletonPose(SkeletonTransformBindings& skeleton, const quorvin::SkeletonPose& pose, int32_t firstNode)
{
    for (size_t i = size_t(std::max(firstNode, 0)); i < skeleton.nodeTransforms.size() && i < pose.m_X.size(); ++i)
        if (Nuvra::Transform* t = skeleton.nodeTransforms[i])
        {
            const quorvin::xform& x = pose.m_X.data()[i];
            t->SetLocalPositionDeferred(Vector3f(x.t.x, x.t.y, x.t.z));
            t->SetLocalRotationDeferred(Normalized(x.q));
        }
}

void DispatchTransformChanges(Nuvra::Transform& transform)
{
    transform.FlushDeferredChanges();
}

void DestroySkeletonTransformBindings(SkeletonTransformBindings* bindings, quorvin::memory::Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    quorvin::DestroySkeletonPose(bindings->pose, allocator);
    delete bindings;
}

void DestroyAnimatorBoundBindings(AnimatorBoundBindings* bindings, quorvin::memory::Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    for (Nuvra::Object* object : bindings->listened)
        if (object != nullptr)
            object->RemoveEvent(&ForgetDestroyedObject, bindings);
    quorvin::DestroyValueArray(bindings->defaultValues, allocator);
    quorvin::DestroyValueArrayConstant(bindings->evaluatedLayout, allocator);
    delete bindings;
}
