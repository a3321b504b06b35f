// The movement controller's click path over the physics module: a click on a character within 3
// units makes it interact (the main actor's model turns to it) and moves no one, a farther one
// draws the main actor there, triggers are passed over, walkable ground draws the actor, and during
// a battle a click does nothing. The follow camera keeps its offset from the controller's object
// once following, and only while enabled; in a zoom-placement scene its zoom step puts the camera
// at the scene's zoom pose.
#include "game/world/actors/FollowCamera.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "game/world/actors/PlayerMoveController.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/data/records/ActorInfo.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/ScriptInteraction.h"
#include "platform/kits/pathfinding/AstarPath.h"
#include "platform/runtime/New.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

namespace
{
using NuvraEngine::Vector3;

// The pointer rests at the middle of the screen.
void MiddleOfTheScreen(float& x, float& y)
{
    // Half the width and height puts the pointer's ray on the camera's own forward axis, so where
    // a click lands depends on the camera's pose alone and not on the screen size.
    x = static_cast<float>(NuvraEngine::Screen::get_width()) * 0.5f;
    y = static_cast<float>(NuvraEngine::Screen::get_height()) * 0.5f;
}

// Fixture with a small live world: a ground, a main camera looking down, a main actor with a body,
// and the move controller, over its own input and physics managers. The tests drive HandleTaps,
// LateUpdate and the physics steps by hand, so nothing depends on a running frame loop.
class PlayerClickTest : public SceneTest
{
protected:
    // Builds in dependency order: managers and host services go into place first, the tags before
    // the objects that carry them, and the physics manager into the context before a collider is
    // added.
    PlayerClickTest() : m_Input(kMemBaseObject, kCreateObjectDefault)
    {
        RefreshClassTables();
        m_Input.Reset();
        // The manager found here is put back by the destructor. m_Input is a member of the
        // fixture, so the context must not point at it once the test is over.
        m_PreviousInput = GetManagerPtrFromContext(ManagerContext::kInputManager);
        SetManagerInContext(ManagerContext::kInputManager, &m_Input);
        m_Host.mousePosition = &MiddleOfTheScreen;
        Scripting::Bindings::SetScriptHostServices(&m_Host);
        // Both tags are registered before set_tag uses them, on the ground below and on the
        // characters in Character.
        Nuvra::GetTagManager().RegisterTag(20000, EngineString(SceneNpc::kCharacterTag));
        Nuvra::GetTagManager().RegisterTag(20001, EngineString(PlayerMoveController::kWalkableTag));
        m_Physics = static_cast<PhysicsManager*>(
            Nuvra::Object::Produce(PhysicsManager::kClassID, 0, kMemDefault, kCreateObjectDefault));
        SetManagerInContext(ManagerContext::kPhysicsManager, m_Physics);
        m_Physics->OnAfterLoad(0);
        NuvraEngine::GameObject* ground = NewObject("Ground");
        ground->set_tag(SceneText(PlayerMoveController::kWalkableTag));
        ground->get_transform()->set_position(Vector3{0, -0.5f, 0});
        // The box is 1 high and centred at y -0.5, so its top face lies at y 0. It reaches from
        // -100 to 100 in x and z, which covers the points the tests click.
        ground->AddComponent<NuvraEngine::BoxCollider>()->set_size(Vector3{200, 1, 200});

        Nuvra::GetRenderManager();
        camera = NewObject("Camera");
        // The controller's Start and a rig's Init look for the camera with this tag. Tests that
        // need a rig to make its own camera retag this one first.
        camera->set_tag(SceneText("MainCamera"));
        camera->AddComponent<NuvraEngine::Camera>();
        // A pitch of 90 degrees turns the forward axis from +z to straight down, so a ray through
        // the middle of the screen meets the ground right below the camera.
        camera->get_transform()->set_rotation(NuvraEngine::Quaternion::Euler(90, 0, 0));

        manager = SceneActorMgr::Attach(NewObject("Actors"));
        NuvraEngine::GameObject* object = Track(ActorBody::CreateObject());
        body = object->GetComponent<ActorBody>();
        auto* info = Runtime::New<ActorInfo>();
        info->BodyHeight = 2.0f;
        body->SetInfo(info);
        body->SetCollider(true, 2.0f);
        object->SetActive(true);
        auto* actor = Runtime::New<SceneActor>(5, nullptr);
        actor->SetBody(body);
        manager->KeepActor(actor);
        // The click acts on the manager's main actor, so the actor has to be both kept by the
        // manager and named as the main one.
        manager->SetMainActor(actor);

        controller = NewObject("Player")->AddComponent<PlayerMoveController>();
        // One step runs once the colliders are made. Character and Settle do the same after adding
        // theirs, so a click comes after a step that has seen them.
        m_Physics->SimulateStep(0.02f);
    }
    // Undoes the set-up: the singletons and objects go while physics still exists, one more step
    // runs without them, and the context lets go of the physics manager before it is destroyed.
    // The input manager and host services are detached here because both are members that die
    // right after this body.
    ~PlayerClickTest() override
    {
        BattleMgr::DestroyInstance();
        SceneActorMgr::DestroyInstance();
        DestroyTestObjects();
        m_Physics->SimulateStep(0.02f);
        SetManagerInContext(ManagerContext::kPhysicsManager, nullptr);
        DestroySingleObject(m_Physics);
        SetManagerInContext(ManagerContext::kInputManager, m_PreviousInput);
        Scripting::Bindings::SetScriptHostServices(nullptr);
        AstarPath::UpdatePaths();
    }

    // A character (tagged, with a capsule and its component) standing at x along the +x axis.
    NuvraEngine::GameObject* Character(float x)
    {
        NuvraEngine::GameObject* npc = NewObject("Npc");
        npc->set_tag(SceneText(SceneNpc::kCharacterTag));
        npc->get_transform()->set_position(Vector3{x, 0, 0});
        npc->AddComponent<NuvraEngine::CapsuleCollider>()->set_center(Vector3{0, 1, 0});
        npc->AddComponent<SceneNpc>();
        m_Physics->SimulateStep(0.02f);
        return npc;
    }
    // A click at the middle of the screen, the camera 10 units above (x, z) looking down.
    void ClickAbove(float x, float z)
    {
        camera->get_transform()->set_position(Vector3{x, 10, z});
        m_Input.SetKeyState(Nuvra::InputManager::kFirstMouseButtonKey, true);
        controller->HandleTaps();
        m_Input.SetKeyState(Nuvra::InputManager::kFirstMouseButtonKey, false);
        m_Input.EndFrame();
    }
    // World yaw in degrees: 0 faces +z and 90 faces +x, the side on which the first character
    // stands.
    float Yaw() { return body->get_CachedTransform()->get_eulerAngles().y; }
    void Settle() { m_Physics->SimulateStep(0.02f); }

    NuvraEngine::GameObject* camera = nullptr;
    SceneActorMgr* manager = nullptr;
    ActorBody* body = nullptr;
    PlayerMoveController* controller = nullptr;

private:
    // This manager lives inside the fixture and goes with it, while m_Physics is produced on the
    // heap and has to be destroyed explicitly.
    Nuvra::InputManager m_Input;
    Scripting::Bindings::ScriptHostServices m_Host;
    Nuvra::Object* m_PreviousInput = nullptr;
    PhysicsManager* m_Physics = nullptr;
};
} // namespace

// Runs the click's outcomes in one world, one after another. Stop between the steps clears the
// move target, so each check sees the result of its own click.
TEST_F(PlayerClickTest, NearCharactersInteractFarOnesAndTheGroundDrawTheActor)
{
    ASSERT_NEAR(Yaw(), 0.0f, 0.5f);
    Character(2.5f);
    // 2.5 is inside the limit of 3. The character lies along +x from the actor at the origin, so
    // facing it means a yaw of 90, and the move target stays at zero.
    ClickAbove(2.5f, 0);
    EXPECT_NEAR(Yaw(), 90.0f, 0.5f) << "the model turned to the character 2.5 away";
    EXPECT_EQ(body->get_MoveTarget(), Vector3::zero()) << "and nobody moved";

    // This one stands on the opposite side on purpose: an interaction would turn the model to face
    // -x, so a yaw still at 90 shows that the click did not interact.
    Character(-3.5f);
    ClickAbove(-3.5f, 0);
    // The tolerance accepts a target from -4.1 to -2.9, far wider than the ground click's below,
    // since this ray comes down on a character and not on flat ground.
    EXPECT_NEAR(body->get_MoveTarget().x, -3.5f, 0.6f) << "3.5 away: the actor walks to the point";
    EXPECT_NEAR(Yaw(), 90.0f, 0.5f) << "no interaction";
    body->Stop();

    // A trigger over the ground is passed over; the ground draws the actor.
    NuvraEngine::GameObject* zone = NewObject("Zone");
    // The zone's centre is at height 2, between the camera at 10 and the ground at 0, so the ray
    // meets the trigger first and has to go on to reach the ground.
    zone->get_transform()->set_position(Vector3{6, 2, 6});
    auto* box = zone->AddComponent<NuvraEngine::BoxCollider>();
    box->set_isTrigger(true);
    Settle();
    ClickAbove(6, 6);
    EXPECT_NEAR(body->get_MoveTarget().x, 6.0f, 1e-3f);
    EXPECT_NEAR(body->get_MoveTarget().z, 6.0f, 1e-3f);
    body->Stop();

    // During a battle a click does nothing.
    BattleMgr::Attach(NewObject("Battle"))->SetInBattle(true);
    // This is plain walkable ground with no character near, a click that would otherwise set a
    // target. The zero target therefore comes from the battle state; the fixture's destructor
    // removes the battle manager so the state does not reach the next test.
    ClickAbove(8, -8);
    EXPECT_EQ(body->get_MoveTarget(), Vector3::zero());
}

TEST_F(PlayerClickTest, TheFollowCameraKeepsItsOffsetWhileFollowingAndEnabled)
{
    auto* follow = camera->AddComponent<FollowCamera>();
    // The camera is placed before Start because the offset is taken there: (0, 10, -6) less the
    // controller's position at the origin. The follower is also added first, as Start looks it up
    // on the main camera.
    camera->get_transform()->set_position(Vector3{0, 10, -6});
    NuvraEngine::Transform* player = controller->get_CachedTransform();
    controller->Start();
    ASSERT_EQ(controller->GetFollowCamera(), follow) << "the main camera's follower";
    EXPECT_EQ(follow->GetTarget(), player);
    EXPECT_EQ(follow->GetOffset(), (Vector3{0, 10, -6}));

    player->set_position(Vector3{4, 0, 4});
    follow->LateUpdate();
    EXPECT_EQ(camera->get_transform()->get_position(), (Vector3{0, 10, -6})) << "not following yet";
    // From here the camera goes to target plus offset: (4, 0, 4) + (0, 10, -6) = (4, 10, -2).
    follow->SetFollowing(true);
    follow->LateUpdate();
    EXPECT_EQ(camera->get_transform()->get_position(), (Vector3{4, 10, -2}));
    // The test calls LateUpdate itself, so the engine's own skipping of disabled components plays
    // no part: the method has to check the flag.
    follow->set_enabled(false);
    player->set_position(Vector3{9, 0, 9});
    follow->LateUpdate();
    EXPECT_EQ(camera->get_transform()->get_position(), (Vector3{4, 10, -2})) << "disabled";
}

// Traces the pinch through its one-frame delay: a PinchStep first applies the delta stored by the
// step before, then stores a new one. The delta is the old distance less the new one, divided by
// 100, and a delta of 1 is worth 30 degrees of view.
TEST_F(PlayerClickTest, APinchZoomsTheFieldOfViewByItsStepsWithinItsRange)
{
    auto* follow = camera->AddComponent<FollowCamera>();
    controller->Start();
    follow->SetFollowing(true);
    using NuvraEngine::Vector2;
    // The first frame of a pinch only records its distance; the step is applied a frame later.
    follow->PinchStep(2, Vector2{0, 0}, Vector2{100, 0}, 0.1f);
    EXPECT_TRUE(follow->IsPinching());
    EXPECT_FLOAT_EQ(follow->GetPinchDelta(), 0.0f);
    EXPECT_FLOAT_EQ(follow->GetFovTarget(), 35.0f);
    EXPECT_FLOAT_EQ(follow->GetFollowFactor(), 0.5f);
    // Apart by 20: a step of -0.2, the view narrowed by 6 on the next frame.
    follow->PinchStep(2, Vector2{0, 0}, Vector2{120, 0}, 0.1f);
    // (100 - 120) / 100 = -0.2. The target is still 35 because this step applied the zero delta
    // left by the first frame.
    EXPECT_FLOAT_EQ(follow->GetPinchDelta(), -0.2f);
    EXPECT_FLOAT_EQ(follow->GetFovTarget(), 35.0f);
    follow->PinchStep(2, Vector2{0, 0}, Vector2{120, 0}, 0.1f);
    // The stored -0.2 is applied now: 35 - 0.2 * 30 = 29. The distance did not change in this
    // step, so the delta it leaves is 0.
    EXPECT_FLOAT_EQ(follow->GetFovTarget(), 29.0f);
    // Far apart: never below 15; a distance that is not finite is ignored.
    follow->PinchStep(2, Vector2{0, 0}, Vector2{1120, 0}, 0.1f);
    // The step before stored (120 - 1120) / 100 = -10. This one still applies it, 29 - 300 held at
    // 15, but the NaN distance does not replace the stored delta, which stays -10.
    follow->PinchStep(2, Vector2{0, 0}, Vector2{NAN, 0}, 0.1f);
    EXPECT_FLOAT_EQ(follow->GetFovTarget(), 15.0f);
    EXPECT_FLOAT_EQ(follow->GetPinchDelta(), -10.0f);
    // Three touches end the pinch without a zoom step.
    follow->PinchStep(3, Vector2{0, 0}, Vector2{0, 0}, 0.1f);
    // The delta of -10 was still stored when the third touch came, so the unchanged target shows
    // that ending a pinch applies nothing.
    EXPECT_FALSE(follow->IsPinching());
    EXPECT_FLOAT_EQ(follow->GetFovTarget(), 15.0f);
    // Together again: wider, never above 35.
    follow->PinchStep(2, Vector2{0, 0}, Vector2{2000, 0}, 0.1f);
    follow->PinchStep(2, Vector2{0, 0}, Vector2{0, 0}, 0.1f);
    follow->PinchStep(2, Vector2{0, 0}, Vector2{0, 0}, 0.1f);
    // After the restart the first step records 2000, the second stores (2000 - 0) / 100 = 20, and
    // the third applies it: 15 + 600, held at 35.
    EXPECT_FLOAT_EQ(follow->GetFovTarget(), 35.0f);
    // Easing: at once while the guide is pending, else by the follow factor.
    follow->SetFovTarget(25.0f);
    EXPECT_FLOAT_EQ(follow->EaseFieldOfView(35.0f, true), 25.0f);
    // The follow factor of 0.5 covers half the way from 35 to the target 25, which gives 30.
    EXPECT_FLOAT_EQ(follow->EaseFieldOfView(35.0f, false), 30.0f);
    // Game event 49 switches the zoom; with it off nothing moves.
    follow->OnGameEvent(FollowCamera::kZoomEvent, 0);
    EXPECT_FALSE(follow->IsZoomEnabled());
    // The last pinch left a distance of 0 and a delta of 0. With the zoom on, the next two steps
    // would store -5 and then 4.9, and the second would narrow the view to 15; both values staying
    // put shows the switch is honoured.
    const float delta = follow->GetPinchDelta();
    follow->PinchStep(2, Vector2{0, 0}, Vector2{500, 0}, 0.1f);
    follow->PinchStep(2, Vector2{0, 0}, Vector2{10, 0}, 0.1f);
    EXPECT_FLOAT_EQ(follow->GetFovTarget(), 25.0f);
    EXPECT_FLOAT_EQ(follow->GetPinchDelta(), delta);
    follow->OnGameEvent(FollowCamera::kZoomEvent, 1);
    EXPECT_TRUE(follow->IsZoomEnabled());
}

// Checks which scenes take the zoom pose: the open-world kind with an id below 9000. 8999 and 9000
// sit on either side of that limit, and the small-scene kind leaves the camera alone.
TEST_F(PlayerClickTest, InAZoomPlacementSceneTheZoomStepPutsTheCameraAtTheScenesZoomPose)
{
    auto* follow = camera->AddComponent<FollowCamera>();
    controller->Start();
    follow->SetFollowing(true);
    follow->Init();
    NuvraEngine::Transform* pose = follow->GetCamera()->get_transform();
    // The 0.5 matches the field-of-view target of 25 set in the loop, which is halfway through the
    // range 15 to 35: (25 - 15) / 20.
    const Vector3 zoomed = SceneMgr::GetZoomPosition(0.5f);
    const struct
    {
        int32_t kind;
        uint16_t sceneId;
        bool placed;
    } cases[] = {{SceneMgr::kOpenWorldKind, 8999, true},
                 {SceneMgr::kOpenWorldKind, 9000, false},
                 {SceneMgr::kSmallSceneKind, 100, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sceneId);
        SceneMgr::get_Instance()->SetSceneKind(c.kind);
        SceneMgr::get_Instance()->SetSceneValue(c.sceneId);
        // The pose is reset for each case; otherwise the first case's placement would still be
        // there and the later ones would seem to be placed too.
        pose->set_localPosition(Vector3{1, 2, 3});
        pose->set_localEulerAngles(Vector3{0, 0, 0});
        follow->SetFovTarget(25.0f);
        follow->ApplyZoom();
        EXPECT_EQ(pose->get_localPosition() == zoomed, c.placed);
        EXPECT_EQ(pose->get_localPosition() == (Vector3{1, 2, 3}), !c.placed);
        if (c.placed)
        {
            EXPECT_NEAR(pose->get_localEulerAngles().x, SceneMgr::GetZoomEuler(0.5f).x, 1e-3f);
        }
    }
    // The scene kind and id live in a singleton that the fixture's destructor does not touch, so
    // the test removes it itself.
    SceneMgr::DestroyInstance();
}

TEST_F(PlayerClickTest, TheRigKeepsAnExistingMainCameraOrMakesItsOwnAndRestoresItsMask)
{
    NuvraEngine::Camera* main = camera->GetComponent<NuvraEngine::Camera>();
    // Neither 0x55 nor 50 is what a rig gives a camera of its own, so an Init that overwrote the
    // existing camera would show.
    main->set_cullingMask(0x55);
    main->set_fieldOfView(50.0f);
    auto* rig = NewObject("Rig")->AddComponent<FollowCamera>();
    rig->Init();
    EXPECT_TRUE(rig->IsFollowing());
    EXPECT_EQ(rig->GetCamera(), main);
    EXPECT_EQ(main->get_cullingMask(), 0x55) << "an existing main camera is kept as it is";
    EXPECT_FLOAT_EQ(main->get_fieldOfView(), 50.0f);
    // A show's one-layer view ends on the kept camera's own mask (it went to 0, nothing drawn).
    rig->SetCullingLayer(11);
    rig->RestoreCullingMask();
    EXPECT_EQ(main->get_cullingMask(), 0x55);

    // With the tag gone no main camera is found, and the second rig's Init has to make one,
    // parented below the rig.
    camera->set_tag(SceneText("Untagged"));
    auto* own = NewObject("OwnRig")->AddComponent<FollowCamera>();
    own->Init();
    NuvraEngine::Camera* made = own->GetCamera();
    ASSERT_NE(made, nullptr);
    // Init made this object, not NewObject, so it is handed to Track to be cleaned up with the
    // test's other objects.
    NuvraEngine::GameObject* object = Track(made->get_gameObject());
    EXPECT_EQ(Utf8Name(object), FollowCamera::kCameraName);
    EXPECT_EQ(made->get_transform()->get_parent(), own->get_CachedTransform());
    // Layers 0, 9, 12 and 30: 1 + 512 + 4096 + 1073741824 = 1073746433. The same value must be
    // saved, as RestoreCullingMask returns to it.
    const int32_t mask = (1 << 0) | (1 << 9) | (1 << 12) | (1 << 30);
    EXPECT_EQ(made->get_cullingMask(), mask);
    EXPECT_EQ(own->GetSavedCullingMask(), mask);
    EXPECT_FLOAT_EQ(made->get_fieldOfView(), 35.0f);
    // Layer 12 gives 1 << 12 = 4096. Shifting a 32-bit value by -1 or 32 is undefined in C++, so
    // the rig has to turn those layers away before it shifts.
    for (int32_t layer : {12, -1, 32})
        own->SetCullingLayer(layer);
    EXPECT_EQ(made->get_cullingMask(), 1 << 12) << "layers outside 0-31 change nothing";
    own->RestoreCullingMask();
    EXPECT_EQ(made->get_cullingMask(), mask);

    // A scene placement: the camera object's local pose, near clip and the battle view's 35.
    own->SetFov45();
    own->ApplyPlacement(SceneCameraPlacement{Vector3{0, 8, -9}, Vector3{30, 0, 0}, 0.7f, false});
    EXPECT_EQ(made->get_transform()->get_localPosition(), (Vector3{0, 8, -9}));
    EXPECT_NEAR(made->get_transform()->get_localEulerAngles().x, 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(made->get_nearClipPlane(), 0.7f);
    EXPECT_FLOAT_EQ(made->get_fieldOfView(), 45.0f);
    own->ApplyPlacement(SceneCameraPlacement{Vector3{0, 8, -9}, Vector3{30, 0, 0}, 0.7f, true});
    EXPECT_FLOAT_EQ(made->get_fieldOfView(), 35.0f);
}

// The rig holds one tween at a time. DOTween is advanced by hand with ManualUpdate, so the moments
// checked do not depend on real time.
TEST_F(PlayerClickTest, RigMovesAndTheBattleViewAreOneTweenAtATime)
{
    camera->set_tag(SceneText("Untagged"));
    auto* rig = NewObject("Rig")->AddComponent<FollowCamera>();
    rig->Init();
    NuvraEngine::Transform* view = rig->GetCamera()->get_transform();
    Track(view->get_gameObject());
    DG::Tweening::Sequence* move = rig->MoveRig(10, 2, 4, 1.0f);
    ASSERT_EQ(rig->GetTween(), move);
    // Halfway through, the position is checked just to lie strictly between start and end, which
    // holds whatever easing curve the move uses.
    DG::Tweening::DOTween::ManualUpdate(0.5f);
    const Vector3 half = rig->get_Position();
    EXPECT_GT(half.x, 0.0f);
    EXPECT_LT(half.x, 10.0f);
    // 0.5 + 0.6 = 1.1 passes the duration of 1, so the move ends exactly on its target and the rig
    // drops its pointer to it.
    DG::Tweening::DOTween::ManualUpdate(0.6f);
    EXPECT_EQ(rig->get_Position(), (Vector3{10, 2, 4}));
    EXPECT_EQ(rig->GetTween(), nullptr) << "a finished move clears itself";

    // A new move kills the running one without completing it.
    DG::Tweening::Sequence* first = rig->MoveRig(0, 0, 0, 1.0f);
    DG::Tweening::DOTween::ManualUpdate(0.1f);
    rig->MoveRig(20, 0, 0, 1.0f);
    // The first move was 0.1 into its 1 second when the second replaced it. It counts one kill and
    // no completion, so it did not jump to its end on the way out.
    EXPECT_EQ(first->GetKillCount(), 1);
    EXPECT_FALSE(first->WasCompleted());
    rig->StopTween();
    EXPECT_EQ(rig->GetTween(), nullptr);

    NuvraEngine::GameObject* unit = NewObject("Unit");
    NuvraEngine::GameObject* part = NewObject("Part");
    part->get_transform()->SetParent(unit->get_transform(), false);
    // The camera is narrowed to layer 12 and parented to the unit, and the objects below the unit
    // are moved to that layer. The unit's own object stays on layer 0, outside what the camera now
    // draws.
    rig->ShowBattleView(unit->get_transform(), 12, 5.0f);
    EXPECT_EQ(part->get_layer(), 12);
    EXPECT_EQ(unit->get_layer(), 0) << "only the objects below the target";
    EXPECT_EQ(rig->GetCamera()->get_cullingMask(), 1 << 12);
    EXPECT_EQ(view->get_parent(), unit->get_transform());
    // The start pose is in place before a tween update has run: it is set at once, and the tween
    // then brings the camera closer on all three axes, for example x from 6.3 to 4.15.
    EXPECT_EQ(view->get_localPosition(), (Vector3{6.3f, 6.369f, 10.778f}));
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    const Vector3 end = view->get_localPosition();
    EXPECT_NEAR(end.x, 4.15f, 1e-4f);
    EXPECT_NEAR(end.y, 4.85f, 1e-4f);
    EXPECT_NEAR(end.z, 7.2f, 1e-4f);
    EXPECT_EQ(rig->GetTween(), nullptr);
}
