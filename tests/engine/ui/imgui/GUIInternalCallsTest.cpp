// The GUI's internal calls over the GUI state as scripts reach them: clips, flags and tints, and
// rectangle offsets.
#include "engine/ui/imgui/GUIRuntimeState.h"

#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUIClip.h"
#include "engine/ui/imgui/GUIContent.h"
#include "engine/ui/imgui/GUIUtility.h"
#include "engine/ui/imgui/RectOffset.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Type.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"

#include <gtest/gtest.h>

namespace
{
class GUIInternalCallsTest : public testing::Test
{
protected:
    // Each test gets a GUI state of its own, so clips, the enabled flag and the hot control of one
    // test do not reach the next.
    GUIInternalCallsTest() { CreateGUIRuntimeState(); }
    ~GUIInternalCallsTest() override { DestroyGUIRuntimeState(); }
};
} // namespace

TEST_F(GUIInternalCallsTest, ClipPushesMakeTheCurrentEventLocalAndPopsRestoreIt)
{
    RendererLogCapture log;
    GUIRuntimeState& state = GetGUIRuntimeState();
    // A reference to the state's own event: the clip calls below change it in place, and the test
    // reads the result through it.
    GUIEventRecord& event = state.GetCurrentEvent();
    event.type = kGUIMouseDown;
    event.position[0] = 15;
    event.position[1] = 25;
    // Opens the clip stack for this event; the pushes and pops happen between this and End.
    state.GetClipStack().Begin(event);
    // The clip's corner becomes the origin, so x = 15 turns into 15 - 10 = 5.
    NuvraEngine::GUIClip::Push(NuvraEngine::Rect{10, 20, 100, 50}, NuvraEngine::Vector2{0, 0}, NuvraEngine::Vector2{0, 0},
                               false);
    EXPECT_EQ(event.position[0], 5.0f);
    EXPECT_EQ(state.GetFilteredEventType(), kGUIMouseDown) << "inside the clip";
    NuvraEngine::GUIClip::Pop();
    EXPECT_EQ(event.position[0], 15.0f);
    // One pop more than pushes: it is reported in the log, which is why the capture starts at the
    // top of the test.
    NuvraEngine::GUIClip::Pop();
    EXPECT_EQ(log.Count("Invalid GUIClip stack popping"), 1);
    state.GetClipStack().End(event);
}

TEST_F(GUIInternalCallsTest, RectOffsetAddThenRemoveRoundTripsAndAGoneRecordRaises)
{
    // Left 1, right 2, top 3, bottom 4. Adding moves the corner out to 10 - 1 = 9 and 20 - 3 = 17
    // and grows the size to 30 + 1 + 2 = 33 and 40 + 3 + 4 = 47.
    auto* offset = Runtime::New<NuvraEngine::RectOffset>(1, 2, 3, 4);
    const NuvraEngine::Rect rect{10, 20, 30, 40};
    const NuvraEngine::Rect grown = offset->Add(rect);
    EXPECT_EQ(grown.x, 9.0f);
    EXPECT_EQ(grown.y, 17.0f);
    EXPECT_EQ(grown.width, 33.0f);
    EXPECT_EQ(grown.height, 47.0f);
    const NuvraEngine::Rect back = offset->Remove(grown);
    EXPECT_EQ(back.x, rect.x);
    EXPECT_EQ(back.y, rect.y);
    EXPECT_EQ(back.width, rect.width);
    EXPECT_EQ(back.height, rect.height);
    // Gives up the native record while the scripting object remains, so the next use has to notice
    // the missing record. Runtime exceptions are thrown as pointers, hence the pointer type below.
    offset->Finalize();
    EXPECT_THROW(offset->Add(rect), System::NullReferenceException*);
}

TEST_F(GUIInternalCallsTest, DisablingTheGUIHidesInputFromControlsButNotRepaints)
{
    GUIRuntimeState& state = GetGUIRuntimeState();
    auto* event = Runtime::New<NuvraEngine::Event>();
    event->set_type(kGUIMouseDown);
    state.GetClipStack().Begin(state.GetCurrentEvent());
    // The flag is in the GUI state, not in the event: get_type filters the type through it while
    // get_rawType answers what was set.
    state.enabled = 0;
    EXPECT_EQ(event->get_type(), kGUIIgnore);
    EXPECT_EQ(event->get_rawType(), kGUIMouseDown);
    event->set_type(kGUIRepaint);
    EXPECT_EQ(event->get_type(), kGUIRepaint);
    // Enabled again, since the mouse-down asked for by a control below would otherwise be hidden
    // too.
    state.enabled = 1;
    event->set_type(kGUIMouseDown);
    EXPECT_EQ(event->GetTypeForControl(3), kGUIMouseDown);
    // Set through the scripting call and read from the native state, to show that both use the
    // same value.
    NuvraEngine::GUIUtility::set_hotControl(3);
    EXPECT_EQ(state.GetControlGlobals().hotControl, 3);
    NuvraEngine::GUIUtility::set_keyboardControl(4);
    EXPECT_EQ(NuvraEngine::GUIUtility::get_keyboardControl(), 4);
    NuvraEngine::GUIUtility::set_mouseUsed(true);
    EXPECT_EQ(state.mouseUsed, 1);
}

TEST_F(GUIInternalCallsTest, ControlStateIsKeptPerControlAndReplacedByAnotherType)
{
    System::Type* contentType = System::Type::Of(Runtime::ClassOf<NuvraEngine::GUIContent>());
    System::Type* eventType = System::Type::Of(Runtime::ClassOf<NuvraEngine::Event>());
    // The state object is made on the first request for an ID; asking again with the same type and
    // ID returns the same object.
    System::Object* first = NuvraEngine::GUIUtility::GetControlState(contentType, 9001);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(NuvraEngine::GUIUtility::GetControlState(contentType, 9001), first);
    EXPECT_NE(NuvraEngine::GUIUtility::GetControlState(contentType, 9002), first);
    // Both calls share one store, so asking for 9001 with another type replaces the object there.
    // Asking for the first type afterwards makes a new one instead of bringing the old one back.
    System::Object* other = NuvraEngine::GUIUtility::GetStateObject(eventType, 9001);
    EXPECT_EQ(other->GetClass(), Runtime::ClassOf<NuvraEngine::Event>());
    EXPECT_NE(NuvraEngine::GUIUtility::GetControlState(contentType, 9001), first) << "the first one is gone";
    EXPECT_ANY_THROW(NuvraEngine::GUIUtility::GetControlState(nullptr, 9003));
}
