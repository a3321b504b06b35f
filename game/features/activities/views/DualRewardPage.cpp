// ActivityWindow: the dual reward's page (kind 6 of window 88) laid out by the rewards' states.
#include "game/features/activities/views/ActivityWindow.h"

#include "engine/scripting/api/events/EngineAction.h"
#include "game/features/activities/DualRewardActivity.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// The member function is a template argument, so each press method gets its own instantiation, and
// the delegate is bound to the given activity.
template <void (DualRewardActivity::*Press)()>
NuvraEngine::Events::EngineAction* DualAction(DualRewardActivity* target)
{
    return static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Press>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), target));
}

// Image slots first .. first + 2 shown for the row's non-zero values (none without a row),
// placed side by side.
void ShowMarkers(ActivityWindow* window, int32_t first, const PreviewRow* row)
{
    // The markers are counted before any is placed, because the spacing depends on how many will
    // show.
    int32_t shown = 0;
    for (int32_t i = 0; i < 3; ++i)
        shown += row != nullptr && row->values[i] != 0 ? 1 : 0;
    // The row is picked by the number shown: one marker is centred, two sit at -29 and 29, three
    // at -40, 0 and 40. Row 0 is only a filler, since nothing is placed when the count is zero.
    static constexpr float kPlaces[4][3] = {{0, 0, 0}, {0, 0, 0}, {-29, 29, 0}, {-40, 0, 40}};
    int32_t at = 0;
    for (int32_t i = 0; i < 3; ++i)
    {
        const bool on = row != nullptr && row->values[i] != 0;
        window->SetImageActive(first + i, on);
        // at advances only for visible markers. Values {5, 0, 7} give shown = 2: the first image
        // goes to -29, the second is hidden and the third goes to 29.
        if (on)
            window->SetImagePosition(first + i, kPlaces[shown][at++], 0.0f);
    }
}

// Three looks cover all the states: claimable, claimed, and one shared by everything else, so
// locked and running both get the enabled sprite with the preview label. The click is attached
// whatever the state, which leaves it to the press method to decide what a press does.
void ShowButton(ActivityWindow* window, int32_t button, int32_t option, NuvraEngine::Events::EngineAction* click)
{
    const bool claimable = option == DualRewardActivity::kClaimable;
    const bool claimed = option == DualRewardActivity::kClaimed;
    window->SetButtonSprite(button, System::String::NewUtf8(claimable ? DualRewardActivity::kClaimSprite
                                                            : claimed ? ActivityWindow::kDisabledButtonSprite
                                                                      : ActivityWindow::kEnabledButtonSprite));
    window->SetButtonText(button, TextUtil::GetText(claimable ? DualRewardActivity::kClaimLabel
                                                    : claimed ? DualRewardActivity::kClaimedLabel
                                                              : DualRewardActivity::kPreviewLabel));
    window->SetButtonClick(button, click);
}

void ShowHeader(ActivityWindow* window, const DualRewardActivity* dual)
{
    // One running option is enough to switch the header; which of the two it is makes no
    // difference.
    const bool running = dual->GetOption(0) == DualRewardActivity::kRunning || dual->GetOption(1) == DualRewardActivity::kRunning;
    window->SetText(15, TextUtil::GetText(running ? DualRewardActivity::kRunningHeaderText : DualRewardActivity::kHeaderText));
    window->SetTextStyle(15, 20, 3, 1.0f);
    window->SetTextColor(15, ActivityWindow::ColorOf(80, 80, 80, 255));
}

// Lays out the first reward from option 0, using text 5, button 1 and marker images 27 to 29. Row
// 1's text and markers appear only while the reward is locked.
void ShowFirst(ActivityWindow* window, DualRewardActivity* dual)
{
    const int32_t option = dual->GetOption(0);
    window->SetTextStyle(16, 22, 1);
    window->SetImageRotation(22, 3, 40.0f);
    window->SetImageActive(22, option == DualRewardActivity::kLocked);
    window->SetImageActive(20, false);
    window->SetTextActive(13, false);
    if (option == DualRewardActivity::kLocked || option == DualRewardActivity::kRunning)
    {
        window->SetText(5, option == DualRewardActivity::kLocked ? dual->RowText(1) : TextUtil::GetEmptyText());
        window->SetTextStyle(5, 24, 4);
        window->SetTextColor(5, ActivityWindow::ColorOf(162, 228, 97, 255));
        window->SetTextOutline(5, true);
        ShowMarkers(window, 27, option == DualRewardActivity::kLocked ? dual->FindRow(1) : nullptr);
    }
    else
        ShowMarkers(window, 27, nullptr);
    ShowButton(window, 1, option, DualAction<&DualRewardActivity::PressFirst>(dual));
    // Has to follow the block above, because it writes the same text 5: a running option first
    // gets the empty text there and ends up with kClaimedText in red. Only the locked state keeps
    // its green row text.
    if (option != DualRewardActivity::kLocked)
    {
        window->SetText(5, TextUtil::GetText(DualRewardActivity::kClaimedText));
        window->SetTextStyle(5, 24, 4);
        window->SetTextColor(5, ActivityWindow::ColorOf(255, 81, 81, 255));
        window->SetTextOutline(5, true);
    }
}

// Lays out the second reward from option 1, using text 6, button 2 and marker images 24 to 26,
// next to the first reward's 27 to 29. Unlike the first, it shows a row's text and markers while
// running too.
void ShowSecond(ActivityWindow* window, DualRewardActivity* dual)
{
    window->SetTextStyle(17, 22, 1);
    window->SetImageRotation(23, 3, 40.0f);
    window->SetImageActive(23, dual->GetOption(1) == DualRewardActivity::kLocked || dual->GetOption(1) == DualRewardActivity::kRunning);
    window->SetTextStyle(2, 24, 1);
    window->SetTextColor(2, ActivityWindow::ColorOf(255, 39, 39, 255));
    window->SetTextAngle(2, 3, -15.0f);
    window->SetImageActive(21, dual->GetOption(1) == DualRewardActivity::kRunning);
    dual->Countdown();
    // Read after Countdown, so the text, markers and button below follow the state as it stands
    // once that call has returned.
    const int32_t option = dual->GetOption(1);
    if (option == DualRewardActivity::kLocked || option == DualRewardActivity::kRunning)
    {
        // The same kind selects both the text and the markers, keeping them in step: row 2 while
        // locked, row 3 while running.
        const int32_t kind = option == DualRewardActivity::kLocked ? 2 : 3;
        window->SetText(6, dual->RowText(kind));
        window->SetTextStyle(6, 24, 4);
        window->SetTextColor(6, ActivityWindow::ColorOf(162, 228, 97, 255));
        window->SetTextOutline(6, true);
        ShowMarkers(window, 24, dual->FindRow(kind));
    }
    else
        ShowMarkers(window, 24, nullptr);
    ShowButton(window, 2, option, DualAction<&DualRewardActivity::PressSecond>(dual));
}
} // namespace

// Sets the fixed look first, meaning colours, corner turns, labels and slot frames, then leaves
// all that depends on the rewards' states to the three helpers at the end. Nothing here assumes an
// earlier layout, so it can be run again when a state changes.
void ActivityWindow::ShowDual(DualRewardActivity* dual)
{
    SetModelSlotEnabled(DualRewardActivity::kWindowModelSlot, false);
    dual->StartChoiceModel();
    using Color = NuvraEngine::Color;
    const Color rose = ColorOf(230, 172, 200, 180);
    const Color roseSolid = ColorOf(230, 172, 200, 255);
    // Given directly as fractions of 255 because one channel is not a whole number: 251.113 / 255
    // is about 0.985.
    const Color cream = Color{1.0f, 251.113f / 255.0f, 210 / 255.0f, 1.0f};
    const Color pale = ColorOf(255, 232, 193, 255);
    const Color label = ColorOf(255, 250, 184, 255);
    // Second angle for images 4 to 7: the outer two, 4 and 7, get 180 and the inner two get 0,
    // while the third angle is 180 for all four.
    static constexpr float kCornerY[4] = {180.0f, 0.0f, 0.0f, 180.0f};
    for (int32_t i = 0; i < 4; ++i)
        SetImageColor(4 + i, rose);
    for (int32_t i = 0; i < 4; ++i)
        SetImageEuler(4 + i, 0.0f, kCornerY[i], 180.0f);
    SetImageColor(8, roseSolid);
    SetImageColor(9, roseSolid);
    SetImageColor(10, cream);
    SetImageColor(11, roseSolid);
    SetImageColor(12, roseSolid);
    SetImageColor(13, cream);
    const Color dark = Color{39.375f / 255.0f, 19.688f / 255.0f, 28.774f / 255.0f, 1.0f};
    SetImageColor(14, dark);
    SetImageColor(15, dark);
    // Puts the row's number straight after the localized text, so a RowNumber of 5 gives the text
    // followed by "5". Any space between them has to come from the text itself.
    const auto labelText = [dual](uint32_t textId, int32_t kind) {
        return System::String::Concat(TextUtil::GetText(textId), System::String::NewUtf8(std::to_string(dual->RowNumber(kind)).c_str()));
    };
    SetTextStyle(3, 24, 1, 0.5f);
    SetTextColor(3, pale);
    SetTextStyle(11, 20, 3, 1.0f);
    SetTextColor(11, label);
    SetText(11, labelText(DualRewardActivity::kFirstLabelText, 1));
    SetSlotFrame(1, 3);
    SetTextStyle(4, 24, 1, 0.5f);
    SetTextColor(4, pale);
    SetTextStyle(12, 20, 3, 1.0f);
    SetTextColor(12, label);
    SetText(12, labelText(DualRewardActivity::kSecondLabelText, 2));
    SetSlotFrame(2, 2);
    ShowHeader(this, dual);
    ShowFirst(this, dual);
    ShowSecond(this, dual);
}

// A null timeLeft keeps the text already shown, but style, colour and visibility are still
// applied. Text 14 is visible only while the second option is running, so a call in another state
// hides it.
void ActivityWindow::ShowDualCountdown(DualRewardActivity* dual, System::String* timeLeft)
{
    if (timeLeft != nullptr)
        SetText(14, timeLeft);
    SetTextStyle(14, 20, 3, 0.5f);
    SetTextColor(14, ColorOf(247, 242, 83, 255));
    SetTextActive(14, dual->GetOption(1) == DualRewardActivity::kRunning);
}

// Shares text 6 with ShowSecond, so the later of the two calls decides what is seen. Style, colour
// and outline are therefore set again here, replacing the green row look with red.
void ActivityWindow::ShowDualUnlockCount(System::String* count)
{
    SetText(6, count);
    SetTextStyle(6, 18, 4);
    SetTextColor(6, ColorOf(255, 81, 81, 255));
    SetTextOutline(6, true);
}
