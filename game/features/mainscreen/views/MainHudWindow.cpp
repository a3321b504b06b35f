/*
 * Runs the main screen window: it fills texts, marks and effect markers from the game's managers
 * and borrows the map window's viewports as a minimap. Becoming visible subscribes to events,
 * redraws the panel, runs queued actions and then settles the bar and minimap; hiding undoes the
 * subscriptions and hands the viewports back. While it lives, half-second ticks keep countdowns
 * and the moving state current. Values from other features come through one shared set of
 * callbacks, and an unset callback turns its part off or leaves it as it was. Outside callers use
 * static methods that look the window up first and do nothing without it.
 */
#include "game/features/mainscreen/views/MainHudWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/badges/HudBadgeMgr.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/mainscreen/FeatureMgrB.h"
#include "game/features/mainscreen/FunctionButtonTable.h"
#include "game/features/mainscreen/HudBadgeState.h"
#include "game/features/mainscreen/MainScreenMgr.h"
#include "game/features/minimap/views/MapWindow.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/requests/views/LoadingWindow.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/refill/RefillCounterMgr.h"
#include "game/features/slotboard/SlotBoardMgr.h"
#include "platform/kits/tween/Tween.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Queue.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <cmath>

using NuvraEngine::GameObject;

// These three belong to the class, not to an instance, so they keep their values when the window
// is destroyed and built again, until ResetStatics.
int32_t MainHudWindow::screenMode = 0;
// A one-shot request: the next time the window becomes visible it is cleared and RestoreBarState
// runs in place of the usual slide.
bool MainHudWindow::restoreBarRequest = false;
// While this is set, becoming visible leaves the bar as it is instead of sliding it open.
bool MainHudWindow::barCollapsedByUser = false;

namespace
{
// Starts with no callbacks set, so every use tests its member for null before calling it.
MainHudSources g_MainHudSources;

// Skips a text that is not there, so callers need not test their fields. The value has already
// been built by then, which is why a costly line is better guarded before the call.
void WriteText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (NuvraEngine::Object::op_Implicit(text))
        text->set_text(value);
}
} // namespace

MainHudWindow::MainHudWindow()
{
    // Created with the window, so the enqueue, run and clear paths can use the queue without a
    // null test.
    deferredActions = Runtime::New<System::Collections::Generic::Queue<MainHudAction*>>(kDeferredCapacity);
    // Mark changes are followed from construction to OnDestroy, not just while visible as with the
    // listeners in OnVisible, so a hidden window still has its marks switched.
    HudBadgeState::Changes().AddListener(this);
}

// Applies one mark change. The sender learns from the taken field whether a window received it, so
// the field is written before the step is looked at.
void MainHudWindow::OnGameEvent(HudMarkChange* change)
{
    // An instance that is not the one the UI manager knows leaves the change untaken.
    if (change == nullptr || Get() != this)
        return;
    change->taken = true;
    NuvraEngine::GameObject* mark = nullptr;
    bool on = change->on;
    switch (change->step)
    {
    // Present only asks whether the window is there; setting taken above was the whole answer.
    case HudMarkStep::Present:
        return;
    case HudMarkStep::Switch:
        mark = GetMark(change->letter);
        break;
    // Mark K is handed over as an object and the function menu decides its state, so the change's
    // own on value plays no part.
    case HudMarkStep::FunctionMenuMark:
        HudBadgeState::HandFunctionMenuMark(GetMark('K'));
        return;
    // The on value is worked out afresh here: the button must be enabled, and only then is the
    // notice asked for.
    case HudMarkStep::Button33:
        mark = button33Mark;
        on = IsButtonEnabled(kButton33) && HudBadgeState::AskButton33Notice();
        break;
    }
    // A letter without a mark, or a step not listed above, arrives here as null and changes
    // nothing.
    if (NuvraEngine::Object::op_Implicit(mark))
        mark->SetActive(on);
}

System::String* MainHudWindow::GetWindowName()
{
    return System::String::NewUtf8("UI002MainHud");
}

// Replaces the whole set, so a callback left empty in the new set is switched off even if the old
// set had it.
void MainHudWindow::SetSources(const MainHudSources& sources)
{
    g_MainHudSources = sources;
}

const MainHudSources& MainHudWindow::GetSources()
{
    return g_MainHudSources;
}

// Gives null both before the UI manager exists and while it has no such window, so callers must
// test the result.
MainHudWindow* MainHudWindow::Get()
{
    if (!UIMgr::HasInstance())
        return nullptr;
    MainHudWindow* window = nullptr;
    return UIMgr::get_Instance()->TryGetWindow<MainHudWindow>(kWindowId, window) ? window : nullptr;
}

void MainHudWindow::RefreshPanelIfActive()
{
    // A window that is not active can be skipped, because OnVisible fills the panel again when it
    // is next shown.
    MainHudWindow* window = Get();
    if (window != nullptr && window->get_isActiveAndEnabled())
        window->RefreshPlayerPanel();
}

// Puts the statics back to their starting values. The callbacks go too, so SetSources has to be
// called again before the parts that depend on them show anything.
void MainHudWindow::ResetStatics()
{
    screenMode = 0;
    restoreBarRequest = false;
    barCollapsedByUser = false;
    g_MainHudSources = MainHudSources{};
}

// Finds a mark by its capital letter: 'A' is index 0, 'F' is 5 and 'K' is 10. A letter before 'A'
// or past the end of the array gives null, so an array of ten marks has none for 'K'.
GameObject* MainHudWindow::GetMark(char letter) const
{
    const int32_t index = letter - 'A';
    if (marks == nullptr || index < 0 || index >= marks->GetLength())
        return nullptr;
    return marks->At(index);
}

// ---- Lifecycle.

void MainHudWindow::OnVisible(bool visible)
{
    // Hiding mirrors showing: whatever the visible path subscribed to or borrowed is given up
    // here.
    if (!visible)
    {
        // Removal copes with the hub not existing, whereas the visible path below expects to get
        // one.
        if (GameEventHub::HasInstance())
            GameEventHub::get_Instance()->RemoveListener<GameEventCode>(this);
        ActivityMgr::RankChanges().RemoveListener(this);
        UIMgr::get_Instance()->HideHudWindows(true);
        // Actions still waiting are dropped, not run, so nothing queued before or during hiding
        // fires on the next show.
        deferredActions->Clear();
        MinimapStep(false);
        return;
    }
    GameEventHub::get_Instance()->AddListener<GameEventCode>(this);
    ActivityMgr::RankChanges().AddListener(this);
    Refresh(kActivityPart);
    // The root is hidden first because RefreshMarkers further down only ever turns it on, when it
    // meets a running effect. Without this step it would stay visible after the last effect ended.
    if (NuvraEngine::Object::op_Implicit(markerRoot))
        markerRoot->get_gameObject()->SetActive(false);
    RefreshPlayerPanel();
    RefreshPortrait();
    ResetBarArrow();
    SetSubPanel(false);
    UIMgr::get_Instance()->ShowHudWindows(true);
    // Queued actions run after the panel, portrait and sub panel have been reset, so what they
    // change is not overwritten by those steps.
    RunDeferredActions();
    HudBadgeState::get_Instance()->RefreshAllMarks();
    HudBadgeState::get_Instance()->Refresh();
    HudBadgeState::get_Instance()->RefreshButton33Mark();
    // The timed effects: an ended one asks for the current list, the running ones show markers.
    TimedEffectMgr::get_Instance()->CheckExpiry();
    RefreshMarkers();
    StepChainMgr::get_Instance()->EnsureLoaded();
    LineupMgr::get_Instance()->RequestSlots();
    // Starts from "not moving", the same 0 that Tick passes on for a standing character.
    lastMoving = 0;
    // A requested restore does not look at the progress flag, so this path goes on to the minimap
    // even before the guide is done.
    if (restoreBarRequest)
    {
        // Cleared before the restore so that the request counts for one show only.
        restoreBarRequest = false;
        RestoreBarState();
    }
    else
    {
        // Before the guide is done the bar stays as it is and the minimap is not taken.
        if (!PlayerDataMgr::get_Instance()->IsFlagSet(kProgressFlag))
            return;
        // A bar the player collapsed stays collapsed; otherwise the state and the slide are both
        // set to open.
        if (!barCollapsedByUser)
        {
            barCollapsed = false;
            SlideBar(false);
        }
    }
    MinimapStep(true);
}

// ---- Minimap.

void MainHudWindow::MinimapStep(bool attach)
{
    // The minimap is touched only when the loading window exists and is idle. An attach skipped
    // here because loading was busy is made up for by OnLoadingHidden.
    LoadingWindow* loading = LoadingWindow::Get();
    if (loading != nullptr && !loading->IsBusy())
        AttachMinimap(attach);
}

MapWindow* MainHudWindow::GetMinimapWindow()
{
    return MapWindow::Get();
}

namespace
{
void PlaceMinimapPart(NuvraEngine::RectTransform* part, NuvraEngine::Transform* parent, const NuvraEngine::Vector3& position)
{
    if (!NuvraEngine::Object::op_Implicit(part))
        return;
    // Without a parent the part stays where it hangs and only its position changes.
    if (NuvraEngine::Object::op_Implicit(parent))
        part->SetParent(parent, false);
    // Written after the move because the position is local, measured from whichever parent the
    // part has by now.
    part->set_localPosition(position);
}

void ShowMinimapPart(NuvraEngine::Component* part, bool shown)
{
    if (NuvraEngine::Object::op_Implicit(part))
        part->get_gameObject()->SetActive(shown);
}
} // namespace

// Moves the map window's two viewports into this window's slot, or back to their homes. The parts
// are borrowed, not copied, so the map window and the main screen cannot both show them, and every
// attach needs a later detach before the map is used at full size.
void MainHudWindow::AttachMinimap(bool attach)
{
    MapWindow* map = GetMinimapWindow();
    if (map == nullptr)
        return;
    // The map window is closed in both directions before its parts change parent.
    map->Close(false);
    if (!attach)
    {
        // Detaching restores the parts at scale 1 and returns early, since the icon, map kind and
        // scene contents matter only to the minimap.
        UIMgr* ui = UIMgr::get_Instance();
        if (ui->GetScreenCanvas() != nullptr)
            ui->DisablePixelPerfect();
        // One returned scale serves the picture's viewport and the grid's frame, which keeps the
        // two kinds of map at the same size.
        const NuvraEngine::Vector3 scale = MapWindow::SetMinimapScale(1.0f);
        PlaceMinimapPart(map->imageMapViewport, map->GetImageMapHome(), NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
        if (NuvraEngine::Object::op_Implicit(map->imageMapViewport))
            map->imageMapViewport->set_localScale(scale);
        ShowMinimapPart(map->imageMapViewport, false);
        // The grid's viewport rests at an offset of 30, 32 from its home, while the picture's
        // rests at the origin.
        PlaceMinimapPart(map->gridMapViewport, map->GetGridMapHome(), NuvraEngine::Vector3{30.0f, 32.0f, 0.0f});
        if (NuvraEngine::Object::op_Implicit(map->gridMapFrame))
            map->gridMapFrame->set_localScale(scale);
        minimapAttached = false;
        return;
    }
    const NuvraEngine::Vector3 scale = MapWindow::SetMinimapScale(kMinimapScale);
    // With no slot bound this is null, and PlaceMinimapPart then leaves both viewports under their
    // present parents.
    NuvraEngine::Transform* slot = NuvraEngine::Object::op_Implicit(minimapSlot) ? minimapSlot->get_transform() : nullptr;
    PlaceMinimapPart(map->imageMapViewport, slot, NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
    if (NuvraEngine::Object::op_Implicit(map->imageMapViewport))
        map->imageMapViewport->set_localScale(scale);
    // Kept hidden while the map is being filled; the kind decides at the end whether the picture
    // is shown.
    ShowMinimapPart(map->imageMapViewport, false);
    PlaceMinimapPart(map->gridMapViewport, slot, NuvraEngine::Vector3{kGridMinimapX, kGridMinimapY, 0.0f});
    if (NuvraEngine::Object::op_Implicit(map->gridMapFrame))
        map->gridMapFrame->set_localScale(scale);
    // Set once the parts have been placed, and cleared in the same way by the detach branch.
    minimapAttached = true;
    if (NuvraEngine::Object::op_Implicit(map->portraitImage) && g_MainHudSources.minimapIcon != nullptr)
        map->portraitImage->set_overrideSprite(g_MainHudSources.minimapIcon());
    // Ratio of the picture's real width to the reference width: a picture half as wide as
    // kScaleWidth gives 0.5.
    if (NuvraEngine::Object::op_Implicit(map->sceneImage))
        map->imageMapScaleFactor = map->sceneImage->get_rectTransform()->get_rect().width / MapWindow::kScaleWidth;
    // Falls back to kind 0 when there is no scene manager. The viewport switches below compare
    // against this value, so it has to be set before them.
    map->mapKind = SceneMgr::HasInstance() ? static_cast<uint8_t>(SceneMgr::get_Instance()->get_SceneKind()) : 0;
    // The current map drawn into the borrowed parts: its picture or its grid with the markers of
    // its units and areas and the player's arrow.
    if (SceneMgr::HasInstance())
        map->FillForScene(SceneMgr::get_Instance()->GetSceneRecord());
    // Picture and grid are alternatives chosen by kind, and a kind that matches neither constant
    // leaves both hidden.
    ShowMinimapPart(map->imageMapViewport, map->mapKind == MapWindow::kImageMapKind);
    ShowMinimapPart(map->gridMapViewport, map->mapKind == MapWindow::kGridMapKind);
    // Neither target flag belongs on the minimap, so both are switched off after the fill.
    ShowMinimapPart(map->imageMapTargetFlag, false);
    ShowMinimapPart(map->gridMapTargetFlag, false);
}

// Catches up on the attach that MinimapStep held back during loading. It goes straight to
// AttachMinimap, without asking the loading window again, and leaves a window whose object is
// switched off alone.
void MainHudWindow::OnLoadingHidden()
{
    MainHudWindow* window = Get();
    if (window != nullptr && window->get_gameObject()->get_activeSelf())
        window->AttachMinimap(true);
}

void MainHudWindow::OnDestroy()
{
    // Ends the subscription made in the constructor; hiding the window does not.
    HudBadgeState::Changes().RemoveListener(this);
    // This and the hub removal repeat what hiding does, for a window destroyed while it is still
    // visible.
    ActivityMgr::RankChanges().RemoveListener(this);
    if (GameEventHub::HasInstance())
        GameEventHub::get_Instance()->RemoveListener<GameEventCode>(this);
}

// Also drops a pending restore request, so the next show takes the ordinary path in OnVisible.
void MainHudWindow::ResetBarState()
{
    skipFirstSlide = true;
    restoreBarRequest = false;
}

void MainHudWindow::Update()
{
    // The timed gifts' marks and countdowns follow every frame.
    TimedGiftMgr::get_Instance()->Tick(NuvraEngine::Time::get_deltaTime());
    Step(NuvraEngine::Time::get_deltaTime());
}

void MainHudWindow::Step(float deltaTime)
{
    // One tick per accumulated half second: the remainder of a long frame is dropped.
    tickAccumulator += deltaTime;
    if (tickAccumulator < kTickSeconds)
        return;
    // Back to zero rather than less one interval. With frames of 0.2 s the sums run 0.2, 0.4, 0.6:
    // the third frame ticks and the next starts from 0, not 0.1. A single frame of 3 s also ticks
    // just once.
    tickAccumulator = 0.0f;
    Tick();
}

void MainHudWindow::Tick()
{
    // The refill counter is given the text and writes the time left into it.
    RefillCounterMgr::get_Instance()->FormatTimeLeft(quotaTimerText);
    FeatureMgrB::Tick(featureBTimerRoot, featureBTimerText);
    UpdateCountdown();
    // The scene time is refreshed on timed maps only.
    if (ActivityMgr::IsTimedMap())
        RefreshSceneTime();
    // Without a callback the character counts as standing still.
    const bool moving = g_MainHudSources.mainCharacterMoving != nullptr && g_MainHudSources.mainCharacterMoving();
    // Passed on at every tick, whether or not the state differs from the last one.
    OnMovingChanged(moving ? 1 : 0);
}

// ---- Player panel.

void MainHudWindow::RefreshPlayerPanel()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    WriteText(nameText, player->GetName());
    WriteText(levelText, System::Number::ToString(static_cast<int32_t>(player->GetMainLevel())));
    RefreshPower();
    // Going through uint32_t keeps a counter with its top bit set from showing as negative: 32 set
    // bits read 4294967295, not -1.
    WriteText(counterAText, System::Number::ToString(static_cast<int64_t>(static_cast<uint32_t>(player->GetCounter(13)))));
    WriteText(counterBText, System::Number::ToString(static_cast<int64_t>(static_cast<uint32_t>(player->GetCounter(84)))));
    RefreshQuota();
    // The countdown is the refill counter's to fill, every tick.
    WriteText(quotaTimerText, System::String::GetEmpty());
    WriteText(byteCounterText, System::Number::ToString(static_cast<int32_t>(player->GetTier())));
    // Read once so that the text and the mark always agree; with no callback the status is off.
    const bool status = g_MainHudSources.statusFlag != nullptr && g_MainHudSources.statusFlag();
    WriteText(statusText, TextUtil::GetText(status ? kStatusOnText : kStatusOffText));
    if (NuvraEngine::Object::op_Implicit(statusMark))
        statusMark->get_gameObject()->SetActive(status);
    RefreshSceneTitle();
    RefreshExpAndBuff();
    CheckSceneEvent();
}

// Runs the event check in scenes of kind 2 or 7 only, and not at all without a callback or a scene
// manager.
void MainHudWindow::CheckSceneEvent()
{
    if (g_MainHudSources.sceneEventCheck == nullptr || !SceneMgr::HasInstance())
        return;
    const int32_t kind = SceneMgr::get_Instance()->get_SceneKind();
    if (kind == 2 || kind == 7)
        g_MainHudSources.sceneEventCheck();
}

void MainHudWindow::RefreshPower()
{
    // Leaving here also skips the feature state, because the displayed text is what tells an old
    // value from a new one.
    if (!NuvraEngine::Object::op_Implicit(powerText))
        return;
    const int32_t power = PlayerDataMgr::get_Instance()->GetFormationPower();
    System::String* text = System::Number::ToString(power);
    // Only a new value reaches the feature states, and before the text shows it.
    System::String* shown = powerText->get_text();
    // The text on screen serves as the memory of the last value: if it reads "1200" and the power
    // is still 1200, nothing is reported. An empty or missing text counts as different.
    if (shown == nullptr || !shown->Equals(text))
        FeatureStateMgr::get_Instance()->SetFeatureState(kPowerFeatureState, power);
    powerText->set_text(text);
}

System::String* MainHudWindow::FormatSceneTitle(System::String* mapName, System::String* line)
{
    return System::StringFormatter::Format(System::String::NewUtf8("{0} ({1})"), {mapName, line});
}

void MainHudWindow::RefreshSceneTitle()
{
    // Needs both the text and a scene manager; without either the old title stays.
    if (!NuvraEngine::Object::op_Implicit(sceneTitleText) || !SceneMgr::HasInstance())
        return;
    const SceneMgr* scene = SceneMgr::get_Instance();
    // The scene's lines carry no text of their own yet: the line shows as its number.
    System::String* line = System::Number::ToString(static_cast<int32_t>(static_cast<uint8_t>(scene->GetCurrentLine())));
    sceneTitleText->set_text(FormatSceneTitle(TextUtil::GetText(scene->GetSceneRecord().nameText), line));
    // The colour follows a flag of the current scene and is set on each refresh, so an alert
    // colour does not linger after a change of scene.
    const bool alert = MapWindow::CurrentSceneHasFlag(kTitleSceneFlag);
    sceneTitleText->set_color(ColorTable::Entry(alert ? kTitleAlertColour : kTitleColour));
}

void MainHudWindow::RefreshQuota()
{
    // The line is formatted only for a text that shows it.
    if (!NuvraEngine::Object::op_Implicit(quotaText))
        return;
    const RefillCounterMgr* refill = RefillCounterMgr::get_Instance();
    // The count is argument 0 and the maximum argument 1; the text entry decides where each
    // appears.
    WriteText(quotaText, System::StringFormatter::Format(TextUtil::GetText(kQuotaText),
                                                         {Runtime::Box<int32_t>(refill->GetCount()),
                                                          Runtime::Box<int32_t>(refill->GetCountMax())}));
}

// Static so that the refill counter can call it without holding a window. It also updates a window
// that is loaded but hidden.
void MainHudWindow::RefreshQuotaIfLoaded()
{
    if (MainHudWindow* window = Get())
        window->RefreshQuota();
}

// Switches mark F, index 5 of the marks, and does nothing while the window is not loaded.
void MainHudWindow::ShowHudBadge(bool shown)
{
    MainHudWindow* window = Get();
    if (window == nullptr)
        return;
    if (GameObject* mark = window->GetMark('F'))
        mark->SetActive(shown);
}

void MainHudWindow::RefreshSlotBoardBadge()
{
    MainHudWindow* window = nullptr;
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(MainScreenMgr::kMainScreenWindow, window))
        return;
    NuvraEngine::GameObject* badge = window->slotBoardBadge;
    if (!NuvraEngine::Object::op_Implicit(badge))
        return;
    // A closed feature outranks the notice: the slot board is asked only when feature 33 is open.
    badge->SetActive(!GameUtil::IsFeatureClosed(MainScreenMgr::kSlotBoardFeature, false) &&
                     SlotBoardMgr::get_Instance()->IsNoticeSet());
}

// Works one way: it can hide the widget but never shows it.
void MainHudWindow::HideMarkerWidget()
{
    MainHudWindow* window = Get();
    if (window != nullptr && NuvraEngine::Object::op_Implicit(window->markerWidget))
        window->markerWidget->get_gameObject()->SetActive(false);
}

void MainHudWindow::OnQuotaButton()
{
    RefillCounterMgr::UseOrBuy();
}

void MainHudWindow::RefreshExpAndBuff()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerLevelRow row{};
    DataMgr::get_Instance()->TryGetPlayerLevelRow(player->GetMainLevel(), row);
    // Experience 50 of 200 gives 0.25. A float division of 0 by 0 does not trap but gives NaN,
    // which the test below turns into an empty bar.
    const float fill = static_cast<float>(player->GetMainExp()) / static_cast<float>(row.value2);
    if (NuvraEngine::Object::op_Implicit(expFill))
        expFill->set_fillAmount(std::isnan(fill) ? 0.0f : fill);
    MainHudBuff buff{};
    // The buff shows only if the callback exists, reports success and marks the buff active;
    // failing any of these hides the buff's root further down.
    if (g_MainHudSources.buff != nullptr && g_MainHudSources.buff(buff) && buff.active)
    {
        if (NuvraEngine::Object::op_Implicit(buffRoot))
            buffRoot->SetActive(true);
        if (NuvraEngine::Object::op_Implicit(buffIcon))
            buffIcon->set_overrideSprite(GameUtil::GetIconSprite(buff.icon));
        // The number goes in as argument 0 and the buff's own text, already looked up, as argument
        // 1 of the line.
        auto* args = System::ArrayOf<System::Object*>::New(2);
        args->At(0) = Runtime::Box<int32_t>(buff.value);
        args->At(1) = TextUtil::GetText(buff.textId);
        WriteText(buffText, TextUtil::GetText(kBuffText, args));
        // Leaves before mark M, which this method refreshes only when no buff is showing.
        return;
    }
    if (NuvraEngine::Object::op_Implicit(buffRoot))
        buffRoot->SetActive(false);
    // Off when no callback is set, so a mark lit earlier does not stay on.
    if (GameObject* mark = GetMark('M'))
        mark->SetActive(g_MainHudSources.entryNoticeFlag != nullptr && g_MainHudSources.entryNoticeFlag());
}

void MainHudWindow::RefreshPortrait()
{
    if (g_MainHudSources.portraitSprite == nullptr)
        return;
    // The portrait is that of the unit in row 0. The sprite is kept in its field even when no
    // image is bound to show it.
    portraitSprite = g_MainHudSources.portraitSprite(PlayerDataMgr::get_Instance()->GetUnitRow(0).dataId);
    if (NuvraEngine::Object::op_Implicit(portraitImage))
        portraitImage->set_overrideSprite(portraitSprite);
}

void MainHudWindow::RefreshPortraitIfLoaded()
{
    if (MainHudWindow* window = Get())
        window->RefreshPortrait();
}

// Pairs image i with effect slot i, showing the icon of an effect that still runs and hiding the
// image of one that has ended.
void MainHudWindow::RefreshMarkers()
{
    // Limited by the images present as well as by kMarkerCount, so neither the array nor the slots
    // are read past their end, and extra images are left alone.
    const int32_t count = markerImages != nullptr ? std::min(markerImages->GetLength(), kMarkerCount) : 0;
    // Read once, so all slots are judged against the same moment of server time.
    const int64_t now = DataMgr::get_Instance()->GetServerNow().GetTicks();
    TimedEffectMgr* effects = TimedEffectMgr::get_Instance();
    for (int32_t i = 0; i < count; ++i)
    {
        NuvraEngine::UI::Image* image = markerImages->At(i);
        if (!NuvraEngine::Object::op_Implicit(image))
            continue;
        // The end time is an OLE date, counted in days from 30 December 1899, so 2.5 is noon on 1
        // January 1900. FromOADate throws outside the two limits, which is why they are tested
        // before the conversion. A record id of 0 is an empty slot.
        const TimedEffectSlot& slot = effects->GetSlot(i);
        // An end time that is no date counts as ended.
        const bool running = slot.record.id != 0 && slot.endTime > -657435.0 && slot.endTime < 2958466.0 &&
                             now < System::DateTime::FromOADate(slot.endTime).GetTicks();
        image->get_gameObject()->SetActive(running);
        if (!running)
            continue;
        // The first running effect turns the shared root on. Nothing in this loop turns it off,
        // which is left to OnVisible.
        if (NuvraEngine::Object::op_Implicit(markerRoot))
            markerRoot->get_gameObject()->SetActive(true);
        if (g_MainHudSources.iconSprite != nullptr)
            image->set_overrideSprite(g_MainHudSources.iconSprite(slot.record.id));
    }
}

// ---- Deferred actions.

void MainHudWindow::EnqueueDeferred(MainHudAction* action)
{
    // Null is refused here, so RunDeferredActions can invoke whatever it takes out.
    if (action != nullptr)
        deferredActions->Enqueue(action);
}

void MainHudWindow::RunDeferredActions()
{
    // Runs in the order queued and reads the count again on each pass, so an action queued by
    // another action runs in the same call. One that always queues itself again would keep this
    // loop from ending.
    while (deferredActions->GetCount() > 0)
        deferredActions->Dequeue()->Invoke();
}

int32_t MainHudWindow::GetDeferredCount() const
{
    return deferredActions->GetCount();
}

// Takes the field by reference so that it is cleared along with the tween, and a second call finds
// null and does nothing.
void MainHudWindow::KillTween(DG::Tweening::Tween*& tween)
{
    if (tween != nullptr)
        tween->Kill();
    tween = nullptr;
}

void MainHudWindow::RegisterClass(Runtime::ClassBuilder<MainHudWindow>& builder)
{
    // The names are plain strings, so renaming a member in C++ does not change the name it is
    // registered under; the two have to be kept in step by hand.
    builder.Field("functionButtons", &MainHudWindow::functionButtons, Runtime::kFieldPublic);
    builder.Field("buttonLabels", &MainHudWindow::buttonLabels, Runtime::kFieldPublic);
    builder.Field("buttonRows", &MainHudWindow::buttonRows, Runtime::kFieldPublic);
    builder.Field("rowOrigins", &MainHudWindow::rowOrigins, Runtime::kFieldPublic);
    builder.Field("rowOneSlots", &MainHudWindow::rowOneSlots, Runtime::kFieldPublic);
    builder.Field("slideBar", &MainHudWindow::slideBar, Runtime::kFieldPublic);
    builder.Field("barToggle", &MainHudWindow::barToggle, Runtime::kFieldPublic);
    builder.Field("barArrow", &MainHudWindow::barArrow, Runtime::kFieldPublic);
    builder.Field("subPanel", &MainHudWindow::subPanel, Runtime::kFieldPublic);
    builder.Field("subPanelArrow", &MainHudWindow::subPanelArrow, Runtime::kFieldPublic);
    builder.Field("defaultModeRoot", &MainHudWindow::defaultModeRoot, Runtime::kFieldPublic);
    builder.Field("eventModeRoot", &MainHudWindow::eventModeRoot, Runtime::kFieldPublic);
    builder.Field("eventScoreRoot", &MainHudWindow::eventScoreRoot, Runtime::kFieldPublic);
    builder.Field("eventLabel", &MainHudWindow::eventLabel, Runtime::kFieldPublic);
    builder.Field("eventScoreText", &MainHudWindow::eventScoreText, Runtime::kFieldPublic);
    builder.Field("modeBadge", &MainHudWindow::modeBadge, Runtime::kFieldPublic);
    builder.Field("gridBackground", &MainHudWindow::gridBackground, Runtime::kFieldPublic);
    builder.Field("nameText", &MainHudWindow::nameText, Runtime::kFieldPublic);
    builder.Field("levelText", &MainHudWindow::levelText, Runtime::kFieldPublic);
    builder.Field("powerText", &MainHudWindow::powerText, Runtime::kFieldPublic);
    builder.Field("statusText", &MainHudWindow::statusText, Runtime::kFieldPublic);
    builder.Field("statusMark", &MainHudWindow::statusMark, Runtime::kFieldPublic);
    builder.Field("sceneTitleText", &MainHudWindow::sceneTitleText, Runtime::kFieldPublic);
    builder.Field("counterAText", &MainHudWindow::counterAText, Runtime::kFieldPublic);
    builder.Field("counterBText", &MainHudWindow::counterBText, Runtime::kFieldPublic);
    builder.Field("quotaText", &MainHudWindow::quotaText, Runtime::kFieldPublic);
    builder.Field("quotaTimerText", &MainHudWindow::quotaTimerText, Runtime::kFieldPublic);
    builder.Field("featureBTimerRoot", &MainHudWindow::featureBTimerRoot, Runtime::kFieldPublic);
    builder.Field("featureBTimerText", &MainHudWindow::featureBTimerText, Runtime::kFieldPublic);
    builder.Field("byteCounterText", &MainHudWindow::byteCounterText, Runtime::kFieldPublic);
    builder.Field("expFill", &MainHudWindow::expFill, Runtime::kFieldPublic);
    builder.Field("portraitImage", &MainHudWindow::portraitImage, Runtime::kFieldPublic);
    builder.Field("portraitSprite", &MainHudWindow::portraitSprite, Runtime::kFieldPublic);
    builder.Field("buffRoot", &MainHudWindow::buffRoot, Runtime::kFieldPublic);
    builder.Field("buffIcon", &MainHudWindow::buffIcon, Runtime::kFieldPublic);
    builder.Field("buffText", &MainHudWindow::buffText, Runtime::kFieldPublic);
    builder.Field("markerRoot", &MainHudWindow::markerRoot, Runtime::kFieldPublic);
    builder.Field("markerImages", &MainHudWindow::markerImages, Runtime::kFieldPublic);
    builder.Field("countdownText", &MainHudWindow::countdownText, Runtime::kFieldPublic);
    builder.Field("infoTitle", &MainHudWindow::infoTitle, Runtime::kFieldPublic);
    builder.Field("infoPanel", &MainHudWindow::infoPanel, Runtime::kFieldPublic);
    builder.Field("infoBody", &MainHudWindow::infoBody, Runtime::kFieldPublic);
    builder.Field("infoBodyRect", &MainHudWindow::infoBodyRect, Runtime::kFieldPublic);
    builder.Field("infoDetail", &MainHudWindow::infoDetail, Runtime::kFieldPublic);
    builder.Field("infoLine1", &MainHudWindow::infoLine1, Runtime::kFieldPublic);
    builder.Field("infoLine2", &MainHudWindow::infoLine2, Runtime::kFieldPublic);
    builder.Field("infoLine3", &MainHudWindow::infoLine3, Runtime::kFieldPublic);
    builder.Field("rankRoot", &MainHudWindow::rankRoot, Runtime::kFieldPublic);
    builder.Field("rankTexts", &MainHudWindow::rankTexts, Runtime::kFieldPublic);
    builder.Field("sceneTimeText", &MainHudWindow::sceneTimeText, Runtime::kFieldPublic);
    builder.Field("leaveButton", &MainHudWindow::leaveButton, Runtime::kFieldPublic);
    builder.Field("minimapSlot", &MainHudWindow::minimapSlot, Runtime::kFieldPublic);
    builder.Field("marks", &MainHudWindow::marks, Runtime::kFieldPublic);
    builder.Field("button33Mark", &MainHudWindow::button33Mark, Runtime::kFieldPublic);
    builder.Field("slotBoardBadge", &MainHudWindow::slotBoardBadge, Runtime::kFieldPublic);
    builder.Field("markerWidget", &MainHudWindow::markerWidget, Runtime::kFieldPublic);

    // The window's running state, registered without the public flag that the bound parts above
    // carry.
    builder.Field("skipFirstSlide", &MainHudWindow::skipFirstSlide);
    builder.Field("barCollapsed", &MainHudWindow::barCollapsed);
    builder.Field("subPanelOpen", &MainHudWindow::subPanelOpen);
    builder.Field("barShownPosition", &MainHudWindow::barShownPosition);
    builder.Field("lastMoving", &MainHudWindow::lastMoving);
    builder.Field("minimapAttached", &MainHudWindow::minimapAttached);
    builder.Field("countdownBlinking", &MainHudWindow::countdownBlinking);
    builder.Field("countdownWarnPending", &MainHudWindow::countdownWarnPending);
    builder.Field("countdownEnded", &MainHudWindow::countdownEnded);
    builder.Field("countdownRemaining", &MainHudWindow::countdownRemaining);
    builder.Field("tickAccumulator", &MainHudWindow::tickAccumulator);
    builder.Field("deferredActions", &MainHudWindow::deferredActions);
    builder.Field("barTween", &MainHudWindow::barTween);
    builder.Field("arrowTween", &MainHudWindow::arrowTween);
    builder.Field("blinkTween", &MainHudWindow::blinkTween);
    // Each method is a template argument paired with a string name, so a removed or renamed method
    // fails to compile here, while a misspelt string does not.
    builder.Method<&MainHudWindow::Update>("Update");
    builder.Method<&MainHudWindow::OnDestroy>("OnDestroy");
    builder.Method<&MainHudWindow::OnPartyButton>("OnPartyButton");
    builder.Method<&MainHudWindow::OnGroup10Button>("OnGroup10Button");
    builder.Method<&MainHudWindow::OnFeatureBButton>("OnFeatureBButton");
    builder.Method<&MainHudWindow::OnFeatureDButton22>("OnFeatureDButton22");
    builder.Method<&MainHudWindow::OnFeatureDButton65>("OnFeatureDButton65");
    builder.Method<&MainHudWindow::OnShowWindow7>("OnShowWindow7");
    builder.Method<&MainHudWindow::OnOpenWindow71>("OnOpenWindow71");
    builder.Method<&MainHudWindow::OnOpenWindow16>("OnOpenWindow16");
    builder.Method<&MainHudWindow::OnOpenWindow14>("OnOpenWindow14");
    builder.Method<&MainHudWindow::OnOpenWindow83>("OnOpenWindow83");
    builder.Method<&MainHudWindow::OnOpenWindow13>("OnOpenWindow13");
    builder.Method<&MainHudWindow::OnOpenWindow42>("OnOpenWindow42");
    builder.Method<&MainHudWindow::OnMinimapKind1>("OnMinimapKind1");
    builder.Method<&MainHudWindow::OnMinimapKind2>("OnMinimapKind2");
    builder.Method<&MainHudWindow::OnOpenWindow36>("OnOpenWindow36");
    builder.Method<&MainHudWindow::OnOpenWindow109>("OnOpenWindow109");
    builder.Method<&MainHudWindow::OnOpenWindow87>("OnOpenWindow87");
    builder.Method<&MainHudWindow::OnOpenWindow112>("OnOpenWindow112");
    builder.Method<&MainHudWindow::OnOpenWindow44>("OnOpenWindow44");
    builder.Method<&MainHudWindow::OnOpenWindow127>("OnOpenWindow127");
    builder.Method<&MainHudWindow::OnOpenWindow73>("OnOpenWindow73");
    builder.Method<&MainHudWindow::OnOpenWindow73Free>("OnOpenWindow73Free");
    builder.Method<&MainHudWindow::OnOpenWindow80A>("OnOpenWindow80A");
    builder.Method<&MainHudWindow::OnOpenWindow80B>("OnOpenWindow80B");
    builder.Method<&MainHudWindow::OnOpenWindow88>("OnOpenWindow88");
    builder.Method<&MainHudWindow::OnActionEntries>("OnActionEntries");
    builder.Method<&MainHudWindow::OnOpenWindow53>("OnOpenWindow53");
    builder.Method<&MainHudWindow::OnOpenWindow104>("OnOpenWindow104");
    builder.Method<&MainHudWindow::OnOpenWindow105>("OnOpenWindow105");
    builder.Method<&MainHudWindow::OnOpenWindow113>("OnOpenWindow113");
    builder.Method<&MainHudWindow::OnInfoMessage>("OnInfoMessage");
    builder.Method<&MainHudWindow::OnOpenWindow19>("OnOpenWindow19");
    builder.Method<&MainHudWindow::OnOpenWindow21>("OnOpenWindow21");
    builder.Method<&MainHudWindow::OnOpenWindow18>("OnOpenWindow18");
    builder.Method<&MainHudWindow::OnSceneRequest>("OnSceneRequest");
    builder.Method<&MainHudWindow::OnOpenWindow74>("OnOpenWindow74");
    builder.Method<&MainHudWindow::OnOpenWindow91>("OnOpenWindow91");
    builder.Method<&MainHudWindow::OnStageBattle>("OnStageBattle");
    builder.Method<&MainHudWindow::OnBattleSubmit>("OnBattleSubmit");
    builder.Method<&MainHudWindow::OnOpenWindow78>("OnOpenWindow78");
    builder.Method<&MainHudWindow::OnOpenWindow77>("OnOpenWindow77");
    builder.Method<&MainHudWindow::OnOpenWindow106>("OnOpenWindow106");
    builder.Method<&MainHudWindow::OnOpenWindow114>("OnOpenWindow114");
    builder.Method<&MainHudWindow::OnEventHelp>("OnEventHelp");
    builder.Method<&MainHudWindow::OnLeaveMap>("OnLeaveMap");
    builder.Method<&MainHudWindow::OnQuotaButton>("OnQuotaButton");
    builder.Method<&MainHudWindow::OnBarToggle>("OnBarToggle");
    builder.Method<&MainHudWindow::OnBarExpand>("OnBarExpand");
    builder.Method<&MainHudWindow::OnSubPanelToggle>("OnSubPanelToggle");
    builder.Method<&MainHudWindow::OnSubPanelOpen>("OnSubPanelOpen");
    builder.Method<&MainHudWindow::OnInfoDetailToggle>("OnInfoDetailToggle");
}

void RegisterMainScreenClasses()
{
    // Makes repeated calls harmless to the registry: the classes and hooks below are set up once
    // per process.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a call made from within one of the registrations returns at
    // once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<MainHudAction, System::Object>(game, "", "MainHudAction");
    Runtime::RegisterClass<MainHudWindow, WindowBase>(game, "", "MainHudWindow");
    Runtime::RegisterValueType<FunctionButtonRow>(game, "", "FunctionButtonRow");
    Runtime::RegisterClass<FunctionButtonTable, System::Object>(game, "", "FunctionButtonTable");
    Runtime::RegisterClass<HudBadgeState, System::Object>(game, "", "HudBadgeState");
    RegisterRefillCounterClasses();
    RegisterMinimapClasses();
    TimedActivityHandlers::SetValueListener(&MainHudWindow::OnEventValueChanged);
    // The managers receive functions of the class, not a window pointer, so these hooks outlive
    // any one window. Each looks the window up when it is called.
    RefillCounterMgr::SetHudRefresher(&MainHudWindow::RefreshQuotaIfLoaded);
    HudBadgeMgr::SetBadgeView(&MainHudWindow::ShowHudBadge);
    SlotBoardMgr::SetNoticeFollower(&MainHudWindow::RefreshSlotBoardBadge);
    // The map window reads and writes the label flag through this pair, which fetches the manager
    // at each call and keeps no copy of the value.
    MapWindow::SetLabelFlagSource([]() -> uint8_t { return LabelFlagMgr::get_Instance()->GetLabelFlag(); });
    MapWindow::SetLabelFlagSink([](uint8_t value) { LabelFlagMgr::get_Instance()->SetLabelFlag(value); });
    // Lets the manager of window 113 hide this window's marker widget without knowing the window
    // class.
    Window113Mgr::SetMarkerHider(&MainHudWindow::HideMarkerWidget);
}
