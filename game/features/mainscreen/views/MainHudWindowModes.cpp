// MainHudWindow: the screen modes, the activity panel and the countdown.
#include "game/features/mainscreen/views/MainHudWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/data/records/TimedEventRecord.h"
#include "game/data/tables/TimedEventTable.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/overlay/OverlayEffectMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Tween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <cmath>

using NuvraEngine::GameObject;

namespace
{
// The const_cast is only there because the engine's conversion operator takes a non-const pointer.
// Every helper below goes through this test before touching a widget, so a reference that fails it
// is skipped silently and the rest of a refresh still runs.
bool Alive(const NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(const_cast<NuvraEngine::Object*>(object));
}

void SetShown(GameObject* object, bool shown)
{
    if (Alive(object))
        object->SetActive(shown);
}

void SetLine(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Alive(text))
        text->set_text(value);
}

void ColourLine(NuvraEngine::UI::Text* text, int32_t entry)
{
    if (Alive(text))
        text->set_color(ColorTable::Entry(entry));
}

// Scene kinds 2 and 7 both count as special. HasInstance is asked first, so before a scene manager
// exists the answer is simply false.
bool InSpecialScene()
{
    if (!SceneMgr::HasInstance())
        return false;
    const int32_t kind = SceneMgr::get_Instance()->get_SceneKind();
    return kind == 2 || kind == 7;
}

void ReadTextColour(System::Object* target, float* values)
{
    const NuvraEngine::Color colour = static_cast<NuvraEngine::UI::Text*>(target)->get_color();
    values[0] = colour.r;
    values[1] = colour.g;
    values[2] = colour.b;
}

// Writes back only three channels and takes the alpha from the text's current colour, so a blink
// leaves transparency alone. The Alive test matters here because the text can go away while the
// tween is still running.
void WriteTextColour(System::Object* target, const float* values)
{
    auto* text = static_cast<NuvraEngine::UI::Text*>(target);
    if (Alive(text))
        text->set_color(NuvraEngine::Color{values[0], values[1], values[2], text->get_color().a});
}

DG::Tweening::Tween* TweenTextColour(NuvraEngine::UI::Text* text, int32_t entry, float seconds)
{
    const NuvraEngine::Color& colour = ColorTable::Entry(entry);
    // The red, green and blue channels (the tween kit moves at most three values; both colours
    // of the blink are opaque).
    const float end[3] = {colour.r, colour.g, colour.b};
    return DG::Tweening::DOTween::To(text, &ReadTextColour, &WriteTextColour, end, 3, seconds);
}

// The handler is a template argument, so each member function gets its own instantiation, and the
// window is passed as the delegate's target.
template <void (MainHudWindow::*Handler)()>
DG::Tweening::TweenCallback* ModeTweenCallback(MainHudWindow* window)
{
    return static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), window));
}
} // namespace

// The order matters: ApplyMode and the helpers it calls read screenMode, which ComputeMode has
// just set.
void MainHudWindow::RefreshMode()
{
    ComputeMode();
    ApplyMode();
}

// A special scene takes precedence over a running timed event: scene kind 7 with an active event
// gives mode 2, not 1. Only zero from timedEventState means no event, and the source installed at
// registration reports at least 1 while the activity is active, even if its id is 0.
void MainHudWindow::ComputeMode()
{
    const MainHudSources& sources = GetSources();
    if (InSpecialScene())
        screenMode = 2;
    else if (sources.timedEventState != nullptr && sources.timedEventState() != 0)
        screenMode = 1;
    else
        screenMode = 0;
}

void MainHudWindow::ApplyMode()
{
    // A mode outside 0 to 2 leaves the window exactly as it was, including a running blink.
    if (screenMode < 0 || screenMode > 2)
        return;
    // The old mode's blink is stopped and the end latch cleared before anything is switched, so
    // the new mode starts with a plain text colour and UpdateCountdown runs again.
    StopCountdown();
    countdownEnded = false;
    if (screenMode == 0)
    {
        ShowModeBadge(true);
        SetShown(defaultModeRoot, true);
        SetShown(eventModeRoot, false);
        SetShown(eventScoreRoot, false);
        LayoutFunctionButtons();
        ShowInfoPanel(false);
        StopAutoRun();
        Refresh(kActivityPart);
        return;
    }
    // The portrait area without the badge.
    if (Alive(markerRoot))
        markerRoot->get_gameObject()->SetActive(false);
    RefreshPortrait();
    RefreshExpAndBuff();
    ShowModeBadge(false);
    SetSubPanel(false);
    SetShown(defaultModeRoot, false);
    SetShown(eventModeRoot, true);
    SetLine(eventLabel, TextUtil::GetText(kEventLabelText));
    // Mode 1 and mode 2 share eventModeRoot; the score belongs to mode 1 alone.
    SetShown(eventScoreRoot, screenMode == 1);
    LayoutFunctionButtons();
    ShowInfoPanel(true);
    if (screenMode == 1)
    {
        SetLine(eventScoreText, EventScoreText());
        if (AutoRunMgr* run = AutoRunMgr::get_Instance())
            run->Update();
    }
    else
        StopAutoRun();
    // Re-arms the tip that comes up below one minute. Applying the mode again during the last
    // minute therefore lets the tip appear once more.
    countdownWarnPending = true;
    Refresh(kActivityPart);
}

void MainHudWindow::StopAutoRun()
{
    if (AutoRunMgr* run = AutoRunMgr::get_Instance())
        run->SetTarget(0);
}

void MainHudWindow::ShowModeBadge(bool show)
{
    if (!Alive(modeBadge))
        return;
    // The sprite is assigned when hiding as well, so show decides only the active state.
    modeBadge->set_overrideSprite(UIMgr::GetCachedAsset(System::String::NewUtf8(kModeBadgeAsset)));
    modeBadge->get_gameObject()->SetActive(show);
}

System::String* MainHudWindow::EventScoreText()
{
    return System::Number::ToString(static_cast<int64_t>(TimedActivityMgr::get_Instance()->SumScores()));
}

// Used when the score changes: it rewrites the text and also plays the overlay effect. ApplyMode
// writes the same text directly, so entering the mode plays no effect.
void MainHudWindow::RefreshEventScore()
{
    SetLine(eventScoreText, EventScoreText());
    OverlayEffectMgr::get_Instance()->Show(System::String::NewUtf8(kScoreEffectAsset), 0, nullptr, 0.0f, 0.0f, 0.0f, 1.0f);
}

void MainHudWindow::OnEventValueChanged(int32_t kind)
{
    MainHudWindow* window = Get();
    if (window == nullptr)
        return;
    // Any kind other than a score change only recolours the info lines; their texts stay as
    // ShowInfoPanel last wrote them.
    if (kind == kEventScoreChanged)
        window->RefreshEventScore();
    else
        window->ColourInfoLines();
}

void MainHudWindow::ShowInfoPanel(bool show)
{
    SetShown(infoPanel, show);
    if (!show)
        return;
    if (screenMode == 2)
    {
        const MainHudSources& sources = GetSources();
        if (sources.sceneEventRunning == nullptr || !sources.sceneEventRunning())
        {
            // The panel was switched on above, so it has to be hidden again when no scene event is
            // running or no source is installed.
            SetShown(infoPanel, false);
            return;
        }
        const uint16_t mapId = SceneMgr::HasInstance() ? SceneMgr::get_Instance()->GetSceneRecord().id : 0;
        const int32_t state = sources.sceneState != nullptr ? sources.sceneState() : 0;
        // Lines are numbered from 1. A source that is not installed and a source that returns null
        // both end up as the empty text, so a line never keeps wording from an earlier scene.
        auto lineOf = [](System::String* (*source)(int32_t), int32_t line) {
            System::String* text = source != nullptr ? source(line) : nullptr;
            return text != nullptr ? text : TextUtil::GetEmptyText();
        };
        // The map id is tested before the scene state, so on the event map the event texts win
        // even if the state equals kProgressSceneState.
        if (mapId == kEventMapId)
        {
            ShowInfoBody(34.0f, kEventMapTitleText);
            SetLine(infoLine1, lineOf(sources.sceneEventText, 1));
            SetLine(infoLine2, lineOf(sources.sceneEventText, 2));
            SetLine(infoLine3, lineOf(sources.sceneEventText, 3));
        }
        else if (state == kProgressSceneState)
        {
            ShowInfoBody(34.0f, kProgressTitleText);
            SetLine(infoLine1, lineOf(sources.progressLine, 1));
            SetLine(infoLine2, lineOf(sources.progressLine, 2));
            // Only two progress lines are requested, so the third is emptied explicitly to remove
            // what another scene may have left there.
            SetLine(infoLine3, TextUtil::GetEmptyText());
        }
        else
        {
            // Neither case applies: the panel itself stays shown, but its body is hidden.
            SetShown(infoBody, false);
            return;
        }
        ColourInfoLines();
        return;
    }
    // Reached in mode 1, since mode 0 calls this function with show set to false and mode 2 has
    // returned above.
    ShowInfoBody(84.0f, kInfoTitleText);
    SetLine(infoLine1, TextUtil::GetText(kInfoLine1Text));
    // The timed event's two description texts (a missing event row gives text 0: empty).
    const TimedEventRecord record = TimedEventTable::get_Instance()->GetRecord(TimedActivityMgr::get_Instance()->GetActivityId());
    SetLine(infoLine2, TextUtil::GetText(record.descTextId));
    SetLine(infoLine3, TextUtil::GetText(record.chainTextId));
    ColourInfoLines();
}

void MainHudWindow::ShowInfoBody(float detailX, uint32_t titleText)
{
    ResizeInfoPanel();
    SetShown(infoBody, true);
    if (Alive(infoDetail))
    {
        NuvraEngine::Transform* detail = infoDetail->get_transform();
        NuvraEngine::Vector3 position = detail->get_localPosition();
        position.x = detailX;
        detail->set_localPosition(position);
    }
    SetLine(infoTitle, TextUtil::GetText(titleText));
}

// Width follows the mode and height follows the detail block. In mode 1 with the detail open the
// size is 164 by 158; in mode 2 with it folded, 210 by 55. It must run again whenever either input
// changes.
void MainHudWindow::ResizeInfoPanel()
{
    if (!Alive(infoBodyRect))
        return;
    const bool detailShown = Alive(infoDetail) && infoDetail->get_activeSelf();
    infoBodyRect->set_sizeDelta(
        NuvraEngine::Vector2{screenMode == 1 ? 164.0f : 210.0f, detailShown ? 158.0f : 55.0f});
}

void MainHudWindow::OnInfoDetailToggle()
{
    if (Alive(infoDetail))
        infoDetail->SetActive(!infoDetail->get_activeSelf());
    // Comes after the toggle because the height is derived from the detail's new active state.
    ResizeInfoPanel();
}

void MainHudWindow::ColourInfoLines()
{
    NuvraEngine::UI::Text* lines[3] = {infoLine1, infoLine2, infoLine3};
    const MainHudSources& sources = GetSources();
    for (int32_t k = 0; k < 3; ++k)
    {
        // The index runs from 0 but the source expects line numbers from 1; the installed source
        // subtracts 1 again, so k = 0 reads GetValueA(0). In mode 2 the flag has no effect and all
        // three lines get the on colour.
        const uint8_t flag = sources.lineColourFlag != nullptr ? sources.lineColourFlag(k + 1) : 0;
        ColourLine(lines[k], screenMode == 2 || flag != 0 ? kLineOnColour : kLineOffColour);
    }
}

// ---- Countdown.

double MainHudWindow::ClampCountdown(double seconds)
{
    // Written as a negated comparison so that NaN gives 0 too, just like zero and negative values.
    if (!(seconds > 0.0))
        return 0.0;
    return seconds > kCountdownLimitSeconds ? kCountdownLimitSeconds : seconds;
}

System::String* MainHudWindow::FormatCountdown(double seconds)
{
    // Clamping comes before the conversion to an integer, so negative or huge input cannot reach
    // the cast. Fractions are dropped: 125.9 seconds, if under the limit, becomes 125, then 2
    // minutes and 5 seconds, shown as 02:05. Minutes are taken modulo 60 and hours are not
    // displayed.
    const int64_t whole = static_cast<int64_t>(std::floor(ClampCountdown(seconds)));
    const int32_t minutes = static_cast<int32_t>((whole / 60) % 60);
    const int32_t rest = static_cast<int32_t>(whole % 60);
    System::String* format = System::String::NewUtf8("D2");
    return System::String::Concat(System::String::Concat(System::Number::ToString(minutes, format),
                                                         System::String::NewUtf8(":")),
                                  System::Number::ToString(rest, format));
}

void MainHudWindow::WriteCountdown(double seconds)
{
    // The clamped value is stored, and UpdateCountdown bases its end, blink and tip decisions on
    // it rather than on the raw source value.
    countdownRemaining = ClampCountdown(seconds);
    SetLine(countdownText, FormatCountdown(countdownRemaining));
}

void MainHudWindow::UpdateCountdown()
{
    // Set once the time has run out; ApplyMode clears it, so until then further updates do
    // nothing.
    if (countdownEnded)
        return;
    const MainHudSources& sources = GetSources();
    double remaining = 0.0;
    if (screenMode == 1)
    {
        if (sources.timedEventEnded != nullptr && sources.timedEventEnded())
            return;
        // Without a source the remaining time is 0, which ends the countdown on this very update.
        remaining = sources.timedEventRemaining != nullptr ? sources.timedEventRemaining() : 0.0;
    }
    else if (screenMode == 2)
    {
        if (sources.sceneEventRunning == nullptr || !sources.sceneEventRunning())
            return;
        remaining = sources.sceneEventRemaining != nullptr ? sources.sceneEventRemaining() : 0.0;
    }
    else
        return;
    WriteCountdown(remaining);
    if (countdownRemaining <= 0.0)
    {
        // A countdown that has run out (or came from the server already past) ends once.
        countdownEnded = true;
        StopCountdown();
        return;
    }
    const double total = countdownRemaining;
    // Below one minute each update may start a blink, but countdownBlinking holds off the next
    // until the current one has gone to red and back, about two seconds.
    if (screenMode == 1 && total < 60.0 && !countdownBlinking)
        BlinkCountdown();
    if (screenMode == 2)
    {
        if (total > 1.0 && total < 60.0 && !countdownBlinking)
            BlinkCountdown();
        // In mode 2 the final second starts no new blink and shows no tip; in mode 1 both remain
        // possible down to zero.
        if (total <= 1.0)
            return;
    }
    // The flag limits the tip to once per applied mode: the first update at, say, 59.5 seconds
    // shows it and later ones skip it.
    if (total < 60.0 && countdownWarnPending)
    {
        TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kCountdownWarnText));
        countdownWarnPending = false;
    }
}

void MainHudWindow::BlinkCountdown()
{
    countdownBlinking = true;
    if (!Alive(countdownText))
        return;
    // An earlier tween must go first, otherwise two tweens would write the same text colour.
    KillTween(blinkTween);
    blinkTween = TweenTextColour(countdownText, kCountdownRedColour, 1.0f);
    blinkTween->OnComplete(ModeTweenCallback<&MainHudWindow::BlinkBack>(this));
}

void MainHudWindow::BlinkBack()
{
    // The tween that called this has completed, so the field is emptied before the return tween is
    // stored.
    blinkTween = nullptr;
    if (!Alive(countdownText))
    {
        countdownBlinking = false;
        return;
    }
    blinkTween = TweenTextColour(countdownText, kLineOnColour, 1.0f);
    blinkTween->OnComplete(ModeTweenCallback<&MainHudWindow::BlinkDone>(this));
}

void MainHudWindow::BlinkDone()
{
    blinkTween = nullptr;
    countdownBlinking = false;
}

void MainHudWindow::StopCountdown()
{
    // The tween is killed before the colour is reset; in the other order it could write its red
    // over the restored colour.
    KillTween(blinkTween);
    countdownBlinking = false;
    if (Alive(countdownText))
        countdownText->set_color(ColorTable::Entry(kLineOnColour));
}

// ---- The activity area of the special maps.

void MainHudWindow::Refresh(int32_t part)
{
    if (part != kActivityPart)
        return;
    const bool ranked = ActivityMgr::IsRankedMap();
    SetShown(rankRoot, ranked);
    if (ranked && rankTexts != nullptr)
    {
        const ActivityMgr* activities = ActivityMgr::get_Instance();
        // Places count from 1 and the array from 0, so place 1 goes to element 0. The loop stops
        // at whichever is smaller, kRankPlaces or the array's length.
        for (int32_t place = 1; place <= kRankPlaces && place <= rankTexts->GetLength(); ++place)
            SetLine(rankTexts->At(place - 1), activities->GetRankText(place));
    }
    const bool timed = ActivityMgr::IsTimedMap();
    if (Alive(sceneTimeText))
        sceneTimeText->get_gameObject()->SetActive(timed);
    if (timed)
        RefreshSceneTime();
    SetShown(leaveButton, ActivityMgr::LeaveMapValue() != 0);
}

void MainHudWindow::RefreshSceneTime()
{
    if (!Alive(sceneTimeText))
        return;
    const System::TimeSpan left = ActivityMgr::get_Instance()->GetSceneTimeLeft();
    // Reuses the countdown's format, so an overrun time reads 00:00, but leaves countdownRemaining
    // untouched because that field belongs to the mode countdown.
    SetLine(sceneTimeText, FormatCountdown(left.GetTotalSeconds()));
}

void MainHudWindow::OnGameEvent(ActivityRanksChange change)
{
    // Only the window that Get currently returns reacts; another instance that receives the event
    // ignores it.
    if (Get() == this)
        Refresh(change.part);
}

void MainHudWindow::OnLeaveMap()
{
    ActivityMgr::ConfirmLeaveMap();
}
