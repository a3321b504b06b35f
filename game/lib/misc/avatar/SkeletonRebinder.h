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
// The rebinding of a part's bind poses and vertices comes with the meshes' skinning data (bind
// poses and bone weights) in the scripting API. Main thread.
// Avatar code of the game's miscellany.
#pragma once

#include <cstdint>

namespace NuvraEngine
{
class SkinnedMeshRenderer;
class Transform;
} // namespace NuvraEngine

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

    static NuvraEngine::Transform* FindMatchingBone(NuvraEngine::Transform* bone, NuvraEngine::Transform* root,
                                                    MatchCache* cache);
    static int32_t FindBoneIndex(NuvraEngine::Transform* bone, NuvraEngine::Transform* root, MatchCache* cache,
                                 IndexMap* indexOf);
    static int32_t CountMismatchedBones(NuvraEngine::Transform* root, NuvraEngine::SkinnedMeshRenderer* renderer);
};
