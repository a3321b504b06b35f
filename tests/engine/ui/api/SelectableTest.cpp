// Selectable and button on an overlay canvas: the tint of each state faded in unscaled time, the
// disabled look, which presses and hovers highlight, the directional search over the enabled
// selectables, canvas groups, and the button's click and submit.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "tests/engine/ui/api/ControlTestSupport.h"

#include <gmock/gmock.h>

namespace SelectableTestCases
{
using namespace NuvraEngine;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::InputButton;
using NuvraEngine::UI::MoveDirection;
using NuvraEngine::UI::NavigationMode;
using NuvraEngine::UI::NavigationRecord;
using NuvraEngine::UI::RawImage;
using NuvraEngine::UI::Selectable;
using NuvraEngine::UI::VisualState;
using testing::ElementsAre;

namespace
{
class SelectableTest : public ControlTest
{
protected:
    SelectableTest()
    {
        // The image must come first, as the button is added to its game object. No line here links
        // the two, yet the first test expects the button to report this image as its highlight
        // graphic.
        image = MakeGraphic<RawImage>("button", canvas, 0, 0, 80, 30);
        button = Add<Button>(image->get_gameObject());
        // Added before any listener of a test, so "click" is the first entry of a run in the log.
        Listen(button->get_onClick(), "click");
    }

    // Reads the renderer's colour, where the tint lands, and not the graphic's own colour, which
    // stays white throughout a fade.
    Color Shown() { return image->get_canvasRenderer()->GetColor(); }
    // The cast keeps the division in floating point: 245 gives about 0.961, where integers would
    // give 0.
    static float Byte(int value) { return static_cast<float>(value) / 255.0f; }

    // The position counts from the middle of the canvas. There is no graphic, so these controls
    // serve the search tests only.
    Selectable* MakeSelectable(const char* name, float x, float y)
    {
        return Add<Selectable>(MakeElement(name, canvas, x, y, 20, 20));
    }

    // Writes to the engine's group behind the script object. The casts are unchecked, so the group
    // must still have its engine object. The tests call OnCanvasGroupChanged themselves
    // afterwards.
    static void SetGroup(CanvasGroup* group, bool interactable, bool ignoreParents)
    {
        auto* native = static_cast<::UI::CanvasGroup*>(static_cast<Nuvra::Object*>(group->GetCachedPtr()));
        native->SetInteractable(interactable);
        native->SetIgnoreParentGroups(ignoreParents);
    }

    RawImage* image;
    Button* button;
};

TEST_F(SelectableTest, TintsFadeOverTheFadeDurationInUnscaledTimeEvenAtTimeScaleZero)
{
    ASSERT_EQ(button->get_highlightGraphic(), image);
    EXPECT_FLOAT_EQ(Shown().g, 1.0f);
    // At scale zero scaled time stands still, so a fade that ran on it would stay at 1.0 for good.
    Time::set_timeScale(0.0f);
    button->OnPointerEnter(Pointer());
    EXPECT_EQ(button->get_visualState(), VisualState::Highlighted);
    Frame(0.05);
    // After 0.05 s the green must lie strictly between 1.0 and 245/255, which rules out both a
    // jump to the target and a fade that has already ended.
    const float halfway = Shown().g;
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, Byte(245));
    Frame(0.05);
    Frame(0.05);
    EXPECT_FLOAT_EQ(Shown().g, Byte(245));
    // The stored colour of the graphic is never touched.
    EXPECT_EQ(image->get_color().g, 1.0f);
}

TEST_F(SelectableTest, NotInteractableShowsDisabledRunsNoClickAndComesBackHighlighted)
{
    button->OnPointerEnter(Pointer());
    button->set_interactable(false);
    // Eight frames of 0.02 s make 0.16 s, enough for the fade to arrive, so the exact end colour
    // can be compared.
    for (int i = 0; i < 8; ++i)
        Frame(0.02);
    EXPECT_FLOAT_EQ(Shown().r, Byte(200));
    EXPECT_FLOAT_EQ(Shown().a, Byte(128));
    // Disabled is shown, never stored.
    EXPECT_EQ(button->get_visualState(), VisualState::Highlighted);
    button->OnPointerClick(Pointer());
    button->OnSubmit(Pointer());
    EXPECT_TRUE(RecordingCall::Log().empty());
    // The pointer never left, so the stored state is still highlighted and red returns to 245 and
    // not to 255.
    button->set_interactable(true);
    for (int i = 0; i < 8; ++i)
        Frame(0.02);
    EXPECT_FLOAT_EQ(Shown().r, Byte(245));
    // The same call that was silent above now logs, so the silence came from the interactable flag
    // and not from a missing listener.
    button->OnPointerClick(Pointer());
    EXPECT_THAT(RecordingCall::Log(), ElementsAre("click"));
}

TEST_F(SelectableTest, TheRightButtonNeitherSelectsNorHoldsNorClicks)
{
    button->OnPointerEnter(Pointer());
    button->OnPointerDown(Pointer(InputButton::Right));
    button->OnPointerClick(Pointer(InputButton::Right));
    EXPECT_EQ(system->get_currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(button->IsHeldDown());
    EXPECT_EQ(button->get_visualState(), VisualState::Highlighted);
    EXPECT_TRUE(RecordingCall::Log().empty());

    NuvraEngine::UI::PointerEventData* left = Pointer();
    // No input module runs here, so the press target is set by hand. The exit and enter below use
    // this same event to stand for a drag off and back onto the button.
    left->set_pointerPress(button->get_gameObject());
    button->OnPointerDown(left);
    EXPECT_EQ(system->get_currentSelectedGameObject(), button->get_gameObject());
    EXPECT_EQ(button->get_visualState(), VisualState::Pressed);
    // Dragged off its own press it stays highlighted; released over it, highlighted again.
    button->OnPointerExit(left);
    EXPECT_EQ(button->get_visualState(), VisualState::Highlighted);
    button->OnPointerEnter(left);
    button->OnPointerUp(left);
    EXPECT_EQ(button->get_visualState(), VisualState::Highlighted);
}

TEST_F(SelectableTest, EnterWhileAnotherControlIsPressedDoesNotHighlight)
{
    GameObject* other = MakeElement("other", canvas, 200, 0, 20, 20);
    NuvraEngine::UI::PointerEventData* data = Pointer();
    // The event says the press began on the other element, which is what keeps the hover from
    // highlighting.
    data->set_pointerPress(other);
    button->OnPointerEnter(data);
    EXPECT_EQ(button->get_visualState(), VisualState::Normal);
    // Leaves first, so that the next enter is a new hover, this time with an event on which no
    // foreign press was set.
    button->OnPointerExit(data);
    button->OnPointerEnter(Pointer());
    EXPECT_EQ(button->get_visualState(), VisualState::Highlighted);
}

TEST_F(SelectableTest, SubmitShowsPressedForTheFadeDurationThenTheCurrentState)
{
    Time::set_timeScale(0.0f);
    button->OnSubmit(Pointer());
    EXPECT_THAT(RecordingCall::Log(), ElementsAre("click"));
    // At 0.08 s red is already below 215/255, about 0.843, so the pressed look is visible although
    // nothing holds the button.
    for (int i = 0; i < 4; ++i)
        Frame(0.02);
    EXPECT_LT(Shown().r, Byte(215));
    // Another 0.2 s covers the rest of the press and the fade back. The pointer never entered, so
    // the current state is normal and red ends at 1.0.
    for (int i = 0; i < 10; ++i)
        Frame(0.02);
    EXPECT_FLOAT_EQ(Shown().r, 1.0f);
}

TEST_F(SelectableTest, AListenerThatDisablesTheButtonDuringSubmitPreventsThePressedLook)
{
    // Runs after the "click" listener within the same submit, so the button is already disabled
    // when the listeners return.
    Listen(button->get_onClick(), "disable", [this] { button->set_interactable(false); });
    for (int i = 0; i < 8; ++i)
        Frame(0.02);
    button->OnSubmit(Pointer());
    EXPECT_THAT(RecordingCall::Log(), ElementsAre("click", "disable"));
    for (int i = 0; i < 8; ++i)
        Frame(0.02);
    // The fade goes to the disabled look, never through the pressed one first.
    EXPECT_FLOAT_EQ(Shown().r, Byte(200));
    EXPECT_FLOAT_EQ(Shown().a, Byte(128));
    // The button is still not interactable, so a second submit runs no listener and the log stays
    // at two entries.
    button->OnSubmit(Pointer());
    EXPECT_EQ(RecordingCall::Log().size(), 2u);
}

TEST_F(SelectableTest, TheSearchPrefersNearStraightAheadAndTheFirstEnabledOnTies)
{
    // The fixture's button sits at (0, 0), to the right of and below the start, and would
    // otherwise be a candidate itself.
    button->set_enabled(false);
    Selectable* start = MakeSelectable("start", -100, 100);
    // This one and the next share the point (0, 100), both 100 units from the start, so only their
    // order in the list can decide between them. The far one is 400 units away.
    Selectable* first = MakeSelectable("first", 0, 100);
    Selectable* second = MakeSelectable("second", 0, 100);
    Selectable* behind = MakeSelectable("behind", -200, 100);
    MakeSelectable("far", 300, 100);
    EXPECT_EQ(start->NeighbourOnRight(), first);
    first->set_enabled(false);
    EXPECT_EQ(start->NeighbourOnRight(), second);
    first->set_enabled(true);
    // Re-enabled, it is now later in the list than the tie partner.
    EXPECT_EQ(start->NeighbourOnRight(), second);
    EXPECT_EQ(start->NeighbourOnLeft(), behind);
    // All enabled controls share y = 100, so nothing lies above and the result is null.
    EXPECT_EQ(start->NeighbourAbove(), nullptr);

    // Not interactable or not navigable candidates are skipped.
    second->set_interactable(false);
    NavigationRecord none = NavigationRecord::MakeDefault();
    none.set_mode(NavigationMode::None);
    first->set_navigation(none);
    // With one tie partner not interactable and the other's mode set to none, the control 400
    // units away is the only one left on the right.
    EXPECT_EQ(start->NeighbourOnRight()->get_gameObject()->get_name()->ToUtf8(), "far");

    // Explicit with a null left target goes nowhere; a copy changes nothing until assigned.
    NavigationRecord explicitRecord = start->get_navigation();
    explicitRecord.set_mode(NavigationMode::Explicit);
    explicitRecord.set_selectOnRight(second);
    EXPECT_EQ(start->get_navigation().get_mode(), NavigationMode::Automatic);
    start->set_navigation(explicitRecord);
    EXPECT_EQ(start->NeighbourOnLeft(), nullptr);
    // The second control is still not interactable, yet it is returned: an explicit target is not
    // put through the filter of the search.
    EXPECT_EQ(start->NeighbourOnRight(), second);
    // Selects the start first, so that a move without a target can be seen to leave the selection
    // where it was.
    system->SetSelectedGameObject(start->get_gameObject());
    start->OnMove(Move(MoveDirection::Left));
    EXPECT_EQ(system->get_currentSelectedGameObject(), start->get_gameObject());
}

TEST_F(SelectableTest, ANonInteractableGroupDisablesUnlessAGroupBelowIgnoresItsParents)
{
    CanvasGroup* outer = Add<CanvasGroup>(canvas);
    SetGroup(outer, false, false);
    // Tells the button by hand that its groups changed, after which CanInteract gives the new
    // answer.
    button->OnCanvasGroupChanged();
    EXPECT_FALSE(button->CanInteract());
    for (int i = 0; i < 8; ++i)
        Frame(0.02);
    EXPECT_FLOAT_EQ(Shown().a, Byte(128));
    button->OnPointerClick(Pointer());
    EXPECT_TRUE(RecordingCall::Log().empty());

    // The button's own group allows interaction and ignores its parents, so the outer group no
    // longer counts, though it is still not interactable.
    CanvasGroup* own = Add<CanvasGroup>(button->get_gameObject());
    SetGroup(own, true, true);
    button->OnCanvasGroupChanged();
    EXPECT_TRUE(button->CanInteract());
}

TEST_F(SelectableTest, EnablingAControlThatHasTheSelectionShowsHighlightedAtOnce)
{
    button->OnSelect(Pointer());
    button->set_enabled(false);
    // No frame ran since the disabling, so the tint went back to white at once and not by a fade.
    EXPECT_FLOAT_EQ(Shown().g, 1.0f);
    // Selects the control again while it is disabled, so that enabling finds it holding the
    // selection.
    button->OnSelect(Pointer());
    button->set_enabled(true);
    EXPECT_EQ(button->get_visualState(), VisualState::Highlighted);
    Frame(0.02);
    // One frame of 0.02 s already shows the full tint, while a hover fade is still under way after
    // 0.05 s.
    EXPECT_FLOAT_EQ(Shown().g, Byte(245));
}
} // namespace
} // namespace SelectableTestCases
