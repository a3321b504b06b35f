// The desktop window's events as the system's: touches to the key window's views, the life cycle
// to the application's delegate, text and keys to the first responder. No display is opened: the
// events are handed over as the window's pump would hand them.
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/gles/EAGLContext.h"
#include "platform/ios/GameController.h"
#include "platform/ios/ScriptedInput.h"
#include "platform/ios/UIApplication.h"
#include "platform/ios/UITextInput.h"
#include "platform/ios/UITouch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr uint32_t kWindow = 7;

struct SeenTouch
{
    int phase;
    double x, y;
    int taps;
    const UITouch* touch;
};

class RecordingView : public UIView
{
public:
    using UIView::UIView;
    void touchesBegan(const UITouchSet& t, const UIEvent&) override { Note(t); }
    void touchesMoved(const UITouchSet& t, const UIEvent&) override { Note(t); }
    void touchesEnded(const UITouchSet& t, const UIEvent&) override { Note(t); }
    void touchesCancelled(const UITouchSet& t, const UIEvent&) override { Note(t); }
    std::vector<SeenTouch> seen;

private:
    void Note(const UITouchSet& touches)
    {
        for (const auto& touch : touches)
            seen.push_back({touch->phase, touch->location.x, touch->location.y, touch->tapCount, touch.get()});
    }
};

class RecordingDelegate : public UIApplicationDelegate
{
public:
    explicit RecordingDelegate(std::string& calls) : m_Calls(calls) {}
    void applicationDidBecomeActive(UIApplication&) override { m_Calls += "active "; }
    void applicationWillResignActive(UIApplication&) override { m_Calls += "resign "; }
    void applicationDidEnterBackground(UIApplication&) override { m_Calls += "background "; }
    void applicationWillEnterForeground(UIApplication&) override { m_Calls += "foreground "; }
    void applicationWillTerminate(UIApplication&) override { m_Calls += "terminate "; }

private:
    std::string& m_Calls;
};

DesktopEvent Event(DesktopEvent::Kind kind, double x = 0, double y = 0, double seconds = 0)
{
    DesktopEvent event;
    event.kind = kind;
    event.windowId = kWindow;
    event.x = x;
    event.y = y;
    event.timestamp = seconds;
    return event;
}

class DesktopInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UIApplication::reset();
        ResetDesktopInput();
        // A 400 x 200 point screen in a window of twice its width: bars of 200 points each side.
        UIDevice::useMainScreen({400, 200}, 1);
        SetDesktopInputWindow(kWindow, 800, 200);
        m_Window = std::make_shared<UIWindow>(CGRect{0, 0, 400, 200});
        m_View = std::make_shared<RecordingView>(CGRect{0, 0, 400, 200});
        m_Window->addSubview(m_View);
        m_Window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        UIApplication::reset();
        ResetDesktopInput();
        UIDevice::resetToDefaults();
    }
    std::shared_ptr<UIWindow> m_Window;
    std::shared_ptr<RecordingView> m_View;
};
} // namespace

TEST_F(DesktopInputTest, TheLeftButtonIsFingerZeroInTheScreensPointsWithTheSystemsTapCount)
{
    HandleDesktopEvent(Event(DesktopEvent::kMouseMotion, 300, 50, 0.0)); // not held: no touch
    HandleDesktopEvent(Event(DesktopEvent::kMouseDown, 300, 50, 1.0));
    HandleDesktopEvent(Event(DesktopEvent::kMouseMotion, 310, 60, 1.05));
    HandleDesktopEvent(Event(DesktopEvent::kMouseUp, 310, 60, 1.1));
    // A second press near the first's end and soon after is a double tap; a far one counts 1.
    HandleDesktopEvent(Event(DesktopEvent::kMouseDown, 312, 62, 1.3));
    HandleDesktopEvent(Event(DesktopEvent::kMouseUp, 312, 62, 1.35));
    HandleDesktopEvent(Event(DesktopEvent::kMouseDown, 500, 150, 1.5));
    // Leaving the window while held cancels the finger; the release after it is no touch.
    HandleDesktopEvent(Event(DesktopEvent::kMouseLeave, 0, 0, 1.6));
    HandleDesktopEvent(Event(DesktopEvent::kMouseUp, 500, 150, 1.7));
    const std::vector<SeenTouch>& seen = m_View->seen;
    ASSERT_EQ(seen.size(), 7u);
    const struct
    {
        int phase;
        double x, y;
        int taps;
    } expected[] = {{0, 100, 50, 1}, {1, 110, 60, 1}, {3, 110, 60, 1}, {0, 112, 62, 2},
                    {3, 112, 62, 2}, {0, 300, 150, 1}, {4, 300, 150, 1}};
    for (size_t i = 0; i < seen.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].phase, expected[i].phase);
        EXPECT_DOUBLE_EQ(seen[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(seen[i].y, expected[i].y);
        EXPECT_EQ(seen[i].taps, expected[i].taps);
    }
}

TEST_F(DesktopInputTest, FingersAreTouchesOfTheirOwnAndStrangersAreDroppedAndCounted)
{
    DesktopEvent down = Event(DesktopEvent::kFingerDown, 0.5, 0.5); // the window's middle
    down.fingerId = 9001;
    HandleDesktopEvent(down);
    DesktopEvent second = Event(DesktopEvent::kFingerDown, 0.7, 0.25);
    second.fingerId = -4;
    HandleDesktopEvent(second);
    DesktopEvent stranger = Event(DesktopEvent::kFingerMotion, 0.1, 0.1);
    stranger.fingerId = 55;
    HandleDesktopEvent(stranger);
    DesktopEvent up = Event(DesktopEvent::kFingerUp, 0.5, 0.5);
    up.fingerId = 9001;
    HandleDesktopEvent(up);
    HandleDesktopEvent(up); // that finger is up already
    DesktopEvent other = down;
    other.windowId = kWindow + 1;
    HandleDesktopEvent(other);
    const std::vector<SeenTouch>& seen = m_View->seen;
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, 0);
    EXPECT_DOUBLE_EQ(seen[0].x, 200);
    EXPECT_DOUBLE_EQ(seen[0].y, 100);
    EXPECT_DOUBLE_EQ(seen[1].x, 360);
    EXPECT_DOUBLE_EQ(seen[1].y, 50);
    EXPECT_NE(seen[0].touch, seen[1].touch);
    EXPECT_EQ(seen[2].phase, 3);
    EXPECT_EQ(seen[2].touch, seen[0].touch);
    const DesktopInputCounts counts = GetDesktopInputCounts();
    EXPECT_EQ(counts.unknownFinger, 2);
    EXPECT_EQ(counts.otherWindow, 1);
    // Losing focus cancels the finger still down.
    HandleDesktopEvent(Event(DesktopEvent::kFocusLost));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].phase, 4);
    EXPECT_EQ(seen[3].touch, seen[1].touch);
}

TEST_F(DesktopInputTest, TheWindowsStatesAreTheApplicationsLifeCycle)
{
    std::string calls;
    UIApplication::setDelegateForTesting(std::make_unique<RecordingDelegate>(calls));
    UIScriptedEvent active;
    active.kind = UIScriptedEvent::kBecomeActive;
    UIApplication::sharedApplication().deliver(active);
    calls.clear();
    const struct
    {
        DesktopEvent::Kind kind;
        const char* calls;
    } rows[] = {
        {DesktopEvent::kFocusLost, "resign "},
        {DesktopEvent::kFocusLost, ""}, // resigned already
        {DesktopEvent::kFocusGained, "active "},
        {DesktopEvent::kMinimized, "resign background "},
        {DesktopEvent::kFocusGained, ""}, // in the background
        {DesktopEvent::kRestored, "foreground active "},
        {DesktopEvent::kRestored, ""},
        {DesktopEvent::kClose, "terminate "},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(static_cast<int>(row.kind));
        calls.clear();
        HandleDesktopEvent(Event(row.kind));
        EXPECT_EQ(calls, row.calls);
    }
    // Every resize, one to nothing too, goes to the host's handler; the points map onto the
    // screen's again once the window has a size. A screen that followed a resize (the host's
    // screen change) maps the window's points through its own size.
    static std::vector<std::pair<int, int>> resizes;
    resizes.clear();
    SetDesktopResizeHandler([](int width, int height) { resizes.emplace_back(width, height); });
    HandleDesktopEvent(Event(DesktopEvent::kResized, 0, 0));
    HandleDesktopEvent(Event(DesktopEvent::kResized, 400, 200));
    HandleDesktopEvent(Event(DesktopEvent::kMouseDown, 40, 20));
    HandleDesktopEvent(Event(DesktopEvent::kMouseUp, 40, 20));
    HandleDesktopEvent(Event(DesktopEvent::kResized, 800, 600));
    UIScreen::mainScreen().setSize({800, 400});
    HandleDesktopEvent(Event(DesktopEvent::kMouseDown, 80, 140));
    SetDesktopResizeHandler(nullptr);
    EXPECT_EQ(resizes, (std::vector<std::pair<int, int>>{{0, 0}, {400, 200}, {800, 600}}));
    ASSERT_EQ(m_View->seen.size(), 3u);
    EXPECT_DOUBLE_EQ(m_View->seen[0].x, 40);
    // The screen of 800 x 400 points in the window of 800 x 600: bars of 100 points above and below.
    EXPECT_DOUBLE_EQ(m_View->seen[2].x, 80);
    EXPECT_DOUBLE_EQ(m_View->seen[2].y, 40);
}

namespace
{
struct ReturnCounter : UITextFieldDelegate
{
    int returns = 0;
    bool textFieldShouldReturn(UITextField&) override { return ++returns, true; }
};
} // namespace

TEST_F(DesktopInputTest, TextComposeBackspaceAndReturnGoToTheFirstResponder)
{
    auto field = std::make_shared<UITextField>(CGRect{0, 0, 200, 40});
    ReturnCounter counter;
    field->delegate = &counter;
    m_View->addSubview(field);
    DesktopEvent text = Event(DesktopEvent::kTextInput);
    text.text = "Br";
    HandleDesktopEvent(text); // no keyboard up: nothing
    EXPECT_EQ(field->text(), "");
    field->becomeFirstResponder();
    HandleDesktopEvent(text);
    // The input method's compose text shows after the text, and goes when committed.
    DesktopEvent compose = Event(DesktopEvent::kTextEditing);
    compose.text = "i";
    HandleDesktopEvent(compose);
    EXPECT_EQ(field->text(), "Bri");
    compose.text = "ï";
    HandleDesktopEvent(compose);
    EXPECT_EQ(field->text(), "Brï");
    text.text = "ïn";
    HandleDesktopEvent(text);
    EXPECT_EQ(field->text(), "Brïn");
    // Backspace takes the last character, a whole UTF-8 sequence.
    DesktopEvent key = Event(DesktopEvent::kKeyDown);
    key.keyCode = 8;
    HandleDesktopEvent(key);
    HandleDesktopEvent(key);
    EXPECT_EQ(field->text(), "Br");
    // A text beyond the field's bound is dropped and counted.
    text.text = std::string(kMaxDesktopFieldBytes, 'x');
    HandleDesktopEvent(text);
    EXPECT_EQ(field->text(), "Br");
    EXPECT_EQ(GetDesktopInputCounts().textTooLong, 1);
    key.keyCode = 13;
    HandleDesktopEvent(key);
    EXPECT_EQ(counter.returns, 1);
    field->resignFirstResponder();
}

TEST(DesktopKeysTest, SdlKeysMapToTheEnginesKeyCodes)
{
    const struct
    {
        int32_t sdl;
        int engine;
    } rows[] = {{'a', 97}, {'A', 97}, {'0', 48}, {' ', 32}, {13, 13}, {27, 27}, {8, 8},
                {0x40000052, 273},   // up
                {0x40000050, 276},   // left
                {0x4000003A, 282},   // F1
                {0x40000045, 293},   // F12
                {0x400000E1, 304},   // left shift
                {0x40000058, 271},   // keypad enter
                {0x40000062, 256},   // keypad 0
                {0x4000007F, 0}};    // mute: no code
    for (const auto& row : rows)
        EXPECT_EQ(EngineKeyCodeOfDesktopKey(row.sdl), row.engine) << std::hex << row.sdl;
}

TEST(DesktopWindowTest, ADesktopWithoutADisplayNamesWhatIsMissing)
{
    const auto none = [](const char*) -> const char* { return nullptr; };
    const auto empty = [](const char*) -> const char* { return ""; };
    const auto x11 = [](const char* name) -> const char* { return std::strcmp(name, "DISPLAY") == 0 ? ":5" : nullptr; };
    const auto wayland = [](const char* name) -> const char* {
        return std::strcmp(name, "WAYLAND_DISPLAY") == 0 ? "wayland-0" : nullptr;
    };
    EXPECT_EQ(MissingDesktopDisplay(none), "-desktop needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    EXPECT_EQ(MissingDesktopDisplay(empty), MissingDesktopDisplay(none));
    EXPECT_EQ(MissingDesktopDisplay(x11), "");
    EXPECT_EQ(MissingDesktopDisplay(wayland), "");
}

TEST(DesktopWindowTest, TheFrameIsLetterboxedNeverStretched)
{
    const struct
    {
        int frameW, frameH, windowW, windowH;
        EAGLLetterbox box;
    } rows[] = {
        {1136, 640, 1136, 640, {0, 0, 1136, 640}},
        {1136, 640, 2272, 1280, {0, 0, 2272, 1280}}, // HiDPI: twice the pixels
        {1136, 640, 1536, 640, {200, 0, 1136, 640}}, // wider: bars left and right
        {1136, 640, 1136, 1000, {0, 180, 1136, 640}}, // taller: bars above and below
        {1136, 640, 1, 1, {0, 0, 1, 0}},
        {1136, 640, 0, 0, {0, 0, 0, 0}},               // minimised to nothing
        {0, 640, 800, 600, {0, 0, 0, 0}},
    };
    for (const auto& row : rows)
    {
        const EAGLLetterbox box = FitFrameInWindow(row.frameW, row.frameH, row.windowW, row.windowH);
        EXPECT_EQ(box.x, row.box.x) << row.windowW << "x" << row.windowH;
        EXPECT_EQ(box.y, row.box.y) << row.windowW << "x" << row.windowH;
        EXPECT_EQ(box.width, row.box.width) << row.windowW << "x" << row.windowH;
        EXPECT_EQ(box.height, row.box.height) << row.windowW << "x" << row.windowH;
    }
}

TEST_F(DesktopInputTest, ControllersComeAndGoAndTheirElementsAreTheFrameworks)
{
    auto event = [](DesktopEvent::Kind kind, int64_t id, const char* name = "", double value = 0) {
        DesktopEvent e;
        e.kind = kind;
        e.fingerId = id;
        e.text = name;
        e.x = value;
        return e;
    };
    HandleDesktopEvent(event(DesktopEvent::kControllerAdded, 3));
    HandleDesktopEvent(event(DesktopEvent::kControllerAdded, 8));
    ASSERT_EQ(GCController::controllers().size(), 2u);
    const std::shared_ptr<GCController> second = GCController::controllers()[1];
    int pauses = 0;
    second->controllerPausedHandler = [&pauses](GCController&) { ++pauses; };
    HandleDesktopEvent(event(DesktopEvent::kControllerButton, 8, "a", 1));
    HandleDesktopEvent(event(DesktopEvent::kControllerAxis, 8, "leftY", -0.5));
    HandleDesktopEvent(event(DesktopEvent::kControllerButton, 8, "pause", 1));
    HandleDesktopEvent(event(DesktopEvent::kControllerButton, 8, "pause", 0));
    EXPECT_TRUE(second->extendedGamepad()->buttonA.pressed);
    EXPECT_FLOAT_EQ(second->extendedGamepad()->leftThumbstick.yAxis.value, -0.5f);
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(GCController::controllers()[0]->extendedGamepad()->buttonA.pressed);
    // The first goes: the second moves up; a gone controller's events are dropped and counted.
    HandleDesktopEvent(event(DesktopEvent::kControllerRemoved, 3));
    ASSERT_EQ(GCController::controllers().size(), 1u);
    EXPECT_EQ(GCController::controllers()[0], second);
    HandleDesktopEvent(event(DesktopEvent::kControllerButton, 3, "b", 1));
    EXPECT_EQ(GetDesktopInputCounts().unknownController, 1);
}
