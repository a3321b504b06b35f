/*
 * Connects merged clip bindings to the live objects below an animator and writes evaluated values
 * back to them. Binding hashes the hierarchy's paths, finds a target per binding, decides how many
 * trailing constant transforms can be left out, and then builds the value layout and its defaults.
 * The write functions later walk the same lists, so the list order of the binding set is the
 * contract between both halves. Bound records register for the destruction of their targets and
 * clear the matching entries, which is why they must be freed through the destroy functions here.
 * Most transform writes are deferred until a flush.
 */
#include "engine/modules/animation/binding/AnimatorBindings.h"

#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/modules/animation/binding/internal/BindingConstants.h"
#include "engine/modules/animation/runtime/AvatarConstant.h"
#include "engine/modules/animation/runtime/ControllerConstant.h"
#include "engine/modules/animation/runtime/Skeleton.h"
#include "engine/modules/animation/runtime/ValueArray.h"
#include "engine/modules/animation/runtime/ValueArrayOperations.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace animationbinding;

namespace
{
constexpr int32_t kRectTransformClassID = 224;
constexpr int kNotifyAnimated = 16;

// Walks the hierarchy parent first and records a path hash and an avatar index for each transform.
// crc is the unfinished hash that children extend, while hash is the finished one used for
// lookups. The avatar index comes from the skeleton's IDs or from the name ID array, depending on
// useSkeleton, so the two modes number things differently.
void Collect(Nuvra::Transform& transform, uint32_t crc, bool isRoot, uint32_t hash,
             std::vector<HierarchyPathEntry>& out, const quorvin::AvatarConstant* avatar, bool useSkeleton)
{
    // Stays -1 without an avatar or when the hash is not listed; on a double entry the first match
    // wins.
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
        // Children of the root start a fresh hash without a slash. Below Hips, the child Spine
        // therefore gets the hash of "Hips/Spine", and the root's own name never takes part.
        uint32_t running = isRoot ? CRC32Init() : CRC32Update(crc, "/", 1);
        running = CRC32Update(running, name, strlen(name));
        Collect(child, running, false, CRC32Finish(running), out, avatar, useSkeleton);
    }
}

// Returns the first entry with the hash, which on equal paths is the one met first in the walk. On
// a miss node is left untouched, so the caller's start value stands.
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

// A node counts as a human bone when the reverse array leads it to a human index. Nodes past the
// end of that array, and avatars without a human or a skeleton, give false.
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

// A bound object going away: every entry naming it is cleared.
void ForgetDestroyedObject(void* userData, Nuvra::Object* sender, int eventType)
{
    if (eventType != kObjectEventWillDestroy)
        return;
    // Entries are reset in place and not erased, since floats and references are matched with
    // their values by list position.
    auto& bound = *static_cast<AnimatorBoundBindings*>(userData);
    for (std::vector<BoundProperty>* list : {&bound.transforms, &bound.floats, &bound.references})
        for (BoundProperty& property : *list)
            if (property.targetObject == sender)
                property = BoundProperty();
    // Clearing the pointer keeps StopListening from calling into an object that is gone.
    for (Nuvra::Object*& listened : bound.listened)
        if (listened == sender)
            listened = nullptr;
}

void ForgetDestroyedTransform(void* userData, Nuvra::Object* sender, int eventType)
{
    if (eventType != kObjectEventWillDestroy)
        return;
    // Node slots are cleared but kept, because their position in the vector is the skeleton node
    // index.
    auto& skeleton = *static_cast<SkeletonTransformBindings*>(userData);
    for (Nuvra::Transform*& transform : skeleton.nodeTransforms)
        if (transform == sender)
            transform = nullptr;
    for (SkeletonTransformBindings::Exposed& entry : skeleton.exposed)
        if (entry.transform == sender)
            entry.transform = nullptr;
    for (Nuvra::Object*& listened : skeleton.listened)
        if (listened == sender)
            listened = nullptr;
}

template <class Record>
void ListenOn(Record& record, Nuvra::Object* object, void (*callback)(void*, Nuvra::Object*, int))
{
    // Many properties can share one target. The HasEvent test registers the record once per
    // object, so listened holds no doubles and a single RemoveEvent undoes it. The record's
    // address is the event's user data, so the record must not move while it listens.
    if (object == nullptr || object->HasEvent(callback, &record))
        return;
    object->AddEvent(callback, &record);
    record.listened.push_back(object);
}

template <class Record>
void StopListening(Record& record, void (*callback)(void*, Nuvra::Object*, int))
{
    // Callback and record address must be the same pair that ListenOn registered, or the event
    // would stay on the object.
    for (Nuvra::Object* object : record.listened)
        if (object != nullptr)
            object->RemoveEvent(callback, &record);
}

void Listen(AnimatorBoundBindings& bound, Nuvra::Object* object)
{
    ListenOn(bound, object, &ForgetDestroyedObject);
}

const quorvin::Skeleton* SkeletonOf(const quorvin::AvatarConstant* avatar)
{
    // Folds a null avatar, a null skeleton and an empty skeleton into one null result, so callers
    // need a single test.
    const quorvin::Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    return skeleton != nullptr && skeleton->m_NodeCount > 0 ? skeleton : nullptr;
}

int32_t NodeOfPath(const quorvin::AvatarConstant* avatar, uint32_t path)
{
    const quorvin::Skeleton* skeleton = SkeletonOf(avatar);
    return skeleton != nullptr ? quorvin::FindNodeByID(*skeleton, path) : -1;
}

// The pose node `node` of the avatar's default skeleton pose, or null.
const quorvin::xform* PoseNode(const quorvin::AvatarConstant& avatar, int32_t node)
{
    const quorvin::SkeletonPose* pose = avatar.m_AvatarSkeletonPose.Get();
    return pose != nullptr && node >= 0 && uint32_t(node) < pose->m_X.size() ? &pose->m_X.data()[node] : nullptr;
}

Nuvra::Transform& AsTransform(Nuvra::Object* object)
{
    // The casts check nothing: the object must be a transform. That holds for the transforms list,
    // which BindAnimatorHierarchy fills with transforms alone.
    return static_cast<Nuvra::Transform&>(static_cast<Nuvra::Component&>(*object));
}

void NotifyPending(Nuvra::Object*& pending, Nuvra::Object* next)
{
    // Holds the notification back until the target changes, so a run of writes to one object ends
    // in one call. Targets A, A, B followed by null notify A once and B once; A, B, A would notify
    // A twice.
    if (pending == next)
        return;
    if (pending != nullptr)
        pending->OnAfterLoad(kNotifyAnimated);
    pending = next;
}

Quaternionf Normalized(const quorvin::float4& q)
{
    const float squared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    // A quaternion of length 0 comes out as all zeros, without a division by zero.
    const float inverse = squared > 0.0f ? 1.0f / std::sqrt(squared) : 0.0f;
    return Quaternionf(q.x * inverse, q.y * inverse, q.z * inverse, q.w * inverse);
}

bool Differs(const Vector3f& a, const Vector3f& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    // Compares the squared distance, so the limit of 1e-10 means a distance of about 0.00001.
    return dx * dx + dy * dy + dz * dz > 1e-10f;
}

bool Differs(const Quaternionf& a, const Quaternionf& b)
{
    // q and -q are the same rotation. The two differ only if b is far from a and also far from -a,
    // hence the second sum over a + b.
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
    // The start value 0 for crc is never used, because the root's children begin a fresh hash.
    Collect(transform, 0, true, hash, out, avatar, useSkeleton);
}

SkeletonTransformBindings* BindSkeletonTransforms(Nuvra::Transform& animator, const quorvin::AvatarConstant& avatar,
                                                  quorvin::memory::Allocator& allocator)
{
    // Hashes are matched against skeleton IDs here, so an entry's nodeIndex is a skeleton node and
    // can index the vectors below.
    std::vector<HierarchyPathEntry> entries;
    CollectHierarchyPathHashes(animator, 0, entries, &avatar, true);
    const quorvin::Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    const uint32_t nodes = skeleton != nullptr ? skeleton->m_NodeCount : 0;
    auto* result = new SkeletonTransformBindings();
    result->rootGameObject = animator.GetGameObject().GetInstanceID();
    result->nodeTransforms.assign(nodes, nullptr);
    result->pose = quorvin::CreateSkeletonPose(nodes, allocator);
    // Marks the nodes that get a transform: the human bones and the chain above the first of them.
    // Other skeleton nodes stay null in nodeTransforms.
    std::vector<bool> required(nodes, false);
    const uint32_t humanCount = avatar.m_HumanSkeletonIndexArray.size();
    const int32_t* human = avatar.m_HumanSkeletonIndexArray.data();
    for (uint32_t i = 0; i < humanCount; ++i)
    {
        // Human bones without a skeleton node, or with an index out of range, are passed over.
        int32_t node = human[i];
        if (node < 0 || uint32_t(node) >= nodes)
            continue;
        required[size_t(node)] = true;
        // The ancestors of the first bone; a damaged parent chain stops after one walk of the nodes.
        uint32_t steps = 0;
        if (i == 0)
            for (int32_t p = skeleton->m_Node[uint32_t(node)].m_ParentId; p >= 0 && uint32_t(p) < nodes && steps < nodes;
                 p = skeleton->m_Node[uint32_t(p)].m_ParentId, ++steps)
                required[size_t(p)] = true;
    }
    // If several transforms lead to one node, the first in the walk keeps it. The change mask is
    // set only when at least one node was bound.
    for (const HierarchyPathEntry& entry : entries)
        if (entry.nodeIndex >= 0 && uint32_t(entry.nodeIndex) < nodes && required[size_t(entry.nodeIndex)] &&
            result->nodeTransforms[size_t(entry.nodeIndex)] == nullptr)
        {
            result->nodeTransforms[size_t(entry.nodeIndex)] = entry.transform;
            result->changeMask = 3;
        }
    // Bound nodes start from the transform's present position and rotation. Scale, and the nodes
    // without a transform, keep what CreateSkeletonPose gave them.
    for (uint32_t i = 0; i < nodes && result->pose != nullptr; ++i)
        if (Nuvra::Transform* t = result->nodeTransforms[i])
        {
            quorvin::xform& x = result->pose->m_X.data()[i];
            x.t = quorvin::float4(t->GetLocalPosition().x, t->GetLocalPosition().y, t->GetLocalPosition().z, 0.0f);
            const Quaternionf& q = t->GetLocalRotation();
            x.q = quorvin::float4(q.x, q.y, q.z, q.w);
        }
    // Registered once the slots are filled; ListenOn passes over the null ones.
    for (Nuvra::Transform* t : result->nodeTransforms)
        ListenOn(*result, t, &ForgetDestroyedTransform);
    return result;
}

SkeletonTransformBindings* BindExposedTransforms(Nuvra::Transform& animator, const quorvin::AvatarConstant& avatar,
                                                 quorvin::memory::Allocator&)
{
    // This lookup uses the avatar's name ID array, unlike BindSkeletonTransforms, which uses the
    // skeleton's IDs.
    std::vector<HierarchyPathEntry> entries;
    CollectHierarchyPathHashes(animator, 0, entries, &avatar, false);
    auto* result = new SkeletonTransformBindings();
    for (const HierarchyPathEntry& entry : entries)
    {
        // Only direct children of the animator are taken; deeper transforms are left alone.
        if (entry.transform->GetParent() != &animator)
            continue;
        // The pose is read at the transform's own index by default. A skinned mesh with a root
        // bone follows that bone instead, provided the avatar's skeleton has it.
        int32_t poseIndex = entry.nodeIndex;
        if (auto* skin = entry.transform->GetGameObject().QueryComponent<SkinnedMeshRenderer>())
            if (const Mesh* mesh = skin->GetMesh(); mesh != nullptr && mesh->GetRootBoneNameHash() != 0)
            {
                const int32_t bone = NodeOfPath(&avatar, mesh->GetRootBoneNameHash());
                if (bone >= 0)
                    poseIndex = bone;
            }
        // Tested after the skin lookup, so a renderer whose own name is unknown is still exposed
        // through its root bone.
        if (poseIndex == -1)
            continue;
        // Both indices are kept since they can differ: nodeIndex later picks the scale flag,
        // poseIndex the pose to copy.
        result->exposed.push_back({entry.transform, entry.nodeIndex, poseIndex});
        ListenOn(*result, entry.transform, &ForgetDestroyedTransform);
    }
    return result;
}

namespace
{
// The current value of a constant transform binding's target (position x, y, z; rotation x, y, z,
// w; scale x, y, z); false when it has none.
using CurrentValue = bool (*)(const void* context, uint32_t binding, uint32_t attribute, float out[4]);

// Returns how many leading transform bindings need evaluation: one past the last constant whose
// target differs now, or the varying count if none does. With 4 varying out of 8 and a difference
// at index 5, the result is 6; index 4 is evaluated along with it, while 6 and 7 are left out.
int32_t CountConstantsThatDiffer(const AnimationSetBindings& set, CurrentValue current, const void* context)
{
    int32_t result = set.varyingTransformCount;
    uint32_t offset = 0;
    for (uint32_t i = uint32_t(std::max(set.varyingTransformCount, 0)); i < set.transformCount; ++i)
    {
        GenericBinding binding;
        binding.classID = 4;
        binding.attribute = set.transformBindings[i].attribute;
        const uint32_t components = uint32_t(CurveComponentCount(binding));
        const float* constant = set.constantValues + offset;
        // Moves on before any continue, so a binding without a current value does not shift the
        // constants of those after it.
        offset += components;
        float value[4] = {};
        if (offset > set.constantValueCount || !current(context, i, binding.attribute, value))
            continue;
        // Each component is compared by itself with a tolerance of 0.00001. A rotation stored with
        // the opposite sign counts as different and is then simply evaluated.
        for (uint32_t c = 0; c < components; ++c)
            if (std::fabs(value[c] - constant[c]) > 1e-5f)
                result = int32_t(i) + 1;
    }
    return result;
}

void ReadLocal(const Nuvra::Transform& t, uint32_t attribute, float out[4])
{
    // Three floats are copied straight from the vector, so out[3] is not written for positions and
    // scales; callers pass a zeroed array.
    if (attribute == 1)
        memcpy(out, &t.GetLocalPosition(), 3 * sizeof(float));
    else if (attribute == 2)
        out[0] = t.GetLocalRotation().x, out[1] = t.GetLocalRotation().y, out[2] = t.GetLocalRotation().z,
        out[3] = t.GetLocalRotation().w;
    else
        memcpy(out, &t.GetLocalScale(), 3 * sizeof(float));
}

void ReadPose(const quorvin::xform& x, uint32_t attribute, float out[4])
{
    // Gives four floats for any attribute; the comparison looks only at as many as the binding has
    // components.
    const quorvin::float4& v = attribute == 1 ? x.t : attribute == 2 ? x.q : x.s;
    out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w;
}

// Carries two borrowed pointers through the void context of CurrentValue; it needs to live no
// longer than the count call.
struct OptimizedContext
{
    const AnimationSetBindings* set;
    const quorvin::AvatarConstant* avatar;
};

// The controller layer's flag: its skeleton mask lets the root motion bone through.
bool LayerPassesRootMotion(const quorvin::LayerConstant* layer, uint32_t rootPath)
{
    const quorvin::SkeletonMask* mask = layer != nullptr ? layer->m_SkeletonMask.Get() : nullptr;
    if (mask == nullptr || mask->m_Data.size() == 0)
        return true;
    // The first element with the root path decides, by its weight. A mask that has elements but
    // not this path blocks root motion, while a missing or empty mask lets it pass.
    for (uint32_t i = 0; i < mask->m_Data.size(); ++i)
        if (mask->m_Data.data()[i].m_PathHash == rootPath)
            return mask->m_Data.data()[i].m_Weight > 0.0f;
    return false;
}

void CreateAnimatorEvaluationValues(AnimatorEvaluationValues& values, const quorvin::ControllerConstant* controller,
                                    const AnimationSetBindings& set, uint32_t evaluated,
                                    const quorvin::AvatarConstant* avatar, quorvin::memory::Allocator& allocator)
{
    // Keeps the first evaluated entries of the shared layout. Transforms lie at its end with the
    // constant ones last, so a smaller count cuts off just constants. The copy belongs to this
    // record, whereas avatar, controller and animation set are borrowed.
    values.layout = quorvin::CopyValueArrayConstant(set.animationSet->m_DynamicFullValuesConstant, evaluated, allocator);
    values.defaultValues = quorvin::CreateValueArray(values.layout, allocator);
    values.avatar = avatar;
    values.controller = controller;
    values.animationSet = set.animationSet;
    const quorvin::Skeleton* skeleton = SkeletonOf(avatar);
    // One entry per skeleton node, or none without a skeleton, which later turns the node mapping
    // into a no-op.
    values.nodeValues.assign(skeleton != nullptr ? skeleton->m_NodeCount : 0, SkeletonNodeValues());
    if (controller == nullptr)
        return;
    // Without a valid root motion bone the path stays 0, and the layer masks are searched for that
    // value.
    uint32_t rootPath = 0;
    if (skeleton != nullptr && avatar->m_RootMotionBoneIndex >= 0 &&
        uint32_t(avatar->m_RootMotionBoneIndex) < skeleton->m_NodeCount)
        rootPath = skeleton->m_ID[uint32_t(avatar->m_RootMotionBoneIndex)];
    for (uint32_t i = 0; i < controller->m_LayerArray.size(); ++i)
        values.layerFlags.push_back(LayerPassesRootMotion(controller->m_LayerArray.data()[i].Get(), rootPath) ? 1 : 0);
}

// Running indices per attribute over the first `count` transform bindings; a binding with a node
// gives that node's slot its index.
template <class NodeOf>
void MapSkeletonNodesToValues(AnimatorEvaluationValues& values, const AnimationSetBindings& set, uint32_t count,
                              NodeOf nodeOf)
{
    if (values.nodeValues.empty())
        return;
    int32_t running[4] = {-1, -1, -1, -1};
    for (uint32_t i = 0; i < count && i < set.transformCount; ++i)
    {
        const uint32_t attribute = set.transformBindings[i].attribute;
        if (attribute < 1 || attribute > 3)
            continue;
        // The index goes up before the node is checked, because a binding without a node still
        // owns a slot. If the first position binding has no node and the second belongs to node 3,
        // node 3 gets position index 1.
        const int32_t index = ++running[attribute];
        const int32_t node = nodeOf(i);
        if (node < 0 || size_t(node) >= values.nodeValues.size())
            continue;
        SkeletonNodeValues& triple = values.nodeValues[size_t(node)];
        (attribute == 1 ? triple.position : attribute == 2 ? triple.rotation : triple.scale) = index;
    }
}

void StoreValue(quorvin::ValueArray& values, uint32_t attribute, int32_t index, const quorvin::float4& value)
{
    quorvin::BlobArray<quorvin::float4>& slots = attribute == 1   ? values.m_PositionValues
                                        : attribute == 2 ? values.m_QuaternionValues
                                                         : values.m_ScaleValues;
    // An index that is negative or past the end is ignored, so nodes without a value for an
    // attribute can be passed in as they are.
    if (index >= 0 && uint32_t(index) < slots.size())
        slots.data()[index] = value;
}

// Defaults of the evaluated values: transforms as they stand (hierarchy) or the avatar's pose
// (optimized), the bound properties' current values, and the controller's parameter defaults.
void WriteDefaultValues(AnimatorBoundBindings& bound, const AnimationSetBindings& set, bool optimized)
{
    AnimatorEvaluationValues& evaluation = bound.evaluation;
    quorvin::ValueArray* values = evaluation.defaultValues;
    if (values == nullptr)
        return;
    if (!optimized)
    {
        // Starts at -1 so that the first binding of each attribute lands on slot 0, the numbering
        // the layout uses.
        int32_t index[4] = {-1, -1, -1, -1};
        for (size_t i = 0; i < bound.transforms.size(); ++i)
        {
            const uint32_t attribute = set.transformBindings[i].attribute;
            if (attribute < 1 || attribute > 3)
                continue;
            const int32_t k = ++index[attribute];
            // The slot was counted above, so later values stay in line; its own value remains as
            // CreateValueArray left it.
            if (bound.transforms[i].targetObject == nullptr)
                continue;
            float current[4] = {};
            ReadLocal(AsTransform(bound.transforms[i].targetObject), attribute, current);
            // The fourth float is 0 for a position, 1 for a scale and the real w for a rotation.
            const float w = attribute == 1 ? 0.0f : attribute == 3 ? 1.0f : current[3];
            StoreValue(*values, attribute, k, quorvin::float4(current[0], current[1], current[2], w));
        }
    }
    else if (evaluation.avatar != nullptr)
        for (size_t node = 0; node < evaluation.nodeValues.size(); ++node)
            if (const quorvin::xform* x = PoseNode(*evaluation.avatar, int32_t(node)))
            {
                // No bone transforms are read in this mode: each node's pose goes to the slots
                // that MapSkeletonNodesToValues noted, so the mapping must have run before.
                const SkeletonNodeValues& triple = evaluation.nodeValues[node];
                StoreValue(*values, 1, triple.position, x->t);
                StoreValue(*values, 2, triple.rotation, x->q);
                StoreValue(*values, 3, triple.scale, x->s);
            }
    // Type 0 marks a property that is not bound; its value is left alone.
    for (size_t i = 0; i < bound.floats.size() && i < values->m_FloatValues.size(); ++i)
        if (bound.floats[i].type != 0)
            values->m_FloatValues.data()[i] = ReadBoundFloat(bound.floats[i]);
    for (size_t i = 0; i < bound.references.size() && i < values->m_IntValues.size(); ++i)
        if (bound.references[i].type != 0)
            values->m_IntValues.data()[i] = ReadBoundReference(bound.references[i]);

    // Parameters driven by float curves start at the controller's defaults.
    const quorvin::ControllerConstant* controller = evaluation.controller;
    const quorvin::AnimationSet* animationSet = evaluation.animationSet;
    const quorvin::ValueArrayConstant* parameters = controller != nullptr ? controller->m_Values.Get() : nullptr;
    const quorvin::ValueArray* defaults = controller != nullptr ? controller->m_DefaultValues.Get() : nullptr;
    if (parameters == nullptr || defaults == nullptr || animationSet == nullptr ||
        animationSet->m_AdditionalIndexArray == nullptr)
        return;
    // Runs after the float properties were read, so for a parameter driven by a curve the
    // controller's default replaces the value read from the target.
    const uint32_t count = std::min(parameters->m_ValueArray.size(), animationSet->m_AdditionalCount);
    for (uint32_t p = 0; p < count; ++p)
    {
        // The slot only tells whether a curve drives the parameter at all. The place to write is
        // looked up by ID, as the evaluated layout is a shortened copy.
        const int32_t slot = animationSet->m_AdditionalIndexArray[p];
        const quorvin::ValueConstant& parameter = parameters->m_ValueArray.data()[p];
        if (slot < 0 || parameter.m_Type != quorvin::kFloatType || parameter.m_Index >= defaults->m_FloatValues.size())
            continue;
        const int32_t index = quorvin::FindValueIndex(evaluation.layout, parameter.m_ID);
        if (index < 0)
            continue;
        const quorvin::ValueConstant& value = evaluation.layout->m_ValueArray.data()[index];
        if (value.m_Type == quorvin::kFloatType && value.m_Index < values->m_FloatValues.size())
            values->m_FloatValues.data()[value.m_Index] = defaults->m_FloatValues.data()[parameter.m_Index];
    }
}

uint32_t EvaluatedValueCount(const AnimationSetBindings& set, int32_t evaluatedTransforms)
{
    const quorvin::ValueArrayConstant* layout = set.animationSet->m_DynamicFullValuesConstant;
    const uint32_t total = layout != nullptr ? layout->m_ValueArray.size() : 0;
    // Takes the left-out transforms off the full count: 20 values with 10 transforms, 7 of them
    // evaluated, make 17. evaluatedTransforms must not exceed transformCount.
    return total - (set.transformCount - uint32_t(evaluatedTransforms));
}
} // namespace

int32_t CountTransformsToEvaluate(const AnimationSetBindings& set, const std::vector<BoundProperty>& transforms)
{
    return CountConstantsThatDiffer(
        set,
        [](const void* context, uint32_t i, uint32_t attribute, float out[4])
        {
            // The list runs parallel to the set's transform bindings. A binding without a target
            // reports no value and so never forces evaluation.
            const auto& list = *static_cast<const std::vector<BoundProperty>*>(context);
            if (i >= list.size() || list[i].targetObject == nullptr)
                return false;
            ReadLocal(AsTransform(list[i].targetObject), attribute, out);
            return true;
        },
        &transforms);
}

AnimatorBoundBindings* BindAnimatorHierarchy(const AnimationSetBindings& set, Nuvra::Transform& animator,
                                             const quorvin::AvatarConstant* avatar,
                                             const quorvin::ControllerConstant* controller,
                                             bool allowConstantOptimization, quorvin::memory::Allocator& allocator)
{
    // The empty path's hash 0 stands for the animator itself, so bindings on the root find it in
    // this list too.
    std::vector<HierarchyPathEntry> entries;
    CollectHierarchyPathHashes(animator, 0, entries, avatar, true);
    auto* bound = new AnimatorBoundBindings();

    // Both vectors have one entry per transform binding, found or not, so index i means the same
    // binding as in the set.
    std::vector<BoundProperty> all(set.transformCount);
    std::vector<int32_t> nodes(set.transformCount, -1);
    for (uint32_t i = 0; i < set.transformCount; ++i)
    {
        int32_t node = -1;
        Nuvra::Transform* t = FindByHash(entries, set.transformBindings[i].path, &node);
        // Human bones get no target here; their transforms are bound through
        // BindSkeletonTransforms.
        if (t == nullptr || IsHumanBone(avatar, node))
            continue;
        all[i].type = int32_t(set.transformBindings[i].attribute);
        all[i].targetObject = t;
        nodes[i] = node;
    }
    // Without the optimization all transform bindings are evaluated.
    int32_t n = int32_t(set.transformCount);
    if (allowConstantOptimization)
        n = CountTransformsToEvaluate(set, all);
    // True only if no constant had to be evaluated, which means the targets found already hold
    // their constant values.
    bound->constantOptimization = allowConstantOptimization && n == set.varyingTransformCount;
    bound->evaluatedTransformCount = n;
    // Drops the trailing constants, so this list and the shortened layout end at the same binding.
    bound->transforms.assign(all.begin(), all.begin() + n);
    bound->hasRectTransform = animator.GetClassID() == kRectTransformClassID;
    int32_t running[4] = {-1, -1, -1, -1};
    for (size_t i = 0; i < bound->transforms.size(); ++i)
    {
        const BoundProperty& property = bound->transforms[i];
        const uint32_t attribute = set.transformBindings[i].attribute;
        // Counted before the target test, because the root's slot numbers must include bindings
        // that found no target.
        if (attribute >= 1 && attribute <= 3)
            ++running[attribute];
        if (property.targetObject == nullptr)
            continue;
        // Position and rotation contribute 3; scale contributes 11, which adds 8 to it.
        bound->changeMask |= attribute == 3 ? 11 : 3;
        // A single rect transform, be it the animator or a target, turns on the tolerant
        // comparison for all transform writes of this record.
        bound->hasRectTransform = bound->hasRectTransform || property.targetObject->GetClassID() == kRectTransformClassID;
        // Remembers the slots of the animator's own transform so that WriteRootTransformValues can
        // reach them without a search.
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

    // The cache is dereferenced right after, so it has to be created first.
    CreateGenericBindingCache();
    GenericBindingCache& cache = *GetGenericBindingCache();
    bound->floats.resize(set.floatCount);
    // A path that is not in the hierarchy leaves its property at the default; the list keeps its
    // length so that index i still matches float value i.
    for (uint32_t i = 0; i < set.floatCount; ++i)
        if (Nuvra::Transform* t = FindByHash(entries, set.floatBindings[i].path))
            cache.BindGenericCurve(set.floatBindings[i], *t, bound->floats[i]);
    bound->references.resize(set.referenceCount);
    for (uint32_t i = 0; i < set.referenceCount; ++i)
        if (Nuvra::Transform* t = FindByHash(entries, set.referenceBindings[i].path))
            cache.BindGenericReferenceCurve(set.referenceBindings[i], *t, bound->references[i]);

    // Needs n, and the mapping after it needs the node table made here; the defaults further down
    // depend on both.
    CreateAnimatorEvaluationValues(bound->evaluation, controller, set, EvaluatedValueCount(set, n), avatar, allocator);
    MapSkeletonNodesToValues(bound->evaluation, set, uint32_t(n), [&](uint32_t i) { return nodes[i]; });

    // The three lists have reached their final content here, so each target in them gets
    // registered. bound is on the heap and keeps its address.
    for (std::vector<BoundProperty>* list : {&bound->transforms, &bound->floats, &bound->references})
        for (BoundProperty& property : *list)
            Listen(*bound, property.targetObject);
    WriteDefaultValues(*bound, set, false);
    return bound;
}

AnimatorBoundBindings* BindAnimatorOptimized(const AnimationSetBindings& set, Nuvra::Transform& animator,
                                             const quorvin::AvatarConstant& avatar,
                                             const quorvin::ControllerConstant* controller,
                                             const SkeletonTransformBindings& skeleton, bool allowConstantOptimization,
                                             quorvin::memory::Allocator& allocator)
{
    // Matches by name ID, since in this mode bones may have no transform of their own and the
    // hierarchy is searched for exposed ones.
    std::vector<HierarchyPathEntry> entries;
    CollectHierarchyPathHashes(animator, 0, entries, &avatar, false);
    auto* bound = new AnimatorBoundBindings();

    int32_t n = int32_t(set.transformCount);
    if (allowConstantOptimization)
    {
        const OptimizedContext context{&set, &avatar};
        n = CountConstantsThatDiffer(
            set,
            [](const void* c, uint32_t i, uint32_t attribute, float out[4])
            {
                const auto& context = *static_cast<const OptimizedContext*>(c);
                // Constants are compared with the avatar's default pose instead of live
                // transforms. A path without a node, or a node without a pose, reports no value
                // and does not force evaluation.
                const quorvin::xform* x =
                    PoseNode(*context.avatar, NodeOfPath(context.avatar, context.set->transformBindings[i].path));
                if (x == nullptr)
                    return false;
                ReadPose(*x, attribute, out);
                return true;
            },
            &context);
    }
    bound->constantOptimization = allowConstantOptimization && n == set.varyingTransformCount;
    bound->evaluatedTransformCount = n;

    // A float or reference binds on the transform whose name index is its path's skeleton node
    // (or, without such a node, on the first transform without a name index).
    auto transformFor = [&](uint32_t path) -> Nuvra::Transform*
    {
        const int32_t node = NodeOfPath(&avatar, path);
        for (const HierarchyPathEntry& entry : entries)
            if (entry.nodeIndex == node)
                return entry.transform;
        return nullptr;
    };
    CreateGenericBindingCache();
    GenericBindingCache& cache = *GetGenericBindingCache();
    bound->floats.resize(set.floatCount);
    for (uint32_t i = 0; i < set.floatCount; ++i)
        if (Nuvra::Transform* t = transformFor(set.floatBindings[i].path))
            cache.BindGenericCurve(set.floatBindings[i], *t, bound->floats[i]);
    bound->references.resize(set.referenceCount);
    for (uint32_t i = 0; i < set.referenceCount; ++i)
        if (Nuvra::Transform* t = transformFor(set.referenceBindings[i].path))
            cache.BindGenericReferenceCurve(set.referenceBindings[i], *t, bound->references[i]);

    // Scale flags: nodes whose scale is animated, passed down to their descendants (human bones
    // of a humanoid excepted).
    const quorvin::Skeleton* nodes = SkeletonOf(&avatar);
    const uint32_t nodeCount = nodes != nullptr ? nodes->m_NodeCount : 0;
    std::vector<uint8_t> scaled(nodeCount, 0);
    // Looks at the full set, not just the first n, so a scale that was left out as constant still
    // marks its node.
    for (uint32_t i = 0; i < set.transformCount; ++i)
        if (set.transformBindings[i].attribute == 3)
            if (const int32_t node = NodeOfPath(&avatar, set.transformBindings[i].path); node >= 0)
                scaled[size_t(node)] = 1;
    // Parents come before their children, so one forward pass carries a flag down any depth: if
    // node 2 is scaled, its child 5 is set, then 5's child 7. A human bone resets the flag and so
    // also stops it for the nodes below.
    for (uint32_t node = 1; node < nodeCount; ++node)
    {
        if (IsHumanBone(&avatar, int32_t(node)))
            scaled[node] = 0;
        else if (const int32_t parent = nodes->m_Node[node].m_ParentId;
                 parent >= 0 && uint32_t(parent) < nodeCount && scaled[size_t(parent)] != 0)
            scaled[node] = 1;
    }
    // One flag per exposed entry in the same order. WriteExposedTransforms pairs them by position,
    // so it must be given the same skeleton record.
    for (const SkeletonTransformBindings::Exposed& entry : skeleton.exposed)
        bound->exposedScaleFlags.push_back(
            entry.nodeIndex >= 0 && uint32_t(entry.nodeIndex) < nodeCount ? scaled[size_t(entry.nodeIndex)] : 0);

    CreateAnimatorEvaluationValues(bound->evaluation, controller, set, EvaluatedValueCount(set, n), &avatar, allocator);
    MapSkeletonNodesToValues(bound->evaluation, set, uint32_t(n),
                             [&](uint32_t i) { return NodeOfPath(&avatar, set.transformBindings[i].path); });
    // The transforms list stays empty in this mode, so only float and reference targets are
    // listened to.
    for (std::vector<BoundProperty>* list : {&bound->floats, &bound->references})
        for (BoundProperty& property : *list)
            Listen(*bound, property.targetObject);
    WriteDefaultValues(*bound, set, true);
    return bound;
}

namespace
{
void WriteLocalPosition(Nuvra::Transform& t, const quorvin::float4& p, bool tolerant)
{
    const Vector3f position(p.x, p.y, p.z);
    // When tolerant, a value within the tolerance is not written, which leaves the transform
    // unmarked. Otherwise the write happens even if nothing changed.
    if (!tolerant || Differs(position, t.GetLocalPosition()))
        t.SetLocalPositionDeferred(position);
}

void WriteLocalRotation(Nuvra::Transform& t, const quorvin::float4& q, bool tolerant)
{
    // Normalized before the comparison, so a blended quaternion that merely lost its unit length
    // is not taken for a new rotation.
    const Quaternionf rotation = Normalized(q);
    if (!tolerant || Differs(rotation, t.GetLocalRotation()))
        t.SetLocalRotationDeferred(rotation);
}

void WriteLocalScale(Nuvra::Transform& t, const Vector3f& scale, bool tolerant)
{
    if (!tolerant || Differs(scale, t.GetLocalScale()))
        t.SetLocalScaleDeferred(scale);
}

template <class T>
const T* Slot(const quorvin::BlobArray<T>& array, int32_t index)
{
    // Null stands for no value here, be it an index of -1 or one past the end; callers then skip
    // the write.
    return index >= 0 && uint32_t(index) < array.size() ? &array.data()[index] : nullptr;
}
} // namespace

void WriteTransformValues(AnimatorBoundBindings& bound, const quorvin::ValueArray& values, Nuvra::Transform* skip)
{
    int32_t index[4] = {-1, -1, -1, -1};
    for (const BoundProperty& property : bound.transforms)
    {
        const int32_t attribute = property.type;
        if (attribute < 1 || attribute > 3)
            continue;
        const int32_t k = ++index[attribute];
        // skip leaves out one transform, such as a root that WriteRootTransformValues handles.
        // Null in skip excludes nothing extra, as null targets are dropped anyway.
        if (property.targetObject == nullptr || property.targetObject == skip)
            continue;
        Nuvra::Transform& t = AsTransform(property.targetObject);
        if (attribute == 1)
        {
            // These writes are deferred and nothing is flushed in this function, so
            // DispatchTransformChanges has to follow for them to take effect.
            if (const quorvin::float4* p = Slot(values.m_PositionValues, k))
                WriteLocalPosition(t, *p, bound.hasRectTransform);
        }
        else if (attribute == 2)
        {
            if (const quorvin::float4* q = Slot(values.m_QuaternionValues, k))
                WriteLocalRotation(t, *q, bound.hasRectTransform);
        }
        else if (const quorvin::float4* v = Slot(values.m_ScaleValues, k))
            WriteLocalScale(t, Vector3f(v->x, v->y, v->z), bound.hasRectTransform);
    }
}

void WriteFloatValues(AnimatorBoundBindings& bound, const quorvin::ValueArray& values)
{
    Nuvra::Object* pending = nullptr;
    // Property i belongs to float value i. The second bound covers a value array that is shorter
    // than the list.
    for (size_t i = 0; i < bound.floats.size() && i < values.m_FloatValues.size(); ++i)
    {
        const BoundProperty& property = bound.floats[i];
        // A write that returns false brings no notification for its target.
        if (property.type == 0 || !WriteBoundFloat(property, values.m_FloatValues.data()[i]))
            continue;
        NotifyPending(pending, property.targetObject);
    }
    // Passing null sends the notification still held for the last object; without it that object
    // would never hear of its change.
    NotifyPending(pending, nullptr);
}

void WriteReferenceValues(AnimatorBoundBindings& bound, const quorvin::ValueArray& values)
{
    Nuvra::Object* pending = nullptr;
    for (size_t i = 0; i < bound.references.size() && i < values.m_IntValues.size(); ++i)
    {
        // Works like the float loop, but takes its values from the integer slots, where the layout
        // puts object references.
        const BoundProperty& property = bound.references[i];
        if (property.type == 0 || !WriteBoundReference(property, values.m_IntValues.data()[i]))
            continue;
        NotifyPending(pending, property.targetObject);
    }
    NotifyPending(pending, nullptr);
}


bool HasRootTransformValues(const AnimatorBoundBindings& bound, bool skipPositionAndRotation)
{
    // With position and rotation skipped, or with neither of them bound, only a bound scale gives
    // something to write.
    if (skipPositionAndRotation || (bound.rootPositionIndex == -1 && bound.rootRotationIndex == -1))
        return bound.rootScaleIndex != -1;
    return true;
}

void WriteRootTransformValues(const AnimatorBoundBindings& bound, const quorvin::ValueArray& values,
                              Nuvra::Transform& root, bool skipPositionAndRotation)
{
    const bool tolerant = bound.hasRectTransform;
    if (!skipPositionAndRotation)
    {
        if (const quorvin::float4* p = Slot(values.m_PositionValues, bound.rootPositionIndex))
            WriteLocalPosition(root, *p, tolerant);
        if (const quorvin::float4* q = Slot(values.m_QuaternionValues, bound.rootRotationIndex))
            WriteLocalRotation(root, *q, tolerant);
    }
    // Scale is written even when position and rotation are skipped, matching the test in
    // HasRootTransformValues.
    if (const quorvin::float4* s = Slot(values.m_ScaleValues, bound.rootScaleIndex))
        WriteLocalScale(root, Vector3f(s->x, s->y, s->z), tolerant);
    // Flushes once after the three writes, so the root's change goes out as one.
    DispatchTransformChanges(root);
}

void WriteSkeletonPose(SkeletonTransformBindings& skeleton, const quorvin::SkeletonPose& pose, int32_t firstNode)
{
    // A negative firstNode counts as 0, and the shorter of the two arrays ends the loop. Nodes
    // without a transform, or whose transform was destroyed, are passed over.
    for (size_t i = size_t(std::max(firstNode, 0)); i < skeleton.nodeTransforms.size() && i < pose.m_X.size(); ++i)
        if (Nuvra::Transform* t = skeleton.nodeTransforms[i])
        {
            const quorvin::xform& x = pose.m_X.data()[i];
            // Sets position and rotation only and flushes nothing, so the caller has to dispatch
            // the changes afterwards.
            t->SetLocalPositionDeferred(Vector3f(x.t.x, x.t.y, x.t.z));
            t->SetLocalRotationDeferred(Normalized(x.q));
        }
}

void WriteExposedTransforms(const SkeletonTransformBindings& skeleton, const AnimatorBoundBindings& bound,
                            const quorvin::SkeletonPose& pose)
{
    for (size_t e = 0; e < skeleton.exposed.size(); ++e)
    {
        const SkeletonTransformBindings::Exposed& entry = skeleton.exposed[e];
        const quorvin::xform* x = Slot(pose.m_X, entry.poseIndex);
        // The transform is null once its object was destroyed; the entry stays so that the scale
        // flags keep their positions.
        if (entry.transform == nullptr || x == nullptr)
            continue;
        Nuvra::Transform& t = *entry.transform;
        t.SetLocalPositionDeferred(Vector3f(x->t.x, x->t.y, x->t.z));
        t.SetLocalRotationDeferred(Normalized(x->q));
        if (e < bound.exposedScaleFlags.size() && bound.exposedScaleFlags[e] != 0)
        {
            const Nuvra::Transform* parent = t.GetParent();
            // Divides out the parent's local scale, so that the two multiplied give the pose's
            // scale again: a pose scale of 3 below a parent scale of 2 is written as 1.5.
            const Vector3f over = parent != nullptr ? parent->GetLocalScale() : Vector3f(1, 1, 1);
            t.SetLocalScaleDeferred(Vector3f(x->s.x / over.x, x->s.y / over.y, x->s.z / over.z));
        }
        // Flushed one by one, so unlike after WriteSkeletonPose the caller has nothing left to
        // dispatch for these transforms.
        t.FlushDeferredChanges();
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
    // Must come before the delete, or a later destruction event would reach freed memory. The pose
    // goes back to the allocator it was made from, while the record itself came from new.
    StopListening(*bindings, &ForgetDestroyedTransform);
    quorvin::DestroySkeletonPose(bindings->pose, allocator);
    delete bindings;
}

void DestroyAnimatorBoundBindings(AnimatorBoundBindings* bindings, quorvin::memory::Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    // Same order as for the skeleton record. Only the default values and the copied layout are
    // freed here, as the avatar, controller and animation set are borrowed.
    StopListening(*bindings, &ForgetDestroyedObject);
    quorvin::DestroyValueArray(bindings->evaluation.defaultValues, allocator);
    quorvin::DestroyValueArrayConstant(bindings->evaluation.layout, allocator);
    delete bindings;
}
