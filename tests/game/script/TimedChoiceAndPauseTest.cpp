// The timed choice of window 54 and the pause of window 52 through the runner: the prompt's
// answers, the main actor's animation on the choice's tween, the hub codes, and the reports the
// loopback server receives.
#include "game/script/TimedChoice.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Tween.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/game/script/EventScriptTestSupport.h"

using namespace ScriptTest;

namespace
{
// Ids of the two scripts the fixture stores. The reports carry them back, so each expected body is
// built from the same constant that started the run.
constexpr int32_t kChooses = 9110;
constexpr int32_t kWaitsThenGoesOn = 9111;

// Joins the script fixture's runner and loopback server to a fresh UI manager and a scene with one
// main actor, so a test can drive a script by prompt, tween or hub code and read what was sent.
class TimedChoiceAndPauseTest : public ScriptFixture
{
protected:
    TimedChoiceAndPauseTest()
    {
        // GoogleTest builds a new fixture object for each test. The static flag keeps the scripts
        // to one store for the process, while the UI manager and the actor below are made anew
        // each time.
        static bool s_Stored = false;
        if (!s_Stored)
        {
            s_Stored = true;
            StoreScripts({
                {kChooses, 2, {{0, 0, 0, 1, 255, 255}}, {{1}}, {{266, A, 2000, 2, A, 511}, {0}}},
                {kWaitsThenGoesOn, 2, {{0, 0, 0, 1, 255, 255}}, {{1}}, {{201}, {0}}},
            });
        }
        StoreTexts();
        // Drops the instance and the navigation stack an earlier test may have left, so that the
        // manager attached next starts with no window open.
        UIMgr::DestroyInstance();
        UIMgr::ClearNavigationStack();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        // Registers plain WindowBase objects under the ids these tests show or expect. Each holder
        // is inactive first, so a window found visible later was opened by the code under test.
        for (int32_t id : {2, 46, 52, 54})
        {
            NuvraEngine::GameObject* holder = NewObject("Window");
            holder->SetActive(false);
            EXPECT_TRUE(ui->RegisterWindow(id, holder->AddComponent<WindowBase>()));
        }
        actors = SceneActorMgr::Attach(NewObject("Actors"));
        actor = Runtime::New<SceneActor>();
        actor->SetModel(NewObject("Model"), true);
        actors->SetMainActor(actor);
    }
    ~TimedChoiceAndPauseTest() override
    {
        // Takes the actor out of the manager, so that no later code reaches the main actor of a
        // finished test.
        actors->SetMainActor(nullptr);
        UIMgr::DestroyInstance();
    }

    // Takes the next frame from the server, so calls must follow the order in which the reports
    // were sent. Group 18 is common to them; the subtype tells a step's report (1) from an end
    // (254).
    void ExpectReport(uint8_t subtype, const std::vector<uint8_t>& body)
    {
        LoopbackGameServer::ReceivedFrame frame = NextFrame();
        EXPECT_EQ(frame.group, 18);
        EXPECT_EQ(frame.subtype, subtype);
        EXPECT_EQ(frame.body, body);
    }
    // The body expected when a script's step goes on. Only the id varies; the other values are the
    // same for both scripts.
    std::vector<uint8_t> StepReport(int32_t id)
    {
        FrameWriter w;
        w.PutByte(1).PutInt32(id).PutByte(2).PutInt16(0).PutInt32(0);
        return w.Body();
    }

    UIMgr* ui = nullptr;
    SceneActorMgr* actors = nullptr;
    SceneActor* actor = nullptr;
};
} // namespace

TEST_F(TimedChoiceAndPauseTest, TheChoiceAnimatesTheActorAndItsAnswersGoOnOrCancel)
{
    Scripts()->Start(nullptr, kChooses, 1, 2, 0);
    EventScriptRun& run = Scripts()->GetRun();
    EXPECT_EQ(run.result, EventScriptRun::kWaiting);
    EXPECT_TRUE(ui->IsWindowVisible(54));
    // Window 54's own show event ends the manager's wait for it and leaves the run alone.
    EXPECT_EQ(Scripts()->GetAwaitedWindow(), -1);
    TimedChoicePrompt* prompt = Scripts()->GetChoicePrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(System::String::ToUtf8(prompt->GetText()), "Over here");
    // The step stores 2000 and the prompt answers 2.0, so the time is kept in milliseconds and
    // read in seconds. The tween below must last as long as the prompt.
    EXPECT_FLOAT_EQ(prompt->GetSeconds(), 2.0f);
    DG::Tweening::Tween* tween = Scripts()->GetChoiceTween();
    ASSERT_NE(tween, nullptr);
    EXPECT_FLOAT_EQ(tween->Duration(), 2.0f);
    // The first update plays motion 2 (state 4) at once; the timer then waits a second.
    DG::Tweening::DOTween::ManualUpdate(0.1f);
    ASSERT_EQ(actor->GetPlayedStates()->GetCount(), 1);
    EXPECT_EQ(actor->GetPlayedStates()->Get(0), 4);

    prompt->Confirm();
    // The answer comes 0.1 s into a tween of 2 s, so the tween has to be stopped by the answer and
    // not by running out. The last state played is then 0.
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(actor->GetPlayedStates()->Get(actor->GetPlayedStates()->GetCount() - 1), 0);
    ExpectReport(1, StepReport(kChooses));
    // Clears the confirmed run so that the second start of the same script begins afresh and makes
    // a prompt of its own.
    Scripts()->ResetRun();

    Scripts()->Start(nullptr, kChooses, 1, 2, 0);
    Scripts()->GetChoicePrompt()->Cancel();
    EXPECT_EQ(Scripts()->GetChoicePrompt(), nullptr);
    // Cancelling drops the prompt and ends the script: the run waits for the server and the report
    // is an end body under subtype 254, not a step report.
    EXPECT_EQ(Scripts()->GetRun().state, EventScriptRun::kStateAwaitServer);
    ExpectReport(254, EndBody(kChooses, 0));
}

TEST_F(TimedChoiceAndPauseTest, Window52PausesTheRunAndHubCode13GoesOn)
{
    // Set for the length of this test and put back on its last line.
    SetGuideDone(true);
    Scripts()->Start(nullptr, kWaitsThenGoesOn, 1, 2, 0);
    EventScriptRun& run = Scripts()->GetRun();
    ASSERT_EQ(run.result, EventScriptRun::kWaiting);
    // Set by hand so that the show event of the window has a wait to clear. The check for -1 below
    // would otherwise prove nothing.
    run.awaitedWindow = EventScriptMgr::kPauseWindow;
    ui->ShowWindow(EventScriptMgr::kPauseWindow, System::ArrayOf<int32_t>::New(0));
    EXPECT_TRUE(Scripts()->IsPaused());
    EXPECT_EQ(run.awaitedWindow, -1);
    EXPECT_EQ(run.result, EventScriptRun::kWaiting);
    EXPECT_FALSE(actors->AreOtherActorsVisible());
    EXPECT_EQ(HubCodes().back(), EventScriptMgr::kPausedCode);
    // The pause is told to the hub alone. Nothing may reach the server until the run goes on,
    // which is when the step report further down is expected.
    ExpectNoFrameBeforeMark();

    // Other codes leave the pause; 13 ends it, opens the main window and goes on.
    saved.notifyHub(11);
    EXPECT_TRUE(Scripts()->IsPaused());
    saved.notifyHub(EventScriptMgr::kUnpauseCode);
    EXPECT_FALSE(Scripts()->IsPaused());
    EXPECT_TRUE(actors->AreOtherActorsVisible());
    EXPECT_TRUE(ui->IsWindowVisible(2));
    ExpectReport(1, StepReport(kWaitsThenGoesOn));

    // Hub code 6 resets the run; 13 without a run only clears the pause.
    saved.notifyHub(EventScriptMgr::kResetCode);
    EXPECT_FALSE(Scripts()->IsRunning());
    // Pauses with no run under way, to show that the pause is kept apart from the run: the reset
    // leaves it for the hub code to clear, and clearing it starts nothing.
    Scripts()->Pause();
    Scripts()->ResetRun();
    saved.notifyHub(EventScriptMgr::kUnpauseCode);
    EXPECT_FALSE(Scripts()->IsPaused());
    EXPECT_FALSE(Scripts()->IsRunning());
    SetGuideDone(false);
}
