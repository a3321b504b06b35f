// Touches from the host's scenario lines on a 320 x 480 screen through the event system's touch
// module (the standalone module listed first, as the game does), recorded by test handlers; the
// host's emulated mouse drives the standalone module where it is forced active.
#include "engine/ui/events/TouchInputModule.h"

#include "host/NuvraAppController.h"
#include "host/PlayerEntryPoints.h"
#include "host/TouchInput.h"
#include "host/UI/NuvraView.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/StandaloneInputModule.h"
#include "platform/ios/ScriptedInput.h"
#include "platform/ios/UIApplication.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/host/HostTestSupport.h"
#include "tests/engine/ui/events/EventTestSupport.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace NuvraEngine;
using namespace NuvraEngine::UI;
using testing::ElementsAre;

namespace
{
class TouchInputModuleTest : public ApiTest
{
protected:
    TouchInputModuleTest()
    {
        m_Controller = InstallFreshHostController();
        m_Controller->createWindowAndView();
        m_Controller->window()->addSubview(m_Controller->nuvraView());
        m_Controller->window()->makeKeyAndVisible();
        UpdateScreenSize(320, 480, 1);
        InitTouchInput();
        m_Input.Reset();
        SetManagerInContext(ManagerContext::kInputManager, &m_Input);
        InstallScriptHostHooks();

        RecordingHandler::Log().clear();
        m_Root = NewObject("UIRoot");
        m_System = Add<EventSystem>(m_Root);
        m_Standalone = Add<StandaloneInputModule>(m_Root);
        m_Touch = Add<TouchInputModule>(m_Root);
        m_Raycaster = Add<RectRaycaster>(NewObject("Canvas"));
        m_Raycaster->m_Targets = &m_Targets;
    }
    ~TouchInputModuleTest() override
    {
        Scripting::Bindings::SetScriptHostServices(nullptr);
        SetManagerInContext(ManagerContext::kInputManager, nullptr);
        ResetScriptedTouches();
        ResetTouchTable();
        RemoveHostController();
    }

    // A target over the screen-pixel rectangle (origin bottom left).
    GameObject* Target(GameObject* gameObject, float xMin, float yMin, float xMax, float yMax)
    {
        m_Targets.push_back({gameObject, xMin, yMin, xMax, yMax, 0.0f, 0});
        return gameObject;
    }
    // One frame per tick: the tick's lines, the touch table's frame, the clock, the event system.
    void Play(const std::string& script, int frames)
    {
        std::vector<UIScriptedEvent> events;
        std::string error;
        ASSERT_TRUE(ParseEventScript(script, events, error)) << error;
        size_t next = 0;
        for (int frame = 0; frame < frames; ++frame, ++m_Tick)
        {
            for (; next < events.size() && events[next].tick <= m_Tick; ++next)
                UIApplication::sharedApplication().deliver(events[next]);
            AdvanceTouches();
            Frame(m_FrameSeconds);
            m_System->Update();
            m_Input.EndFrame();
        }
    }
    // The scenario line of a finger at screen pixels (window points have their origin top left).
    std::string Touch(int tick, int finger, int phase, float x, float y)
    {
        return std::to_string(tick) + " touch " + std::to_string(finger) + " " + std::to_string(phase) + " " +
               std::to_string(x) + " " + std::to_string(480.0f - y) + "\n";
    }
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log = RecordingHandler::Log();
        RecordingHandler::Log().clear();
        return log;
    }

    NuvraAppController* m_Controller = nullptr;
    Nuvra::InputManager m_Input{kMemBaseObject, kCreateObjectDefault};
    GameObject* m_Root;
    EventSystem* m_System;
    StandaloneInputModule* m_Standalone;
    TouchInputModule* m_Touch;
    RectRaycaster* m_Raycaster;
    std::vector<RectRaycaster::Target> m_Targets;
    int m_Tick = 1;
    double m_FrameSeconds = 0.05;
};
} // namespace

// Without a mouse the standalone module, listed first, is never chosen. A tap whose press and
// release reach the module in one frame gives enter, down, up, click and one exit, and the
// finger's data is dropped.
TEST_F(TouchInputModuleTest, ATapInOneFrameEntersPressesClicksAndExitsOnce)
{
    GameObject* button = Target(NewObject("button"), 0, 0, 100, 100);
    Add<PressHandler>(button);
    // The began frame activates the touch module (and processes nothing); the ended frame then
    // sees a finger it has no data for: pressed and released at once.
    Play(Touch(1, 0, 0, 50, 50) + Touch(1, 0, 3, 50, 50), 2);
    EXPECT_EQ(m_System->get_currentInputModule(), m_Touch);
    EXPECT_THAT(TakeLog(), ElementsAre("button enter", "button down", "button up", "button click 1", "button exit"));
    EXPECT_EQ(m_Touch->GetLastPointerEventData(0), nullptr);
    EXPECT_FALSE(m_System->IsPointerOverGameObject(0));

    Play("", 20);
    EXPECT_NE(m_System->get_currentInputModule(), m_Standalone);
}

// A finger lands on a child of a drag handler and moves 6 pixels: the drag begins, the child gets
// up without a click, and the release drops on the handler and ends the drag. Moving 4 pixels
// still clicks.
TEST_F(TouchInputModuleTest, ADragPastTheThresholdReleasesThePressWithoutAClick)
{
    GameObject* scroll = NewObject("scroll");
    Add<RecordingHandler>(scroll);
    GameObject* item = Target(NewObject("item", scroll), 0, 0, 100, 100);
    Add<PressHandler>(item);
    Play("", 1); // the touch module becomes current

    Play(Touch(2, 0, 0, 50, 50) + Touch(3, 0, 1, 56, 50) + Touch(4, 0, 3, 56, 50), 3);
    EXPECT_THAT(TakeLog(), ElementsAre("item enter", "scroll enter", "item down", "scroll initdrag",
                                       "scroll begindrag", "item up", "scroll drag", "scroll drop", "scroll enddrag",
                                       "item exit"));

    Play(Touch(5, 1, 0, 50, 50) + Touch(6, 1, 1, 54, 50) + Touch(7, 1, 3, 54, 50), 3);
    EXPECT_THAT(TakeLog(), ElementsAre("item enter", "scroll enter", "item down", "scroll initdrag", "item up",
                                       "item click 1", "item exit"));
}

// From a child to its sibling under a common parent: the exit goes to the child only and the
// enter to the sibling only.
TEST_F(TouchInputModuleTest, MovingToASiblingExitsTheChildOnly)
{
    GameObject* panel = NewObject("panel");
    Add<PressHandler>(panel);
    Add<PressHandler>(Target(NewObject("left", panel), 0, 0, 100, 100));
    Add<PressHandler>(Target(NewObject("right", panel), 100, 0, 200, 100));
    Play("", 1);
    Play(Touch(2, 0, 0, 50, 50), 1);
    EXPECT_THAT(TakeLog(), ElementsAre("left enter", "panel enter", "left down"));
    Play(Touch(3, 0, 1, 150, 50), 1);
    EXPECT_THAT(TakeLog(), ElementsAre("left exit", "right enter"));
}

// Two fingers at once press two objects, each with its own pointer data (ids = finger ids).
TEST_F(TouchInputModuleTest, TwoFingersPressTwoObjects)
{
    GameObject* a = Target(NewObject("a"), 0, 0, 100, 100);
    GameObject* b = Target(NewObject("b"), 200, 300, 300, 400);
    PressHandler* pressA = Add<PressHandler>(a);
    PressHandler* pressB = Add<PressHandler>(b);
    Play("", 1);
    Play(Touch(2, 0, 0, 50, 50) + Touch(2, 1, 0, 250, 350), 1);
    EXPECT_THAT(TakeLog(), ElementsAre("a enter", "a down", "b enter", "b down"));
    EXPECT_EQ(pressA->m_LastPointerId, 0);
    EXPECT_EQ(pressB->m_LastPointerId, 1);
    ASSERT_NE(m_Touch->GetLastPointerEventData(1), nullptr);
    EXPECT_EQ(m_Touch->GetLastPointerEventData(1)->get_pointerPress(), b);
    EXPECT_TRUE(m_System->IsPointerOverGameObject(0));
}

// Presses on the same object within 0.3 s of unscaled time count 2, then 3; a later one 1. The
// touch module forgets a finger on release, so its taps count 1 each; the count lives in kept
// pointer data: the host's emulated mouse through the standalone module, forced active.
TEST_F(TouchInputModuleTest, TapsWithinAThirdOfASecondCountUp)
{
    GameObject* button = Target(NewObject("button"), 0, 0, 100, 100);
    Add<PressHandler>(button);
    Play("", 1);
    Play(Touch(2, 0, 0, 50, 50) + Touch(3, 0, 3, 50, 50) + Touch(4, 0, 0, 50, 50) + Touch(5, 0, 3, 50, 50), 4);
    std::vector<std::string> log = TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "button click 1"), 2);

    m_Standalone->set_forceModuleActive(true);
    Play("", 2);
    ASSERT_EQ(m_System->get_currentInputModule(), m_Standalone);
    TakeLog();
    std::string taps;
    for (int i = 0; i < 3; ++i)
        taps += Touch(m_Tick + 2 * i, 0, 0, 50, 50) + Touch(m_Tick + 2 * i + 1, 0, 3, 50, 50);
    Play(taps, 7);
    log = TakeLog();
    std::vector<std::string> clicks;
    for (const std::string& line : log)
        if (line.rfind("button click", 0) == 0)
            clicks.push_back(line);
    EXPECT_THAT(clicks, ElementsAre("button click 1", "button click 2", "button click 3"));

    m_FrameSeconds = 0.4;
    Play(Touch(m_Tick, 0, 0, 50, 50) + Touch(m_Tick + 1, 0, 3, 50, 50), 3);
    log = TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "button click 1"), log.end());
}

TEST(MoveDirectionTest, DiagonalsChooseTheVerticalAxisAndTheDeadZoneGivesNone)
{
    EXPECT_EQ(BaseInputModule::DetermineMoveDirection(0.5f, 0.5f), MoveDirection::Up);
    EXPECT_EQ(BaseInputModule::DetermineMoveDirection(-0.5f, -0.5f), MoveDirection::Down);
    EXPECT_EQ(BaseInputModule::DetermineMoveDirection(0.7f, 0.1f), MoveDirection::Right);
    EXPECT_EQ(BaseInputModule::DetermineMoveDirection(-0.7f, 0.1f), MoveDirection::Left);
    EXPECT_EQ(BaseInputModule::DetermineMoveDirection(0.4f, 0.4f), MoveDirection::None);
}

namespace
{
int g_ButtonClicks = 0;
void CountButtonClick()
{
    ++g_ButtonClicks;
}
} // namespace

// A scripted tap through the host on a button runs its click listener once; a tap on the same
// button made not interactable, and a tap beside it, run nothing.
TEST_F(TouchInputModuleTest, AScriptedTapOnAButtonRunsItsListenerOnce)
{
    GameObject* object = Target(NewObject("button"), 0, 0, 100, 100);
    auto* button = Add<Button>(object);
    g_ButtonClicks = 0;
    button->get_onClick()->AddListener(static_cast<Events::EngineAction*>(
        System::Delegate::Of<&CountButtonClick>(Runtime::ClassOf<Events::EngineAction>(), nullptr)));
    Play("", 1);
    Play(Touch(2, 0, 0, 50, 50) + Touch(4, 0, 3, 50, 50), 6);
    EXPECT_EQ(g_ButtonClicks, 1);
    // The press selected the button, and the release left it highlighted, not pressed.
    EXPECT_EQ(m_System->get_currentSelectedGameObject(), object);
    EXPECT_NE(button->get_visualState(), VisualState::Pressed);

    Play(Touch(9, 0, 0, 150, 50) + Touch(11, 0, 3, 150, 50), 6);
    button->set_interactable(false);
    Play(Touch(16, 0, 0, 50, 50) + Touch(18, 0, 3, 50, 50), 6);
    EXPECT_EQ(g_ButtonClicks, 1);
}
