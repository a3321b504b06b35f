// BattleCamera: the battle's camera moves on the world camera's rig (FollowCamera), held by the
// scene manager (SceneMgr::GetBattleCamera; the world attaches it with each scene's placement). CloseUp puts
// the target's objects on a layer, culls to it, parents the camera to the target at (6.3, 6.369,
// 10.778) turned (20, 211, 357) and moves it locally to (4.15, 4.85, 7.2); MoveTo moves the camera
// to a world position; ReturnHome kills the running camera sequence and puts the camera back under
// its rig; ResetRotation turns it to (0, 0, 0) locally; SetCullingLayer culls to mask 1 << layer;
// Shake shakes its position (with the running sequence, beside it). Install gives the turn
// controller its camera hooks: each finds the scene's battle camera and does nothing without one.
// Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

class FollowCamera;
namespace NuvraEngine
{
class Transform;
}

class BattleCamera
{
public:
    explicit BattleCamera(FollowCamera* rig) : rig(rig) {}

    FollowCamera* GetRig() const { return rig; }
    void CloseUp(NuvraEngine::Transform* target, int32_t layer, float speed);
    void MoveTo(NuvraEngine::Vector3 position, float duration);
    void ReturnHome();
    void ResetRotation();
    void SetCullingLayer(int32_t layer);
    void Shake(int32_t count, float duration, float strength, float randomness);

    // The scene manager's battle camera, or null (no scene manager or none set).
    static BattleCamera* Current();
    // Makes the scene manager's battle camera the one on this rig (null: the scene has none) and
    // answers it; the world does so with each scene's camera placement. One battle camera is kept.
    static BattleCamera* Attach(FollowCamera* rig);
    static void Install();

private:
    FollowCamera* rig = nullptr;
};
