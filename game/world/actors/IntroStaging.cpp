/*
 * Sets up the intro in one pass: it freezes the camera, poses the main actor's model, then starts
 * the script and shows the window. Install only hands the function to the scene actor manager,
 * which decides when it runs; each part is skipped when its object is absent.
 */
#include "game/world/actors/IntroStaging.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "game/script/EventScriptMgr.h"
#include "game/ui/UIMgr.h"
#include "game/world/actors/FollowCamera.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"

void IntroStaging::StageIntro()
{
    SceneActor* actor = SceneActorMgr::FindMainActor();
    if (actor != nullptr)
        actor->SetModelFlag(false);
    NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
    if (NuvraEngine::Object::op_Implicit(camera))
    {
        // Following is switched off before the camera is placed, so that the rig does not move it
        // away again.
        if (FollowCamera* follower = camera->GetComponent<FollowCamera>(); NuvraEngine::Object::op_Implicit(follower))
            follower->SetFollowing(false);
        camera->get_transform()->set_position(kCameraPosition);
    }
    // A non-null model implies a non-null actor, which is why the block below uses the actor
    // unchecked.
    NuvraEngine::GameObject* model = actor != nullptr ? actor->GetModelObject() : nullptr;
    if (model != nullptr)
    {
        NuvraEngine::Transform* transform = model->get_transform();
        transform->set_position(kCharPosition);
        transform->set_localEulerAngles(kCharEuler);
        actor->PlayAnimatorState(kIntroState);
        EventScriptMgr::get_Instance()->Start(model, kIntroScript, kScriptSource, 0, 0);
    }
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->ShowWindow(kIntroWindow, nullptr);
}

void IntroStaging::Install()
{
    SceneActorMgr::SetIntroStaging(&StageIntro);
}
