// SkeletonRebinder: matching the bones of avatar parts made for one skeleton against another copy
// of it, by name path. Built so far:
// - FindMatchingBone (bone, root, cache): the bone's counterpart under the root: the root itself
//   for a bone named like it, else the child named like the bone under the match of its parent;
//   null when there is none; matches are kept in the cache. A bone whose chain ends without a
//   node named like the root raises ArgumentNullException (the null key of the cache).
// - FindBoneIndex: the counterpart's index in indexOf, -1 without a counterpart or an index.
// - CountMismatchedBones (root, renderer): for each of the renderer's bones, one count when its
//   world up or right direction is turned more than 1 degree from its counterpart's, one more when
//   their origins lie more than 1e-6 (squared) apart; a bone without a counterpart logs
//   kMissingBonePrefix and its name; a count above 0 logs kMismatchPrefix and the renderer's
//   name. No bones: 0, nothing logged.
// - RebindToSkeleton (root, reference bones, reference bind poses, target) and RebindToRenderer
//   (reference renderer, target): every target bone whose bind pose turns the up or the right
//   direction more than 1 degree away from its counterpart's gets the reference bind pose, and
//   the difference (inverse(reference) x old) is baked into the positions and normals weighted to
//   it, so the skinned result stays where it was; a bone without a counterpart is logged by name
//   and kept; a difference in position alone is not corrected. Refused before anything changes:
//   null renderers, bone lists or meshes (NullReferenceException), a reference bone listed twice
//   (ArgumentException), bind poses shorter than the bones or a reference index beyond the
//   reference bind poses (IndexOutOfRangeException), and a mesh with fewer positions (or, when it
//   has normals, fewer normals) than bone weights (kShortMeshError logged). Main thread.
// Avatar code of the game's miscellany.
#pragma once

#include <cstdint>

namespace NuvraEngine
{
class SkinnedMeshRenderer;
class Transform;
struct Matrix4x4;
} // namespace NuvraEngine

namespace System
{
template <class T>
class ArrayOf;
}

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

class SkeletonRebinder
{
public:
    using MatchCache = System::Collections::Generic::Dictionary<NuvraEngine::Transform*, NuvraEngine::Transform*>;
    using IndexMap = System::Collections::Generic::Dictionary<NuvraEngine::Transform*, int32_t>;

    static constexpr float kAngleTolerance = 1.0f;
    static constexpr float kPositionTolerance = 1e-6f;
    static constexpr const char* kMissingBonePrefix = "Skeleton check: no counterpart for bone ";
    static constexpr const char* kMismatchPrefix = "Skeleton check: bones out of line in ";
    static constexpr const char* kShortMeshError = "Skeleton rebind: the mesh has fewer vertices than bone weights; not rebound";

    static void RebindToRenderer(NuvraEngine::SkinnedMeshRenderer* reference, NuvraEngine::SkinnedMeshRenderer* target);
    static void RebindToSkeleton(NuvraEngine::Transform* root, System::ArrayOf<NuvraEngine::Transform*>* referenceBones,
                                 System::ArrayOf<NuvraEngine::Matrix4x4>* referenceBindPoses,
                                 NuvraEngine::SkinnedMeshRenderer* target);

    static NuvraEngine::Transform* FindMatchingBone(NuvraEngine::Transform* bone, NuvraEngine::Transform* root,
                                                    MatchCache* cache);
    static int32_t FindBoneIndex(NuvraEngine::Transform* bone, NuvraEngine::Transform* root, MatchCache* cache,
                                 IndexMap* indexOf);
    static int32_t CountMismatchedBones(NuvraEngine::Transform* root, NuvraEngine::SkinnedMeshRenderer* renderer);
};
