// The per-frame GUI pass over script behaviours with OnGUI: delivery order by layout and depth,
// used events stopping delivery and leaving the queue, control IDs across events, exceptions, the
// keyboard focus rules and the mouse-used flag.
#include "Runtime/IMGUI/IMGUIModule.h"

#include "Runtime/IMGUI/GUIEventManager.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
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
    void OnGUI()
    {
        NuvraEngine::Event* event = NuvraEngine::Event::get_current();
        GUILog().push_back(m_Name + " " + GUITypeName(event->get_rawType()));
        m_IDs.clear();
        for (int32_t hint : m_Hints)
            m_IDs.push_back(NuvraEngine::GUIUtility::GetControlID(hint, m_FocusType));
        m_Depth = NuvraEngine::GUIUtility::Internal_GetGUIDepth();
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
    int64_t m_UseType = -1;
    int m_Throw = 0;
    std::vector<int32_t> m_Hints;
    int32_t m_FocusType = 2;
    std::vector<int32_t> m_IDs;
    int32_t m_Depth = 0;
};

void RegisterGUITestScripts()
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
    Runtime::RegisterClass<GUITestScript, NuvraEngine::MonoBehaviour>(tests, "Tests", "GUITestScript");
}

namespace
{
class IMGUIPassTest : public ApiTest
{
protected:
    IMGUIPassTest()
    {
        InitializeIMGUIModule();
        GetGUIEventManager().Clear();
        GUILog().clear();
    }
    ~IMGUIPassTest() override
    {
        GetGUIEventManager().Clear();
        CleanupIMGUIModule();
    }

    GUITestScript* AddScript(const char* name, bool useLayout = true)
    {
        auto* script = Add<GUITestScript>(NewObject(name));
        script->m_Name = name;
        script->set_useGUILayout(useLayout);
        return script;
    }
    static void Queue(int64_t type, uint16_t character = 0, int32_t modifiers = 0)
    {
        GUIEventRecord event;
        event.type = type;
        event.position[0] = 10;
        event.position[1] = 20;
        event.character = character;
        event.modifiers = modifiers;
        GetGUIEventManager().QueueEvent(event);
    }
    static void RunInput() { GetPlayerLoopHooks().imguiAfterFixedSteps(); }
    static void RunRepaint() { GetPlayerLoopHooks().imguiRenderOverlay(); }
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
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"C down", "A layout", "B layout", "A down", "B down"}));
    RunRepaint();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"C repaint", "A layout", "B layout", "B repaint", "A repaint"}));
}

TEST_F(IMGUIPassTest, AUsedEventStopsDeliveryAndLeavesTheQueueTheOthersStayPoppable)
{
    GUITestScript* a = AddScript("A");
    GUITestScript* b = AddScript("B");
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
    EXPECT_FALSE(NuvraEngine::Event::PopEvent(record));
    EXPECT_TRUE(GetGUIBehaviourManagerPtr()->GetPreviousMouseUsed()) << "the up followed a used down";
    RunRepaint();
    EXPECT_FALSE(GetGUIBehaviourManagerPtr()->GetPreviousMouseUsed());
}

TEST_F(IMGUIPassTest, QueuedMouseMovesOnlyMoveTheRepaintsMouse)
{
    AddScript("A");
    GUIEventRecord move;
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
    seen.push_back(a->m_IDs);
    RunRepaint();
    seen.push_back(a->m_IDs);
    RunRepaint();
    seen.push_back(a->m_IDs);
    ASSERT_EQ(seen[0].size(), 3u);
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
    EXPECT_EQ(std::count(log.begin(), log.end(), "B down"), 1);
    EXPECT_GE(capture.Count("OnGUI failed on purpose"), 1);

    a->m_Throw = 2; // the GUI's own exit is taken quietly
    const int before = capture.Count("Exception");
    RunRepaint();
    EXPECT_EQ(capture.Count("Exception"), before);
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
    RunRepaint();
    const int32_t a1 = a->m_IDs[0];
    const int32_t a2 = a->m_IDs[1];
    const int32_t b1 = b->m_IDs[0];
    GUIFocusState& focus = GetGUIBehaviourManagerPtr()->GetFocusState();

    Queue(kGUIKeyDown, 9);
    RunInput();
    EXPECT_EQ(focus.keyboardControl, a1);
    GetGUIEventManager().Clear();
    Queue(kGUIKeyDown, 9);
    Queue(kGUIKeyDown, 9);
    RunInput();
    EXPECT_EQ(focus.keyboardControl, b1);
    GetGUIEventManager().Clear();
    Queue(kGUIKeyDown, 25, 1);
    RunInput();
    EXPECT_EQ(focus.keyboardControl, a2) << "Shift+Tab goes back";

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
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"B layout", "A layout", "A repaint", "B repaint"}));
}
