// The slider handler for single events on the GUI state: paging by 0.9 of the thumb's size
// (normal and reversed ranges), a press on the trough of a plain slider jumping to the pointer
// and dragging from there, the 12-point grab area of a narrow thumb, the repeat of a held trough,
// the clamp of a thumb larger than the range, an empty range, and a release of another control.
#include "engine/ui/imgui/GUIRuntimeState.h"
#include "engine/ui/imgui/IMGUIModule.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/GUIControlIDList.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/GUI.h"
#include "engine/ui/imgui/GUISliderHandler.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "platform/runtime/New.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

using NuvraEngine::GUISliderHandler;
using NuvraEngine::GUIStyle;
using NuvraEngine::Rect;

namespace
{
class GUISliderHandlerTest : public ApiTest
{
protected:
    GUISliderHandlerTest()
    {
        InitializeIMGUIModule();
        NuvraEngine::Event::Internal_MakeMasterEventCurrent();
        trough = Runtime::New<GUIStyle>();
        wideThumb = Runtime::New<GUIStyle>();
        narrowThumb = Runtime::New<GUIStyle>();
        static_cast<GUIStyleRecord*>(narrowThumb->m_Ptr)->fixedWidth = 10;
        NuvraEngine::EngineClock::s_FixedNow = 1000.0;
    }
    ~GUISliderHandlerTest() override
    {
        NuvraEngine::EngineClock::s_FixedNow = -1.0;
        GetGUIRuntimeState().GetControlGlobals().hotControl = 0;
        CleanupIMGUIModule();
    }
    // The handler's value for one event at (x, 10) over (0, 0, 200, 20).
    float Send(int64_t type, float x, float value, float size, float start, float end, GUIStyle* thumb, int32_t id = 5)
    {
        GUIRuntimeState& state = GetGUIRuntimeState();
        GUIEventRecord& event = state.GetCurrentEvent();
        event.type = type;
        event.position[0] = x;
        event.position[1] = 10;
        state.GetClipStack().Begin(event);
        const float result = GUISliderHandler(Rect{0, 0, 200, 20}, value, size, start, end, trough, thumb, true, id).Handle();
        state.GetClipStack().End(state.GetCurrentEvent());
        return result;
    }
    int32_t Hot() { return GetGUIRuntimeState().GetControlGlobals().hotControl; }

    GUIStyle* trough = nullptr;
    GUIStyle* wideThumb = nullptr;
    GUIStyle* narrowThumb = nullptr;
};
} // namespace

TEST_F(GUISliderHandlerTest, AScrollbarPagesTowardsThePointerInBothDirections)
{
    // Range 0-100, size 20 in 200 points: 2 points per value, the thumb 40 wide at the value.
    EXPECT_FLOAT_EQ(Send(kGUIMouseDown, 150, 0, 20, 0, 100, wideThumb), 18.0f);
    EXPECT_EQ(Hot(), 5);
    EXPECT_FLOAT_EQ(Send(kGUIMouseUp, 150, 18, 20, 0, 100, wideThumb), 18.0f);
    EXPECT_EQ(Hot(), 0);
    EXPECT_FLOAT_EQ(Send(kGUIMouseDown, 10, 50, 20, 0, 100, wideThumb), 32.0f) << "before the thumb: down";
    Send(kGUIMouseUp, 10, 32, 20, 0, 100, wideThumb);
    EXPECT_FLOAT_EQ(Send(kGUIMouseDown, 190, 75, 20, 0, 100, wideThumb), 57.0f)
        << "the thumb's right edge is not beyond the page-up bound";
    Send(kGUIMouseUp, 190, 57, 20, 0, 100, wideThumb);
    EXPECT_FLOAT_EQ(Send(kGUIMouseDown, 195, 75, 20, 0, 100, wideThumb), 80.0f) << "clamped to 100 - 20";
    Send(kGUIMouseUp, 195, 80, 20, 0, 100, wideThumb);
    // Reversed: 100 at the left; the thumb of 80 sits at the left edge; a press right of it
    // pages by -0.9 x 20.
    EXPECT_FLOAT_EQ(Send(kGUIMouseDown, 150, 80, 20, 100, 0, wideThumb), 62.0f);
    Send(kGUIMouseUp, 150, 62, 20, 100, 0, wideThumb);
}

TEST_F(GUISliderHandlerTest, HoldingOnTheTroughRepeatsAfterTheFirstDelay)
{
    EXPECT_FLOAT_EQ(Send(kGUIMouseDown, 150, 0, 20, 0, 100, wideThumb), 18.0f);
    NuvraEngine::EngineClock::s_FixedNow = 1100.0;
    EXPECT_FLOAT_EQ(Send(kGUIRepaint, 150, 18, 20, 0, 100, wideThumb), 18.0f) << "within 250 ms";
    NuvraEngine::EngineClock::s_FixedNow = 1260.0;
    EXPECT_FLOAT_EQ(Send(kGUIRepaint, 150, 18, 20, 0, 100, wideThumb), 36.0f);
    EXPECT_FLOAT_EQ(Send(kGUIRepaint, 150, 36, 20, 0, 100, wideThumb), 36.0f) << "the next step 30 ms later";
    NuvraEngine::EngineClock::s_FixedNow = 1300.0;
    EXPECT_FLOAT_EQ(Send(kGUIRepaint, 150, 36, 20, 0, 100, wideThumb), 54.0f);
    EXPECT_FLOAT_EQ(Send(kGUIRepaint, 120, 54, 20, 0, 100, wideThumb), 54.0f) << "the pointer on the thumb";
    EXPECT_EQ(Hot(), 0) << "reaching the thumb ends the repeat";
}

TEST_F(GUISliderHandlerTest, APlainSliderJumpsToThePointerAndDragsAndANarrowThumbIsGrabbedWithin12)
{
    // Range 0-100 in 200 points with a 10-point thumb: 1.9 points per value.
    EXPECT_FLOAT_EQ(Send(kGUIMouseDown, 100, 0, 0, 0, 100, narrowThumb), 50.0f);
    EXPECT_FLOAT_EQ(Send(kGUIMouseDrag, 119, 50, 0, 0, 100, narrowThumb), 60.0f);
    Send(kGUIMouseUp, 119, 60, 0, 0, 100, narrowThumb);
    EXPECT_FLOAT_EQ(Send(kGUIMouseDown, 10.5f, 0, 0, 0, 100, narrowThumb), 0.0f)
        << "beside the 10-point thumb, inside its 12-point grab area: a drag, no jump";
    EXPECT_EQ(Hot(), 5);
    EXPECT_FLOAT_EQ(Send(kGUIMouseDrag, 29.5f, 0, 0, 0, 100, narrowThumb), 10.0f);
    Send(kGUIMouseUp, 29.5f, 10, 0, 0, 100, narrowThumb);
}

TEST_F(GUISliderHandlerTest, EmptyRangesOversizedThumbsAndOtherControlsReleases)
{
    EXPECT_FLOAT_EQ(Send(kGUIMouseDown, 100, 5, 0, 5, 5, narrowThumb), 5.0f);
    EXPECT_EQ(Hot(), 0) << "an empty range takes no press";
    GUISliderHandler oversized(Rect{0, 0, 200, 20}, 50, 150, 0, 100, trough, wideThumb, true, 5);
    // Minimum 0, maximum 100 - 150: below the minimum answers it, anything else the maximum.
    EXPECT_FLOAT_EQ(oversized.ClampValue(-10), 0.0f);
    EXPECT_FLOAT_EQ(oversized.ClampValue(50), -50.0f);
    GetGUIRuntimeState().GetControlGlobals().hotControl = 9;
    Send(kGUIMouseUp, 100, 0, 0, 0, 100, narrowThumb);
    EXPECT_EQ(Hot(), 9) << "another control's release";
}

namespace
{
// Scrollbars over (0, 0, 200, 20) with 20-point step buttons, inside an OnGUI pass of the state.
class GUIScrollbarTest : public GUISliderHandlerTest
{
protected:
    GUIScrollbarTest()
    {
        button = Runtime::New<GUIStyle>();
        static_cast<GUIStyleRecord*>(button->m_Ptr)->fixedWidth = 20;
        NuvraEngine::GUI::scrollControlId = 0;
    }
    float Scroll(int64_t type, float x, float value, float left, float right)
    {
        GUIRuntimeState& state = GetGUIRuntimeState();
        GUIEventRecord& event = state.GetCurrentEvent();
        event.type = type;
        event.position[0] = x;
        event.position[1] = 10;
        state.BeginOnGUI(&list);
        state.GetClipStack().Begin(event);
        const float result = NuvraEngine::GUI::ScrollbarCore(Rect{0, 0, 200, 20}, value, 20, left, right, trough,
                                                             wideThumb, button, button, true);
        state.GetClipStack().End(state.GetCurrentEvent());
        state.EndOnGUI();
        return result;
    }

    GUIStyle* button = nullptr;
    GUIControlIDList list;
};
} // namespace

TEST_F(GUIScrollbarTest, TheValueStaysInTheRangeLessTheSize)
{
    EXPECT_FLOAT_EQ(Scroll(kGUILayout, 0, 95, 0, 100), 80.0f);
    EXPECT_FLOAT_EQ(Scroll(kGUILayout, 0, -5, 0, 100), 0.0f);
    EXPECT_FLOAT_EQ(Scroll(kGUILayout, 0, 95, 100, 0), 80.0f) << "reversed: clamped to (0, 100 - 20)";
}

TEST_F(GUIScrollbarTest, AHeldStepButtonStepsAtOnceThenAfter250AndEvery30Milliseconds)
{
    // Reversed range: the first button adds the step.
    EXPECT_FLOAT_EQ(Scroll(kGUIMouseDown, 10, 40, 100, 0), 40.0f) << "the press alone does not step";
    EXPECT_FLOAT_EQ(Scroll(kGUIRepaint, 10, 40, 100, 0), 50.0f);
    NuvraEngine::EngineClock::s_FixedNow = 1100.0;
    EXPECT_FLOAT_EQ(Scroll(kGUIRepaint, 10, 50, 100, 0), 50.0f);
    NuvraEngine::EngineClock::s_FixedNow = 1260.0;
    EXPECT_FLOAT_EQ(Scroll(kGUIRepaint, 10, 50, 100, 0), 60.0f);
    NuvraEngine::EngineClock::s_FixedNow = 1270.0;
    EXPECT_FLOAT_EQ(Scroll(kGUIRepaint, 10, 60, 100, 0), 60.0f);
    NuvraEngine::EngineClock::s_FixedNow = 1300.0;
    EXPECT_FLOAT_EQ(Scroll(kGUIRepaint, 10, 60, 100, 0), 70.0f);
    EXPECT_FLOAT_EQ(Scroll(kGUIMouseUp, 10, 70, 100, 0), 70.0f) << "the release inside before the next step time";
    EXPECT_EQ(NuvraEngine::GUI::scrollControlId, 0) << "a step button took the release";
    EXPECT_FLOAT_EQ(Scroll(kGUIMouseDown, 190, 70, 100, 0), 70.0f);
    EXPECT_FLOAT_EQ(Scroll(kGUIRepaint, 190, 70, 100, 0), 60.0f) << "the second button subtracts";
    Scroll(kGUIMouseUp, 190, 60, 100, 0);
}
