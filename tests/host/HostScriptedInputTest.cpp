// The host's input from the scenario's input lines and the devices behind them: the emulated
// mouse's GUI events, the on-screen keyboard, accelerometer samples on the motion queue's thread,
// game controllers, headings, and the input lines' checks.
#include "host/DeviceFacts.h"
#include "host/NuvraAppController.h"
#include "host/PlatformEvents.h"
#include "host/ScreenManagerIPhone.h"
#include "host/SensorsAndJoysticks.h"
#include "host/TouchInput.h"
#include "host/UI/Keyboard.h"
#include "host/UI/NuvraView.h"
#include "engine/ui/imgui/GUIEventManager.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "platform/ios/CoreLocation.h"
#include "platform/ios/CoreMotion.h"
#include "platform/ios/GameController.h"
#include "platform/ios/ScriptedInput.h"
#include "platform/ios/UIApplication.h"
#include "platform/ios/UITextInput.h"
#include "platform/ios/UITouch.h"
#include "tests/host/HostTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
std::vector<UIScriptedEvent> ParseInput(const std::string& text)
{
    std::vector<UIScriptedEvent> events;
    std::string error;
    EXPECT_TRUE(ParseEventScript(text, events, error)) << error;
    return events;
}

std::vector<GUIEventRecord> TakeGUIEvents()
{
    std::vector<GUIEventRecord> events;
    GUIEventRecord event;
    while (GetGUIEventManager().PopEvent(event))
        events.push_back(event);
    return events;
}

bool KeyDown(const char* name)
{
    return Nuvra::GetInputManager().GetKey(Nuvra::KeyCodeForName(EngineString(name)));
}
} // namespace

class HostScriptedInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Controller = InstallFreshHostController();
        m_Controller->createWindowAndView();
        m_View = m_Controller->nuvraView();
        m_Controller->window()->addSubview(m_View);
        m_Controller->window()->makeKeyAndVisible();
        UpdateScreenSize(320, 480, 1);
        InitTouchInput();
        m_Input.Reset();
        SetManagerInContext(ManagerContext::kInputManager, &m_Input);
        GetGUIEventManager().Clear();
        GetLocationServiceState() = LocationServiceState{};
    }
    void TearDown() override
    {
        SetManagerInContext(ManagerContext::kInputManager, nullptr);
        SetManagerInContext(ManagerContext::kPlayerSettings, nullptr);
        ResetTouchTable();
        KeyboardDelegate::DestroyForTesting();
        ResetKeyboardInputHiddenForTesting();
        StopMotionSensors();
        CMMotionManager::setSensorsAvailable(false, false, false);
        GCController::setControllerCount(0);
        ResetJoysticksForTesting();
        RemoveHostController();
        GetGUIEventManager().Clear();
        GetLocationServiceState() = LocationServiceState{};
    }

    // Delivers the script's events in order, one touch frame per tick.
    void Play(const std::vector<UIScriptedEvent>& events)
    {
        int64_t tick = events.empty() ? 0 : events.front().tick;
        for (const UIScriptedEvent& event : events)
        {
            for (; tick < event.tick; ++tick)
                AdvanceTouches();
            UIApplication::sharedApplication().deliver(event);
        }
    }

    Nuvra::InputManager m_Input{kMemBaseObject, kCreateObjectDefault};
    NuvraAppController* m_Controller = nullptr;
    std::shared_ptr<NuvraView> m_View;
};

// Scripted fingers land in the rendering view; two fingers press mouse buttons 0 and 1 at their
// mean; lifting both queues, for button 0 then 1, an up event and the off-screen up event.
TEST_F(HostScriptedInputTest, ScriptedFingersDriveTheMouseAndItsGUIEvents)
{
    Play(ParseInput("1 touch 0 0 0 0\n1 touch 1 0 100 200 2\n"));
    AdvanceTouches();
    ASSERT_EQ(GetTouchCount(), 2u);
    std::vector<GUIEventRecord> events = TakeGUIEvents();
    ASSERT_EQ(events.size(), 3u); // the move to the mean, then both buttons down
    EXPECT_EQ(events[0].type, GUIEventRecord::kMouseMove);
    EXPECT_EQ(events[1].type, GUIEventRecord::kMouseDown);
    EXPECT_EQ(events[1].button, 0);
    EXPECT_EQ(events[2].button, 1);
    EXPECT_FLOAT_EQ(events[2].position[0], 50.0f);
    EXPECT_FLOAT_EQ(events[2].position[1], 100.0f) << "top-left origin";
    EXPECT_EQ(events[2].clickCount, 2);
    EXPECT_FLOAT_EQ(events[2].pressure, 1.0f);

    Play(ParseInput("3 touch 0 1 10 0\n"));
    AdvanceTouches();
    events = TakeGUIEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, GUIEventRecord::kMouseDrag);
    EXPECT_EQ(events[0].button, 1);

    m_Input.EndFrame();
    Play(ParseInput("4 touch 0 3 10 0\n4 touch 1 3 100 200\n"));
    AdvanceTouches();
    EXPECT_FALSE(m_Input.GetKey(Nuvra::InputManager::kFirstMouseButtonKey));
    events = TakeGUIEvents();
    ASSERT_EQ(events.size(), 4u);
    for (int i = 0; i < 4; i += 2)
    {
        EXPECT_EQ(events[i].type, GUIEventRecord::kMouseUp);
        EXPECT_EQ(events[i].button, i / 2);
        EXPECT_EQ(events[i + 1].type, GUIEventRecord::kMouseUp);
        EXPECT_EQ(events[i + 1].button, 0);
        EXPECT_EQ(events[i + 1].position[0], 3.4028235e38f);
    }
    AdvanceTouches();
    EXPECT_EQ(GetTouchCount(), 0u);

    // The queue drops the events that carry nothing for the GUI.
    GUIEventRecord ignored;
    GetGUIEventManager().QueueEvent(ignored);
    ignored.type = GUIEventRecord::kIgnoreOther;
    GetGUIEventManager().QueueEvent(ignored);
    EXPECT_EQ(GetGUIEventManager().GetEventCount(), 0u);
}

// A script's keyboard comes up at the next repaint; typing and cancelling reads the initial text
// back, done and cancelled; "done" keeps what was typed.
TEST_F(HostScriptedInputTest, KeyboardShowsAtTheNextTickAndCancelRestoresTheText)
{
    KeyboardSetup(0, true, false, false, false, "hello", "name");
    RequestKeyboardShow();
    EXPECT_EQ(UITextInputView::firstResponder(), nullptr) << "nothing on screen before the tick";
    DeliverPendingKeyboardShow();
    ASSERT_NE(UITextInputView::firstResponder(), nullptr);
    EXPECT_TRUE(KeyboardIsActive());

    Play(ParseInput("1 type  world\n2 keyboard cancel\n"));
    EXPECT_TRUE(KeyboardIsDone());
    EXPECT_TRUE(KeyboardWasCanceled());
    EXPECT_FALSE(KeyboardIsActive());
    EXPECT_EQ(KeyboardGetText(), "hello");

    KeyboardSetup(1, false, true, true, true, nullptr, "");
    KeyboardShow();
    EXPECT_EQ(KeyboardGetText(), "");
    Play(ParseInput("3 type abc\n4 keyboard done\n"));
    EXPECT_TRUE(KeyboardIsDone());
    EXPECT_FALSE(KeyboardWasCanceled());
    EXPECT_EQ(KeyboardGetText(), "abc");

    KeyboardSetup(0, false, false, false, false, nullptr, "");
    KeyboardShow();
    UITextField& field = *KeyboardDelegate::Instance().textField();
    EXPECT_TRUE(field.delegate->textFieldShouldReturn(field)) << "the return key";
    EXPECT_TRUE(KeyboardIsDone());
    EXPECT_EQ(KeyboardGetText(), "");

    KeyboardSetup(0, false, false, false, false, nullptr, "");
    KeyboardShow();
    Play(ParseInput("5 type typed\n6 keyboard cancel\n"));
    EXPECT_TRUE(KeyboardWasCanceled());
    EXPECT_EQ(KeyboardGetText(), "") << "no initial text reads back empty";
}

// Hide-input hides the field only for the text-like keyboards (and the return key becomes
// Done); a type outside 0-7 is the default keyboard.
TEST_F(HostScriptedInputTest, HideInputAppliesToTextKeyboardsOnly)
{
    const struct
    {
        int type;
        bool hidden;
    } rows[] = {{0, true}, {4, false}, {7, true}, {5, false}, {9, true}, {-1, true}};
    KeyboardSetInputHidden(true);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.type);
        KeyboardSetup(row.type, false, false, false, false, "x", "");
        KeyboardShow();
        KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
        EXPECT_EQ(keyboard.textField()->keyboardType, row.type >= 0 && row.type <= 7 ? row.type : 0);
        EXPECT_EQ(keyboard.inputHidden(), row.hidden);
        EXPECT_EQ(keyboard.editView()->isHidden(), row.hidden);
        EXPECT_EQ(keyboard.textField()->returnKeyType, row.hidden ? 9 : 0);
        KeyboardHide();
    }
}

// The input sits above the keyboard: the multi-line view 75 points high above 300 DPI, else 100;
// a keyboard frame below the view's bottom hides the input and zeroes the area.
TEST_F(HostScriptedInputTest, InputIsPlacedAboveTheKeyboardAndHiddenWithIt)
{
    KeyboardSetup(0, false, true, false, false, "", "");
    KeyboardShow();
    KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
    const CGRect frame = KeyboardFrameOnScreen();
    EXPECT_EQ(keyboard.editView()->frame().y, frame.y - 48);
    EXPECT_EQ(keyboard.editView()->frame().height, GetDeviceDPI() > 300 ? 75.0 : 100.0);
    EXPECT_EQ(keyboard.queryArea().height, frame.height + 48);

    keyboard.positionInput({0, 300, 320, 180}, 0, 300);
    keyboard.editView()->setHidden(true);
    EXPECT_EQ(keyboard.queryArea().y, 300);

    PostKeyboardFrameChange({0, frame.y + frame.height, frame.width, frame.height});
    EXPECT_TRUE(keyboard.editView()->isHidden());
    EXPECT_EQ(keyboard.queryArea().width, 0);
    EXPECT_EQ(keyboard.queryArea().height, 0);
}

// Accelerometer samples come from the motion queue's own thread while the main thread moves
// from frame to frame; the content orientation turns them (o = 2 negates x and y).
TEST_F(HostScriptedInputTest, ScriptedSamplesArriveOnTheMotionQueue)
{
    Nuvra::PlayerSettings settings(kMemBaseObject, kCreateObjectDefault);
    settings.accelerometerFrequency = 0;
    SetManagerInContext(ManagerContext::kPlayerSettings, &settings);
    UIApplication::setEventScript(ParseInput("1 accel 0.1 0.2 -1\n"));
    StartMotionSensors();
    EXPECT_FALSE(GetMotionManager()->isAccelerometerActive()) << "frequency 0: no updates";
    StopMotionSensors();

    settings.accelerometerFrequency = 60;
    StartMotionSensors();
    ASSERT_TRUE(GetMotionManager()->isAccelerometerActive());
    EXPECT_FLOAT_EQ(static_cast<float>(GetMotionManager()->accelerometerUpdateInterval()), 1.0f / 60.0f);
    m_View->willRotateToOrientation(2, 0);
    std::vector<UIScriptedEvent> script = ParseInput("1 accel 0.1 0.2 -1\n");
    for (int frame = 0; frame < 50; ++frame)
    {
        UIApplication::sharedApplication().deliver(script[0]);
        AdvanceTouches();
    }
    float x = 0, y = 0, z = 0;
    UIApplication::sharedApplication().deliver(script[0]);
    GetLastAcceleration(x, y, z);
    EXPECT_FLOAT_EQ(x, -0.1f);
    EXPECT_FLOAT_EQ(y, -0.2f);
    EXPECT_FLOAT_EQ(z, -1.0f);
    EXPECT_EQ(GetAccelerationSampleCount(), 1);
}

// Controllers from the script: list position i is joystick i + 1; pause on controller 2 holds
// both of its button-0 keys for exactly one frame; a fifth controller has no pause flag.
TEST_F(HostScriptedInputTest, ControllersReportButtonsAxesAndPause)
{
    UIApplication::setEventScript(ParseInput("1 controller 5 button a down\n"));
    InitJoysticks();
    ASSERT_TRUE(HasJoystickSupport());
    ASSERT_EQ(GCController::controllers().size(), 5u);
    Play(ParseInput("1 controller 2 axis leftY 0.5\n1 controller 2 button a down\n"));
    AdvanceTouches();
    EXPECT_FLOAT_EQ(m_Input.GetJoystickAxisValue(2, 1), -0.5f);
    EXPECT_TRUE(KeyDown("joystick 2 button 14"));
    EXPECT_TRUE(KeyDown("joystick button 14"));
    EXPECT_FLOAT_EQ(m_Input.GetJoystickAxisValue(2, 14), 1.0f);

    Play(ParseInput("2 controller 2 button pause down\n"));
    m_Input.EndFrame();
    AdvanceTouches();
    EXPECT_TRUE(KeyDown("joystick 2 button 0"));
    EXPECT_TRUE(KeyDown("joystick button 0"));
    m_Input.EndFrame();
    AdvanceTouches();
    EXPECT_FALSE(KeyDown("joystick 2 button 0"));

    GCController::controllers()[4]->pressPause();
    AdvanceTouches();
    EXPECT_FALSE(KeyDown("joystick 5 button 0"));
}

// Headings turn with the interface: 10 degrees stay 10 in portrait and become 280 in o = 4; a
// location error fails both services. No manager is started, so scripted lines reach nothing.
TEST_F(HostScriptedInputTest, HeadingsFollowTheInterfaceOrientation)
{
    const struct
    {
        int orientation;
        float heading;
    } rows[] = {{1, 10}, {2, 190}, {3, 100}, {4, 280}};
    LocationServiceDelegate delegate;
    CLLocationManager manager;
    manager.delegate = &delegate;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.orientation);
        m_View->willRotateToOrientation(row.orientation, 0);
        CLHeading heading;
        heading.magneticHeading = heading.trueHeading = 10;
        delegate.didUpdateHeading(manager, heading);
        EXPECT_FLOAT_EQ(GetLocationServiceState().heading.magnetic, row.heading);
        EXPECT_FLOAT_EQ(GetLocationServiceState().heading.trueHeading, row.heading);
    }
    EXPECT_EQ(GetLocationServiceState().headingStatus, 2);
    Play(ParseInput("1 location 1 2\n"));
    EXPECT_EQ(GetLocationServiceState().locationStatus, 0) << "updates never started";
    delegate.didFailWithError(manager);
    EXPECT_EQ(GetLocationServiceState().locationStatus, 3);
    EXPECT_EQ(GetLocationServiceState().headingStatus, 3);
}

// Bad input lines name their line and what is wrong.
TEST(ScriptedInputLinesTest, BadLinesNameTheirNumber)
{
    const struct
    {
        const char* line;
        const char* reason;
    } rows[] = {
        {"touch 0 0 1", "takes <id>"},
        {"touch 128 0 1 1", "touch id"},
        {"touch 1 5 1 1", "phase"},
        {"touch 1 0 nan 1", "position"},
        {"touch 1 0 1e9 1", "position"},
        {"touch 1 0 1 1 x", "tap count"},
        {"type", "needs a text"},
        {"keyboard close", "\"done\" or \"cancel\""},
        {"accel 1 2", "takes 3 numbers"},
        {"accel 1 2 inf", "not a number"},
        {"controller 9 button a down", "(1-8)"},
        {"controller 1 button z down", "unknown controller button"},
        {"controller 1 button a left", "\"down\" or \"up\""},
        {"controller 1 axis leftX 2", "-1 to 1"},
        {"controller 1 stick a 1", "\"button\" or \"axis\""},
        {"location 1", "takes 2 to 5"},
        {"heading 1 2 3", "heading\" takes"},
        {"screenshot", "needs a file name"},
        {"screenshot a.png b.png", "takes one file name"},
        {"screenshot ../shot.png", "plain name"},
        {"screenshot shots/a.png", "plain name"},
        {"screenshot .", "plain name"},
        {"screenshot ..", "plain name"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.line);
        std::vector<UIScriptedEvent> events;
        std::string error;
        EXPECT_FALSE(ParseEventScript(std::string("# input\n2 ") + row.line + "\n", events, error));
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
        EXPECT_TRUE(events.empty());
    }
    std::vector<UIScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(ParseEventScript("1 heading 90\n2 type two words\n3 touch 1 0 -5.5 20 2\n", events, error)) << error;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, UIScriptedEvent::kHeading);
    EXPECT_EQ(events[0].values[1], 90) << "the true heading defaults to the magnetic one";
    EXPECT_EQ(events[1].argument, "two words");
    EXPECT_EQ(events[2].tapCount, 2);
    EXPECT_EQ(events[2].values[0], -5.5);

    const std::string longest(255, 's');
    ASSERT_TRUE(ParseEventScript("4 screenshot " + longest + "\n", events, error)) << error;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, UIScriptedEvent::kScreenshot);
    EXPECT_EQ(events[0].argument, longest);
    EXPECT_FALSE(ParseEventScript("4 screenshot " + longest + "s\n", events, error));
    EXPECT_EQ(error, "line 1: the screenshot file name is longer than 255 bytes");
}

// A screenshot line goes, at its tick, to the handler the engine installs; with none installed
// it is only reported.
TEST(ScriptedInputLinesTest, ScreenshotLinesReachTheInstalledHandler)
{
    static std::vector<std::string> asked;
    asked.clear();
    SetScriptedScreenshotHandler([](const std::string& fileName) { asked.push_back(fileName); });
    std::vector<UIScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(ParseEventScript("7 screenshot first.png\n9 screenshot second.png\n", events, error)) << error;
    for (const UIScriptedEvent& event : events)
        UIApplication::sharedApplication().deliver(event);
    EXPECT_EQ(asked, (std::vector<std::string>{"first.png", "second.png"}));
    SetScriptedScreenshotHandler(nullptr);
    testing::internal::CaptureStderr();
    UIApplication::sharedApplication().deliver(events[0]);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "scenario: screenshot at tick 7 ignored: no screenshot capture is installed\n");
    EXPECT_EQ(asked.size(), 2u);
}

// The first sample the process ever takes has no previous one: its time delta is 0; the next
// measures from it.
TEST(AccelerationSamplesTest, FirstSampleEverHasNoTimeDelta)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: no earlier sample
    EXPECT_EXIT(
        {
            InitTouchInput();
            AddAccelerationSample(0, 0, 1, 5.0);
            AddAccelerationSample(0, 0, 1, 5.25);
            const bool ok = GetAccelerationSample(0).timeDelta == 0.0f && GetAccelerationSample(1).timeDelta == 0.25f;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
