// FollowCamera: the world camera's control (the world camera's follower). SetTarget stores the
// followed transform and takes the camera's offset from it as it stands then (none for a null
// target); while the component is enabled and its following flag is set, LateUpdate (after the
// target moved in its frame) puts the camera at the target's position plus that offset, its
// rotation untouched, and eases the camera's field of view toward the wanted one by deltaTime x
// 5 a frame (at once while the first-play guide is pending). A destroyed target is not followed.
//
// Pinch zoom (Update, through PinchStep with the frame's touches), while there is a target and
// following and zoom are on: the follow factor becomes deltaTime x the follow speed; with other
// than exactly two touches the pinch ends (both distances 0, the last step kept); else the zoom
// step runs first with the last pinch step (wanted field of view + step x 30, kept in 15..35),
// then the distance between the two touches is taken and, when the pinch was already running,
// the step becomes (distance - previous) / -100. The first frame of a pinch only records its
// distance; a distance that is not finite is ignored. Game event 49 switches the zoom (flag 1
// on, else off). A script component over the cached component base; main thread.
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
    static constexpr float kMinFieldOfView = 15.0f;
    static constexpr float kMaxFieldOfView = 35.0f;
    static constexpr float kDefaultFollowSpeed = 5.0f;
    static constexpr float kDefaultPinchSensitivity = 30.0f;
    static constexpr float kPinchScale = -100.0f;
    static constexpr int32_t kZoomEvent = 49;

    FollowCamera() {}

    void SetTarget(NuvraEngine::Transform* value);
    NuvraEngine::Transform* GetTarget() const { return target; }
    void SetFollowing(bool value) { following = value; }
    bool IsFollowing() const { return following; }
    NuvraEngine::Vector3 GetOffset() const { return offset; }
    void Update();
    void LateUpdate();

    // One frame of pinch input: the touch count and the first two touches' positions.
    void PinchStep(int32_t touchCount, NuvraEngine::Vector2 first, NuvraEngine::Vector2 second, float deltaTime);
    void ApplyZoom();
    // The field of view after this frame's easing from current.
    float EaseFieldOfView(float current, bool guidePending) const;
    void OnGameEvent(int32_t kind, uint8_t flag);

    bool IsPinching() const { return pinching; }
    bool IsZoomEnabled() const { return zoomEnabled; }
    void SetZoomEnabled(bool value) { zoomEnabled = value; }
    float GetFovTarget() const { return fovTarget; }
    void SetFovTarget(float value) { fovTarget = value; }
    float GetPinchDelta() const { return pinchDelta; }
    float GetFollowFactor() const { return followFactor; }

    static void RegisterClass(Runtime::ClassBuilder<FollowCamera>& builder);

private:
    NuvraEngine::Transform* target = nullptr;
    bool following = false;
    NuvraEngine::Vector3 offset{};
    bool pinching = false;
    bool zoomEnabled = true;
    float followSpeed = kDefaultFollowSpeed;
    float fovTarget = kMaxFieldOfView;
    float followFactor = 0.0f;
    float pinchSensitivity = kDefaultPinchSensitivity;
    float pinchDelta = 0.0f;
    float previousDistance = 0.0f;
    float currentDistance = 0.0f;
};
