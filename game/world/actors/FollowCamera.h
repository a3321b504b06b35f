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
// the step becomes (distance - previous) / -100. In a zoom-placement scene (SceneMgr) the zoom
// step also puts the camera object at the scene manager's zoom pose for (field of view - 15) / 20.
// The first frame of a pinch only records its distance; a distance that is not finite is
// ignored. Game event 49 switches the zoom (flag 1 on, else off).
//
// The rig's camera: Init turns following on and takes the engine's main camera when there is one
// (its culling mask and field of view untouched); else it makes a camera object (kCameraName,
// tagged kCameraTag) under the rig: solid-colour clear in black, culling mask of layers 0, 9,
// 12 and 30, field of view 35, and keeps that mask to restore. The placement operations set the
// camera object's local position and Euler angles, its near clipping distance, the field of view
// (35 or 45) and the culling mask (one layer; a layer outside 0-31 changes nothing); ApplyPlacement
// takes a scene placement (the scene manager's placeCamera hook). SnapToTarget puts the rig at
// the target plus the offset; SnapToTargetAndReset also turns it to the Euler angles it had at
// Init and turns following on.
//
// Camera moves are tween sequences, one at a time (each new one kills the one before without
// completing it; a finished one clears itself): MoveRig moves the rig's world position over a
// duration; ShowBattleView (target, layer, time) puts every object below the target on the layer,
// culls to that layer, parents the camera object under the target at (6.3, 6.369, 10.778) with
// Euler (20, 211, 357) and moves it locally to (4.15, 4.85, 7.2) in time x 0.2 seconds; MoveCamera
// and ShakeCamera are the battle camera's (BattleCamera). A script
// component over the cached component base; main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/framework/CachedBehaviour.h"

namespace NuvraEngine
{
class Camera;
class Transform;
} // namespace NuvraEngine
namespace DG::Tweening
{
class Sequence;
class Tween;
} // namespace DG::Tweening
struct SceneCameraPlacement;

class FollowCamera final : public CachedBehaviour
{
public:
    static constexpr float kMinFieldOfView = 15.0f;
    static constexpr float kMaxFieldOfView = 35.0f;
    static constexpr float kDefaultFollowSpeed = 5.0f;
    static constexpr float kDefaultPinchSensitivity = 30.0f;
    static constexpr float kPinchScale = -100.0f;
    static constexpr int32_t kZoomEvent = 49;
    static constexpr char kCameraName[] = "WorldCamera";
    static constexpr char kCameraTag[] = "MainCamera";
    static constexpr int32_t kSolidColourClear = 2;
    static constexpr int32_t kCameraLayers[4] = {0, 9, 12, 30};
    static constexpr float kBattleMoveShare = 0.2f;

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

    void Init();
    // The main camera's rig: the follower on the main camera or above it, else the rig holding
    // the main camera (a battle view parents it elsewhere); null without one.
    static FollowCamera* GetMainRig();
    NuvraEngine::Camera* GetCamera() const { return camera; }
    // Puts the camera object back under the rig (a battle view parents it elsewhere), its local
    // pose kept.
    void ReattachCamera();
    int32_t GetSavedCullingMask() const { return savedCullingMask; }
    void SetFov35();
    void SetFov45();
    void SetCameraLocalPosition(float x, float y, float z);
    void SetCameraLocalEuler(float x, float y, float z);
    void SetNearClip(float distance);
    void SetCullingLayer(int32_t layer);
    void RestoreCullingMask();
    void ApplyPlacement(const SceneCameraPlacement& placement);
    void SnapToTarget();
    void SnapToTargetAndReset();
    DG::Tweening::Sequence* MoveRig(float x, float y, float z, float duration);
    DG::Tweening::Sequence* ShowBattleView(NuvraEngine::Transform* battleTarget, int32_t layer, float time);
    // The camera object's world position moved over a duration (the battle camera's moves).
    DG::Tweening::Sequence* MoveCamera(float x, float y, float z, float duration);
    // A shake of the camera object's position: a sequence of its own when none runs, else played
    // beside the running one (a started sequence takes no more tweens). Null without a camera.
    DG::Tweening::Tween* ShakeCamera(int32_t count, float duration, float strength, float randomness);
    void SetTween(DG::Tweening::Sequence* value);
    void StopTween();
    DG::Tweening::Sequence* GetTween() const { return tween; }
    void OnTweenEnded() { tween = nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<FollowCamera>& builder);

private:
    NuvraEngine::Camera* ResolveCamera();
    NuvraEngine::Transform* CameraTransform();
    DG::Tweening::Sequence* NewSequence();
    // The transform's world position moved over the duration, as the one camera sequence.
    DG::Tweening::Sequence* MoveWorld(NuvraEngine::Transform* moved, float x, float y, float z, float duration);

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
    NuvraEngine::Camera* camera = nullptr;
    int32_t savedCullingMask = 0;
    DG::Tweening::Sequence* tween = nullptr;
    NuvraEngine::Vector3 initialEuler{};
};
