// MainHudWindow: window 2, the heads-up screen of the game world. Built so far: the player panel
// (name, level, the formation's power, the two resource counters, the refill counter with its
// countdown, the byte counter, the status line and the scene title), the minimap borrowed from
// the map window (window 41) on show and at the end of a load, the item slots' state asked on
// show (4/52), the deferred actions (run on show
// and by RunDeferredActions, dropped unrun when the window hides), the 0.5-second tick (the
// remainder of a long frame is dropped), the function buttons laid out from FunctionButtonTable
// by the player's level, flags and the screen mode, the slide bar with its arrow (0.3 s out-sine
// tweens) and the movement rule, the sub-panel, the button handlers, the three screen modes with
// the activity panel, its countdown and the timed event's score (with the score effect of
// window 139 on a score message; the timed event's mode steps the automatic run, the other two
// stop it), the activity area of the special maps (the rank texts, the scene's time left and the
// leave button), and the notice marks that HudBadgeState switches. While
// visible it listens to the game-event hub's game events (bar rules of events 8 and 9). The
// main screen installs itself as the view of the refill counter's refresh (RefreshQuotaIfLoaded)
// and of the HUD badge (mark F, ShowHudBadge), and as the hider of window 113's marker widget
// (HideMarkerWidget), when its classes are registered, and has the slot board's notice follow
// its badge (RefreshSlotBoardBadge). Every frame it ticks the timed gifts (their
// three marks on this window and their countdowns).
// Services the window reads that are not in the tree yet are hooks of MainHudSources; an
// absent hook answers "no" (no timed event, no scene event, not moving, flag clear).
// A handler whose window is not registered and whose prefab no asset load can find (none in the
// installed bundle) shows the closed-feature tip instead of opening it. Countdowns from the
// server are shown clamped to 0..23:59:59 and end once: at zero the text is written and the
// countdown stops until the mode is applied again. Owned by the UI manager's registry once
// loaded; main thread.
// Block 5 of the game's features.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/WindowBase.h"
#include "game/features/events/HubChannel.h"
#include "game/features/mainscreen/HudBadgeState.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
class RectTransform;
class Component;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Text;
class Graphic;
class Image;
} // namespace NuvraEngine::UI

namespace DG::Tweening
{
class Tween;
}

namespace System::Collections::Generic
{
template <class T>
class Queue;
}

class MainHudAction;
class MapWindow;
struct FunctionButtonRow;

namespace NuvraEngine
{
class Sprite;
}

// The buff the level notices keep: shown with its value and text while active.
struct MainHudBuff
{
    bool active;
    uint32_t textId;
    uint16_t icon;
    uint16_t value;
};

// What the main screen reads of features not in the tree yet (each null: "no").
struct MainHudSources
{
    // The group-19 timed event: its state (0 none), whether it has ended, and the seconds from
    // the server's now to its end.
    int32_t (*timedEventState)() = nullptr;
    bool (*timedEventEnded)() = nullptr;
    double (*timedEventRemaining)() = nullptr;
    // The timed event's colour flag of activity-panel line 1..3 (message 19/3); without the hook
    // every line is off.
    uint8_t (*lineColourFlag)(int32_t line) = nullptr;
    // The scene event of scenes of kind 2 and 7: whether one runs and its remaining seconds.
    bool (*sceneEventRunning)() = nullptr;
    double (*sceneEventRemaining)() = nullptr;
    // The scene event's info texts 1..3 (null: empty), the scene's state, and the progress line
    // 1..2 of message 10/32 (null: empty).
    System::String* (*sceneEventText)(int32_t line) = nullptr;
    int32_t (*sceneState)() = nullptr;
    System::String* (*progressLine)(int32_t line) = nullptr;
    // Whether a stage counts as done.
    bool (*stageDone)(int32_t stageId) = nullptr;
    // The main character reports a positive remaining movement.
    bool (*mainCharacterMoving)() = nullptr;
    // The current buff (false: none is active).
    bool (*buff)(MainHudBuff& buff) = nullptr;
    // The owned entries' notice flag (mark M while no buff is active).
    bool (*entryNoticeFlag)() = nullptr;
    // The icon of a timed effect's id on the markers (null: the image keeps its sprite).
    NuvraEngine::Sprite* (*iconSprite)(uint16_t id) = nullptr;
    // The help tip of the running scene event (the event-help button in special scenes).
    void (*sceneEventHelp)() = nullptr;
    // The status flag of the player panel (text 21371 and the status mark while set, else 21073).
    bool (*statusFlag)() = nullptr;
    // The scene-event check of special scenes (kinds 2 and 7), run at the end of a panel refresh.
    void (*sceneEventCheck)() = nullptr;
    // The player's icon on the minimap (null: the map window's portrait image keeps its sprite).
    NuvraEngine::Sprite* (*minimapIcon)() = nullptr;
    // A unit's portrait, the default portrait when the unit or its picture is missing.
    NuvraEngine::Sprite* (*portraitSprite)(uint16_t unitId) = nullptr;
};

struct ActivityRanksChange;

class MainHudWindow final : public WindowBase,
                            public IGameEventListener<GameEventCode>,
                            public IGameEventListener<HudMarkChange*>,
                            public IGameEventListener<ActivityRanksChange>
{
public:
    // The marks HudBadgeState switches, while the window is the one the UI manager holds.
    void OnGameEvent(HudMarkChange* change) override;
    static constexpr int32_t kWindowId = 2;
    static constexpr float kButtonSpacing = 66.0f;
    static constexpr int32_t kGridColumns = 4;
    static constexpr float kTickSeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr int32_t kDeferredCapacity = 5;
    static constexpr int32_t kProgressFlag = 1996;
    static constexpr int32_t kPartyLabelIndex = 15;
    // The label of function button 9: the step chain's title.
    static constexpr int32_t kChainLabelIndex = 8;
    static constexpr int32_t kButton33 = 33;
    static constexpr const char* kLabelChildName = "Label";
    // The countdown's limits: 23:59:59.
    static constexpr double kCountdownLimitSeconds = 86399.0;
    // Texts.
    static constexpr uint32_t kStageLockedText = 20543;
    static constexpr uint32_t kMinimapClosedText = 21727;
    // The current map's scene flags the window reads, the ones the map window tests
    // (MapWindow::CurrentSceneHasFlag): 10 turns the scene title red; 6 (the area map) or 7 lets
    // the area-map button open the map, 7 (the waypoint map) the world-map button.
    static constexpr int32_t kTitleSceneFlag = 10;
    static constexpr int32_t kAreaMapSceneFlag = 6;
    static constexpr int32_t kWaypointMapSceneFlag = 7;
    static constexpr uint32_t kInfoMessageText = 20541;
    static constexpr uint32_t kEventLabelText = 20699;
    static constexpr uint32_t kInfoTitleText = 20635;
    static constexpr uint32_t kInfoLine1Text = 20616;
    // The special scenes' info panel: map 1999's scene event, and the progress of scene state 23.
    static constexpr uint16_t kEventMapId = 1999;
    static constexpr int32_t kProgressSceneState = 23;
    static constexpr uint32_t kEventMapTitleText = 210494;
    static constexpr uint32_t kProgressTitleText = 100521;
    static constexpr uint32_t kCountdownWarnText = 210554;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr int32_t kStageRecord = 101011;
    static constexpr int32_t kMarketFeature = 17;
    static constexpr int32_t kWindow88 = 88;
    static constexpr int32_t kWindow91 = 91;
    static constexpr int32_t kWindow106 = 106;
    static constexpr int32_t kWindow114 = 114;
    // Colour table entries of the activity panel.
    static constexpr int32_t kLineOnColour = 1;
    static constexpr int32_t kLineOffColour = 45;
    static constexpr int32_t kCountdownRedColour = 53;

    MainHudWindow();

    System::String* GetWindowName() override;
    void OnVisible(bool visible) override;
    void Update();
    // Leaves the hub (a window destroyed while visible).
    void OnDestroy();
    // The tick's clock: adds the frame's time and ticks once per accumulated half second.
    void Step(float deltaTime);

    // ---- Player panel and deferred actions.
    // Name, level, the formation's power (a new value is first told to the feature states as
    // state 25), the counters, the status line and the scene title, then the experience bar.
    void RefreshPlayerPanel();
    // In a special scene (kinds 2 and 7) the scene event's check runs (sceneEventCheck).
    static void CheckSceneEvent();
    // The scene title: the map's name and the line (its number while the line has no text).
    static System::String* FormatSceneTitle(System::String* mapName, System::String* line);
    static constexpr int32_t kPowerFeatureState = 25;
    static constexpr uint32_t kStatusOnText = 21371;
    static constexpr uint32_t kStatusOffText = 21073;
    static constexpr int32_t kTitleColour = 9;
    static constexpr int32_t kTitleAlertColour = 15;
    // The experience bar (experience over the level row's requirement; a level without a row
    // needs 0, so any experience fills the bar and none leaves it empty), then the buff group or,
    // without an active buff, mark M from the owned entries' notice flag.
    void RefreshExpAndBuff();
    // Marker i shows the timed effect of slot i while it has an id and has not ended; the marker
    // area shows once one marker does.
    void RefreshMarkers();
    // The portrait of the unit of the player's row 0 (without a portrait source: unchanged).
    void RefreshPortrait();
    // RefreshPortrait of the loaded main screen, shown or not.
    static void RefreshPortraitIfLoaded();
    // The refill counter's display: text 20146 with the count and its maximum.
    void RefreshQuota();
    // RefreshQuota of the loaded main screen (the refill counter's refresh ends with it).
    static void RefreshQuotaIfLoaded();
    // Mark F of the loaded main screen: the HUD badge's object.
    static void ShowHudBadge(bool shown);
    // The slot board's badge, lit exactly while feature 33 is open for the player (its bit in the
    // player's feature flags) and the board's notice flag is set; nothing when window 2 is not
    // registered as the main screen window or has no badge object.
    static void RefreshSlotBoardBadge();
    // The marker widget's object of the loaded main screen set inactive (window 113's badge
    // cleared); nothing without the main screen or its widget.
    static void HideMarkerWidget();
    static constexpr uint32_t kQuotaText = 20146;
    static constexpr uint32_t kBuffText = 21485;
    static constexpr int32_t kMarkerCount = 20;
    // Queued callbacks run by RunDeferredActions, oldest first; dropped when the window hides.
    void EnqueueDeferred(MainHudAction* action);
    void RunDeferredActions();
    int32_t GetDeferredCount() const;
    void ResetBarState();

    // ---- Function buttons, slide bar, sub-panel.
    // GameRuleUtil::CheckFeatureEntry of the row as the feature entry of its button id.
    static bool IsFunctionButtonShown(const FunctionButtonRow& row, int32_t mode);
    void LayoutFunctionButtons();
    NuvraEngine::Transform* GetFunctionButtonTransform(int32_t buttonId);
    void SlideBar(bool collapse);
    void SetBarToggleVisible(bool collapsed);
    void RestoreBarState();
    void ResetBarArrow();
    void OnHubEvent(int32_t kind);
    // The hub's game events (channel 7) while the window is visible: OnHubEvent.
    void OnGameEvent(GameEventCode code) override { OnHubEvent(static_cast<int32_t>(code)); }
    void OnMovingChanged(int32_t moving);
    void ShowSubPanel(bool show);
    void SetSubPanel(bool open);
    void OnBarToggle();
    void OnBarExpand();
    void OnSubPanelToggle();
    void OnSubPanelOpen();
    bool IsBarCollapsed() const { return barCollapsed; }
    void SetBarCollapsed(bool value) { barCollapsed = value; }
    bool IsSubPanelOpen() const { return subPanelOpen; }
    void SetSubPanelOpen(bool value) { subPanelOpen = value; }
    NuvraEngine::Vector2 GetBarShownPosition() const { return barShownPosition; }
    // Whether button id (1-based) is shown now (its object active).
    bool IsButtonEnabled(int32_t buttonId);

    // ---- Minimap: the map window's area map borrowed into minimapSlot at 0.6 scale (attach) or
    // given back to its own places at scale 1 (detach); nothing without a loaded map window.
    // The image map shows for map kind 1 (the scene kind), the grid map for kind 2; an attach
    // draws the current scene's map into them (MapWindow::FillForScene).
    static constexpr float kMinimapScale = 0.6f;
    // Where an attach puts the grid map (its viewport's local position under minimapSlot; the
    // image map goes to the slot's origin).
    static constexpr float kGridMinimapX = -318.0f;
    static constexpr float kGridMinimapY = -236.0f;
    void AttachMinimap(bool attach);
    bool IsMinimapAttached() const { return minimapAttached; }
    // Window 41 typed as the map window, or null.
    static MapWindow* GetMinimapWindow();
    // The loading screen was hidden: an active main screen takes the minimap.
    static void OnLoadingHidden();

    // ---- Button handlers (bound in the prefab).
    void OnPartyButton();
    // The legion: opened (its window once the member list arrives), or, without one, the way to
    // the legion's place (destination 10009).
    void OnGroup10Button();
    void OnShowWindow7();
    void OnOpenWindow71();
    void OnOpenWindow16();
    void OnOpenWindow14();
    void OnOpenWindow83();
    void OnOpenWindow13();
    void OnOpenWindow42();
    void OnOpenWindow36();
    void OnOpenWindow109();
    void OnOpenWindow87();
    void OnOpenWindow112();
    void OnOpenWindow44();
    void OnOpenWindow127();
    void OnOpenWindow73();
    // The map window for its area view (the current map's scene flag 6 or 7 set) or its
    // waypoint view (flag 7 set), once the progress entries are known; otherwise text 21727.
    void OnMinimapKind2();
    void OnMinimapKind1();
    void OnOpenWindow73Free();
    void OnOpenWindow80A();
    void OnOpenWindow80B();
    // The activity hub: Window88Mgr rebuilds its entries and opens window 88 on no particular tab.
    void OnOpenWindow88();
    void OnActionEntries();
    void OnOpenWindow53();
    void OnOpenWindow104();
    void OnOpenWindow105();
    void OnOpenWindow113();
    void OnInfoMessage();
    void OnOpenWindow19();
    void OnOpenWindow21();
    void OnOpenWindow18();
    void OnSceneRequest();
    // Closed feature 17: text 21751 only; else action 17's price asked and the market (window 74)
    // opened in mode 0.
    void OnOpenWindow74();
    void OnOpenWindow91();
    // Guarded: the step chain's windows, 78 opened through the stack with its shown flag 0.
    void OnOpenWindow78();
    void OnOpenWindow77();
    // The leaderboard (106, with [0]) and the category list (114, on the activity tabs' first
    // tab); while no prefab of theirs can be loaded both answer with the closed-feature tip.
    void OnOpenWindow106();
    void OnOpenWindow114();
    // Special scenes: the scene event's help (sceneEventHelp); other modes: the timed event's
    // leave confirmation.
    void OnEventHelp();
    void OnStageBattle();
    // The battle under way submitted as its state says (5/5, or 5/6 for a battle given up);
    // nothing outside a battle.
    void OnBattleSubmit();
    // The activity page's button: the page of kind 50 (FeatureMgrB).
    void OnFeatureBButton();
    // The two task grids' buttons: the grid (22 or 65) opened with the wait indicator.
    void OnFeatureDButton22();
    void OnFeatureDButton65();
    // The refill counter's button: the refill item's dialog, or the purchase path.
    void OnQuotaButton();

    // ---- Screen modes, activity panel and countdown.
    void RefreshMode();
    static void ComputeMode();
    void ApplyMode();
    void ShowModeBadge(bool show);
    void ShowInfoPanel(bool show);
    // The automatic run stopped (its target 0) and its state machine reset.
    static void StopAutoRun();
    void ResizeInfoPanel();
    void ColourInfoLines();
    // The event score (the sum of the timed event's score counters), then the score effect on
    // window 139.
    void RefreshEventScore();
    static System::String* EventScoreText();
    // A value of the timed event changed on the server (19/3 an objective state, 19/5 a score):
    // the registered main screen recolours its lines or refreshes its score.
    static constexpr int32_t kEventLineChanged = 3;
    static constexpr int32_t kEventScoreChanged = 5;
    static void OnEventValueChanged(int32_t kind);
    static constexpr const char* kModeBadgeAsset = "ModeBadge";
    static constexpr const char* kScoreEffectAsset = "EventScoreEffect";
    void UpdateCountdown();
    void BlinkCountdown();
    void OnInfoDetailToggle();
    // The minutes (0..59) and seconds of a remaining time, clamped to 0..23:59:59.
    static System::String* FormatCountdown(double seconds);
    static double ClampCountdown(double seconds);
    bool IsCountdownBlinking() const { return countdownBlinking; }
    bool IsCountdownWarnPending() const { return countdownWarnPending; }
    bool IsCountdownEnded() const { return countdownEnded; }
    // ---- The activity area of the special maps (part 1; other parts redraw nothing): on a
    // ranked map (types 12 and 23) the rank root with the texts of places 1 to 3, on a timed map
    // the scene's time left (minutes and seconds), and the leave button on the maps that have a
    // leave (ActivityMgr's map helpers). Run on show, by a scene's mode, by the rank list's sort
    // inside a special scene (ActivityMgr::RankChanges, heard while visible) and, for the time,
    // every tick on a timed map.
    static constexpr int32_t kActivityPart = 1;
    static constexpr int32_t kRankPlaces = 3;
    void Refresh(int32_t part);
    void OnGameEvent(ActivityRanksChange change) override;
    // The leave button: the map's leave dialog (ActivityMgr::ConfirmLeaveMap).
    void OnLeaveMap();

    // ---- Statics.
    static int32_t screenMode;
    static bool restoreBarRequest;
    static bool barCollapsedByUser;
    static NuvraEngine::Vector2 GetBarHiddenPosition() { return {530.0f, 0.0f}; }
    static void SetSources(const MainHudSources& sources);
    static const MainHudSources& GetSources();
    // The window 2 of the UI manager when it is a MainHudWindow, else null.
    static MainHudWindow* Get();
    // Refreshes the player panel of an active main screen (the player-data messages call it).
    static void RefreshPanelIfActive();
    static void ResetStatics();

    // ---- Widgets (bound in the prefab).
    System::ArrayOf<NuvraEngine::GameObject*>* functionButtons = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* buttonLabels = nullptr;
    System::ArrayOf<NuvraEngine::Transform*>* buttonRows = nullptr;
    System::ArrayOf<NuvraEngine::Vector3>* rowOrigins = nullptr;
    System::ArrayOf<NuvraEngine::Vector3>* rowOneSlots = nullptr;
    NuvraEngine::GameObject* slideBar = nullptr;
    NuvraEngine::GameObject* barToggle = nullptr;
    NuvraEngine::UI::Graphic* barArrow = nullptr;
    NuvraEngine::GameObject* subPanel = nullptr;
    NuvraEngine::UI::Graphic* subPanelArrow = nullptr;
    NuvraEngine::GameObject* defaultModeRoot = nullptr;
    NuvraEngine::GameObject* eventModeRoot = nullptr;
    NuvraEngine::GameObject* eventScoreRoot = nullptr;
    NuvraEngine::UI::Text* eventLabel = nullptr;
    NuvraEngine::UI::Text* eventScoreText = nullptr;
    NuvraEngine::UI::Image* modeBadge = nullptr;
    NuvraEngine::UI::Graphic* gridBackground = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* powerText = nullptr;
    NuvraEngine::UI::Text* statusText = nullptr;
    NuvraEngine::Component* statusMark = nullptr;
    NuvraEngine::UI::Text* sceneTitleText = nullptr;
    NuvraEngine::UI::Text* counterAText = nullptr;
    NuvraEngine::UI::Text* counterBText = nullptr;
    NuvraEngine::UI::Text* quotaText = nullptr;
    NuvraEngine::UI::Text* quotaTimerText = nullptr;
    // The activity page's countdown (FeatureMgrB), shown under its root while the page is open.
    NuvraEngine::GameObject* featureBTimerRoot = nullptr;
    NuvraEngine::UI::Text* featureBTimerText = nullptr;
    NuvraEngine::UI::Text* byteCounterText = nullptr;
    NuvraEngine::UI::Image* expFill = nullptr;
    NuvraEngine::UI::Image* portraitImage = nullptr;
    NuvraEngine::Sprite* portraitSprite = nullptr;
    NuvraEngine::GameObject* buffRoot = nullptr;
    NuvraEngine::UI::Image* buffIcon = nullptr;
    NuvraEngine::UI::Text* buffText = nullptr;
    NuvraEngine::Component* markerRoot = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* markerImages = nullptr;
    NuvraEngine::UI::Text* countdownText = nullptr;
    NuvraEngine::UI::Text* infoTitle = nullptr;
    NuvraEngine::GameObject* infoPanel = nullptr;
    NuvraEngine::GameObject* infoBody = nullptr;
    NuvraEngine::RectTransform* infoBodyRect = nullptr;
    NuvraEngine::GameObject* infoDetail = nullptr;
    NuvraEngine::UI::Text* infoLine1 = nullptr;
    NuvraEngine::UI::Text* infoLine2 = nullptr;
    NuvraEngine::UI::Text* infoLine3 = nullptr;
    // The activity area of the special maps: the rank root with its three place texts, the
    // scene's time left and the leave button.
    NuvraEngine::GameObject* rankRoot = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* rankTexts = nullptr;
    NuvraEngine::UI::Text* sceneTimeText = nullptr;
    NuvraEngine::GameObject* leaveButton = nullptr;
    // The minimap's place: its transform receives the map window's parts.
    NuvraEngine::Component* minimapSlot = nullptr;
    // The notice marks A to Q.
    static constexpr int32_t kMarkCount = 17;
    System::ArrayOf<NuvraEngine::GameObject*>* marks = nullptr;
    // The mark of button 33 (switched by HudBadgeState).
    NuvraEngine::GameObject* button33Mark = nullptr;
    // The slot board's badge (switched by RefreshSlotBoardBadge).
    NuvraEngine::GameObject* slotBoardBadge = nullptr;
    // The marker widget of window 113's feature: its game object is hidden once the player has
    // seen the feature (Window113Mgr::ClearHudBadge).
    NuvraEngine::Component* markerWidget = nullptr;
    // Mark 'A' + index, or null.
    NuvraEngine::GameObject* GetMark(char letter) const;

    static void RegisterClass(Runtime::ClassBuilder<MainHudWindow>& builder);

private:
    void PlaceButton(NuvraEngine::Transform* button, int32_t row, int32_t shown, NuvraEngine::Vector3& last) const;
    void SetLabel(int32_t index, NuvraEngine::GameObject* button, uint32_t textId);
    void LayoutEnd(int32_t gridShown, int32_t barShown);
    // UIMgr::OpenWindow, or the closed-feature tip for a window a show cannot bring up
    // (UIMgr::CanShowWindow: not registered, and no prefab of it can be loaded).
    static void OpenFeatureWindow(int32_t id, System::ArrayOf<int32_t>* args);
    // True, after the closed-feature tip, for a window a show cannot bring up.
    static bool RefuseUnknownWindow(int32_t id);
    void RefreshPower();
    void RefreshSceneTitle();
    // The minimap step of a show or a hide: with the loading screen loaded and not busy.
    void MinimapStep(bool attach);
    // The info body's layout of the special scenes and of the other modes: body shown, the
    // detail at x, the title.
    void ShowInfoBody(float detailX, uint32_t titleText);
    void StopCountdown();
    void WriteCountdown(double seconds);
    // The scene's time left of a timed map in sceneTimeText.
    void RefreshSceneTime();
    void Tick();
    void KillTween(DG::Tweening::Tween*& tween);
    void ArrowCollapsed();
    void ArrowExpanded();
    void BlinkBack();
    void BlinkDone();

    bool skipFirstSlide = true;
    bool barCollapsed = false;
    bool subPanelOpen = false;
    NuvraEngine::Vector2 barShownPosition{0.0f, 0.0f};
    int32_t lastMoving = 0;
    bool minimapAttached = false;
    bool countdownBlinking = false;
    bool countdownWarnPending = false;
    bool countdownEnded = false;
    double countdownRemaining = 0.0;
    float tickAccumulator = 0.0f;
    System::Collections::Generic::Queue<MainHudAction*>* deferredActions = nullptr;
    DG::Tweening::Tween* barTween = nullptr;
    DG::Tweening::Tween* arrowTween = nullptr;
    DG::Tweening::Tween* blinkTween = nullptr;
};

// A parameterless callback queued on the main screen.
class MainHudAction : public System::Object
{
public:
    virtual void Invoke() {}
    static void RegisterClass(Runtime::ClassBuilder<MainHudAction>&) {}
};

// Registers the main screen's classes (window, rows, table, badge state); later calls do nothing.
void RegisterMainScreenClasses();
