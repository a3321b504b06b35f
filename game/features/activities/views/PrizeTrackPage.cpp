// ActivityWindow: the prize track's page (kind 4) laid out from the track's texts.
#include "game/features/activities/views/ActivityWindow.h"

#include "engine/scripting/api/events/EngineAction.h"
#include "game/features/activities/PrizeTrackActivity.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

// Copies the track's texts once and fills the page's widgets from that copy by index. The page
// keeps no link to the copied texts, so a change in the track shows when this runs again.
void ActivityWindow::ShowPrizeTrack(PrizeTrackActivity* track)
{
    const PrizeTrackTexts texts = track->GetTexts();
    using Color = NuvraEngine::Color;
    const Color yellow = ColorOf(247, 242, 83, 255);
    const Color pale = ColorOf(255, 232, 193, 255);
    SetText(1, texts.title);
    SetImageColor(1, ColorOf(28, 39, 33, 160));
    SetTextColor(1, yellow);
    SetTextColor(2, pale);
    SetTextStyle(3, 20);
    SetText(3, texts.stage);
    SetTextColor(3, pale);
    SetTextStyle(4, 20);
    SetText(4, texts.privilege);
    SetTextColor(4, ColorOf(205, 255, 90, 255));
    SetImageRotation(3, 3, 20.0f);
    SetText(5, texts.cost);
    SetTextStyle(5, 18);
    SetTextColor(5, yellow);
    SetImageRotation(4, 3, -10.0f);
    // One angle per prize, in the order of texts.prizes; a change to the number of prizes needs a
    // matching change here.
    static constexpr float kPrizeAngles[PrizeTrackTexts::kPrizeCount] = {15.0f, -20.0f, 15.0f, -10.0f, 10.0f};
    // Prize i takes text 6 + i and image 5 + i, so the two indices differ by one: prize 2 is text
    // 8 and image 7, turned by 15 degrees. The range must end before text 11, which holds the top
    // prize.
    for (int32_t i = 0; i < PrizeTrackTexts::kPrizeCount; ++i)
    {
        SetText(6 + i, texts.prizes[i]);
        SetTextStyle(6 + i, 18);
        SetTextColor(6 + i, yellow);
        SetImageRotation(5 + i, 3, kPrizeAngles[i]);
    }
    SetText(11, texts.topPrize);
    SetTextStyle(11, 32);
    SetTextColor(11, yellow);
    SetTextOutline(11, true);
    SetTextGradient(11, 0, ColorOf(255, 255, 255, 255), ColorOf(255, 118, 42, 255), ColorOf(255, 0, 0, 255),
                    ColorOf(0, 0, 255, 255));
    SetTextColor(12, ColorOf(188, 255, 246, 255));
    SetTextStyle(12, 16);
    SetImageColor(10, ColorOf(89, 149, 141, 180));
    track->ResetMarkers();
    SetButtonText(1, texts.button);
    // canPlay chooses just the sprite here; the click below is bound in both cases.
    SetButtonSprite(1, System::String::NewUtf8(texts.canPlay ? kEnabledButtonSprite : kDisabledButtonSprite));
    SetButtonClick(1, static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&PrizeTrackActivity::Play>(
                          Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), track)));
}
