// Toggles and toggle groups, the slider and the scrollbar on an overlay canvas: group rules and
// their events, the check mark's fade, whole-number rounding, key steps, stepped positions, the
// handle's anchors and drags.
#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/api/ControlTestSupport.h"

#include <gmock/gmock.h>

namespace ControlsTestCases
{
using namespace NuvraEngine;
using NuvraEngine::UI::MoveDirection;
using NuvraEngine::UI::RawImage;
using NuvraEngine::UI::Scrollbar;
using NuvraEngine::UI::ScrollbarOrientation;
using NuvraEngine::UI::Slider;
using NuvraEngine::UI::SliderDirection;
using NuvraEngine::UI::Toggle;
using NuvraEngine::UI::ToggleFade;
using NuvraEngine::UI::ToggleGroup;
using testing::ElementsAre;

namespace
{
class ToggleTest : public ControlTest
{
protected:
    ToggleTest()
    {
        group = Add<ToggleGroup>(MakeElement("group", canvas, 0, 0, 200, 200));
        for (int i = 0; i < 3; ++i)
        {
            const std::string name = "t" + std::to_string(i);
            toggles[i] = Add<Toggle>(MakeElement(name.c_str(), canvas, 0, 50.0f * i, 20, 20));
            toggles[i]->set_group(group);
            Listen(toggles[i]->get_onValueChanged(), name.c_str());
        }
    }
    Toggle* toggles[3];
    ToggleGroup* group;
};

TEST_F(ToggleTest, AMemberSwitchedOnTurnsTheOthersOffEachWithItsFalseEvent)
{
    toggles[0]->set_isOn(true);
    RecordingCall::Log().clear();
    toggles[2]->set_isOn(true);
    // The group switches the others off before the member's own event.
    EXPECT_THAT(RecordingCall::Log(), ElementsAre("t0 false", "t2 true"));
    EXPECT_FALSE(toggles[0]->get_isOn());
    EXPECT_TRUE(toggles[2]->get_isOn());
    // The same state again sends nothing.
    toggles[2]->set_isOn(true);
    EXPECT_EQ(RecordingCall::Log().size(), 2u);
}

TEST_F(ToggleTest, TheOnlyMemberOnStaysOnWithoutAllowAllOffAndSendsTrueAgain)
{
    toggles[1]->set_isOn(true);
    RecordingCall::Log().clear();
    // The click asks for off, but this is the only member on and the group does not allow all off.
    // The toggle therefore ends on, and its event goes out with true although the state is
    // unchanged.
    toggles[1]->OnPointerClick(Pointer());
    EXPECT_TRUE(toggles[1]->get_isOn());
    EXPECT_THAT(RecordingCall::Log(), ElementsAre("t1 true"));

    group->set_allowAllOff(true);
    toggles[1]->set_isOn(false);
    EXPECT_FALSE(group->AnyOn());
}

TEST_F(ToggleTest, SwitchAllOffTurnsAllOffAndRestoresTheFlag)
{
    toggles[0]->set_isOn(true);
    // Has to get past the rule that keeps the last member on. The flag is checked afterwards
    // because, left at true, it would let later clicks empty the group.
    group->SwitchAllOff();
    EXPECT_FALSE(group->AnyOn());
    EXPECT_FALSE(group->get_allowAllOff());
}

TEST_F(ToggleTest, ADisabledToggleLeavesItsGroupAndRejoinsOnEnable)
{
    toggles[0]->set_isOn(true);
    // Disabling takes the toggle out of the member list, so switching it on next leaves toggles[0]
    // on as well. Both stay on until the re-enable, which settles it in favour of the one that
    // joins.
    toggles[2]->set_enabled(false);
    EXPECT_EQ(group->GetMemberCount(), 2);
    toggles[2]->set_isOn(true);
    EXPECT_TRUE(toggles[0]->get_isOn());
    RecordingCall::Log().clear();
    toggles[2]->set_enabled(true);
    // On and enabled inside the group, it switches the others off.
    EXPECT_THAT(RecordingCall::Log(), ElementsAre("t0 false"));
    EXPECT_EQ(toggles[2]->get_group(), group);
    EXPECT_EQ(group->GetMemberCount(), 3);
}

TEST_F(ToggleTest, MovingAToggleToAnotherGroupLeavesTheOldOneAndSwitchesTheNewOnesOff)
{
    ToggleGroup* other = Add<ToggleGroup>(MakeElement("other", canvas, 0, 0, 10, 10));
    Toggle* resident = Add<Toggle>(MakeElement("resident", canvas, 100, 0, 20, 20));
    resident->set_group(other);
    resident->set_isOn(true);
    toggles[0]->set_isOn(true);
    // Both toggles are on when they meet, and the one joining wins: resident goes off. The member
    // counts move from 3 and 1 to 2 and 2, so the old membership is gone.
    toggles[0]->set_group(other);
    EXPECT_EQ(group->GetMemberCount(), 2);
    EXPECT_EQ(other->GetMemberCount(), 2);
    EXPECT_FALSE(resident->get_isOn());
    // The old group no longer switches the moved toggle.
    toggles[1]->set_isOn(true);
    EXPECT_TRUE(toggles[0]->get_isOn());
}

TEST_F(ToggleTest, ANonMemberIsRefusedByTheGroup)
{
    Toggle* stranger = Add<Toggle>(MakeElement("stranger", canvas, 100, 0, 20, 20));
    EXPECT_THROW(group->OnMemberSwitchedOn(stranger), System::Exception*);
    EXPECT_THROW(group->CheckMember(nullptr), System::Exception*);
}

TEST_F(ToggleTest, TheCheckMarkJumpsWithoutFadeAndFadesOverATenthOfASecond)
{
    RawImage* check = MakeGraphic<RawImage>("check", canvas, 0, 0, 10, 10);
    Toggle* toggle = Add<Toggle>(MakeElement("single", canvas, 100, 0, 20, 20));
    toggle->set_checkGraphic(check);
    toggle->set_fadeMode(ToggleFade::None);
    toggle->set_isOn(true);
    Frame(0.02);
    Frame(0.02);
    EXPECT_FLOAT_EQ(check->get_canvasRenderer()->GetColor().a, 1.0f);
    toggle->set_fadeMode(ToggleFade::Fade);
    toggle->set_isOn(false);
    // Half of the tenth of a second has passed, but alpha is checked merely to lie between the
    // ends, so the test does not depend on the exact curve of the fade.
    Frame(0.05);
    const float halfway = check->get_canvasRenderer()->GetColor().a;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    // Another 0.2 seconds, twice the fade's length, so the mark must have reached zero by the end.
    for (int i = 0; i < 4; ++i)
        Frame(0.05);
    EXPECT_FLOAT_EQ(check->get_canvasRenderer()->GetColor().a, 0.0f);
}

// A track of 200 x 20 at the canvas centre with a fill area and a handle area filling it.
class SliderTest : public ControlTest
{
protected:
    // The fill and the handle each get a parent area as large as the track, since they are placed
    // by anchors, which are fractions of the parent. The listener comes last, so the wiring leaves
    // nothing in the log.
    SliderTest()
    {
        GameObject* track = MakeElement("slider", canvas, 0, 0, 200, 20);
        GameObject* fillArea = MakeElement("fill area", track, 0, 0, 200, 20);
        fill = MakeElement("fill", fillArea, 0, 0, 0, 0)->GetComponent<RectTransform>();
        GameObject* handleArea = MakeElement("handle area", track, 0, 0, 200, 20);
        handle = MakeElement("handle", handleArea, 0, 0, 10, 20)->GetComponent<RectTransform>();
        slider = Add<Slider>(track);
        slider->set_fillRect(fill);
        slider->set_handleRect(handle);
        Listen(slider->get_onValueChanged(), "value");
    }
    RectTransform* fill;
    RectTransform* handle;
    Slider* slider;
};

TEST_F(SliderTest, WholeNumbersRoundHalvesToEven)
{
    slider->set_maxValue(10.0f);
    slider->set_wholeNumbers(true);
    struct Case
    {
        float input;
        float read;
    };
    // Both halves go to the even neighbour: 2.5 reads 2 and 3.5 reads 4, where rounding up would
    // give 3 and 4. 2.6 rounds normally to 3; -1 and 12 are held to the range 0 to 10.
    for (const Case& c : {Case{2.5f, 2.0f}, Case{3.5f, 4.0f}, Case{2.6f, 3.0f}, Case{-1.0f, 0.0f}, Case{12.0f, 10.0f}})
    {
        slider->set_value(c.input);
        EXPECT_EQ(slider->get_value(), c.read) << c.input;
    }
}

TEST_F(SliderTest, ARaisedMinimumMovesTheValueAndFiresAndTheSameValueSendsNothing)
{
    slider->set_maxValue(10.0f);
    slider->set_value(2.0f);
    RecordingCall::Log().clear();
    // The stored 2 falls below the new minimum, so it becomes 4 and sends an event. The 3 set next
    // is clamped to 4, equals the stored value and sends nothing.
    slider->set_minValue(4.0f);
    EXPECT_EQ(slider->get_value(), 4.0f);
    slider->set_value(3.0f);
    EXPECT_THAT(RecordingCall::Log(), ElementsAre("value 4"));
}

TEST_F(SliderTest, KeysMoveATenthOfTheRangeAlongTheAxisAndLeaveAcrossIt)
{
    slider->set_minValue(0.0f);
    slider->set_maxValue(20.0f);
    slider->set_value(10.0f);
    // A tenth of the range 0 to 20 is 2, so 10 goes to 12 and two steps back give 8. Up lies
    // across a horizontal slider and changes nothing.
    slider->OnMove(Move(MoveDirection::Right));
    EXPECT_FLOAT_EQ(slider->get_value(), 12.0f);
    slider->OnMove(Move(MoveDirection::Left));
    slider->OnMove(Move(MoveDirection::Left));
    EXPECT_FLOAT_EQ(slider->get_value(), 8.0f);
    slider->OnMove(Move(MoveDirection::Up));
    EXPECT_FLOAT_EQ(slider->get_value(), 8.0f);
    // Reversed, the right key lowers the value: 8 to 6. With whole numbers the step is 1 rather
    // than 2, so the left key gives 7, not 8.
    slider->set_direction(SliderDirection::RightToLeft);
    slider->OnMove(Move(MoveDirection::Right));
    EXPECT_FLOAT_EQ(slider->get_value(), 6.0f);
    slider->set_wholeNumbers(true);
    slider->OnMove(Move(MoveDirection::Left));
    EXPECT_FLOAT_EQ(slider->get_value(), 7.0f);
}

TEST_F(SliderTest, TheFillAndHandleFollowTheValueThroughTheirAnchors)
{
    slider->set_value(0.3f);
    EXPECT_FLOAT_EQ(fill->get_anchorMax().x, 0.3f);
    EXPECT_FLOAT_EQ(fill->get_anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(handle->get_anchorMin().x, 0.3f);
    EXPECT_FLOAT_EQ(handle->get_anchorMax().x, 0.3f);
    // Right to left measures from the other edge: 1 - 0.3 = 0.7, so the fill now begins at 0.7 and
    // the handle sits there.
    slider->set_direction(SliderDirection::RightToLeft);
    EXPECT_FLOAT_EQ(fill->get_anchorMin().x, 0.7f);
    EXPECT_FLOAT_EQ(handle->get_anchorMin().x, 0.7f);
    // Minimum equal to maximum: the fill shows empty.
    slider->set_direction(SliderDirection::LeftToRight);
    slider->set_maxValue(0.0f);
    // With both ends at 0 the fraction would be 0 divided by 0; zero is returned instead, so no
    // invalid number reaches the anchors.
    EXPECT_EQ(slider->get_normalizedValue(), 0.0f);
    EXPECT_FLOAT_EQ(fill->get_anchorMax().x, 0.0f);
}

TEST_F(SliderTest, APressOnTheTrackJumpsThereAndDragsFollowThePointer)
{
    NuvraEngine::UI::PointerEventData* press = Pointer();
    // Screen (320 x 480): the track spans x 60..260 at y 240.
    press->position = Vector2{210.0f, 240.0f};
    slider->OnPointerDown(press);
    // (210 - 60) / 200 = 0.75 for the press, and (110 - 60) / 200 = 0.25 for the drag that
    // follows.
    EXPECT_NEAR(slider->get_value(), 0.75f, 1e-4f);
    press->position = Vector2{110.0f, 240.0f};
    slider->OnDrag(press);
    EXPECT_NEAR(slider->get_value(), 0.25f, 1e-4f);
    // The right button does nothing.
    NuvraEngine::UI::PointerEventData* right = Pointer(NuvraEngine::UI::InputButton::Right);
    right->position = Vector2{260.0f, 240.0f};
    slider->OnDrag(right);
    EXPECT_NEAR(slider->get_value(), 0.25f, 1e-4f);
}

// A vertical track of 20 x 200 at the canvas centre with a handle inside it.
class ScrollbarTest : public ControlTest
{
protected:
    ScrollbarTest()
    {
        GameObject* track = MakeElement("scrollbar", canvas, 0, 0, 20, 200);
        GameObject* area = MakeElement("sliding area", track, 0, 0, 20, 200);
        handle = MakeElement("handle", area, 0, 0, 0, 0)->GetComponent<RectTransform>();
        handle->set_sizeDelta(Vector2{0.0f, 0.0f});
        scrollbar = Add<Scrollbar>(track);
        scrollbar->set_handle(handle);
        scrollbar->set_orientation(ScrollbarOrientation::Upward);
        Listen(scrollbar->get_onPositionChanged(), "position");
    }
    RectTransform* handle;
    Scrollbar* scrollbar;
};

TEST_F(ScrollbarTest, StepsRoundHalvesToTheEvenStepAndTheSameStepSendsOnce)
{
    scrollbar->set_stepCount(5);
    struct Case
    {
        float raw;
        float read;
    };
    // Five steps leave four intervals of 0.25. Counted in them, 0.375 is 1.5 and goes to 2, read
    // as 0.5; 0.625 is 2.5 and also goes to 2. 0.8 is 3.2, read as 0.75, and 1.4 is held to 1.
    for (const Case& c : {Case{0.375f, 0.5f}, Case{0.125f, 0.0f}, Case{0.625f, 0.5f}, Case{0.8f, 0.75f}, Case{1.4f, 1.0f}})
    {
        scrollbar->set_position(c.raw);
        EXPECT_EQ(scrollbar->get_position(), c.read) << c.raw;
    }
    RecordingCall::Log().clear();
    scrollbar->set_stepCount(0);
    scrollbar->set_position(0.3f);
    scrollbar->set_position(0.3f);
    EXPECT_THAT(RecordingCall::Log(), ElementsAre("position 0.3"));
}

TEST_F(ScrollbarTest, DownwardAtZeroPutsTheHandleOnTop)
{
    scrollbar->set_handleSize(0.25f);
    scrollbar->set_position(0.0f);
    EXPECT_FLOAT_EQ(handle->get_anchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(handle->get_anchorMax().y, 0.25f);
    // Downward mirrors the span: 0 to 0.25 becomes 1 - 0.25 = 0.75 to 1. Across the axis the
    // anchors stay at 0 and 1, so the handle keeps the full width.
    scrollbar->set_orientation(ScrollbarOrientation::Downward);
    EXPECT_FLOAT_EQ(handle->get_anchorMin().y, 0.75f);
    EXPECT_FLOAT_EQ(handle->get_anchorMax().y, 1.0f);
    EXPECT_FLOAT_EQ(handle->get_anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(handle->get_anchorMax().x, 1.0f);
}

TEST_F(ScrollbarTest, DragsMoveTheHandleUnlessItFillsTheTrack)
{
    // Half of the 200 long track leaves 100 for travel. Centred on 290, the handle's lower end is
    // at 240, and (240 - 140) / 100 = 1; centred on 240 it is at 190, which gives 0.5.
    scrollbar->set_handleSize(0.5f);
    NuvraEngine::UI::PointerEventData* drag = Pointer();
    // Screen: the track spans y 140..340 at x 160; a drag from the track centres the handle.
    drag->position = Vector2{160.0f, 290.0f};
    scrollbar->OnBeginDrag(drag);
    scrollbar->OnDrag(drag);
    EXPECT_NEAR(scrollbar->get_position(), 1.0f, 1e-4f);
    drag->position = Vector2{160.0f, 240.0f};
    scrollbar->OnDrag(drag);
    EXPECT_NEAR(scrollbar->get_position(), 0.5f, 1e-4f);

    // A handle as long as the track leaves no travel to divide by, so the drag must change nothing
    // and send nothing.
    scrollbar->set_handleSize(1.0f);
    RecordingCall::Log().clear();
    drag->position = Vector2{160.0f, 150.0f};
    scrollbar->OnDrag(drag);
    EXPECT_TRUE(RecordingCall::Log().empty());
    EXPECT_FLOAT_EQ(handle->get_anchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(handle->get_anchorMax().y, 1.0f);
}

TEST_F(ScrollbarTest, UpKeysStepAlongTheAxisAndKeepTheSelection)
{
    system->SetSelectedGameObject(scrollbar->get_gameObject());
    scrollbar->OnMove(Move(MoveDirection::Up));
    EXPECT_FLOAT_EQ(scrollbar->get_position(), 0.1f);
    EXPECT_EQ(system->get_currentSelectedGameObject(), scrollbar->get_gameObject());
    // Three steps lie at 0, 0.5 and 1, so one key press now moves by 1 / (3 - 1) = 0.5 instead of
    // 0.1.
    scrollbar->set_stepCount(3);
    scrollbar->OnMove(Move(MoveDirection::Up));
    EXPECT_FLOAT_EQ(scrollbar->get_position(), 0.5f);
}

TEST_F(ScrollbarTest, HoldingBelowTheHandlePagesDownUntilItCoversThePointer)
{
    // The handle takes 40 of the 200 units, and each page moves the position by 0.2. At 0.2 its
    // lower end is at 140 + 0.2 * 160 = 172, still above the pointer at 150; at 0 it covers 140 to
    // 180 and paging has nothing left to do.
    scrollbar->set_handleSize(0.2f);
    scrollbar->set_position(1.0f);
    NuvraEngine::UI::PointerEventData* press = Pointer();
    // Near the bottom of the track (y 140..340).
    press->position = Vector2{160.0f, 150.0f};
    scrollbar->OnPointerDown(press);
    // The first page is at once, then one after the end of each frame.
    EXPECT_NEAR(scrollbar->get_position(), 0.8f, 1e-4f);
    std::vector<float> positions;
    for (int i = 0; i < 8; ++i)
    {
        Frame(0.02);
        // The paging waits for the end of the frame, so those calls are run by hand after each
        // Frame. Eight rounds are more than the four needed to go from 0.8 to 0.
        Nuvra::GetDelayedCallManager().Update(Nuvra::DelayedCallManager::kEndOfFrame);
        positions.push_back(scrollbar->get_position());
    }
    EXPECT_NEAR(positions[0], 0.6f, 1e-4f);
    EXPECT_NEAR(positions[1], 0.4f, 1e-4f);
    EXPECT_NEAR(positions.back(), 0.0f, 1e-4f);
    // Released, the paging stops.
    scrollbar->OnPointerUp(press);
    // Back at the top the handle is again above the pointer, so paging still alive would show as a
    // move in the next frame.
    scrollbar->set_position(1.0f);
    Frame(0.02);
    Nuvra::GetDelayedCallManager().Update(Nuvra::DelayedCallManager::kEndOfFrame);
    EXPECT_EQ(scrollbar->get_position(), 1.0f);
}

TEST_F(ScrollbarTest, WithoutAHandleParentNothingMoves)
{
    // An object with no parent: as a handle it has no area to slide in, so the drag has nothing to
    // measure against and the position stays 0 although the pointer lies on the track.
    GameObject* lone = NewObject("lone");
    Scrollbar* bare = Add<Scrollbar>(MakeElement("bare", canvas, 0, 0, 20, 100));
    bare->set_handle(Add<RectTransform>(lone));
    NuvraEngine::UI::PointerEventData* drag = Pointer();
    drag->position = Vector2{160.0f, 200.0f};
    bare->OnBeginDrag(drag);
    bare->OnDrag(drag);
    EXPECT_EQ(bare->get_position(), 0.0f);
}
} // namespace
} // namespace ControlsTestCases
