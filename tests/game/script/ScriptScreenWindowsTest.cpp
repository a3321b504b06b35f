// The screen windows the scripts reach over the game-event hub: window 65 fades the screen for
// the fade action (200), window 54 fills its bar for the timed choice (266) and for the relay's
// requests, each ending in exactly one of its two actions.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/UIMgr.h"
#include "game/features/confirm/ConfirmWindowRelay.h"
#include "game/features/confirm/views/TimedActionWindow.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/events/TimedConfirmRequest.h"
#include "game/features/screenfade/views/ScreenFadeWindow.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/game/script/EventScriptTestSupport.h"

#include <string>

using namespace ScriptTest;

namespace
{
constexpr int32_t kTimedChoice = 9120;
std::string s_ActionEnds;

template <char Mark>
void MarkActionEnd()
{
    s_ActionEnds += Mark;
}

template <class T>
T* AddWidget(NuvraEngine::GameObject* parent, const char* name)
{
    auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(name));
    auto* rect = object->AddComponent<NuvraEngine::RectTransform>();
    rect->SetParent(parent->get_transform(), false);
    object->AddComponent<NuvraEngine::CanvasRenderer>();
    return object->AddComponent<T>();
}

class ScriptScreenWindowsTest : public ScriptFixture
{
protected:
    ScriptScreenWindowsTest()
    {
        static bool s_Stored = false;
        if (!s_Stored)
        {
            s_Stored = true;
            StoreScripts({{kTimedChoice, 2, {{0, 0, 0, 1, 255, 255}}, {{1}}, {{266, A, 2000, 2, A, 511}, {0}}}});
        }
        StoreTexts();
        s_ActionEnds.clear();
        UIMgr::DestroyInstance();
        UIMgr::ClearNavigationStack();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* fadeRoot = NewObject("UI065ScreenFade");
        fade = fadeRoot->AddComponent<ScreenFadeWindow>();
        fade->SetOverlay(AddWidget<NuvraEngine::UI::Image>(fadeRoot, "Overlay"));
        EXPECT_TRUE(ui->RegisterWindow(ScreenFadeWindow::kWindowId, fade));
        fade->InitAfterLoad();
        NuvraEngine::GameObject* actionRoot = NewObject("UI054TimedAction");
        action = actionRoot->AddComponent<TimedActionWindow>();
        action->SetWidgets(AddWidget<NuvraEngine::UI::Slider>(actionRoot, "Bar"),
                           AddWidget<NuvraEngine::UI::Text>(actionRoot, "Label"));
        EXPECT_TRUE(ui->RegisterWindow(TimedActionWindow::kWindowId, action));
        action->InitAfterLoad();
        actors = SceneActorMgr::Attach(NewObject("Actors"));
        SceneActor* actor = Runtime::New<SceneActor>();
        actor->SetModel(NewObject("Model"), true);
        actors->SetMainActor(actor);
    }
    ~ScriptScreenWindowsTest() override
    {
        actors->SetMainActor(nullptr);
        ConfirmWindowRelay::DestroyInstance();
        UIMgr::DestroyInstance();
    }

    static GameEventHub* Hub() { return GameEventHub::get_Instance(); }
    // The action's run result.
    static int32_t Act(const Call& call)
    {
        EventScriptRun* run = Runtime::New<EventScriptRun>();
        run->record.actionCalls = Calls({call});
        run->result = EventScriptRun::kRunning;
        Scripts()->GetActions().Execute(*run, 0);
        return run->result;
    }
    NuvraEngine::Color Overlay() const { return fade->GetOverlay()->get_color(); }
    void ExpectReport(uint8_t subtype, const std::vector<uint8_t>& body)
    {
        LoopbackGameServer::ReceivedFrame frame = NextFrame();
        EXPECT_EQ(frame.group, 18);
        EXPECT_EQ(frame.subtype, subtype);
        EXPECT_EQ(frame.body, body);
    }
    static std::vector<uint8_t> ChoiceStepReport()
    {
        FrameWriter w;
        w.PutByte(1).PutInt32(kTimedChoice).PutByte(2).PutInt16(0).PutInt32(0);
        return w.Body();
    }
    std::string Label() const { return System::String::ToUtf8(action->GetLabel()->get_text()); }

    UIMgr* ui = nullptr;
    ScreenFadeWindow* fade = nullptr;
    TimedActionWindow* action = nullptr;
    SceneActorMgr* actors = nullptr;
};
} // namespace

// The fade action shows window 65 and its fade runs from the start colour to the end colour in a
// straight line; with the hide flag nothing stays on screen, without it the end colour stays;
// state code 5 during the fade hides the window at once, another code leaves it. Hidden, the
// window hears the hub no more.
TEST_F(ScriptScreenWindowsTest, TheFadeActionFadesWindow65AndItsHideFlagOrStateCode5HidesIt)
{
    struct Case
    {
        const char* name;
        Call call;
        int32_t stateCode;
        float alphaMidway;
        bool shownAtEnd;
    };
    const Case cases[] = {
        {"opaque black to clear, hidden when done", {200, 400, A, 1, A, A, 0, 0, 0, 255, A, 0, 0, 0, 0}, 0, 0.5f, false},
        {"red kept on screen", {200, 400, A, 0, A, A, 255, 0, 0, 0, A, 255, 0, 0, 204}, 0, 0.4f, true},
        {"state code 5 hides it midway", {200, 400, A, 0, A, A, 255, 0, 0, 0, A, 255, 0, 0, 204}, 5, 0.4f, false},
        {"state code 4 leaves it", {200, 400, A, 0, A, A, 255, 0, 0, 0, A, 255, 0, 0, 204}, 4, 0.4f, true},
    };
    const int32_t listeners = Hub()->GetListenerCount<Window65Event>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Act(c.call), EventScriptRun::kRunning);
        ASSERT_TRUE(ui->IsWindowVisible(ScreenFadeWindow::kWindowId));
        EXPECT_TRUE(fade->GetOverlay()->get_enabled());
        EXPECT_FLOAT_EQ(Overlay().a, c.call[9] / 255.0f);
        DG::Tweening::DOTween::ManualUpdate(0.2f);
        EXPECT_NEAR(Overlay().a, c.alphaMidway, 0.01f);
        if (c.stateCode != 0)
            Hub()->Fire(static_cast<GameEventCode>(c.stateCode));
        EXPECT_EQ(ui->IsWindowVisible(ScreenFadeWindow::kWindowId), c.stateCode != 5);
        DG::Tweening::DOTween::ManualUpdate(0.3f);
        EXPECT_EQ(ui->IsWindowVisible(ScreenFadeWindow::kWindowId), c.shownAtEnd);
        if (c.shownAtEnd)
        {
            EXPECT_FLOAT_EQ(Overlay().r, 1.0f);
            EXPECT_FLOAT_EQ(Overlay().a, 0.8f);
            ui->HideWindow(ScreenFadeWindow::kWindowId, true);
        }
        EXPECT_EQ(Hub()->GetListenerCount<Window65Event>(), listeners);
    }
}

// The timed choice hands its prompt to window 54 once it is shown: the bar fills over the
// choice's 2 s and the full bar hides the window and confirms the choice (the run goes on);
// scene events 1-3 and state codes 5, 6 and 8 interrupt it first, which hides the window and
// cancels the choice (the run ends with flag 0); other kinds leave it, and an event after the end
// does nothing.
TEST_F(ScriptScreenWindowsTest, TheTimedChoiceFillsWindow54sBarAndEndsConfirmedOrInterrupted)
{
    struct Case
    {
        const char* name;
        int32_t sceneEvent;
        int32_t stateCode;
        bool interrupts;
    };
    const Case cases[] = {
        {"the bar fills", 0, 0, false},
        {"scene event 3 interrupts", 3, 0, true},
        {"scene event 6 does not", 6, 0, false},
        {"state code 8 interrupts", 0, 8, true},
        {"state code 7 does not", 0, 7, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Scripts()->Start(nullptr, kTimedChoice, 1, 2, 0);
        ASSERT_TRUE(ui->IsWindowVisible(TimedActionWindow::kWindowId));
        ASSERT_TRUE(action->IsRunning());
        EXPECT_EQ(Label(), "Over here");
        DG::Tweening::DOTween::ManualUpdate(1.0f);
        EXPECT_NEAR(action->GetBarValue(), 0.5f, 0.01f);
        if (c.sceneEvent != 0)
            Hub()->RaiseSceneEvent(c.sceneEvent);
        if (c.stateCode != 0)
            Hub()->Fire(static_cast<GameEventCode>(c.stateCode));
        EXPECT_EQ(action->IsRunning(), !c.interrupts);
        if (c.interrupts)
        {
            EXPECT_FALSE(ui->IsWindowVisible(TimedActionWindow::kWindowId));
            EXPECT_EQ(Scripts()->GetChoicePrompt(), nullptr);
            ExpectReport(254, EndBody(kTimedChoice, 0));
        }
        else
        {
            DG::Tweening::DOTween::ManualUpdate(1.1f);
            EXPECT_FALSE(action->IsRunning());
            EXPECT_FALSE(ui->IsWindowVisible(TimedActionWindow::kWindowId));
            ExpectReport(1, ChoiceStepReport());
        }
        EXPECT_EQ(action->GetRecord(), nullptr);
        Hub()->Fire(static_cast<GameEventCode>(8));
        ExpectNoFrameBeforeMark();
        Scripts()->ResetRun();
    }
}

// Through the relay: an action of 0 s completes on the next update and runs its completion alone;
// a second action while one runs is refused; hidden by others, the bar goes on and its end runs
// the action's completion once; stopped, only its cancel runs; shown again for another action
// before the hidden one's bar is full, the hidden one is cancelled.
TEST_F(ScriptScreenWindowsTest, Window54RunsExactlyOneOfItsActionsForEachRequest)
{
    auto request = [](float seconds) {
        auto* cancel = static_cast<ConfirmAction*>(
            System::Delegate::Of<&MarkActionEnd<'c'>>(Runtime::ClassOf<ConfirmAction>(), nullptr));
        auto* done = static_cast<ConfirmAction*>(
            System::Delegate::Of<&MarkActionEnd<'d'>>(Runtime::ClassOf<ConfirmAction>(), nullptr));
        return Runtime::New<TimedConfirmRequest>(System::String::NewUtf8("Hold on"), cancel, done, seconds);
    };
    ConfirmWindowRelay* relay = ConfirmWindowRelay::get_Instance();
    EXPECT_TRUE(relay->Open(request(0.0f)));
    EXPECT_TRUE(action->IsRunning());
    EXPECT_EQ(s_ActionEnds, "");
    DG::Tweening::DOTween::ManualUpdate(0.01f);
    EXPECT_EQ(s_ActionEnds, "d");
    EXPECT_FALSE(ui->IsWindowVisible(TimedActionWindow::kWindowId));

    EXPECT_TRUE(relay->Open(request(1.0f)));
    EXPECT_FALSE(relay->Open(request(1.0f)));
    ui->HideWindow(TimedActionWindow::kWindowId, true);
    DG::Tweening::DOTween::ManualUpdate(0.5f);
    EXPECT_EQ(s_ActionEnds, "d");
    DG::Tweening::DOTween::ManualUpdate(0.6f);
    EXPECT_EQ(s_ActionEnds, "dd");

    EXPECT_TRUE(relay->Open(request(1.0f)));
    DG::Tweening::DOTween::ManualUpdate(0.5f);
    action->Stop();
    action->Stop();
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    EXPECT_EQ(s_ActionEnds, "ddc");
    EXPECT_FALSE(ui->IsWindowVisible(TimedActionWindow::kWindowId));

    // Hidden by others and shown again for the next request before its bar is full: the hidden
    // action is cancelled, and its bar does not end the next one.
    EXPECT_TRUE(relay->Open(request(1.0f)));
    ui->HideWindow(TimedActionWindow::kWindowId, true);
    DG::Tweening::DOTween::ManualUpdate(0.5f);
    EXPECT_TRUE(relay->Open(request(1.0f)));
    EXPECT_EQ(s_ActionEnds, "ddcc");
    EXPECT_TRUE(action->IsRunning());
    DG::Tweening::DOTween::ManualUpdate(0.6f);
    EXPECT_EQ(s_ActionEnds, "ddcc");
    DG::Tweening::DOTween::ManualUpdate(0.5f);
    EXPECT_EQ(s_ActionEnds, "ddccd");
}
