// Screen over the screen manager, Handheld's movie and the on-screen keyboard through the API.
#include "engine/gfx/ScreenManager.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/scripting/api/core/TouchScreenKeyboard.h"
#include "engine/scripting/bindings/ScriptHostServices.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <array>

using namespace NuvraEngine;
namespace Bindings = Scripting::Bindings;

namespace
{
// Runs the script-side Screen, Handheld and TouchScreenKeyboard calls against a screen manager
// with fixed figures and a table of host callbacks, both reached through process-wide pointers.
// The fixture installs the screen manager before each test and takes it out afterwards, while a
// test that needs host services installs the table itself and clears it before it ends. What
// reaches the host is recorded in g_Movies and g_Keyboard, which outlive a single test, so a test
// that reads them resets them first.
class FixedScreen : public ScreenManager
{
public:
    bool IsFullscreen() const override { return fullScreen; }
    int GetWidth() const override { return 640; }
    int GetHeight() const override { return 480; }
    float GetDPI() const override { return 132.0f; }
    int GetScreenOrientation() const override { return 3; }
    void SetScreenTimeout(int timeout) override { sleepTimeout = timeout; }

    bool fullScreen = true;
    int sleepTimeout = 0;
};

class ScreenApiTest : public ApiTest
{
protected:
    // The body runs after m_Screen is built and the destructor's body before it is destroyed, so
    // the global pointer never refers to a dead member.
    ScreenApiTest() { SetScreenManager(&m_Screen); }
    ~ScreenApiTest() override { SetScreenManager(nullptr); }

    FixedScreen m_Screen;
};
} // namespace

TEST_F(ScreenApiTest, FiguresComeFromTheScreenManager)
{
    EXPECT_EQ(Screen::get_width(), 640);
    EXPECT_EQ(Screen::get_height(), 480);
    EXPECT_EQ(Screen::get_dpi(), 132.0f);
    EXPECT_EQ(Screen::get_orientation(), 3);
    EXPECT_TRUE(Screen::get_fullScreen());
    // The field starts at 0, so reading -1 back shows that the call arrived and that a negative
    // timeout passes through unchanged.
    Screen::set_sleepTimeout(-1);
    EXPECT_EQ(m_Screen.sleepTimeout, -1);

    // Without a screen manager: zeros, false, and setters that change nothing.
    SetScreenManager(nullptr);
    EXPECT_EQ(Screen::get_width(), 0);
    EXPECT_EQ(Screen::get_dpi(), 0.0f);
    EXPECT_FALSE(Screen::get_fullScreen());
    Screen::set_fullScreen(false);
    Screen::set_sleepTimeout(30);
    // Both values are left from before the manager was removed: -1 from the earlier timeout call,
    // not 30, and -1 for a full-screen request that was never made.
    EXPECT_EQ(m_Screen.sleepTimeout, -1);
    EXPECT_EQ(m_Screen.GetRequestedFullScreenState(), -1);
}

TEST_F(ScreenApiTest, FullScreenIsRequestedOnlyWhenItDiffersFromTheEffectiveState)
{
    struct Case
    {
        bool screenFull;
        // A request is -1 for none, 0 for windowed and 1 for full screen; requestAfter uses the
        // same values.
        int requestBefore;
        bool value;
        int requestAfter;
    };
    // The effective state is the earlier request when there is one, else the screen's.
    const Case cases[] = {
        {true, -1, true, -1}, {true, -1, false, 0}, {false, -1, true, 1},
        {true, 0, true, 1},   {false, 1, false, 0}, {false, 1, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.screenFull << " " << c.requestBefore << " " << c.value);
        m_Screen.fullScreen = c.screenFull;
        // The cases share one screen manager, so the state and the request are both set again to
        // keep a case from seeing the result of the one before.
        m_Screen.SetRequestedFullScreenState(c.requestBefore);
        // With the screen full and a request of 0, the effective state is windowed, so asking for
        // true differs and the request becomes 1. With the screen windowed and a request of 1, the
        // effective state is already full, so asking for true leaves the 1 alone.
        Screen::set_fullScreen(c.value);
        EXPECT_EQ(m_Screen.GetRequestedFullScreenState(), c.requestAfter);
        // The getter reads the screen, not the request.
        EXPECT_EQ(Screen::get_fullScreen(), c.screenFull);
    }
}

namespace
{
struct MovieCall
{
    std::string path;
    std::array<uint8_t, 4> color;
    int32_t controlMode;
    int32_t scalingMode;
};
std::vector<MovieCall> g_Movies;

// Copies the path and the four colour bytes into the record, so the checks don't depend on the
// caller's buffers after the call returns.
void RecordMovie(const char* path, const uint8_t color[4], int32_t controlMode, int32_t scalingMode)
{
    g_Movies.push_back({path, {color[0], color[1], color[2], color[3]}, controlMode, scalingMode});
}
} // namespace

TEST_F(ScreenApiTest, MovieColourIsClampedAndRoundedToBytes)
{
    // No host player: still true.
    EXPECT_TRUE(Handheld::PlayFullScreenMovie(Text("intro.mp4"), Color{0, 0, 0, 1}, 1, 2));

    Bindings::ScriptHostServices host;
    host.playFullScreenMovie = &RecordMovie;
    Bindings::SetScriptHostServices(&host);
    g_Movies.clear();
    // The components cover both clamps and the rounding: 0.5 * 255 = 127.5 gives 128, 1.5 is held
    // to 255, -0.2 to 0, and 0.999 * 255 = 254.7 gives 255. Truncation would give 127 and 254 for
    // the first and last.
    EXPECT_TRUE(Handheld::PlayFullScreenMovie(Text("intro.mp4"), Color{0.5f, 1.5f, -0.2f, 0.999f}, 1, 2));
    // Cleared before the ASSERT below, which returns from the test on failure and would otherwise
    // leave the global pointing at the dead local table.
    Bindings::SetScriptHostServices(nullptr);
    ASSERT_EQ(g_Movies.size(), 1u);
    EXPECT_EQ(g_Movies[0].path, "intro.mp4");
    EXPECT_EQ(g_Movies[0].color, (std::array<uint8_t, 4>{128, 255, 0, 255}));
    EXPECT_EQ(g_Movies[0].controlMode, 1);
    EXPECT_EQ(g_Movies[0].scalingMode, 2);
}

namespace
{
// The host's one keyboard, with every call recorded.
struct HostKeyboard
{
    Bindings::ScriptKeyboardRecord shown;
    std::string placeholder;
    std::string text = "typed";
    bool active = true;
    bool hideInput = false;
    std::vector<std::string> calls;
};
HostKeyboard g_Keyboard;

// The callbacks capture nothing and work on g_Keyboard, so the table can be returned by value. The
// caller has to keep its copy alive for as long as it is installed, since the services are set by
// address.
Bindings::ScriptHostServices KeyboardHost()
{
    Bindings::ScriptHostServices host;
    host.showKeyboard = [](const Bindings::ScriptKeyboardRecord& record, const char* placeholder) {
        g_Keyboard.shown = record;
        g_Keyboard.placeholder = placeholder;
        g_Keyboard.calls.push_back("show");
    };
    host.keyboardText = [] { return g_Keyboard.text; };
    // Only logs the text and leaves g_Keyboard.text alone, so a getter that asks the host goes on
    // reading "typed".
    host.setKeyboardText = [](const char* text) { g_Keyboard.calls.push_back(std::string("text ") + text); };
    host.setKeyboardHideInput = [](bool hide) { g_Keyboard.hideInput = hide; };
    host.keyboardActive = [] { return g_Keyboard.active; };
    host.setKeyboardActive = [](bool active) { g_Keyboard.calls.push_back(active ? "show on" : "show off"); };
    // Done and cancelled are both true here, so a false answer after Destroy can't have come from
    // the host.
    host.keyboardDone = [] { return true; };
    host.keyboardCanceled = [] { return true; };
    return host;
}
} // namespace

TEST_F(ScreenApiTest, KeyboardRecordReachesTheHostAndDestroyLeavesNeutralAnswers)
{
    g_Keyboard = HostKeyboard();
    const Bindings::ScriptHostServices host = KeyboardHost();
    Bindings::SetScriptHostServices(&host);
    auto* keyboard = Runtime::New<TouchScreenKeyboard>(Text("hello"), 2, true, true, false, true, Text("name"));
    ASSERT_NE(keyboard->m_Keyboard, nullptr);
    // Construction alone shows the keyboard; no separate call to activate it is needed.
    EXPECT_EQ(g_Keyboard.calls, std::vector<std::string>{"show"});
    const Bindings::ScriptKeyboardRecord& shown = g_Keyboard.shown;
    // The constructor's flags arrive as integers, in the order type, autocorrection, multiline,
    // secure, alert. Secure is the only one passed as false, so swapping it with a neighbour would
    // show.
    EXPECT_EQ(std::vector<int>({shown.keyboardType, shown.autocorrection, shown.multiline, shown.secure, shown.alert}),
              std::vector<int>({2, 1, 1, 0, 1}));
    EXPECT_EQ(shown.text, "hello");
    EXPECT_EQ(g_Keyboard.placeholder, "name");

    EXPECT_EQ(Utf8(keyboard->get_text()), "typed");
    keyboard->set_text(Text("new"));
    keyboard->set_active(false);
    // The host logged "show off" but kept its active flag, so true here shows that the getter asks
    // the host and doesn't remember the last value set.
    EXPECT_TRUE(keyboard->get_active());
    EXPECT_TRUE(keyboard->get_done());
    EXPECT_TRUE(keyboard->get_wasCanceled());
    TouchScreenKeyboard::set_hideInput(true);
    EXPECT_TRUE(g_Keyboard.hideInput);

    keyboard->Destroy();
    EXPECT_EQ(keyboard->m_Keyboard, nullptr);
    // A second Destroy finds m_Keyboard already null and must be harmless.
    keyboard->Destroy();
    EXPECT_EQ(Utf8(keyboard->get_text()), "");
    EXPECT_FALSE(keyboard->get_active());
    EXPECT_FALSE(keyboard->get_done());
    EXPECT_FALSE(keyboard->get_wasCanceled());
    keyboard->set_text(Text("late"));
    keyboard->set_active(true);
    // The "late" text and the activation after Destroy have left no entry, so setters on a
    // destroyed keyboard don't reach the host.
    EXPECT_EQ(g_Keyboard.calls, (std::vector<std::string>{"show", "text new", "show off"}));
    Bindings::SetScriptHostServices(nullptr);
}

TEST_F(ScreenApiTest, WithoutAHostKeyboardTheRecordKeepsTheText)
{
    // No host services are installed here, so the text can only come from the keyboard's own
    // record. Activating has no effect without a host: active and done both stay false.
    auto* keyboard = Runtime::New<TouchScreenKeyboard>(Text("draft"), 0, false, false, true, false, Text(""));
    EXPECT_EQ(Utf8(keyboard->get_text()), "draft");
    keyboard->set_text(Text("edited"));
    EXPECT_EQ(Utf8(keyboard->get_text()), "edited");
    keyboard->set_active(true);
    EXPECT_FALSE(keyboard->get_active());
    EXPECT_FALSE(keyboard->get_done());
    keyboard->Destroy();
    EXPECT_EQ(Utf8(keyboard->get_text()), "");
}
