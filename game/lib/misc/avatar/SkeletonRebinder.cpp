/*
 * Matches the bones of one skeleton copy to another by name, and uses the match either to count
 * bones that are out of line or to give a mesh the bind poses of a reference. FindMatchingBone
 * does the walk and FindBoneIndex turns its result into an array index; the counting and the
 * rebinding both loop over a renderer's bones through that pair. Both build their own cache and
 * index map, so nothing is carried from one run to the next. RebindToSkeleton collects its
 * corrections first, then checks the vertex data, and only then assigns to the mesh.
 */
#include "game/lib/misc/avatar/SkeletonRebinder.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <vector>

namespace
{
using NuvraEngine::Transform;
using NuvraEngine::Vector3;

// Prefix and name are joined without a separator, so a prefix has to end in its own space.
void Warn(const char* prefix, System::String* name)
{
    NuvraEngine::Debug::LogWarning(System::String::Concat(System::String::NewUtf8(prefix), name));
}
} // namespace

// Climbs the parents by recursion until a name equals the root's, then looks up each name under
// the match just found on the way back. For Hand under Arm under Hips and a root named Hips, the
// calls reach Hips, answer the root, find Arm below it and then Hand below that.
NuvraEngine::Transform* SkeletonRebinder::FindMatchingBone(Transform* bone, Transform* root, MatchCache* cache)
{
    if (bone == nullptr)
        Runtime::ThrowArgumentNull("key");
    Transform* found = nullptr;
    if (Runtime::Ref<MatchCache>(cache)->TryGetValue(bone, found))
        return found;
    if (System::String::Equals(bone->get_name(), Runtime::Ref<Transform>(root)->get_name()))
    {
        cache->Add(bone, root);
        return root;
    }
    Transform* parentMatch = FindMatchingBone(bone->get_parent(), root, cache);
    // A missing match is not cached, so a bone below the gap climbs again to it and also gets
    // null.
    if (parentMatch == nullptr)
        return nullptr;
    Transform* match = parentMatch->Find(bone->get_name());
    if (match != nullptr)
        cache->Add(bone, match);
    return match;
}

// The map is keyed by nodes of the searched skeleton, so the lookup takes the match and not the
// bone itself.
int32_t SkeletonRebinder::FindBoneIndex(Transform* bone, Transform* root, MatchCache* cache, IndexMap* indexOf)
{
    Transform* match = FindMatchingBone(bone, root, cache);
    int32_t index = -1;
    if (match == nullptr || !Runtime::Ref<IndexMap>(indexOf)->TryGetValue(match, index))
        return -1;
    return index;
}

int32_t SkeletonRebinder::CountMismatchedBones(Transform* root, NuvraEngine::SkinnedMeshRenderer* renderer)
{
    System::ArrayOf<Transform*>* bones = Runtime::Ref<NuvraEngine::SkinnedMeshRenderer>(renderer)->get_bones();
    System::ArrayOf<Transform*>* skeleton = Runtime::Ref<Transform>(root)->get_gameObject()->GetComponentsInChildren<Transform>();
    const int32_t capacity = bones != nullptr ? bones->GetLength() : 0;
    auto* indexOf = Runtime::New<IndexMap>();
    for (int32_t i = 0; i < skeleton->GetLength(); ++i)
        indexOf->Add(skeleton->At(i), i);
    // This also covers a null bone array, which the loop below would dereference.
    if (capacity == 0)
        return 0;
    auto* cache = Runtime::New<MatchCache>();
    int32_t count = 0;
    for (int32_t i = 0; i < bones->GetLength(); ++i)
    {
        Transform* bone = bones->At(i);
        const int32_t index = FindBoneIndex(bone, root, cache, indexOf);
        if (index < 0)
        {
            Warn(kMissingBonePrefix, bone->get_name());
            continue;
        }
        Transform* match = skeleton->At(index);
        const Vector3 up{0, 1, 0};
        const Vector3 right{1, 0, 0};
        // Two axes are compared because one is not enough: a turn about the up axis leaves up
        // unchanged and shows only in right. A bone adds at most 1 here and at most 2 together
        // with the position check.
        if (Vector3::Angle(bone->TransformDirection(up), match->TransformDirection(up)) > kAngleTolerance ||
            Vector3::Angle(bone->TransformDirection(right), match->TransformDirection(right)) > kAngleTolerance)
            ++count;
        // The tolerance is a squared distance, 0.001 units in length: an offset of 0.002 gives
        // 4e-6 and counts, one of 0.0005 gives 2.5e-7 and does not.
        if ((bone->TransformPoint(Vector3{0, 0, 0}) - match->TransformPoint(Vector3{0, 0, 0})).sqrMagnitude() > kPositionTolerance)
            ++count;
    }
    if (count >= 1)
        Warn(kMismatchPrefix, renderer->get_name());
    return count;
}

void SkeletonRebinder::RebindToRenderer(NuvraEngine::SkinnedMeshRenderer* reference, NuvraEngine::SkinnedMeshRenderer* target)
{
    NuvraEngine::SkinnedMeshRenderer& from = *Runtime::Ref<NuvraEngine::SkinnedMeshRenderer>(reference);
    NuvraEngine::Mesh* mesh = Runtime::Ref<NuvraEngine::Mesh>(from.get_sharedMesh());
    RebindToSkeleton(from.get_rootBone(), from.get_bones(), mesh->get_bindposes(), target);
}

void SkeletonRebinder::RebindToSkeleton(Transform* root, System::ArrayOf<Transform*>* referenceBones,
                                        System::ArrayOf<NuvraEngine::Matrix4x4>* referenceBindPoses,
                                        NuvraEngine::SkinnedMeshRenderer* target)
{
    using NuvraEngine::Matrix4x4;
    NuvraEngine::SkinnedMeshRenderer& renderer = *Runtime::Ref<NuvraEngine::SkinnedMeshRenderer>(target);
    System::ArrayOf<Transform*>* reference = Runtime::Ref<System::ArrayOf<Transform*>>(referenceBones);
    System::ArrayOf<Matrix4x4>* referencePoses = Runtime::Ref<System::ArrayOf<Matrix4x4>>(referenceBindPoses);
    System::ArrayOf<Transform*>* bones = Runtime::Ref<System::ArrayOf<Transform*>>(renderer.get_bones());
    NuvraEngine::Mesh* mesh = Runtime::Ref<NuvraEngine::Mesh>(renderer.get_sharedMesh());

    const int32_t boneCount = bones->GetLength();
    auto* indexOf = Runtime::New<IndexMap>(boneCount);
    // An index from this map also selects the pose in referencePoses, so bones and poses of the
    // reference must run in parallel.
    for (int32_t i = 0; i < reference->GetLength(); ++i)
        indexOf->Add(reference->At(i), i);
    System::ArrayOf<Matrix4x4>* before = mesh->get_bindposes();
    System::ArrayOf<Matrix4x4>* updated = mesh->get_bindposes();
    if (before->GetLength() < boneCount)
        Runtime::ThrowIndexOutOfRange();

    // The corrections, found before anything changes.
    auto* cache = Runtime::New<MatchCache>(boneCount);
    std::vector<bool> corrected(static_cast<size_t>(boneCount), false);
    std::vector<Matrix4x4> corrections(static_cast<size_t>(boneCount), Matrix4x4::identity());
    const Vector3 up{0, 1, 0};
    const Vector3 right{1, 0, 0};
    for (int32_t i = 0; i < boneCount; ++i)
    {
        Transform* bone = bones->At(i);
        const int32_t p = FindBoneIndex(bone, root, cache, indexOf);
        if (p < 0)
        {
            NuvraEngine::Debug::Log(Runtime::Ref<Transform>(bone)->get_name(), bone);
            continue;
        }
        const Matrix4x4& pose = before->At(i);
        const Matrix4x4& wanted = referencePoses->At(p);
        if (Vector3::Angle(pose.MultiplyVector(up), wanted.MultiplyVector(up)) <= kAngleTolerance &&
            Vector3::Angle(pose.MultiplyVector(right), wanted.MultiplyVector(right)) <= kAngleTolerance)
            continue;
        corrected[static_cast<size_t>(i)] = true;
        // Skinning applies bone x bind pose x vertex. For wanted x v' to equal pose x v, v' must
        // be inverse(wanted) x pose x v, which is this matrix. It is computed before the new pose
        // is written, so it is built from the old one.
        corrections[static_cast<size_t>(i)] = Matrix4x4::Inverse(wanted) * pose;
        updated->At(i) = wanted;
    }

    System::ArrayOf<NuvraEngine::BoneWeight>* weights = mesh->get_boneWeights();
    System::ArrayOf<Vector3>* positions = mesh->get_vertices();
    System::ArrayOf<Vector3>* normals = mesh->get_normals();
    const int32_t vertices = weights->GetLength();
    const bool hasNormals = normals->GetLength() > 0;
    if (positions->GetLength() < vertices || (hasNormals && normals->GetLength() < vertices))
    {
        NuvraEngine::Debug::LogError(System::String::NewUtf8(kShortMeshError));
        return;
    }
    mesh->set_bindposes(updated);
    for (int32_t j = 0; j < vertices; ++j)
    {
        const NuvraEngine::BoneWeight& w = weights->At(j);
        const int32_t index[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
        const float weight[4] = {w.weight0, w.weight1, w.weight2, w.weight3};
        const Vector3 position = positions->At(j);
        const Vector3 normal = hasNormals ? normals->At(j) : Vector3{0, 0, 0};
        Vector3 newPosition{0, 0, 0};
        Vector3 newNormal{0, 0, 0};
        // Blends the corrected and the plain position by weight. With weights 0.75 and 0.25, where
        // only the first bone is corrected and moves (1,0,0) to (0,1,0), the result is
        // (0.25,0.75,0). The sum is not divided by the total weight, so the four weights must add
        // up to 1 for an untouched vertex to stay in place.
        for (int32_t k = 0; k < 4; ++k)
        {
            // An index outside the bone list counts as uncorrected, which keeps the two vectors
            // from being read out of range.
            const bool has = index[k] >= 0 && index[k] < boneCount && corrected[static_cast<size_t>(index[k])];
            const Matrix4x4* correction = has ? &corrections[static_cast<size_t>(index[k])] : nullptr;
            newPosition = newPosition + (correction != nullptr ? correction->MultiplyPoint(position) : position) * weight[k];
            newNormal = newNormal + (correction != nullptr ? correction->MultiplyVector(normal) : normal) * weight[k];
        }
        positions->At(j) = newPosition;
        if (hasNormals)
            normals->At(j) = newNormal;
    }
    mesh->set_vertices(positions);
    if (hasNormals)
        mesh->set_normals(normals);
}
