#include "game/lib/misc/avatar/SkeletonRebinder.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace
{
using NuvraEngine::Transform;
using NuvraEngine::Vector3;

void Warn(const char* prefix, System::String* name)
{
    NuvraEngine::Debug::LogWarning(System::String::Concat(System::String::NewUtf8(prefix), name));
}
} // namespace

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
    if (parentMatch == nullptr)
        return nullptr;
    Transform* match = parentMatch->Find(bone->get_name());
    if (match != nullptr)
        cache->Add(bone, match);
    return match;
}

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
        if (Vector3::Angle(bone->TransformDirection(up), match->TransformDirection(up)) > kAngleTolerance ||
            Vector3::Angle(bone->TransformDirection(right), match->TransformDirection(right)) > kAngleTolerance)
            ++count;
        if ((bone->TransformPoint(Vector3{0, 0, 0}) - match->TransformPoint(Vector3{0, 0, 0})).sqrMagnitude() > kPositionTolerance)
            ++count;
    }
    if (count >= 1)
        Warn(kMismatchPrefix, renderer->get_name());
    return count;
}
