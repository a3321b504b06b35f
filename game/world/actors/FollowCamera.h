// FollowCamera: the world camera's follower. SetTarget stores the followed transform and takes the
// camera's offset from it as it stands then (none for a null target); while the component is
// enabled and its following flag is set, LateUpdate (after the target moved in its frame) puts
// the camera at the target's position plus that offset, its rotation untouched. A destroyed target
// is not followed. A script component over the cached component base; main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/CachedBehaviour.h"

namespace NuvraEngine
{
class Transform;
}

class FollowCamera final : public CachedBehaviour
{
public:
    FollowCamera() {}

    void SetTarget(NuvraEngine::Transform* value);
    NuvraEngine::Transform* GetTarget() const { return target; }
    void SetFollowing(bool value) { following = value; }
    bool IsFollowing() const { return following; }
    NuvraEngine::Vector3 GetOffset() const { return offset; }
    void LateUpdate();

    static void RegisterClass(Runtime::ClassBuilder<FollowCamera>& builder);

private:
    NuvraEngine::Transform* target = nullptr;
    bool following = false;
    NuvraEngine::Vector3 offset{};
};
