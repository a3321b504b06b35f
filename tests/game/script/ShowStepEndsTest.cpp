// The end a finished show sets for each step (its command's and its motion's, outside a battle
// only; a speech's and a walk's speed through the world), motion 4, which turns its target to face
// a point the short way round, the queue of a show's completions and the window step.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "game/script/EventScriptHost.h"
#include "game/data/ActionAnimation.h"
#include "game/script/SequencePlayer.h"
#include "game/script/SequenceStep.h"
#include "game/script/StepMotion.h"
#include "game/script/WindowStep.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/scene/SceneMgr.h"
#include "game/data/records/ActorInfo.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "game/world/scene/SceneScriptActions.h"
#include "platform/kits/tween/DOTween.h"
#include "tests/game/script/EventScriptTestSupport.h"
#include "tests/game/script/TestMainCamera.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
bool s_ShowEndsInBattle = false;


class ShowStepEndsTest : public ApiTest
{
protected:
    ShowStepEndsTest()
    {
        savedHost = EventScriptHost::Get();
        EventScriptHost host = savedHost;
        host.isInBattle = [] { return s_ShowEndsInBattle; };
        EventScriptHost::Install(host);
        s_ShowEndsInBattle = false;
        SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
        actor = Runtime::New<SceneActor>();
        model = NewObject("Model");
        actor->SetModel(model, true);
        actors->SetMainActor(actor);
        SceneObjectMgr::DestroyInstance();
        object = SceneObjectMgr::get_Instance()->AddObject(7);
        object->SetBody(NewObject("Body"));
    }
    ~ShowStepEndsTest() override
    {
        SceneActorMgr::get_Instance()->SetMainActor(nullptr);
        SceneObjectMgr::DestroyInstance();
        EventScriptHost::Install(savedHost);
    }

    NuvraEngine::Transform* Model() const { return model->get_transform(); }
    float Yaw() const
    {
        const NuvraEngine::Vector3 forward = Model()->get_rotation() * NuvraEngine::Vector3{0, 0, 1};
        return std::atan2(forward.x, forward.z) * 57.29578f;
    }

    EventScriptHost savedHost;
    SceneActor* actor = nullptr;
    NuvraEngine::GameObject* model = nullptr;
    SceneObject* object = nullptr;
};
} // namespace

TEST_F(ShowStepEndsTest, EachStepsEndIsSetAtOnce)
{
    struct Case
    {
        const char* name;
        StepBuilder step;
        bool inBattle;
        float x, z, yaw;
        int32_t layer;
        uint8_t objectState;
        int32_t playedStates;
    };
    const Case cases[] = {
        {"a move", StepBuilder().TargetKind(1).Motion(1).Duration(400).VectorA(4000, 0, -2000), false, 4, -2, 0, 0,
         SceneObject::kShown, 0},
        {"a look at a point to the east", StepBuilder().TargetKind(1).Motion(4).Duration(400).VectorA(5000, 0, 0),
         false, 0, 0, 90, 0, SceneObject::kShown, 0},
        {"a look at the point it stands on keeps its heading", StepBuilder().TargetKind(1).Motion(4).VectorA(0, 0, 0),
         false, 0, 0, 0, 0, SceneObject::kShown, 0},
        {"a walk ends where it leads", StepBuilder().TargetKind(1).Command(14).VectorA(2000, 500, 3000).Extra(0, 1),
         false, 2, 3, 0, 0, SceneObject::kShown, 0},
        {"a layer ends on extra 1", StepBuilder().TargetKind(1).Command(19).Extra(0, 3).Extra(1, 5), false, 0, 0, 0, 5,
         SceneObject::kShown, 0},
        {"a layer past 31 stays", StepBuilder().TargetKind(1).Command(19).Extra(1, 40), false, 0, 0, 0, 0,
         SceneObject::kShown, 0},
        {"an animation with extra 6 goes back to its first state",
         StepBuilder().TargetKind(1).Command(3).TargetId2(4).Extra(6, 1), false, 0, 0, 0, 0, SceneObject::kShown, 1},
        {"an animation without extra 6 stays", StepBuilder().TargetKind(1).Command(3).TargetId2(4), false, 0, 0, 0, 0,
         SceneObject::kShown, 0},
        {"an object hidden", StepBuilder().TargetKind(2).TargetId(7).Command(9), false, 0, 0, 0, 0, SceneObject::kHidden,
         0},
        {"a move to a missing object sets nothing", StepBuilder().TargetKind(2).TargetId(9).Motion(1).VectorA(4000, 0, 0),
         false, 0, 0, 0, 0, SceneObject::kShown, 0},
        {"in a battle nothing of the scene", StepBuilder().TargetKind(1).Motion(1).Command(19).VectorA(4000, 0, 0).Extra(1, 5),
         true, 0, 0, 0, 0, SceneObject::kShown, 0},
    };
    for (const Case& c : cases)
    {
        Model()->set_position(NuvraEngine::Vector3{0, 0, 0});
        Model()->set_rotation(NuvraEngine::Quaternion::identity());
        model->set_layer(0);
        SceneObjectMgr::get_Instance()->Show(7);
        actor->GetPlayedStates()->Clear();
        s_ShowEndsInBattle = c.inBattle;
        SequencePlayer::FinalizeStep(c.step.Get());
        s_ShowEndsInBattle = false;
        EXPECT_NEAR(Model()->get_position().x, c.x, 1e-4f) << c.name;
        EXPECT_NEAR(Model()->get_position().z, c.z, 1e-4f) << c.name;
        EXPECT_NEAR(Model()->get_position().y, 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(Yaw(), c.yaw, 0.01f) << c.name;
        EXPECT_EQ(model->get_layer(), c.layer) << c.name;
        EXPECT_EQ(object->GetState(), c.objectState) << c.name;
        ASSERT_EQ(actor->GetPlayedStates()->GetCount(), c.playedStates) << c.name;
        if (c.playedStates == 1)
        {
            EXPECT_EQ((*actor->GetPlayedStates())[0], ActionAnimation::AnimatorStateOfAction(0)) << c.name;
        }
    }
}

TEST_F(ShowStepEndsTest, ALookTurnsTheShortWayAndAShowCutShortEndsFacingThePoint)
{
    // Heading 350 degrees, the point at 10 degrees: half-way it faces north, not south.
    Model()->set_rotation(NuvraEngine::Quaternion::Euler(0, 350, 0));
    const int32_t x = static_cast<int32_t>(std::lround(std::sin(10 / 57.29578) * 10000));
    const int32_t z = static_cast<int32_t>(std::lround(std::cos(10 / 57.29578) * 10000));
    SequencePlayer* sequence = Runtime::New<SequencePlayer>();
    sequence->AppendStep(StepBuilder().TargetKind(1).Motion(4).Chain(1).Duration(400).VectorA(x, 0, z).Get());
    sequence->Start();
    PlayShowFiller();
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    EXPECT_NEAR(Yaw(), 0.0f, 1.0f);
    DG::Tweening::DOTween::ManualUpdate(0.25f);
    EXPECT_NEAR(Yaw(), 10.0f, 0.05f);
    EXPECT_FALSE(sequence->IsActive());

    // Cut short a tenth in: facing the point all the same, the walk's end set too.
    Model()->set_rotation(NuvraEngine::Quaternion::identity());
    sequence->AppendStep(StepBuilder().TargetKind(1).Motion(4).Chain(1).Duration(400).VectorA(-5000, 0, 0).Get());
    sequence->AppendStep(StepBuilder().TargetKind(1).Command(14).Chain(1).VectorA(1000, 0, 1000).Get());
    sequence->Start();
    PlayShowFiller();
    DG::Tweening::DOTween::ManualUpdate(0.04f);
    EXPECT_GT(Yaw(), -20.0f);
    sequence->KillAndComplete();
    EXPECT_NEAR(Yaw(), -90.0f, 0.05f);
    EXPECT_NEAR(Model()->get_position().x, 1.0f, 1e-4f);
}

namespace
{
std::string s_ShowEndCalls;
template <char Mark>
void MarkShowEnd()
{
    s_ShowEndCalls += Mark;
}
} // namespace

// Every queued completion runs once, in order, however many there are; one queued while they run
// waits for the next show.
TEST_F(ShowStepEndsTest, EveryQueuedCompletionRunsOnceInOrder)
{
    s_ShowEndCalls.clear();
    SequencePlayer* sequence = Runtime::New<SequencePlayer>();
    using Completion = SequencePlayer::Completion;
    const Completion marks[] = {&MarkShowEnd<'a'>, &MarkShowEnd<'b'>, &MarkShowEnd<'c'>, &MarkShowEnd<'d'>};
    for (int32_t i = 0; i < 12; ++i)
        sequence->AddCompletion(marks[i % 4]);
    static SequencePlayer* s_Held = nullptr;
    s_Held = sequence;
    sequence->AddCompletion([] { s_Held->AddCompletion(&MarkShowEnd<'z'>); });
    sequence->AppendStep(StepBuilder().Wait(100).Get());
    sequence->Start();
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    EXPECT_EQ(s_ShowEndCalls, "abcdabcdabcd");
    sequence->KillAndComplete();
    EXPECT_EQ(s_ShowEndCalls, "abcdabcdabcdz");
    sequence->KillAndComplete();
    EXPECT_EQ(s_ShowEndCalls, "abcdabcdabcdz");
}

// A window step opens its window with a copy of its arguments, and nothing with window id 0 or
// without arguments.
TEST_F(ShowStepEndsTest, AWindowStepOpensItsWindowOnlyWithAnIdAndArguments)
{
    UIMgr::DestroyInstance();
    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    ASSERT_TRUE(ui->RegisterWindow(46, NewObject("Window46")->AddComponent<WindowBase>()));
    auto* args = System::ArrayOf<int32_t>::New(3);
    args->At(1) = 77;
    const SequenceStep step = StepBuilder().Command(13).Get();
    WindowStep* none = WindowStep::New(step, 0, args);
    WindowStep* bare = WindowStep::New(step, 46, nullptr);
    WindowStep* full = WindowStep::New(step, 46, args);
    args->At(1) = 5;
    EXPECT_EQ(full->GetArgs()->At(1), 77);
    EXPECT_EQ(full->GetStep().value13, 13);
    none->Invoke();
    bare->Invoke();
    EXPECT_FALSE(ui->IsWindowVisible(46));
    full->Invoke();
    EXPECT_TRUE(ui->IsWindowVisible(46));
    UIMgr::DestroyInstance();
    UIMgr::ResetStatics();
}

// Every show's sequence takes 0.1 s before its first step, a player's second show as its first;
// a step played on its own is reached on the first update (a layer step: extra 0 as it is
// reached, extra 1 as the show ends).
TEST_F(ShowStepEndsTest, EveryShowStartsAfterItsFillerAndAStepPlayedAloneAtOnce)
{
    const StepBuilder layer = StepBuilder().TargetKind(1).Command(19).Chain(1).Extra(0, 3).Extra(1, 5);
    SequencePlayer* sequence = Runtime::New<SequencePlayer>();
    for (int32_t show = 0; show < 2; ++show)
    {
        model->set_layer(0);
        sequence->AppendStep(layer.Get());
        sequence->AppendStep(StepBuilder().Wait(200).Get());
        sequence->Start();
        DG::Tweening::DOTween::ManualUpdate(0.09f);
        EXPECT_EQ(model->get_layer(), 0) << show;
        DG::Tweening::DOTween::ManualUpdate(0.02f);
        EXPECT_EQ(model->get_layer(), 3) << show;
        DG::Tweening::DOTween::ManualUpdate(0.2f);
        EXPECT_FALSE(sequence->IsActive()) << show;
        EXPECT_EQ(model->get_layer(), 5) << show;
    }
    model->set_layer(0);
    SequencePlayer::PlayNow(layer.Get());
    DG::Tweening::DOTween::ManualUpdate(0.01f);
    EXPECT_EQ(model->get_layer(), 5);
    model->set_layer(0);
}

// A show keeps its steps as they were appended, however many: a record changed after its append,
// a step read back and changed, or steps appended while it plays leave what it plays as it was.
TEST_F(ShowStepEndsTest, AShowPlaysItsStepsAsAppended)
{
    StepBuilder layer = StepBuilder().TargetKind(1).Command(19).Chain(1).Extra(0, 3).Extra(1, 5);
    SequencePlayer* sequence = Runtime::New<SequencePlayer>();
    model->set_layer(0);
    sequence->AppendStep(layer.Get());
    layer.Extra(0, 7);
    for (int32_t i = 1; i <= 3; ++i)
        sequence->AppendStep(StepBuilder().Wait(10 * i).Get());
    sequence->Start();
    for (int32_t i = 4; i <= 8; ++i)
        sequence->AppendStep(StepBuilder().Wait(10 * i).Get());
    ASSERT_EQ(sequence->GetStepCount(), 9);
    for (int32_t i = 1; i <= 8; ++i)
        EXPECT_EQ(sequence->GetStep(i).value3, 10 * i) << i;
    EXPECT_EQ(sequence->GetStep(0).values->At(0), 3);
    sequence->GetStep(0).values->At(0) = 9;
    EXPECT_EQ(sequence->GetStep(0).values->At(0), 3);
    DG::Tweening::DOTween::ManualUpdate(0.11f);
    EXPECT_EQ(model->get_layer(), 3);
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_EQ(model->get_layer(), 5);
    model->set_layer(0);
}

// A pause or a wait comes after everything before it whatever its chain; a step chained to it
// runs together with it (the show's 0.1 s filler before them all).
TEST_F(ShowStepEndsTest, APauseOrAWaitIsAlwaysAppended)
{
    struct Case
    {
        const char* name;
        int32_t motion;
        int32_t chain;
        float seconds;
    };
    const Case cases[] = {
        {"a wait joined", 7, 0, 1.6f},
        {"a pause joined", 3, 2, 1.6f},
        {"a wait appended", 7, 1, 1.6f},
        {"a turn joined", 2, 0, 1.1f},
    };
    for (const Case& c : cases)
    {
        SequencePlayer* sequence = Runtime::New<SequencePlayer>();
        sequence->AppendStep(StepBuilder().TargetKind(1).Motion(1).Chain(1).Duration(1000).Get());
        sequence->AppendStep(StepBuilder().TargetKind(1).Motion(c.motion).Chain(c.chain).Duration(500).Get());
        sequence->AppendStep(StepBuilder().TargetKind(1).Motion(2).Chain(0).Duration(200).Get());
        EXPECT_FLOAT_EQ(sequence->Duration(), c.seconds) << c.name;
    }
}

// The ends the world sets: a speech bubble is cleared on an active target (the main actor or a
// scene object), a walk's extra 5 sets the main actor's speed as it starts (0 keeps it) and its
// end gives it back its own speed with extra 6 = 1 (its info's, or 8 without one), the camera's
// culling mask is restored and its rig snaps; a show cut short ends with the bubble cleared.
TEST_F(ShowStepEndsTest, ASpeechEndsClearedAWalkAtItsOwnSpeedAndTheCameraRestored)
{
    ActorBody* body = NewObject("Walker")->AddComponent<ActorBody>();
    actor->SetBody(body);
    auto* info = Runtime::New<ActorInfo>();
    info->MoveSpeed = 6.0f;
    System::String* hello = System::String::NewUtf8("Hello");
    struct Case
    {
        const char* name;
        StepBuilder step;
        bool inactive, withInfo, inBattle;
        bool actorBubble, objectBubble;
        float speedAtStart, speedAtEnd;
    };
    const Case cases[] = {
        {"a speech on the main actor", StepBuilder().TargetKind(1).Command(1).Duration(900), false, true, false, false,
         true, 3, 3},
        {"a speech on an inactive main actor stays", StepBuilder().TargetKind(1).Command(1), true, true, false, true,
         true, 3, 3},
        {"a speech on a scene object", StepBuilder().TargetKind(2).TargetId(7).Command(1), false, true, false, true,
         false, 3, 3},
        {"in a battle the bubbles stay", StepBuilder().TargetKind(1).Command(1), false, true, true, true, true, 3, 3},
        {"a walk at its own speed again", StepBuilder().TargetKind(1).Command(14).Extra(5, 2500).Extra(6, 1), false,
         true, false, true, true, 2.5f, 6},
        {"a walk without info ends at 8", StepBuilder().TargetKind(1).Command(14).Extra(6, 1), false, false, false,
         true, true, 3, 8},
        {"a walk without extra 6 keeps its speed", StepBuilder().TargetKind(1).Command(14).Extra(5, 1500), false, true,
         false, true, true, 1.5f, 1.5f},
    };
    for (const Case& c : cases)
    {
        body->SetInfo(c.withInfo ? info : nullptr);
        body->set_MoveSpeed(3.0f);
        actor->ShowBubble(hello, 126, 900);
        SceneObjectMgr::get_Instance()->ShowBubble(7, hello, 900);
        body->get_gameObject()->SetActive(!c.inactive);
        if (c.step.Get().value13 == 14)
            StepMotion::RunCommand(c.step.Get());
        EXPECT_FLOAT_EQ(body->get_MoveSpeed(), c.speedAtStart) << c.name;
        s_ShowEndsInBattle = c.inBattle;
        SequencePlayer::FinalizeStep(c.step.Get());
        s_ShowEndsInBattle = false;
        body->get_gameObject()->SetActive(true);
        EXPECT_FLOAT_EQ(body->get_MoveSpeed(), c.speedAtEnd) << c.name;
        EXPECT_EQ(System::String::IsNullOrEmpty(actor->GetBubbleText()), !c.actorBubble) << c.name;
        EXPECT_EQ(actor->GetBubbleStyle(), c.actorBubble ? 126 : 0) << c.name;
        EXPECT_EQ(actor->GetBubbleDuration(), c.actorBubble ? 900 : 0) << c.name;
        EXPECT_EQ(System::String::IsNullOrEmpty(object->GetBubbleText()), !c.objectBubble) << c.name;
    }

    // The scene camera (target kind 3): its culling mask is restored at the end of a step that
    // culled it, and its rig snaps to its follow position after a move, a turn, a shake or a move
    // beside a target with extra 6 = 1; not in a battle.
    g_TestMainCamera = NewObject("Camera")->AddComponent<NuvraEngine::Camera>();
    static std::string s_CameraEnds;
    s_CameraEnds.clear();
    const SceneWorldHooks savedHooks = SceneMgr::GetWorldHooks();
    SceneWorldHooks hooks = savedHooks;
    hooks.restoreCameraCullingMask = [] { s_CameraEnds += 'r'; };
    hooks.snapCameraToTarget = [] { s_CameraEnds += 's'; };
    SceneMgr::SetWorldHooks(hooks);
    const StepBuilder cameraSteps[] = {
        StepBuilder().TargetKind(3).Command(7).TargetId2(4),
        StepBuilder().TargetKind(1).Command(7),
        StepBuilder().TargetKind(3).Motion(1).VectorA(1000, 2000, 3000).Extra(6, 1),
        StepBuilder().TargetKind(3).Motion(5).Extra(6, 1),
        StepBuilder().TargetKind(3).Motion(4).Extra(6, 1),
        StepBuilder().TargetKind(3).Motion(2),
        StepBuilder().TargetKind(1).Motion(1).Extra(6, 1),
    };
    for (const StepBuilder& step : cameraSteps)
        SequencePlayer::FinalizeStep(step.Get());
    EXPECT_EQ(s_CameraEnds, "rss");
    EXPECT_NEAR(g_TestMainCamera->get_transform()->get_position().z, 3.0f, 1e-4f);
    s_ShowEndsInBattle = true;
    SequencePlayer::FinalizeStep(cameraSteps[0].Get());
    SequencePlayer::FinalizeStep(cameraSteps[2].Get());
    s_ShowEndsInBattle = false;
    EXPECT_EQ(s_CameraEnds, "rss");
    SceneMgr::SetWorldHooks(savedHooks);
    g_TestMainCamera = nullptr;

    // The whole path: the sequence shows the bubble as it reaches the step; cut short, it ends
    // cleared.
    SequencePlayer* sequence = Runtime::New<SequencePlayer>();
    sequence->AppendStep(StepBuilder().TargetKind(1).Command(1).Duration(2000).Extra(0, 1).Chain(1).Get());
    sequence->AppendStep(StepBuilder().Wait(2000).Get());
    sequence->Start();
    PlayShowFiller();
    DG::Tweening::DOTween::ManualUpdate(0.05f);
    EXPECT_EQ(actor->GetBubbleStyle(), 126);
    EXPECT_EQ(actor->GetBubbleDuration(), 2000);
    sequence->KillAndComplete();
    EXPECT_EQ(actor->GetBubbleStyle(), 0);
    EXPECT_TRUE(System::String::IsNullOrEmpty(actor->GetBubbleText()));
    actor->SetBody(nullptr);
}

// A move of the main actor takes its body's own walk off the transform while the tween plays;
// the walk drives again when the tween completes (the show still playing), or when the show is
// completed early or killed. Other motions and targets leave the walk alone.
TEST_F(ShowStepEndsTest, AMoveOfTheMainActorHoldsItsBodysWalkUntilTheMoveEnds)
{
    RegisterSceneScriptActions();
    ActorBody* body = NewObject("Mover")->AddComponent<ActorBody>();
    actor->SetBody(body);
    enum End
    {
        kPlaysOut,
        kKilled,
        kCompletedEarly,
    };
    struct Case
    {
        const char* name;
        StepBuilder step;
        End end;
        bool drivenWhilePlaying;
    };
    const Case cases[] = {
        {"a move of the main actor", StepBuilder().TargetKind(1).Motion(1).VectorA(3000, 0, 4000), kPlaysOut, false},
        {"killed part-way", StepBuilder().TargetKind(1).Motion(1).VectorA(3000, 0, 4000), kKilled, false},
        {"completed early", StepBuilder().TargetKind(1).Motion(1).VectorA(3000, 0, 4000), kCompletedEarly, false},
        {"a turn of the main actor", StepBuilder().TargetKind(1).Motion(2).VectorA(0, 90000, 0), kPlaysOut, true},
        {"a move of a scene object", StepBuilder().TargetKind(2).TargetId(7).Motion(1).VectorA(3000, 0, 4000),
         kPlaysOut, true},
    };
    for (const Case& c : cases)
    {
        body->get_CachedTransform()->set_position(NuvraEngine::Vector3{0, 0, 0});
        SequencePlayer* sequence = Runtime::New<SequencePlayer>();
        sequence->AppendStep(StepBuilder(c.step).Chain(1).Duration(400).Get());
        sequence->AppendStep(StepBuilder().Wait(1000).Get());
        sequence->Start();
        DG::Tweening::DOTween::ManualUpdate(0.2f);
        EXPECT_EQ(body->IsMoverDriving(), c.drivenWhilePlaying) << c.name;
        if (c.end == kKilled)
            sequence->Kill();
        else if (c.end == kCompletedEarly)
            sequence->KillAndComplete();
        else
            DG::Tweening::DOTween::ManualUpdate(0.25f);
        EXPECT_TRUE(body->IsMoverDriving()) << c.name;
        EXPECT_EQ(sequence->IsActive(), c.end == kPlaysOut) << c.name << ": the walk drives before the show ends";
        sequence->KillAndClear();
        if (c.end != kKilled && StepMotion::MovesMainActor(c.step.Get()))
        {
            EXPECT_NEAR(body->get_CachedTransform()->get_position().z, 4.0f, 1e-4f) << c.name;
        }
    }
    actor->SetBody(nullptr);
}
