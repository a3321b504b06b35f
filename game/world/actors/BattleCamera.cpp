/*
 * Passes battle camera requests on to the scene's FollowCamera rig. The hooks given to
 * BattleTurnMgr look up the current BattleCamera through SceneMgr at each call, so attaching
 * another rig needs no new Install. The camera moves test that the rig is still alive before they
 * use it.
 */
#include "game/world/actors/BattleCamera.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/actors/FollowCamera.h"

namespace
{
// The rig's component alive (a destroyed rig moves nothing).
FollowCamera* LiveRig(FollowCamera* rig)
{
    return NuvraEngine::Object::op_Implicit(rig) ? rig : nullptr;
}

NuvraEngine::Transform* CameraOf(FollowCamera* rig)
{
    // GetCamera returns the rig's stored camera without searching for one, so this is null until
    // the rig has found its camera.
    NuvraEngine::Camera* camera = rig != nullptr ? rig->GetCamera() : nullptr;
    return NuvraEngine::Object::op_Implicit(camera) ? camera->get_transform() : nullptr;
}

void ShakeHook(int32_t count, float duration, float strength, float randomness)
{
    if (BattleCamera* camera = BattleCamera::Current())
        camera->Shake(count, duration, strength, randomness);
}

void ResetHook(float x, float y, float z, float duration)
{
    BattleCamera* camera = BattleCamera::Current();
    if (camera == nullptr)
        return;
    // The camera goes back under the rig before the move starts, because reattaching keeps the
    // local pose and so changes the world position the move starts from. The rotation is set at
    // once and holds, since the move animates position only.
    camera->ReturnHome();
    camera->MoveTo(NuvraEngine::Vector3{x, y, z}, duration);
    camera->ResetRotation();
}
void MoveHook(float x, float y, float z, float duration)
{
    if (BattleCamera* camera = BattleCamera::Current())
        camera->MoveTo(NuvraEngine::Vector3{x, y, z}, duration);
}
} // namespace

// The speed reaches ShowBattleView as its time, so a larger value gives a longer, slower move: 2
// gives 0.4 seconds.
void BattleCamera::CloseUp(NuvraEngine::Transform* target, int32_t layer, float speed)
{
    if (FollowCamera* live = LiveRig(rig))
        live->ShowBattleView(target, layer, speed);
}

void BattleCamera::MoveTo(NuvraEngine::Vector3 position, float duration)
{
    if (FollowCamera* live = LiveRig(rig))
        live->MoveCamera(position.x, position.y, position.z, duration);
}

void BattleCamera::ReturnHome()
{
    if (FollowCamera* live = LiveRig(rig))
    {
        live->StopTween();
        live->ReattachCamera();
    }
}

void BattleCamera::ResetRotation()
{
    if (NuvraEngine::Transform* transform = CameraOf(LiveRig(rig)))
        transform->set_localEulerAngles(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
}

void BattleCamera::SetCullingLayer(int32_t layer)
{
    if (FollowCamera* live = LiveRig(rig))
        live->SetCullingLayer(layer);
}

void BattleCamera::Shake(int32_t count, float duration, float strength, float randomness)
{
    if (FollowCamera* live = LiveRig(rig))
        live->ShakeCamera(count, duration, strength, randomness);
}

BattleCamera* BattleCamera::Current()
{
    return SceneMgr::HasInstance() ? SceneMgr::get_Instance()->GetBattleCamera() : nullptr;
}

BattleCamera* BattleCamera::Attach(FollowCamera* rig)
{
    // One static object is pointed at the new rig on each call, so a pointer kept from an earlier
    // call follows that rig too, and does nothing after a null rig.
    static BattleCamera s_Camera(nullptr);
    s_Camera.rig = rig;
    BattleCamera* held = rig != nullptr ? &s_Camera : nullptr;
    if (SceneMgr::HasInstance())
        SceneMgr::get_Instance()->SetBattleCamera(held);
    return held;
}

void BattleCamera::Install()
{
    BattleTurnMgr::CameraHooks hooks{};
    hooks.shake = &ShakeHook;
    hooks.reset = &ResetHook;
    hooks.move = &MoveHook;
    BattleTurnMgr::SetCameraHooks(hooks);
}
