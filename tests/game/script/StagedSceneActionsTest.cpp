// The staged scene's actions: the steps each appends to the script manager's sequence (written
// as "target kind/id, second id, duration, vector A, motion, command, chain, extra 0 and 6"), the
// refused arguments, and action 313 playing the sequence behind window 52 until its completion
// resumes the run.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "game/data/ActionAnimation.h"
#include "game/script/SequencePlayer.h"
#include "game/script/SequenceStep.h"
#include "game/script/StepMotion.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/scene/SceneSkipState.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/AreaBox.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "game/world/scene/StepFollowMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/game/script/EventScriptTestSupport.h"
#include "tests/game/script/TestMainCamera.h"

#include <string>

using namespace ScriptTest;

namespace
{
// The script holds two actions: 312 with 400, then 313 with a2 = 2, 5000, -2000, 90000 and 7. The
// window 52 test starts it twice and relies on these numbers, so a change here must be matched by
// its update times and by the heading it expects.
constexpr int32_t kStaged = 9113;
// Set by a completion callback written as a lambda that captures nothing, so the flag has to live
// outside the test. The walk test clears it before use.
bool s_Ended = false;

// The tests work in two ways. Some hand a single call to Stage and compare the steps left in the
// script manager's sequence. Others build steps with StepBuilder, play them on a SequencePlayer
// and move time on by hand with DOTween::ManualUpdate. Lengths, positions and angles in steps are
// thousandths, so 90000 is 90 degrees and 200 is 0.2 s. The managers are shared between tests, so
// a test that attaches a main actor or swaps hooks puts them back at its end.
class StagedSceneActionsTest : public ScriptFixture
{
protected:
    StagedSceneActionsTest()
    {
        // The constructor runs for each test, but the script is stored by the first one alone; the
        // static flag carries that over to the later ones.
        static bool s_Stored = false;
        if (!s_Stored)
        {
            s_Stored = true;
            StoreScripts({{kStaged, 2, {{0, 0, 0, 2, 255, 255}}, {{1}}, {{312, 400}, {
             313, A, 2, 5000, -2000, 90000, 7}, {0}}}});
        }
        // Dropping the old manager first means each test starts with exactly objects 7 and 8,
        // without bodies or places left by an earlier test.
        SceneObjectMgr::DestroyInstance();
        // The x is picked to show how places turn into step numbers: 1.2345 is 1234.5 thousandths
        // and the expected steps hold 1234, so the fraction is dropped. The z of -2.5 gives -2500.
        SceneObjectMgr::get_Instance()->AddObject(7)->PlaceAt(1.2345f, -2.5f);
        // Object 8 is inactive, so action 315 refuses it as a destination, yet 309 still accepts
        // it as a walker.
        SceneObjectMgr::get_Instance()->AddObject(8)->SetActive(false);
    }
    ~StagedSceneActionsTest() override { SceneObjectMgr::DestroyInstance(); }

    // A fresh actor manager whose main actor is a model of its own (answered).
    NuvraEngine::GameObject* AttachMainActorWithModel()
    {
        SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
        SceneActor* actor = Runtime::New<SceneActor>();
        NuvraEngine::GameObject* model = NewObject("Model");
        actor->SetModel(model, true);
        actors->SetMainActor(actor);
        return model;
    }

    // The run's result and the steps the call appended.
    std::pair<int32_t, std::vector<std::string>> Stage(const Call& call)
    {
        SequencePlayer* sequence = Scripts()->GetSequence();
        // Steps of an earlier call would otherwise be read back as part of this one, since the
        // script manager keeps one sequence for all calls.
        sequence->KillAndClear();
        EventScriptRun* run = Runtime::New<EventScriptRun>();
        run->record.actionCalls = Calls({call});
        // The run starts as running, so a 255 afterwards can only have been put there by the
        // action itself.
        run->result = EventScriptRun::kRunning;
        // The call is the run's single action and is executed directly by its index 0, without
        // starting a script. The steps are therefore appended but not played.
        Scripts()->GetActions().Execute(*run, 0);
        std::vector<std::string> steps;
        for (int32_t i = 0; i < sequence->GetStepCount(); ++i)
            steps.push_back(DescribeStep(sequence->GetStep(i)));
        return {run->result, steps};
    }
};

using Steps = std::vector<std::string>;
} // namespace

TEST_F(StagedSceneActionsTest, EachActionAppendsItsStepsOrEnds)
{
    struct Case
    {
        const char* name;
        Call call;
        // 1 lets the run go on and 255 ends it. A refused call leaves no steps at all, but an
        // empty list alone does not mean refusal: 309 in mode 3 appends nothing and still gives 1.
        int32_t result;
        // The trailing "m7 c0" step in many rows is the wait that ends an action. It lasts 100
        // when the call gives no time for it, as in 311, and otherwise the given time, such as 60
        // in the mode 2 row of 309. It repeats the target id, vector and extras of the step before
        // it.
        Steps steps;
    };
    // In a call the first number is the action and a1 follows it. The two walkers of 309 show the
    // slots: ids 7 and 8 are a6 and a7, x comes from a16 and a17, z from a21 and a22, so walker 7
    // goes to (100,0,300) and walker 8 to (200,0,400). In 318 the start is a11 to a13 and the end
    // a16 to a18: a start of 10, nothing, 30 reads (10,0,30), and the end 40, 50 with no z keeps
    // the start's 30.
    const Case cases[] = {
        {"307 animation 0", {307, 5, 0}, 1, {"1/5 0 0 (0,0,0) m0 c3 ch1 0,1", "1/5 0 100 (0,0,0) m7 c0 ch1 0,1"}},
        {"307 animation 17 ends", {307, 5, 17}, 255, {}},
        {"307 a negative animation ends", {307, 5, -1}, 255, {}},
        {"308 on object 7", {308, 2, 7, A, A, A, 1, 44, 90, A, 50, 1, 2, 3}, 1,
         {"2/7 44 1000 (1,2,3) m0 c2 ch1 1,0", "1/7 44 50 (1,2,3) m7 c0 ch1 1,0"}},
        {"308 a1 4 with a6 1 does nothing", {308, 4, A, A, A, A, 1}, 1, {}},
        {"308 refused all together", {308, 4}, 255, {}},
        {"309 two walkers, only the last holds", {309, A, 1,
         800, A, A, 7, 8, A, A, A, A, A, A, A, A, 100, 200, A, A, A, 300, 400}, 1,
         {"2/7 0 800 (100,0,300) m0 c14 ch1 0,1", "2/8 0 800 (200,0,400) m0 c14 ch1 1,1",
          "1/8 0 100 (200,0,400) m7 c0 ch1 1,1"}},
        {"309 mode 2 to an object, truncated", {309, A, 2, 800, 60, A, 8, A, A, A, A, 7}, 1,
         {"2/8 0 800 (1234,0,-2500) m0 c14 ch1 1,1", "1/8 0 60 (1234,0,-2500) m7 c0 ch1 1,1"}},
        {"309 mode 2 to a missing object ends", {309, A, 2, 800, A, A, 8, A, A, A, A, 99}, 255, {}},
        {"309 mode 3 appends nothing", {309, A, 3, 800}, 1, {}},
        {"309 without a duration ends", {309, A, 1}, 255, {}},
        {"311 over two objects", {311, 2, 502, 900, A, A, 7, 8, A, A, 9}, 1,
         {"2/7 0 900 (0,0,0) m0 c1 ch1 502,0", "2/8 0 900 (0,0,0) m0 c1 ch1 502,0",
          "1/8 0 100 (0,0,0) m7 c0 ch1 502,0"}},
        {"312 a pause", {312, 250}, 1, {"1/0 0 250 (0,0,0) m3 c0 ch1 0,0"}},
        {"312 without a duration ends", {312}, 255, {}},
        {"314 a shake", {314, 10, 90, 300, A, A, 1, 2, 3}, 1,
         {"3/0 0 0 (0,0,0) m0 c5 ch1 0,0", "3/0 0 300 (0,0,0) m5 c0 ch1 10,1", "1/0 0 100 (0,0,0) m7 c0 ch1 10,1"}},
        {"314 51 vibrations end", {314, 51, 90, 300, A, A, 1, 2, 3}, 255, {}},
        {"315 a1 2 with a2 1 does nothing", {315, 2, 1, A, A, A, 7}, 1, {}},
        {"315 to the active object", {315, 2, 2, 40, A, A, 7}, 1,
         {"1/0 0 0 (1234,0,-2500) m0 c14 ch1 1,1", "1/0 0 40 (1234,0,-2500) m7 c0 ch1 1,1"}},
        {"315 to an inactive object ends", {315, 2, 2, A, A, A, 8}, 255, {}},
        {"316 a move", {316, A, A, A, A, A, 1, 2, 3}, 1, {"1/0 0 1000 (1,2,3) m1 c0 ch1 0,0",
         "1/0 0 100 (1,2,3) m7 c0 ch1 0,0"}},
        {"317 layer 11 is layer 4", {317, A, 11, A, A, A, 1, 2, 3, 4, A, 5, 6, 7, 8}, 1,
         {"0/0 0 100 (1,2,3) m0 c15 ch0 4,0", "1/0 0 100 (1,2,3) m7 c0 ch1 4,0"}},
        {"317 layer 1 is layer 0", {317, A, 1, A, A, A, 1, 2, 3, 4, A, 5, 6, 7, 8}, 1,
         {"0/0 0 100 (1,2,3) m0 c15 ch0 0,0", "1/0 0 100 (1,2,3) m7 c0 ch1 0,0"}},
        {"317 without alpha ends", {317, A, 1, A, A, A, 1, 2, 3}, 255, {}},
        {"318 absolute with a1 3", {318, 3, A, 500, A, A, A, A, A, A, A, 10, A, 30, A, A, 40, 50}, 1,
         {"3/0 0 0 (0,0,0) m0 c5 ch1 0,0", "3/0 0 0 (10,0,30) m1 c0 ch1 0,0",
          "3/0 0 500 (40,50,30) m1 c0 ch1 0,2147483647",
          "1/0 0 100 (40,50,30) m7 c0 ch1 0,2147483647"}},
        {"319 a turn", {319, 300, A, A, A, A, 1, A, 3, A, A, A, 20}, 1,
         {"3/0 0 0 (0,0,0) m0 c5 ch1 0,0", "3/0 0 0 (1,0,3) m2 c0 ch1 0,0", "3/0 0 300 (1,20,3) m2 c0 ch1 0,2147483647",
          "1/0 0 100 (1,20,3) m7 c0 ch1 0,2147483647"}},
        {"305 group 0 with an invalid id but value 1", {305, 1, A, A, A, A, 0}, 1,
         {"2/0 1 0 (0,0,0) m0 c9 ch1 0,0", "1/0 1 100 (0,0,0) m7 c9 ch1 0,0", "1/0 1 100 (0,0,0) m7 c0 ch1 0,0"}},
        {"306 extra 6 defaults to 1", {306, 7, 8, A, A, A, 3, 4}, 1,
         {"2/7 3 0 (0,0,0) m0 c3 ch1 0,1", "2/8 4 0 (0,0,0) m0 c3 ch1 0,1", "1/8 4 100 (0,0,0) m7 c3 ch1 0,1"}},
        {"301 before the sequences are stored ends", {301, 77}, 255, {}},
        {"301 a negative id ends", {301, -1}, 255, {}},
    };
    // The rows share one main loop and one sequence, and Stage empties that sequence first, so the
    // order of the rows does not affect the steps they report.
    for (const Case& c : cases)
    {
        const std::pair<int32_t, Steps> got = Stage(c.call);
        EXPECT_EQ(got.first, c.result) << c.name;
        EXPECT_EQ(got.second, c.steps) << c.name;
    }
}

TEST_F(StagedSceneActionsTest, TurnsInMode2RunTogetherAfterAShortWait)
{
    // Targets sit in a6 to a8 and their angles in a11 to a13, paired by position: 7 turns to
    // 90000, 8 to 180000 and 9 to 270000. The 80 in a4 becomes the length of the final wait.
    const std::pair<int32_t, Steps> got = Stage({310, 2, A, 600, 80, A, 7, 8, 9, A, A, 90000, 180000, 270000});
    EXPECT_EQ(got.first, 1);
    // The three turns carry chain 2 and the closing wait chain 1. The closing wait names the last
    // target, 9, with its angle.
    EXPECT_EQ(got.second, (Steps{"1/0 0 100 (0,0,0) m7 c0 ch0 0,0", "2/7 0 600 (0,90000,0) m2 c0 ch2 0,0",
                                 "2/8 0 600 (0,180000,0) m2 c0 ch2 0,0", "2/9 0 600 (0,270000,0) m2 c0 ch2 0,0",
                                 "1/9 0 80 (0,270000,0) m7 c0 ch1 0,0"}));
    // The show's filler, the wait and the turns together (0.6 s), then the final wait.
    EXPECT_FLOAT_EQ(Scripts()->GetSequence()->Duration(), 0.78f);
    // Mode 2 has an angle here but no target id to turn, and the call is refused.
    EXPECT_EQ(Stage({310, 2, A, 600, A, A, A, A, A, A, A, 90000}).first, 255);
    // Mode 1 needs an angle in a11 and is refused without one. The call after it gives 45000 there
    // and turns the main actor, with no target id needed.
    EXPECT_EQ(Stage({310, 1, A, 600}).first, 255);
    EXPECT_EQ(Stage({310, 1,
     A, 600, A, A, A, A, A, A, A, 45000}).second.front(), "1/0 0 600 (0,45000,0) m2 c0 ch1 0,0");
}

TEST_F(StagedSceneActionsTest, TheStagedScenePlaysBehindWindow52AndResumesTheRun)
{
    // The manager and its navigation stack are cleared separately, so that windows opened by an
    // earlier test do not count in this one.
    UIMgr::DestroyInstance();
    UIMgr::ClearNavigationStack();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    // Windows 8 and 52 are the ones checked below. They must be registered before the script
    // starts, because 313 shows them.
    for (int32_t id : {2, 8, 52})
    {
        NuvraEngine::GameObject* holder = NewObject("Window");
        // Hidden holders make the later visibility checks mean something: a window that is visible
        // then was shown by the run.
        holder->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(id, holder->AddComponent<WindowBase>()));
    }
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    SceneActor* actor = Runtime::New<SceneActor>();
    actor->SetModel(NewObject("Model"), true);
    actors->SetMainActor(actor);

    // Pause 0.4 s, then play with a2 = 2 (no lead-in or tail); window 52's show starts it.
    Scripts()->Start(nullptr, kStaged, 1, 2, 0);
    EventScriptRun& run = Scripts()->GetRun();
    // The run waits at 313 while the sequence plays, and goes on only when the sequence completes.
    EXPECT_EQ(run.result, EventScriptRun::kWaiting);
    EXPECT_TRUE(ui->IsWindowVisible(52));
    EXPECT_TRUE(ui->IsWindowVisible(8));
    EXPECT_TRUE(Scripts()->IsPaused());
    // 313's 90000 has already turned the actor to 90 degrees when the scene begins, before any
    // time has passed.
    EXPECT_EQ(actor->GetHeading(), 90);
    EXPECT_TRUE(Scripts()->GetSequence()->IsPlaying());
    // The show lasts the 0.1 s filler plus the 0.4 s pause. After 0.3 s it must still play, and
    // the 0.2 s below brings the total to 0.5 s, its end.
    DG::Tweening::DOTween::ManualUpdate(0.3f);
    EXPECT_TRUE(Scripts()->GetSequence()->IsPlaying());
    // Checked before the last update, so that a report sent at the start of the scene rather than
    // at its completion would be caught.
    ExpectNoFrameBeforeMark();
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    EXPECT_FALSE(Scripts()->GetSequence()->IsActive());
    // The completion resumed the run: its last action reports the step.
    LoopbackGameServer::ReceivedFrame frame = NextFrame();
    EXPECT_EQ(frame.subtype, 1);
    // The finished run is cleared so that the second start below begins from nothing.
    Scripts()->ResetRun();

    // With the scene skipped the sequence completes at once and the run goes on without window 52
    // (an activity that has not begun yet allows the skip and leaves scripts free to start).
    TimedActivityMgr::DestroyInstance();
    TimedActivityMgr::get_Instance()->SetStartTime(System::DateTime::Create(9000, 1, 1));
    SceneSkipState::get_Instance()->SetSkip(1);
    // Window 52 is still open from the first part. Without hiding it the check after the second
    // start could not tell whether the run had shown it again.
    ui->HideWindow(52, false);
    Scripts()->Start(nullptr, kStaged, 1, 2, 0);
    EXPECT_FALSE(ui->IsWindowVisible(52));
    // No time is moved on before this: the report arrives from the start call alone, because the
    // skipped sequence completes inside it.
    EXPECT_EQ(NextFrame().subtype, 1);
    // The skip state is shared, and leaving it set would let later tests' scenes complete at once.
    SceneSkipState::get_Instance()->SetSkip(0);
    TimedActivityMgr::DestroyInstance();
    actors->SetMainActor(nullptr);
    UIMgr::DestroyInstance();
}

TEST_F(StagedSceneActionsTest, AStoredSequenceIsAppendedWhole)
{
    MapSequenceRow row{};
    row.id = 31;
    // Only this many slots are appended, although the row carries kStepSlots of them. The
    // remaining slots are initialised but give no step.
    row.stepCount = 2;
    row.steps = System::ArrayOf<MapSequenceStepEntry>::New(MapSequenceRow::kStepSlots);
    for (int32_t i = 0; i < MapSequenceRow::kStepSlots; ++i)
        row.steps->At(i).Init(0);
    // The expected text shows where each value lands: value3 is the duration (500), value12 the
    // motion (7) and value13 the command (4).
    row.steps->At(0).value3 = 500;
    row.steps->At(0).value12 = 7;
    row.steps->At(1).value13 = 4;
    auto* rows = System::ArrayOf<MapSequenceRow>::New(1);
    rows->At(0) = row;
    DataMgr::get_Instance()->StoreDataTable43(rows);
    const std::pair<int32_t, Steps> got = Stage({301, 31});
    EXPECT_EQ(got.first, 1);
    // Stored steps are taken as they are: the chain stays 0 and no closing wait of 100 is added,
    // unlike the steps that the other actions build.
    EXPECT_EQ(got.second, (Steps{"0/0 0 500 (0,0,0) m7 c0 ch0 0,0", "0/0 0 0 (0,0,0) m0 c4 ch0 0,0"}));
    // With a table loaded, an id that is not in it is still refused.
    EXPECT_EQ(Stage({301, 77}).first, 255);
    // An empty table replaces the row, so that the cases expecting 301 to be refused do not depend
    // on the order of the tests.
    DataMgr::get_Instance()->StoreDataTable43(System::ArrayOf<MapSequenceRow>::New(0));
}

TEST_F(StagedSceneActionsTest, AFreeStepPlaysAtOnceApartFromTheScriptsSequence)
{
    // Nothing of earlier tests plays on.
    DG::Tweening::DOTween::KillAll();
    // Both counts are taken before the call and compared as differences, because the play-now
    // count runs on across tests.
    const int32_t played = SequencePlayer::GetPlayNowCount();
    const int32_t tweens = DG::Tweening::DOTween::TotalActiveTweens();
    // A 500 ms wait with an out-of-range chain (left at 0) and a target kind of 9 (left at 0).
    const std::pair<int32_t, Steps> got = Stage({302, 7, A, 500, A, A, A, A, A, A, 9, A, 3, A, 5});
    EXPECT_EQ(got.first, 1);
    // The step went to a player of its own; the script's sequence stays empty.
    EXPECT_TRUE(got.second.empty());
    EXPECT_EQ(SequencePlayer::GetPlayNowCount(), played + 1);
    EXPECT_GT(DG::Tweening::DOTween::TotalActiveTweens(), tweens);
    // The two updates reach 0.3 s and then 0.6 s. The wait of 0.5 s is still running at the first
    // and is over at the second, when the number of tweens is back to where it began.
    DG::Tweening::DOTween::ManualUpdate(0.3f);
    EXPECT_GT(DG::Tweening::DOTween::TotalActiveTweens(), tweens);
    DG::Tweening::DOTween::ManualUpdate(0.3f);
    EXPECT_EQ(DG::Tweening::DOTween::TotalActiveTweens(), tweens);
}

TEST_F(StagedSceneActionsTest, StagedMotionsMoveAndTurnTheMainActorAsTheSequenceReachesThem)
{
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    SceneActor* actor = Runtime::New<SceneActor>();
    NuvraEngine::GameObject* model = NewObject("Model");
    actor->SetModel(model, true);
    actors->SetMainActor(actor);
    SequencePlayer* sequence = Runtime::New<SequencePlayer>();
    StepBuilder move;
    // The target (3, 0, 4) is reached over 0.2 s. Half the time gives about half the way, (1.5, 0,
    // 2), which is what the first update checks.
    sequence->AppendStep(move.TargetKind(1).Motion(1).Chain(1).Duration(200).VectorA(3000, 0, 4000).Get());
    StepBuilder turn;
    // Chain 1 puts the turn after the move, so it runs from 0.2 s to 0.3 s.
    sequence->AppendStep(turn.TargetKind(1).Motion(2).Chain(1).Duration(100).VectorA(0, 90000, 0).Get());
    // A target the scene does not stand for takes its time without a motion.
    StepBuilder object;
    sequence->AppendStep(object.TargetKind(2).TargetId(7).Motion(1).Chain(0).Duration(100).VectorA(9000, 0, 0).Get());
    sequence->Start();
    // The show opens with a filler of its own. Playing it first lets the updates below be counted
    // from the first step.
    PlayShowFiller();
    auto position = [&] { return model->get_transform()->get_position(); };
    DG::Tweening::DOTween::ManualUpdate(0.1f);
    EXPECT_NEAR(position().x, 1.5f, 0.05f);
    EXPECT_NEAR(position().z, 2.0f, 0.05f);
    DG::Tweening::DOTween::ManualUpdate(0.1f);
    EXPECT_NEAR(position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(position().z, 4.0f, 1e-3f);
    DG::Tweening::DOTween::ManualUpdate(0.1f);
    // The turn ends at 0.3 s; the extra 0.05 s carries the play past the end, so that the sequence
    // is no longer active. Had the chain 0 step been placed after the turn, the show would last
    // until 0.4 s and the last check would fail.
    DG::Tweening::DOTween::ManualUpdate(0.05f);
    // A quarter turn about the vertical takes forward (0, 0, 1) to (1, 0, 0), so x near 1 proves
    // the turn without comparing quaternions.
    const NuvraEngine::Vector3 forward = model->get_transform()->get_rotation() * NuvraEngine::Vector3{0, 0, 1};
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    // The step for object 7 asked for x = 9. The main actor staying at 3 shows that a step without
    // a body does not fall back to another target.
    EXPECT_NEAR(position().x, 3.0f, 1e-3f);
    EXPECT_FALSE(sequence->IsActive());

    // Commands reach the main actor and the scene objects as the sequence reaches them.
    StoreTexts();
    SceneObjectMgr* objects = SceneObjectMgr::get_Instance();
    objects->AddObject(7);
    objects->AddObject(8);
    StepBuilder speech;
    // Extra 0 is the id of the text, and the duration becomes the bubble's time.
    sequence->AppendStep(speech.TargetKind(1).Command(1).Chain(1).Duration(700).Extra(0, 501).Get());
    StepBuilder animation;
    // For command 3 the second id is the action to play, here 2, and the actor records the
    // animator state that belongs to it.
    sequence->AppendStep(animation.TargetKind(1).Command(3).TargetId2(2).Get());
    StepBuilder hide;
    // For command 9 the second id is the new visibility, and 0 hides the object.
    sequence->AppendStep(hide.TargetKind(2).TargetId(7).Command(9).TargetId2(0).Get());
    StepBuilder walk;
    sequence->AppendStep(walk.TargetKind(2).TargetId(8).Command(14).VectorA(5000, 0, -2500).Get());
    // A wait keeps the show going (its end clears the bubble).
    sequence->AppendStep(StepBuilder().Wait(500).Get());
    sequence->Start();
    PlayShowFiller();
    // A hundredth of a second is enough for all four commands to have run, although the speech
    // carries a duration of 700.
    DG::Tweening::DOTween::ManualUpdate(0.01f);
    EXPECT_EQ(System::String::ToUtf8(actor->GetBubbleText()), "Look out");
    EXPECT_EQ(actor->GetBubbleDuration(), 700);
    // An assertion rather than an expectation, because the next line reads element 0.
    ASSERT_EQ(actor->GetPlayedStates()->GetCount(), 1);
    EXPECT_EQ((*actor->GetPlayedStates())[0], ActionAnimation::AnimatorStateOfAction(2));
    EXPECT_EQ(objects->Find(7)->GetState(), SceneObject::kHidden);
    EXPECT_FLOAT_EQ(objects->Find(8)->GetWalkX(), 5.0f);
    EXPECT_FLOAT_EQ(objects->Find(8)->GetWalkZ(), -2.5f);
    // The wait is still running, so the show is stopped before the objects and the actor it refers
    // to are taken away.
    sequence->KillAndClear();
    SceneObjectMgr::DestroyInstance();
    actors->SetMainActor(nullptr);
}

TEST_F(StagedSceneActionsTest, AMarkerIsFoundByItsIdAndAMoveRelativeToItEndsBesideIt)
{
    SceneAreaMgr::DestroyInstance();
    AreaBox* box = SceneAreaMgr::get_Instance()->CreateArea(12)->GetBox();
    // The corners are (2, 4) and (6, 8) in x and z, which puts the centre at (4, 6).
    ASSERT_TRUE(box->SetBox(2000, 4000, 6000, 8000));
    // Kind 4 looks markers up by id and answers the transform of the marker's box. The calls after
    // it show that an unknown id or kind gives null.
    EXPECT_EQ(StepMotion::ResolveTarget(4, 12), box->get_CachedTransform());
    EXPECT_EQ(StepMotion::ResolveTarget(4, 13), nullptr) << "no marker of that id";
    EXPECT_EQ(StepMotion::ResolveTarget(8, 12), nullptr) << "no scene model of that id";
    EXPECT_EQ(StepMotion::ResolveTarget(9, 12), nullptr) << "no such kind";

    // 318's move relative to its second target of kind 4: the main actor ends 1 unit past the
    // marker's centre (4, 0, 6).
    NuvraEngine::GameObject* model = AttachMainActorWithModel();
    SequencePlayer* relative = Runtime::New<SequencePlayer>();
    StepBuilder move;
    // Motion 6 adds vector A to the place of the second target: 4 + 1 = 5 in x, and z stays at the
    // marker's 6.
    relative->AppendStep(
        move.TargetKind(1).Motion(6).Chain(1).Duration(100).TargetKind2(4).TargetId2(12).VectorA(1000, 0, 0).Get());
    relative->Start();
    PlayShowFiller();
    // The move takes 0.1 s, so 0.15 s is past its end and the final place is read rather than one
    // on the way.
    DG::Tweening::DOTween::ManualUpdate(0.15f);
    const NuvraEngine::Vector3 at = model->get_transform()->get_position();
    EXPECT_NEAR(at.x, 5.0f, 1e-3f);
    EXPECT_NEAR(at.z, 6.0f, 1e-3f);
    // The actor and the areas are shared with other tests, so both are removed.
    SceneActorMgr::get_Instance()->SetMainActor(nullptr);
    SceneAreaMgr::get_Instance()->Clear();
    SceneAreaMgr::DestroyInstance();
}

TEST_F(StagedSceneActionsTest, AShakeSwingsTheTargetAndEndsWhereItStarted)
{
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    SceneActor* actor = Runtime::New<SceneActor>();
    NuvraEngine::GameObject* model = NewObject("Model");
    actor->SetModel(model, true);
    actors->SetMainActor(actor);
    // The start is away from the origin, so that ending where it began differs from ending at
    // zero.
    model->get_transform()->set_position(NuvraEngine::Vector3{1.0f, 0.0f, 2.0f});
    SequencePlayer* sequence = Runtime::New<SequencePlayer>();
    // Two swings of 1.0 along x over 400 ms, no turn.
    StepBuilder shake;
    // For motion 5 vector B holds the strength and extra 0 the number of swings.
    sequence->AppendStep(shake.TargetKind(1).Motion(5).Chain(1).Duration(400).VectorB(1000, 0, 0).Extra(0, 2).Get());
    // The 0.4 s of the step plus the 0.1 s filler.
    EXPECT_FLOAT_EQ(sequence->Duration(), 0.5f);
    sequence->Start();
    PlayShowFiller();
    auto position = [&] { return model->get_transform()->get_position(); };
    // A quarter in: the peak of the first swing, (1 - 0.25) of the strength.
    DG::Tweening::DOTween::ManualUpdate(0.1f);
    EXPECT_NEAR(position().x, 1.75f, 1e-3f);
    EXPECT_NEAR(position().z, 2.0f, 1e-3f);
    // Three quarters in: the second swing, back the other way and smaller.
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    // The strength has faded to 1 - 0.75 = 0.25 and the direction is reversed, so x is 1 - 0.25 =
    // 0.75.
    EXPECT_NEAR(position().x, 0.75f, 1e-3f);
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    EXPECT_NEAR(position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(position().z, 2.0f, 1e-4f);
    EXPECT_FALSE(sequence->IsActive());

    // Randomness turns the swings about the vertical, the first one way, the second the other.
    ShakeMotion* turned = ShakeMotion::New(model->get_transform(), NuvraEngine::Vector3{1.0f, 0.0f, 0.0f}, 2, 90.0f);
    EXPECT_NEAR(turned->OffsetAt(0.25f).z, 0.75f, 1e-4f);
    EXPECT_NEAR(turned->OffsetAt(0.25f).x, 0.0f, 1e-4f);
    // The second swing reverses twice: its offset is -0.25 instead of positive, and its turn is
    // the other way about, taking x to -z. The two cancel, so z is again positive, at 0.25.
    EXPECT_NEAR(turned->OffsetAt(0.75f).z, 0.25f, 1e-4f);
    // No swings asked: ten; the offset is nothing at both ends.
    ShakeMotion* fallback = ShakeMotion::New(model->get_transform(), NuvraEngine::Vector3{0.5f, 0.5f, 0.5f}, 0, 0.0f);
    // A count of 0 falls back to ten swings instead of giving a shake that does not move.
    EXPECT_EQ(fallback->GetVibrations(), 10);
    EXPECT_NEAR(fallback->OffsetAt(0.0f).y, 0.0f, 1e-6f);
    EXPECT_NEAR(fallback->OffsetAt(1.0f).y, 0.0f, 1e-5f);
    actors->SetMainActor(nullptr);
}

TEST_F(StagedSceneActionsTest, KillingTheSequenceStopsTheMotionsItStarted)
{
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    SceneActor* actor = Runtime::New<SceneActor>();
    NuvraEngine::GameObject* model = NewObject("Model");
    actor->SetModel(model, true);
    actors->SetMainActor(actor);
    SequencePlayer* sequence = Runtime::New<SequencePlayer>();
    StepBuilder move;
    sequence->AppendStep(move.TargetKind(1).Motion(1).Chain(1).Duration(400).VectorA(4000, 0, 0).Get());
    sequence->Start();
    PlayShowFiller();
    DG::Tweening::DOTween::ManualUpdate(0.1f);
    // The sequence keeps count of the motions it has started. This one is 0.1 s into its 0.4 s.
    EXPECT_EQ(sequence->GetLiveMotionCount(), 1);
    const float stoppedAt = model->get_transform()->get_position().x;
    EXPECT_GT(stoppedAt, 0.0f);
    // The motion has to be stopped along with the sequence; otherwise the model would walk on to x
    // = 4 during the 0.5 s update below, which is longer than the 0.3 s left.
    sequence->Kill();
    EXPECT_EQ(sequence->GetLiveMotionCount(), 0);
    DG::Tweening::DOTween::ManualUpdate(0.5f);
    EXPECT_FLOAT_EQ(model->get_transform()->get_position().x, stoppedAt);
    actors->SetMainActor(nullptr);
}

namespace
{
// These are read and written by a plain function that can capture nothing, so its inputs and
// results are kept here.
int32_t s_StagedCompletions = 0;
float s_StagedXAtCompletion = 0.0f;
NuvraEngine::Transform* s_StagedModel = nullptr;
// Besides counting, it notes where the model stands at that moment. That is how the test can tell
// whether callbacks run before or after the motion is put at its end.
void CountStagedCompletion()
{
    ++s_StagedCompletions;
    s_StagedXAtCompletion = s_StagedModel->get_position().x;
}
} // namespace

TEST_F(StagedSceneActionsTest, AShowCutShortOrGrownWhilePlayingEndsWhereAWholeOneWould)
{
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    SceneActor* actor = Runtime::New<SceneActor>();
    NuvraEngine::GameObject* model = NewObject("Model");
    actor->SetModel(model, true);
    actors->SetMainActor(actor);
    // Must be set before the sequence can complete, since the callback reads through this pointer.
    s_StagedModel = model->get_transform();
    s_StagedCompletions = 0;
    auto position = [&] { return model->get_transform()->get_position(); };

    // Killed with completion a tenth into a move: the callbacks first, then the move's end.
    SequencePlayer* sequence = Runtime::New<SequencePlayer>();
    StepBuilder move;
    sequence->AppendStep(move.TargetKind(1).Motion(1).Chain(1).Duration(400).VectorA(4000, 0, 0).Get());
    sequence->AddCompletion(&CountStagedCompletion);
    sequence->Start();
    PlayShowFiller();
    // 0.04 s of 0.4 s leaves the model near x = 0.4, far enough from 4 to tell the two places
    // apart.
    DG::Tweening::DOTween::ManualUpdate(0.04f);
    sequence->KillAndComplete();
    EXPECT_EQ(s_StagedCompletions, 1);
    // The callback saw the model still on its way, and the next check finds it at 4. Code that
    // reads positions in a completion callback must expect this order when a show is cut short.
    EXPECT_LT(s_StagedXAtCompletion, 4.0f);
    EXPECT_FLOAT_EQ(position().x, 4.0f);
    // Completing by force also empties the sequence, so the second part appends to a clean one.
    EXPECT_EQ(sequence->GetStepCount(), 0);

    // A turn and a move appended after the show started never play; its end sets them.
    StepBuilder wait;
    sequence->AppendStep(wait.Wait(100).Get());
    // The sequence is started with only the wait in it. The turn and the move are appended after
    // this, so they are not part of the running play.
    sequence->Start();
    PlayShowFiller();
    StepBuilder turn;
    sequence->AppendStep(turn.TargetKind(1).Motion(2).Chain(1).Duration(100).VectorA(0, 90000, 0).Get());
    StepBuilder late;
    sequence->AppendStep(late.TargetKind(1).Motion(1).Chain(1).Duration(100).VectorA(-1000, 0, 2000).Get());
    DG::Tweening::DOTween::ManualUpdate(0.05f);
    // Still at the first part's end: the late move has not begun, though the show is running.
    EXPECT_FLOAT_EQ(position().x, 4.0f);
    DG::Tweening::DOTween::ManualUpdate(0.1f);
    EXPECT_FALSE(sequence->IsActive());
    // The show ended after its 0.1 s wait, without time for the 0.2 s of late steps. Their end
    // values are applied at once instead, both the place and the turn.
    EXPECT_FLOAT_EQ(position().x, -1.0f);
    EXPECT_FLOAT_EQ(position().z, 2.0f);
    const NuvraEngine::Vector3 forward = model->get_transform()->get_rotation() * NuvraEngine::Vector3{0, 0, 1};
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);

    // Killed without completion: where it stopped.
    sequence->AppendStep(move.Get());
    sequence->Start();
    PlayShowFiller();
    DG::Tweening::DOTween::ManualUpdate(0.05f);
    sequence->Kill();
    // After 0.05 s the model is only about an eighth of the way. Kill leaves it there, where
    // KillAndComplete would have put it at 4.
    EXPECT_LT(position().x, 4.0f);
    actors->SetMainActor(nullptr);
}

TEST_F(StagedSceneActionsTest, ASceneObjectWithABodyIsMovedByItsStepsAndReadsWhereItIs)
{
    SceneObject* object = SceneObjectMgr::get_Instance()->Find(7);
    NuvraEngine::GameObject* body = NewObject("Body");
    // The body is moved to the object's stored place, 1.2345 from the fixture, and from then on
    // the two go together.
    object->SetBody(body);
    EXPECT_FLOAT_EQ(body->get_transform()->get_position().x, 1.2345f);
    SequencePlayer* sequence = Runtime::New<SequencePlayer>();
    StepBuilder move;
    sequence->AppendStep(move.TargetKind(2).TargetId(7).Motion(1).Chain(1).Duration(200).VectorA(3000, 0, -1000).Get());
    // Object 8 has no body: its step takes its time without a motion.
    StepBuilder other;
    sequence->AppendStep(other.TargetKind(2).TargetId(8).Motion(1).Chain(0).Duration(200).VectorA(3000, 0, 0).Get());
    sequence->Start();
    PlayShowFiller();
    DG::Tweening::DOTween::ManualUpdate(0.1f);
    // Both steps start together because the second has chain 0, yet one motion is alive: object 8
    // has nothing to move.
    EXPECT_EQ(sequence->GetLiveMotionCount(), 1);
    DG::Tweening::DOTween::ManualUpdate(0.15f);
    // Reads the place the body was moved to, not the 1.2345 the object was given at first.
    EXPECT_NEAR(object->GetX(), 3.0f, 1e-4f);
    EXPECT_NEAR(object->GetZ(), -1.0f, 1e-4f);
    // Object 8 was never placed and its step asked for x = 3; it stays at 0.
    EXPECT_FLOAT_EQ(SceneObjectMgr::get_Instance()->Find(8)->GetX(), 0.0f);
    // The link works in the other direction too: placing the object moves its body.
    object->PlaceAt(-4.0f, 0.5f);
    EXPECT_FLOAT_EQ(body->get_transform()->get_position().x, -4.0f);
}

TEST_F(StagedSceneActionsTest, AWalkWithExtraOneHoldsTheSequenceUntilTheWalkerArrives)
{
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    SceneActor* actor = Runtime::New<SceneActor>();
    actor->SetModel(NewObject("Model"), true);
    actors->SetMainActor(actor);
    SequencePlayer* sequence = Runtime::New<SequencePlayer>();
    bool* ended = &s_Ended;
    s_Ended = false;
    sequence->AddCompletion([] { s_Ended = true; });
    StepBuilder walk;
    // Extra 0 set to 1 makes the sequence stop at this step until the arrival is reported. The
    // step has no duration that would end it.
    sequence->AppendStep(walk.TargetKind(1).Command(14).Chain(1).VectorA(2000, 0, 3000).Extra(0, 1).Get());
    StepBuilder wait;
    sequence->AppendStep(wait.Wait(100).Get());
    sequence->Start();
    PlayShowFiller();
    DG::Tweening::DOTween::ManualUpdate(0.01f);
    EXPECT_TRUE(sequence->IsHeldForWalk());
    // Ten times the length of the wait that follows. The completion must still not have run, and
    // the sequence still counts as playing while it is held.
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    EXPECT_FALSE(*ended);
    EXPECT_TRUE(sequence->IsPlaying());
    // The arrival plays it on; the wait then ends it.
    sequence->OnWalkArrived(true);
    EXPECT_FALSE(sequence->IsHeldForWalk());
    // Covers the 0.1 s wait, which begins to run only after the arrival.
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    EXPECT_TRUE(*ended);

    // Without extra 0 the walk does not hold the sequence.
    StepBuilder free;
    // The same command without extra 0 takes no time, so this show is already over after the 0.01
    // s update.
    sequence->AppendStep(free.TargetKind(1).Command(14).Chain(1).VectorA(1000, 0, 0).Get());
    sequence->Start();
    PlayShowFiller();
    DG::Tweening::DOTween::ManualUpdate(0.01f);
    EXPECT_FALSE(sequence->IsHeldForWalk());
    EXPECT_FALSE(sequence->IsActive());
    actors->SetMainActor(nullptr);
}

namespace
{
// The hooks cannot capture, so they write their calls here in order. Both the camera test and the
// follow test use it and clear it first.
std::vector<std::string> s_CameraCalls;

} // namespace

TEST_F(StagedSceneActionsTest, CameraCommandsReachTheRigAndALayerCommandMovesTheTargetsObject)
{
    // The hooks are shared by the whole program, so the saved set is put back at the end. The copy
    // keeps those hooks that the test does not replace.
    const SceneWorldHooks saved = SceneMgr::GetWorldHooks();
    SceneWorldHooks hooks = saved;
    s_CameraCalls.clear();
    hooks.setCameraFollowing = [](bool on) { s_CameraCalls.push_back(on ? "follow on" : "follow off"); };
    hooks.setCameraCullingLayer = [](int32_t layer) { s_CameraCalls.push_back("cull " + std::to_string(layer)); };
    hooks.restoreCameraCullingMask = [] { s_CameraCalls.push_back("restore"); };
    hooks.setCameraFollowTarget = [](NuvraEngine::Transform* target) {
        s_CameraCalls.push_back("target " + System::String::ToUtf8(target->get_gameObject()->get_name()));
    };
    SceneMgr::SetWorldHooks(hooks);
    // The test host has no main camera: the camera target is not found.
    g_TestMainCamera = nullptr;
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    SceneActor* actor = Runtime::New<SceneActor>();
    NuvraEngine::GameObject* model = NewObject("Model");
    actor->SetModel(model, true);
    actors->SetMainActor(actor);

    // 314's camera shake starts with the camera's following turned off.
    EXPECT_EQ(Stage({314, 10, 90, 500, A, A, 100, 0, 100}).first, EventScriptRun::kRunning);
    SequencePlayer* sequence = Scripts()->GetSequence();
    StepBuilder on;
    sequence->AppendStep(on.TargetKind(3).Command(4).Chain(1).Get());
    StepBuilder cull;
    // The second id is 33, and the hook is given layer 1, which is 32 less.
    sequence->AppendStep(cull.TargetKind(3).Command(7).TargetId2(33).Chain(1).Get());
    // Command 6 points the camera at the second target (here scene object 7's body), only when
    // both targets are found (object 8 has no body).
    SceneObjectMgr::get_Instance()->Find(7)->SetBody(NewObject("Boat"));
    StepBuilder followObject;
    sequence->AppendStep(followObject.TargetKind(1).Command(6).TargetKind2(2).TargetId2(7).Chain(1).Get());
    StepBuilder followMissing;
    // Leaves no trace in the recorded calls: the following is not even turned on when the second
    // target is missing.
    sequence->AppendStep(followMissing.TargetKind(1).Command(6).TargetKind2(2).TargetId2(8).Chain(1).Get());
    // Commands 4, 5 and 7 of another target are not the camera's.
    StepBuilder notCamera;
    sequence->AppendStep(notCamera.TargetKind(1).Command(5).Chain(1).Get());
    StepBuilder layer;
    // Extra 0 is the layer to use while the show runs and extra 1 the one to leave the object on
    // afterwards.
    sequence->AppendStep(layer.TargetKind(1).Command(19).Chain(1).Extra(0, 9).Extra(1, 6).Get());
    StepBuilder badLayer;
    // 32 is not accepted as a layer, neither now nor at the end. The model keeps 9 during the show
    // and 6 after it, as the step before asked.
    sequence->AppendStep(badLayer.TargetKind(1).Command(19).Chain(1).Extra(0, 32).Extra(1, 32).Get());
    // A wait keeps the show going past the commands.
    sequence->AppendStep(StepBuilder().Wait(300).Get());
    sequence->Start();
    PlayShowFiller();
    // Stops as soon as the five calls are in, so the show is caught before its final wait runs
    // out. The limit of 40 updates, 2 s in all, keeps a missing call from looping forever.
    for (int32_t i = 0; i < 40 && s_CameraCalls.size() < 5; ++i)
        DG::Tweening::DOTween::ManualUpdate(0.05f);
    EXPECT_TRUE(sequence->IsActive());
    // The first entry comes from 314, the second from command 4 and the third from command 7. The
    // last two both come from the single command 6, which turns following on before it names the
    // target.
    const std::vector<std::string> commands{"follow off", "follow on", "cull 1", "follow on", "target Boat"};
    EXPECT_EQ(s_CameraCalls, commands);
    EXPECT_EQ(model->get_layer(), 9);
    // Its end gives the camera its culling mask back and leaves the object on layer extra 1.
    for (int32_t i = 0; i < 10 && sequence->IsActive(); ++i)
        DG::Tweening::DOTween::ManualUpdate(0.2f);
    std::vector<std::string> ended = commands;
    ended.push_back("restore");
    EXPECT_EQ(s_CameraCalls, ended);
    EXPECT_EQ(model->get_layer(), 6);
    actors->SetMainActor(nullptr);
    SceneMgr::SetWorldHooks(saved);
}

// Command 8: the main actor walks after its second target while the show runs (at most every
// 0.3 s, when it stands more than 2 units away); the show's end, played out or killed, ends the
// follow and points the camera at the main actor again, and the actor walks no more. A follower
// without an actor, or a second target not found, starts nothing.
TEST_F(StagedSceneActionsTest, AFollowWalksTheMainActorAfterItsTargetUntilTheShowEnds)
{
    const SceneWorldHooks saved = SceneMgr::GetWorldHooks();
    SceneWorldHooks hooks = saved;
    hooks.setCameraFollowTarget = [](NuvraEngine::Transform* target) {
        s_CameraCalls.push_back("target " + System::String::ToUtf8(target->get_gameObject()->get_name()));
    };
    SceneMgr::SetWorldHooks(hooks);
    AttachMainActorWithModel();
    SceneActor* actor = SceneActorMgr::FindMainActor();
    NuvraEngine::GameObject* boat = NewObject("Boat");
    SceneObjectMgr::get_Instance()->Find(7)->SetBody(boat);
    // 6 units away, well past the 2 units at which the actor starts to walk.
    boat->get_transform()->set_position(NuvraEngine::Vector3{6.0f, 0.0f, 0.0f});
    struct Case
    {
        const char* name;
        StepBuilder step;
        // Whether the show is cut off after the first 0.6 s instead of being played out.
        bool killed;
        // Whether the command finds both an actor and a target, so that a follow starts.
        bool follows;
    };
    const Case cases[] = {
        {"the main actor after object 7", StepBuilder().TargetKind(1).Command(8).TargetKind2(2).TargetId2(7).Duration(300),
         false, true},
        {"the same, the show killed", StepBuilder().TargetKind(1).Command(8).TargetKind2(2).TargetId2(7).Duration(100),
         true, true},
        {"a scene object has no actor to follow with",
         StepBuilder().TargetKind(2).TargetId(7).Command(8).TargetKind2(1).Duration(300), false, false},
        {"object 8 has no body to follow", StepBuilder().TargetKind(1).Command(8).TargetKind2(2).TargetId2(8), false,
         false},
    };
    auto frames = [](int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            DG::Tweening::DOTween::ManualUpdate(0.02f);
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s_CameraCalls.clear();
        SequencePlayer* sequence = Runtime::New<SequencePlayer>();
        // The builder is copied because the cases are constant and setting the chain changes the
        // builder.
        sequence->AppendStep(StepBuilder(c.step).Chain(1).Get());
        // Keeps the show running after the follow step: with a step of 0.3 s it lasts 1.3 s past
        // the filler, so it is still active at the check after 0.6 s.
        sequence->AppendStep(StepBuilder().Wait(1000).Get());
        sequence->Start();
        PlayShowFiller();
        const int32_t before = actor->GetWalkCount();
        // 30 frames of 0.02 s are 0.6 s, room for at least one walk at the 0.3 s spacing.
        frames(30);
        EXPECT_EQ(actor->GetWalkCount() > before, c.follows);
        // A manager that does not exist counts as having no follows.
        EXPECT_EQ(StepFollowMgr::HasInstance() ? StepFollowMgr::get_Instance()->GetFollowCount() : 0, c.follows ? 1 : 0);
        if (c.follows)
        {
            EXPECT_FLOAT_EQ(actor->GetWalkTarget()[0], 6.0f);
            EXPECT_FLOAT_EQ(actor->GetWalkTarget()[2], 0.0f);
        }
        if (c.killed)
            sequence->KillAndClear();
        // 60 more frames bring the total to 1.8 s, past the 1.3 s of the longest show, so the
        // cases that are not killed have ended by themselves.
        frames(60);
        EXPECT_FALSE(sequence->IsActive());
        // The camera is pointed back at the actor exactly once, whether the show was killed or
        // played out, and not at all when no follow started.
        EXPECT_EQ(s_CameraCalls, c.follows ? std::vector<std::string>{"target Model"} : std::vector<std::string>{});
        const int32_t ended = actor->GetWalkCount();
        // Moving the target away would draw out another walk if a follow were still alive; 0.8 s
        // is more than two of its intervals.
        boat->get_transform()->set_position(NuvraEngine::Vector3{9.0f, 0.0f, 0.0f});
        frames(40);
        EXPECT_EQ(actor->GetWalkCount(), ended);
        EXPECT_EQ(StepFollowMgr::HasInstance() ? StepFollowMgr::get_Instance()->GetFollowCount() : 0, 0);
        // Back to the starting place for the next case.
        boat->get_transform()->set_position(NuvraEngine::Vector3{6.0f, 0.0f, 0.0f});
    }
    SceneMgr::SetWorldHooks(saved);
    SceneActorMgr::get_Instance()->SetMainActor(nullptr);
}

TEST_F(StagedSceneActionsTest, AnEffectCommandPlaysOnItsTargetAndTheStopCommandStopsIt)
{
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    SceneActor* actor = Runtime::New<SceneActor>();
    NuvraEngine::GameObject* model = NewObject("Model");
    actor->SetModel(model, true);
    actors->SetMainActor(actor);
    // Effects of earlier tests are dropped, so that the search by id below cannot find one of
    // theirs.
    SceneFx::GetActive()->Clear();
    SequencePlayer* sequence = Runtime::New<SequencePlayer>();
    StepBuilder onTarget;
    // For command 2 the second id names the effect, and vector A is its offset from the target:
    // 2000 gives 2.0 in y.
    sequence->AppendStep(onTarget.TargetKind(1).Command(2).TargetId2(812).Duration(1500).Extra(0, 1).VectorA(0, 2000, 0).Get());
    sequence->Start();
    PlayShowFiller();
    DG::Tweening::DOTween::ManualUpdate(0.01f);
    FxHandle* played = nullptr;
    for (int32_t i = 0; i < SceneFx::GetActive()->GetCount(); ++i)
        if ((*SceneFx::GetActive())[i]->Id == 812)
            played = (*SceneFx::GetActive())[i];
    // An assertion, because the lines after it read through the pointer.
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->Kind, 1);
    EXPECT_EQ(played->Parent, model->get_transform());
    EXPECT_FLOAT_EQ(played->PositionOffset.y, 2.0f);
    EXPECT_FALSE(played->IsStopped());
    StepBuilder stop;
    // No effect id is given here; the target alone decides which effect is stopped.
    sequence->AppendStep(stop.TargetKind(1).Command(10).Get());
    sequence->Start();
    PlayShowFiller();
    DG::Tweening::DOTween::ManualUpdate(0.01f);
    EXPECT_TRUE(played->IsStopped());
    SceneFx::GetActive()->Clear();
    actors->SetMainActor(nullptr);
}
