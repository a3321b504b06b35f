// The cinematic bars window (52) of staged scenes: the bars slide in on game event 10 and out on
// 12, bar mode 2 keeps them still and closes at once, closing posts event 13 and hides window 8
// with it, the skip control posts 11, and the event scripts' own hub codes reach the window: a
// script's staged scene (action 313) plays behind the bars.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/ui/UIMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/story/views/CinematicBarsWindow.h"
#include "platform/kits/tween/DOTween.h"
#include "tests/game/script/EventScriptTestSupport.h"

using namespace ScriptTest;
using NuvraEngine::Vector2;

namespace
{
constexpr int32_t kStagedBehindBars = 9472;

// The hub codes go both to the record and to the game's own route (the window hears them).
void (*s_GameHub)(int32_t) = nullptr;
void RecordAndForward(int32_t code)
{
    HubCodes().push_back(code);
    if (s_GameHub != nullptr)
        s_GameHub(code);
}

class CinematicBarsTest : public ScriptFixture
{
protected:
    CinematicBarsTest()
    {
        DG::Tweening::DOTween::KillAll();
        UIMgr::DestroyInstance();
        UIMgr::ClearNavigationStack();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* companion = NewObject("Window8");
        EXPECT_TRUE(ui->RegisterWindow(CinematicBarsWindow::kCompanionWindow, companion->AddComponent<WindowBase>()));
        NuvraEngine::GameObject* root = NewObject("Bars");
        window = root->AddComponent<CinematicBarsWindow>();
        window->barA = Bar("BarA", root, {0.0f, 80.0f});
        window->barB = Bar("BarB", root, {0.0f, -80.0f});
        window->skipControl = NewObject("Skip", root)->AddComponent<NuvraEngine::RectTransform>();
        window->InitAfterLoad();
        EXPECT_TRUE(ui->RegisterWindow(CinematicBarsWindow::kWindowId, window));
    }

    ~CinematicBarsTest() override
    {
        if (window->IsShown())
            window->SetVisible(false);
        DG::Tweening::DOTween::KillAll();
    }

    NuvraEngine::UI::Image* Bar(const char* name, NuvraEngine::GameObject* parent, Vector2 home)
    {
        NuvraEngine::GameObject* object = NewObject(name, parent);
        object->AddComponent<NuvraEngine::RectTransform>()->set_anchoredPosition(home);
        return object->AddComponent<NuvraEngine::UI::Image>();
    }

    void Show(int32_t skip, int32_t mode)
    {
        auto* args = System::ArrayOf<int32_t>::New(2);
        args->At(0) = skip;
        args->At(1) = mode;
        ui->ShowWindow(CinematicBarsWindow::kCompanionWindow, System::ArrayOf<int32_t>::New(0));
        ui->ShowWindow(CinematicBarsWindow::kWindowId, args);
    }

    static void Event(int32_t code) { GameEventHub::get_Instance()->Fire(static_cast<GameEventCode>(code)); }
    static float YOf(NuvraEngine::UI::Graphic* bar) { return bar->get_rectTransform()->get_anchoredPosition().y; }
    static bool Shown(NuvraEngine::UI::Graphic* bar) { return bar->get_gameObject()->get_activeSelf(); }
    bool Open() { return ui->IsWindowVisible(CinematicBarsWindow::kWindowId); }

    UIMgr* ui = nullptr;
    CinematicBarsWindow* window = nullptr;
};
} // namespace

TEST_F(CinematicBarsTest, StillBarsMoveNothingAndCloseAtOnce)
{
    Show(0, CinematicBarsWindow::kStillMode);
    EXPECT_FALSE(window->skipControl->get_gameObject()->get_activeSelf());
    Event(CinematicBarsWindow::kInEvent);
    EXPECT_FALSE(Shown(window->barA));
    EXPECT_FLOAT_EQ(YOf(window->barA), 80.0f);
    Event(CinematicBarsWindow::kOutEvent);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(ui->IsWindowVisible(CinematicBarsWindow::kCompanionWindow));
    EXPECT_EQ(HubCodes(), std::vector<int32_t>({CinematicBarsWindow::kClosedEvent}));
    // Hidden, the window hears nothing more and animates again next time.
    EXPECT_TRUE(window->IsAnimated());
    Event(CinematicBarsWindow::kOutEvent);
    EXPECT_EQ(HubCodes().size(), 1u);
}

TEST_F(CinematicBarsTest, BarsSlideInAndOutThenTheWindowCloses)
{
    Show(1, 0);
    EXPECT_TRUE(window->skipControl->get_gameObject()->get_activeSelf());
    Event(CinematicBarsWindow::kInEvent);
    EXPECT_TRUE(Shown(window->barA) && Shown(window->barB));
    DG::Tweening::DOTween::ManualUpdate(0.5f);
    EXPECT_NEAR(YOf(window->barA), 0.0f, 40.0f);
    // A second 10 starts the slide again from home.
    Event(CinematicBarsWindow::kInEvent);
    EXPECT_FLOAT_EQ(YOf(window->barA), 80.0f);
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    EXPECT_FLOAT_EQ(YOf(window->barA), -80.0f);
    EXPECT_FLOAT_EQ(YOf(window->barB), 80.0f);
    Event(CinematicBarsWindow::kOutEvent);
    DG::Tweening::DOTween::ManualUpdate(0.25f);
    EXPECT_TRUE(Open());
    EXPECT_TRUE(HubCodes().empty());
    DG::Tweening::DOTween::ManualUpdate(0.3f);
    EXPECT_FLOAT_EQ(YOf(window->barA), 80.0f);
    EXPECT_FALSE(Shown(window->barA) || Shown(window->barB));
    EXPECT_FALSE(Open());
    EXPECT_FALSE(ui->IsWindowVisible(CinematicBarsWindow::kCompanionWindow));
    EXPECT_EQ(HubCodes(), std::vector<int32_t>({CinematicBarsWindow::kClosedEvent}));
}

TEST_F(CinematicBarsTest, SkipPostsElevenAndTheScriptsCodesReachTheBars)
{
    Show(1, 0);
    window->OnClickSkip();
    EXPECT_EQ(HubCodes(), std::vector<int32_t>({CinematicBarsWindow::kSkipEvent}));
    // The game's own route of the scripts' hub codes (the pause posts 10).
    ASSERT_NE(saved.notifyHub, nullptr);
    saved.notifyHub(CinematicBarsWindow::kInEvent);
    EXPECT_TRUE(Shown(window->barA));
}

TEST_F(CinematicBarsTest, AScriptsStagedScenePlaysBehindTheBarsUntilTheyClose)
{
    static bool s_Stored = false;
    if (!s_Stored)
    {
        s_Stored = true;
        // A pause of 0.4 s, then the staged scene (a2 = 0: with its 1 s lead-in and 2 s tail, the
        // bars moving), the skip control shown.
        StoreScripts({{kStagedBehindBars, 2, {{0, 0, 0, 2, 255, 255}}, {{1}}, {{312, 400}, {313, A, 0, A, A, A, 1}, {0}}}});
    }
    s_GameHub = saved.notifyHub;
    EventScriptHost host = EventScriptHost::Get();
    host.notifyHub = &RecordAndForward;
    EventScriptHost::Install(host);
    ASSERT_TRUE(ui->RegisterWindow(2, NewObject("Window2")->AddComponent<WindowBase>()));

    Scripts()->Start(nullptr, kStagedBehindBars, 1, 2, 0);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(ui->IsWindowVisible(CinematicBarsWindow::kCompanionWindow));
    EXPECT_TRUE(window->skipControl->get_gameObject()->get_activeSelf());
    // The window's show paused the world (10): the bars slide in while the scene plays.
    EXPECT_TRUE(Scripts()->IsPaused());
    EXPECT_TRUE(Shown(window->barA) && Shown(window->barB));
    EXPECT_TRUE(Scripts()->GetSequence()->IsPlaying());
    DG::Tweening::DOTween::ManualUpdate(1.0f);
    EXPECT_FLOAT_EQ(YOf(window->barA), -80.0f);
    // Lead-in 1 s, the filler 0.1 s, the pause 0.4 s, the tail 2 s.
    DG::Tweening::DOTween::ManualUpdate(2.4f);
    EXPECT_TRUE(Scripts()->GetSequence()->IsPlaying());
    ExpectNoFrameBeforeMark();
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    EXPECT_FALSE(Scripts()->GetSequence()->IsActive());
    // The scene's end resumed the run, whose last action reports the step.
    EXPECT_EQ(NextFrame().subtype, 1);
    // The stop slides the bars home; their close (13) lets the world go on.
    HubCodes().clear();
    saved.notifyHub(CinematicBarsWindow::kOutEvent);
    DG::Tweening::DOTween::ManualUpdate(0.6f);
    EXPECT_FALSE(Open());
    EXPECT_EQ(HubCodes(), std::vector<int32_t>({CinematicBarsWindow::kClosedEvent}));
    EXPECT_FALSE(Scripts()->IsPaused());
    Scripts()->ResetRun();
}
