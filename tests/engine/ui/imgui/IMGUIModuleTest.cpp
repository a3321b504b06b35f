// The per-frame GUI pass over script behaviours with OnGUI: delivery order by layout and depth,
// used events stopping delivery and leaving the queue, control IDs across events, exceptions, the
// keyboard focus rules and the mouse-used flag.
#include "engine/ui/imgui/IMGUIModule.h"

#include "engine/ui/imgui/GUIEventManager.h"
#include "engine/ui/imgui/GUIWindows/GUIWindows.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/Throw.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Scripts and window functions write to this one list, which is what makes their relative order
// testable. The fixture clears it and TakeLog empties it.
std::vector<std::string>& GUILog()
{
    static std::vector<std::string> log;
    return log;
}

const char* GUITypeName(int64_t type)
{
    switch (type)
    {
    case kGUIMouseDown: return "down";
    case kGUIMouseUp: return "up";
    case kGUIKeyDown: return "key";
    case kGUIRepaint: return "repaint";
    case kGUILayout: return "layout";
    case kGUIUsed: return "used";
    default: return "other";
    }
}
} // namespace

// Logs "<name> <event>" for every OnGUI call; asks for IDs with its hints; uses the event of the
// type it is told to; throws when told to.
class GUITestScript : public NuvraEngine::MonoBehaviour
{
public:
    // The line is logged before anything can throw, so a failing call still leaves its trace.
    // m_IDs and m_Depth describe the latest call only: after a repaint they hold the repaint's
    // values, not those of the layout before it.
    void OnGUI()
    {
        NuvraEngine::Event* event = NuvraEngine::Event::get_current();
        GUILog().push_back(m_Name + " " + GUITypeName(event->get_rawType()));
        m_IDs.clear();
        for (int32_t hint : m_Hints)
            m_IDs.push_back(NuvraEngine::GUIUtility::GetControlID(hint, m_FocusType));
        m_Depth = NuvraEngine::GUIUtility::Internal_GetGUIDepth();
        // 1 raises an ordinary exception, 2 the GUI's own exit. Either leaves before the event can
        // be used, so a throwing script does not stop delivery that way.
        if (m_Throw == 1)
            Runtime::ThrowInvalidOperation("OnGUI failed on purpose");
        if (m_Throw == 2)
            Runtime::Throw(Runtime::New<NuvraEngine::GUIExitException>());
        if (event->get_rawType() == m_UseType)
            event->Use();
    }
    static void RegisterClass(Runtime::ClassBuilder<GUITestScript>& builder)
    {
        builder.Method<&GUITestScript::OnGUI>("OnGUI");
    }

    std::string m_Name;
    // -1 stands for using no event; a test sets the one type that this script shall use.
    int64_t m_UseType = -1;
    int m_Throw = 0;
    // Asked for in this order on each call. A hint may appear twice and still gets an ID of its
    // own each time.
    std::vector<int32_t> m_Hints;
    // Goes to GetControlID with each hint; the keyboard focus test sets 1 so that Tab can reach
    // the controls.
    int32_t m_FocusType = 2;
    std::vector<int32_t> m_IDs;
    int32_t m_Depth = 0;
};

// The window function delegate of the tests, and the windows a script declares in its OnGUI.
class GUIWindowFunction : public System::MulticastDelegate
{
};

struct GUIWindowDeclaration
{
    int32_t id;
    Rectf rect;
    bool modal;
};

// Read afresh in each OnGUI, so a test adds or drops windows by editing this list between passes.
// The fixture's destructor empties it.
std::vector<GUIWindowDeclaration>& DeclaredWindows()
{
    static std::vector<GUIWindowDeclaration> windows;
    return windows;
}

// Logs "win <id> <event>"; uses mouse downs.
void RunTestWindow(int32_t id)
{
    // Has to be a reference: marking the event used below must reach the record that the pass
    // itself goes on with, not a copy.
    GUIEventRecord& event = GetGUIRuntimeState().GetCurrentEvent();
    // Logged before the type is overwritten, so a used click still reads "down".
    GUILog().push_back("win " + std::to_string(id) + " " + GUITypeName(event.type));
    if (event.type == kGUIMouseDown)
        event.type = kGUIUsed;
}

class GUIWindowScript : public NuvraEngine::MonoBehaviour
{
public:
    void OnGUI()
    {
        GUIRuntimeState& state = GetGUIRuntimeState();
        GUILog().push_back(std::string("script ") + GUITypeName(state.GetCurrentEvent().type));
        // Each event declares the whole list in list order. That is not the order in which the
        // window functions run, which follows the front-to-back order of the windows.
        for (const GUIWindowDeclaration& w : DeclaredWindows())
            DoWindow(state, w.id, w.rect,
                     System::Delegate::Of<&RunTestWindow>(Runtime::ClassOf<GUIWindowFunction>(), nullptr),
                     GUIWindowTitle{u"title", u"", 0}, nullptr, nullptr, false, w.modal);
    }
    static void RegisterClass(Runtime::ClassBuilder<GUIWindowScript>& builder)
    {
        builder.Method<&GUIWindowScript::OnGUI>("OnGUI");
    }
};

// The test classes have to be registered before a script is added or ClassOf is asked for the
// window delegate.
void RegisterGUITestScripts()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
    Runtime::RegisterClass<GUITestScript, NuvraEngine::MonoBehaviour>(tests, "Tests", "GUITestScript");
    Runtime::RegisterClass<GUIWindowScript, NuvraEngine::MonoBehaviour>(tests, "Tests", "GUIWindowScript");
    Runtime::RegisterClass<GUIWindowFunction, System::MulticastDelegate>(tests, "Tests", "GUIWindowFunction");
}

namespace
{
class IMGUIPassTest : public ApiTest
{
protected:
    IMGUIPassTest()
    {
        // The queue and the log are global and outlive a test, so both start out empty here.
        InitializeIMGUIModule();
        GetGUIEventManager().Clear();
        GUILog().clear();
    }
    ~IMGUIPassTest() override
    {
        // The declarations and queued events are dropped before the module goes, so nothing of
        // this test reaches the next.
        DeclaredWindows().clear();
        GetGUIEventManager().Clear();
        CleanupIMGUIModule();
    }

    // The name serves as object name and as log prefix. The order of the calls matters, since
    // scripts receive input in the order they were added.
    GUITestScript* AddScript(const char* name, bool useLayout = true)
    {
        auto* script = Add<GUITestScript>(NewObject(name));
        script->m_Name = name;
        script->set_useGUILayout(useLayout);
        return script;
    }
    // Only queues; nothing is delivered until RunInput. The default position (10, 20) matters once
    // windows are declared, as it may lie inside one.
    static void Queue(int64_t type, uint16_t character = 0, int32_t modifiers = 0, float x = 10, float y = 20)
    {
        GUIEventRecord event;
        event.type = type;
        event.position[0] = x;
        event.position[1] = y;
        event.character = character;
        event.modifiers = modifiers;
        GetGUIEventManager().QueueEvent(event);
    }
    // Goes through the hook of the player loop, so the tests also cover that the module has
    // installed it.
    static void RunInput() { GetPlayerLoopHooks().imguiAfterFixedSteps(); }
    static void RunRepaint() { GetPlayerLoopHooks().imguiRenderOverlay(); }
    // The swap leaves the shared log empty, so the next call returns just what happened in
    // between.
    static std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log;
        log.swap(GUILog());
        return log;
    }
};
} // namespace

TEST_F(IMGUIPassTest, WithoutBehavioursNothingRunsAndTheMouseIsNotUsed)
{
    Queue(kGUIMouseDown);
    RunInput();
    RunRepaint();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(GetGUIBehaviourManagerPtr()->GetPreviousMouseUsed());
    EXPECT_EQ(GetGUIEventManager().GetEventCount(), 1u) << "nobody used it";
}

TEST_F(IMGUIPassTest, BehavioursWithoutLayoutComeFirstAndRepaintDrawsInReverse)
{
    AddScript("A");
    AddScript("B");
    AddScript("C", false);
    Queue(kGUIMouseDown);
    RunInput();
    // C takes no part in layout and gets the click first, with no layout event. A and B both go
    // through layout before either sees the click.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"C down", "A layout", "B layout", "A down", "B down"}));
    RunRepaint();
    // Layout keeps the input order while repaint reverses it: A, first to be offered a click, is
    // painted last and so ends up on top of B.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"C repaint", "A layout", "B layout", "B repaint", "A repaint"}));
}

TEST_F(IMGUIPassTest, AUsedEventStopsDeliveryAndLeavesTheQueueTheOthersStayPoppable)
{
    GUITestScript* a = AddScript("A");
    GUITestScript* b = AddScript("B");
    // Each script uses one type, so of the three queued events the down and the key are consumed
    // and the up is left.
    a->m_UseType = kGUIMouseDown;
    b->m_UseType = kGUIKeyDown;
    Queue(kGUIMouseDown);
    Queue(kGUIMouseUp);
    Queue(kGUIKeyDown);
    RunInput();
    const std::vector<std::string> log = TakeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "B down"), 0) << "A used the mouse down";
    EXPECT_EQ(std::count(log.begin(), log.end(), "B up"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "B key"), 1);
    ASSERT_EQ(GetGUIEventManager().GetEventCount(), 1u);

    auto* record = Runtime::New<NuvraEngine::Event>();
    ASSERT_TRUE(NuvraEngine::Event::PopEvent(record));
    EXPECT_EQ(record->get_type(), kGUIMouseUp);
    // The single leftover was popped just before, so the queue is empty and the pop reports it.
    EXPECT_FALSE(NuvraEngine::Event::PopEvent(record));
    EXPECT_TRUE(GetGUIBehaviourManagerPtr()->GetPreviousMouseUsed()) << "the up followed a used down";
    RunRepaint();
    // The flag does not outlast the repaint.
    EXPECT_FALSE(GetGUIBehaviourManagerPtr()->GetPreviousMouseUsed());
}

TEST_F(IMGUIPassTest, QueuedMouseMovesOnlyMoveTheRepaintsMouse)
{
    AddScript("A");
    GUIEventRecord move;
    // A move is not delivered to OnGUI; it is folded into the last event, whose position the
    // repaint takes over.
    move.type = kGUIMouseMove;
    move.position[0] = 77;
    GetGUIEventManager().QueueEvent(move);
    RunInput();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(GetGUIBehaviourManagerPtr()->GetLastEvent().position[0], 77.0f);
}

TEST_F(IMGUIPassTest, ControlIDsAreStableAcrossTheEventsOfAFrame)
{
    GUITestScript* a = AddScript("A");
    a->m_Hints = {7, 8, 7};
    std::vector<std::vector<int32_t>> seen;
    Queue(kGUIMouseDown);
    RunInput();
    // These IDs come from the mouse down, the later two sets from repaints, so equal sets cover a
    // change of event type as well as a new frame.
    seen.push_back(a->m_IDs);
    RunRepaint();
    seen.push_back(a->m_IDs);
    RunRepaint();
    seen.push_back(a->m_IDs);
    ASSERT_EQ(seen[0].size(), 3u);
    // Hint 7 is used twice; the second use must not share the first one's ID, or two controls
    // would react as one.
    EXPECT_NE(seen[0][0], seen[0][2]);
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_EQ(seen[2], seen[0]);
    EXPECT_EQ(a->m_Depth, 1);
    EXPECT_EQ(NuvraEngine::GUIUtility::Internal_GetGUIDepth(), 0) << "outside the pass";
}

TEST_F(IMGUIPassTest, AnExceptionInOnGUIIsLoggedAndTheOthersStillReceiveTheEvent)
{
    RendererLogCapture capture;
    GUITestScript* a = AddScript("A");
    AddScript("B");
    a->m_Throw = 1;
    Queue(kGUIMouseDown);
    RunInput();
    const std::vector<std::string> log = TakeLog();
    // A comes before B and throws, so this line shows that delivery went on after the exception.
    EXPECT_EQ(std::count(log.begin(), log.end(), "B down"), 1);
    EXPECT_GE(capture.Count("OnGUI failed on purpose"), 1);

    a->m_Throw = 2; // the GUI's own exit is taken quietly
    // The capture still holds the first failure, so the check is on the difference and not on
    // zero.
    const int before = capture.Count("Exception");
    RunRepaint();
    EXPECT_EQ(capture.Count("Exception"), before);
    // Both kinds of throw cut OnGUI short; the pass must still undo its nesting depth and clip
    // rectangles, or the next event would start with leftovers.
    EXPECT_EQ(GetGUIRuntimeState().onGUIDepth, 0);
    EXPECT_EQ(GetGUIRuntimeState().GetClipStack().GetCount(), 0u);
}

TEST_F(IMGUIPassTest, KeyboardFocusTabsForwardAndBackAndAClickOutsideClearsIt)
{
    GUITestScript* a = AddScript("A");
    GUITestScript* b = AddScript("B");
    a->m_Hints = {1, 2};
    b->m_Hints = {1};
    a->m_FocusType = b->m_FocusType = 1;
    // A repaint hands out the IDs without any input event. They can be compared later because IDs
    // stay the same across events.
    RunRepaint();
    const int32_t a1 = a->m_IDs[0];
    const int32_t a2 = a->m_IDs[1];
    const int32_t b1 = b->m_IDs[0];
    GUIFocusState& focus = GetGUIBehaviourManagerPtr()->GetFocusState();

    // Character 9 is Tab. With nothing focused it goes to the first control of the first script.
    Queue(kGUIKeyDown, 9);
    RunInput();
    EXPECT_EQ(focus.keyboardControl, a1);
    // Unused events stay queued, so the earlier Tab is removed to keep it from counting again.
    GetGUIEventManager().Clear();
    // Two steps from a1: first to a2, then across the script boundary to b1.
    Queue(kGUIKeyDown, 9);
    Queue(kGUIKeyDown, 9);
    RunInput();
    EXPECT_EQ(focus.keyboardControl, b1);
    GetGUIEventManager().Clear();
    Queue(kGUIKeyDown, 25, 1);
    RunInput();
    EXPECT_EQ(focus.keyboardControl, a2) << "Shift+Tab goes back";

    // Neither script uses the click, so it counts as outside the controls and the focus falls back
    // to 0.
    Queue(kGUIMouseDown);
    RunInput();
    EXPECT_EQ(focus.keyboardControl, 0);
}

TEST_F(IMGUIPassTest, ADisabledBehaviourLeavesTheGUIAndAnEnabledOneRejoinsAtTheEnd)
{
    GUITestScript* a = AddScript("A");
    AddScript("B");
    a->set_enabled(false);
    RunRepaint();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"B layout", "B repaint"}));
    a->set_enabled(true);
    RunRepaint();
    // A now comes after B in input order, and as repaint runs in reverse it is painted before B.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"B layout", "A layout", "A repaint", "B repaint"}));
}

namespace
{
std::vector<std::string> WindowLines(const std::vector<std::string>& log)
{
    std::vector<std::string> lines;
    // rfind with position 0 can match at the start of the line only, so this is a prefix test; it
    // drops the "script ..." lines.
    for (const std::string& line : log)
        if (line.rfind("win ", 0) == 0)
            lines.push_back(line);
    return lines;
}
} // namespace

TEST_F(IMGUIPassTest, AClickFocusesTheWindowUnderItAndBringsItToTheFront)
{
    Add<GUIWindowScript>(NewObject("windows"));
    // The windows share x 50 to 100: a click at 120 meets window 2 alone, one at 60 meets both.
    DeclaredWindows() = {{1, Rectf(0, 0, 100, 100), false}, {2, Rectf(50, 0, 100, 100), false}};
    // The windows must exist before a click can find them, so one pass declares them and its log
    // is thrown away.
    RunRepaint();
    TakeLog();
    Queue(kGUIMouseDown, 0, 0, 120, 10); // only window 2 there
    RunInput();
    // The layout still runs in the old order, since the click that raises window 2 comes after it.
    EXPECT_EQ(WindowLines(TakeLog()), (std::vector<std::string>{"win 1 layout", "win 2 layout", "win 2 down"}));
    GUIFocusState& focus = GetGUIBehaviourManagerPtr()->GetFocusState();
    ASSERT_NE(focus.windows, nullptr);
    EXPECT_EQ(focus.windows->focusedWindow, 2);
    EXPECT_EQ(GetGUIEventManager().GetEventCount(), 0u) << "the window used it";
    RunRepaint();
    // Window 2 now leads the layout as the front window, while repaint goes from back to front.
    EXPECT_EQ(WindowLines(TakeLog()), (std::vector<std::string>{"win 2 layout", "win 1 layout", "win 1 repaint",
                                                                 "win 2 repaint"}))
        << "the focused window is drawn last";

    GetGUIEventManager().Clear();
    Queue(kGUIMouseDown, 0, 0, 60, 10); // where they overlap: the front window 2
    RunInput();
    EXPECT_EQ(WindowLines(TakeLog()).back(), "win 2 down");
    Queue(kGUIMouseDown, 0, 0, 500, 500); // outside every window
    RunInput();
    // -1 means that no window has the focus.
    EXPECT_EQ(focus.windows->focusedWindow, -1);
}

TEST_F(IMGUIPassTest, AWindowNotDeclaredInALayoutPassIsDeleted)
{
    Add<GUIWindowScript>(NewObject("windows"));
    DeclaredWindows() = {{1, Rectf(0, 0, 10, 10), false}, {2, Rectf(20, 0, 10, 10), false}};
    RunRepaint();
    GUIRuntimeState& state = GetGUIRuntimeState();
    GUIFocusState& focus = GetGUIBehaviourManagerPtr()->GetFocusState();
    ASSERT_NE(focus.windows, nullptr);
    EXPECT_EQ(focus.windows->windows.size(), 2u);
    // Window 2 is not closed by any call; it goes because the next layout no longer declares it.
    DeclaredWindows().pop_back();
    RunRepaint();
    ASSERT_EQ(focus.windows->windows.size(), 1u);
    EXPECT_EQ(focus.windows->windows[0]->id, 1);
    // Outside a pass the runtime state has no windows of its own to work on, so the saved ones are
    // loaded first and stored back at the end.
    state.LoadFocusState(focus);
    // An unknown ID answers an empty rectangle.
    EXPECT_EQ(GetWindowRect(state, 2), Rectf(0, 0, 0, 0));
    EXPECT_EQ(GetWindowRect(state, 1), Rectf(0, 0, 10, 10));
    MoveWindow(state, 1, Rectf(0, 0, 10, 10));
    EXPECT_EQ(state.windows->windows[0]->moved, 0) << "the same rectangle";
    MoveWindow(state, 1, Rectf(5, 5, 10, 10));
    const GUIWindowTitle title{u"t", u"", 0};
    EXPECT_EQ(DoWindow(state, 1, Rectf(0, 0, 10, 10), nullptr, title, nullptr, nullptr, false, false), Rectf(5, 5, 10, 10))
        << "the next declaration keeps the moved rectangle";
    // The move was handed out by the call before, so this declaration gets its own rectangle back.
    EXPECT_EQ(DoWindow(state, 1, Rectf(0, 0, 10, 10), nullptr, title, nullptr, nullptr, false, false), Rectf(0, 0, 10, 10));
    // Releases the handles left by the two declarations above, before the windows go back to the
    // focus state.
    ReleaseWindowHandles(state.windows);
    state.SaveFocusState(focus);
}

TEST_F(IMGUIPassTest, AModalWindowTakesMouseDownsOutsideItAndHidesThemFromBehaviours)
{
    RendererLogCapture capture;
    Add<GUIWindowScript>(NewObject("windows"));
    DeclaredWindows() = {{1, Rectf(0, 0, 100, 100), false}, {3, Rectf(200, 200, 10, 10), true}};
    RunRepaint();
    TakeLog();
    Queue(kGUIMouseDown, 0, 0, 10, 10); // over window 1, outside the modal window
    RunInput();
    const std::vector<std::string> log = TakeLog();
    // The click at (10, 10) lies in window 1 and far from the modal window at (200, 200), yet the
    // modal window receives and uses it, so neither window 1 nor the script sees a "down".
    EXPECT_EQ(WindowLines(log).back(), "win 3 down");
    EXPECT_EQ(std::count(log.begin(), log.end(), "win 1 down"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "script down"), 0);
    RunRepaint();
    EXPECT_EQ(WindowLines(TakeLog()).back(), "win 3 repaint") << "the modal window is drawn over everything";

    DeclaredWindows().push_back({4, Rectf(0, 0, 5, 5), true});
    RunRepaint();
    EXPECT_EQ(capture.Count("You cannot show two modal windows at once"), 2) << "once per declaration: layout and repaint";
    GUIRuntimeState& state = GetGUIRuntimeState();
    GUIFocusState& focus = GetGUIBehaviourManagerPtr()->GetFocusState();
    state.LoadFocusState(focus);
    // Makes it look as if a window's function were running, the state in which a nested DoWindow
    // must be refused with an empty rectangle.
    state.windows->currentWindow = state.windows->windows[0];
    EXPECT_EQ(DoWindow(state, 9, Rectf(1, 1, 1, 1), nullptr, GUIWindowTitle{}, nullptr, nullptr, false, false),
              Rectf(0, 0, 0, 0));
    EXPECT_EQ(capture.Count("You called GUI.Window inside a another window's function"), 1);
    // Reset before saving, so that later calls are not taken for nested ones.
    state.windows->currentWindow = nullptr;
    state.SaveFocusState(focus);
}
