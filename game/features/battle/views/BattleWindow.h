// BattleWindow: window 11, the battle screen, which the battle manager looks for under id 11
// (BattleMgr::GetBattleWindow). Window 103 (the chat) docks beside it whenever it shows or hides,
// and closes its panel when a unit is selected or let go in a running battle (installed hooks).
// - Speed kinds 1, 2 and 3 are the step intervals 0.8, 0.66 and 0.5 (the turn controller's time
//   factor); SetSpeed stores the interval, lets the battle manager apply it to the units'
//   animators and writes the speed label (text 20555 with the kind); other kinds change nothing.
// - The speed button goes 0.8 -> 0.66 -> 0.5 -> 0.8; any other stored interval restarts at kind 1.
//   A battle whose kind fixes the speed (its byte 5, the speed it starts at, is not 0) refuses the
//   tap with tip 21596. A tap's new kind and interval go to the installed sink (the player prints
//   them).
// - The unit detail panel: SelectUnit shows the battle manager's unit of the serial (an unknown
//   one changes nothing) with its health bar at the unit's ratio, coloured green from 0.5,
//   yellow from 0.3, red below, the name tint red for side 1 and green for side 0, and the health
//   text: the name followed by text 20980 with the percent (the ratio x 100 truncated, at most
//   100). AnimateUnitHealth tweens the bar of the selected unit over time factor x 0.8 s and then
//   colours it and writes the text.
// - Unit markers (the cards of the player's units, from a pool over the prefab's card template):
//   AddUnitMarker places the n-th at the marker base (0, 50, -70) + n x the step (0, 112, 0) with
//   sibling index n + 1 and starts it at full health and no charge, its portrait the unit's (the
//   UI asset PortraitName names, none when the cache lacks it); HighlightMarker(id) selects
//   and shows only the marker of id (-1 hides them all), ShowAllMarkers shows every one,
//   SetMarkerValue and SetMarkerCharge drive its bars, ShowMarkerSkill writes a skill's name on
//   its counter text with the skill's category as the grade (animated when asked; a chosen skill
//   is), ClearMarkerTexts empties every counter text (grade 0, not animated; each round's start
//   does it), FlagMarker plays a marker's burst, ShowPlannedSkills writes each marker's planned
//   (or default) skill as the input phase starts, ClearMarkers gives them all back.
// - The skill bar (six slots): ShowSkillBar fills it for an own unit whose input turn began, in
//   list mode from its ultimate entry (dim below full energy) and then its further entries of a
//   skill category up to 5, or in fixed mode from its basic (locked without player flag 844),
//   fallback (locked without 806) and special entries; each slot takes the battle's usability
//   test, a sealed unit (status 7) dims all but the basic and fallback skills, the chosen skill's
//   frame is white, and the first free slot becomes the switch between the two sets (text 21711
//   or 21712). A tap on a locked slot shows tip 100455; on a usable one, unless a skill use is in
//   progress or the command panel's sequence runs (the bar still shows the unit just commanded
//   while the panel slides out and in), the battle manager takes the choice (when the skill has
//   targets), the marker of the unit is highlighted, the title set, the tapped frame whitened,
//   the skill's panel shown, the button pulsed (200 x 60 and back to 178 x 46, 0.15 s each) and
//   effect 38 played, whose end ends the skill use. Effect 42 marks a usable special first slot while it stays one.
// - Auto battle: OnAutoButton refuses to turn a compulsory auto off (tip 21118) or a forbidden
//   one on (tip 21595), else flips it (SetAuto: the controller's flag, the input restarted in
//   the command phase, then SetAutoLook); turning it off puts the automatic run's state machine
//   in its battle state, so the run waits for the battle's end instead of pressing auto again.
//   SetAutoLook(on) shows the auto banner (text 20979), the on image and the glow, whose alpha
//   loops 0 -> 255 (it overshoots and shows fully), 0.5 s each; off hides the banner, fades the
//   glow out in 0.1 s and shows the off image.
// - The banner: HideBanner, SetTitle, ShowBadgeMark, the look of a chosen command
//   (ShowCommandChosen), and its variants of texts 100006 and 20273.
// - Text popups (from a pool of 30 over the popup template; their component class is the
//   presentation's, which gives its type): SpawnPopup lists the popup it hands out,
//   RemoveFloating gives a listed one back (one not listed or gone changes nothing),
//   ClearFloating gives back every listed one, StopFloating stops the popups and indicators.
// - Slot indicators (from a pool of 9 over the indicator template): AddSlotIndicator puts one on
//   the battle ground's anchor of the unit's side and slot (none without the template, the
//   ground or the anchor), RemoveSlotIndicator gives a listed one back, ClearSlotIndicators all.
// - Set-up (OnInit, once the prefab is loaded): the window registers with the battle manager,
//   fills every reference still empty from the prefab's parts by their fixed names
//   (BattleWindowParts), makes a copy of the popup template under the window and one of the card
//   template beside it and builds the two pools over the copies (the templates stay hidden), hides
//   the banner, puts the acting-unit frame under the window hidden, turns auto off (a window
//   loaded while a battle runs shows the battle's auto flag instead) and hides the extra panel. The popups' component class is the presentation's: it installs it
//   (SetPopupTypeSource); without it no popup pool is made.
// The panel's status pips come with the rest of the battle screen.
// Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/ui/WindowBase.h"

#include <cstdint>

namespace NuvraEngine
{
class Component;
class GameObject;
class Sprite;
class Transform;
namespace UI
{
class Button;
class Graphic;
class Image;
class Shadow;
class Text;
} // namespace UI
} // namespace NuvraEngine
namespace System
{
class Delegate;
class String;
class Type;
template <class T>
class ArrayOf;
} // namespace System

namespace DG::Tweening
{
class Sequence;
class Tween;
class TweenCallback;
} // namespace DG::Tweening

class BattleManData;
struct SkillRow;
struct StatusEffectState;
class BattleSkillSlot;
class BattleSkillSlotTap;
class BattleUnitCard;
class GameObjectPoolCore;
class SlotIndicator;
namespace System::Collections::Generic
{
template <class T>
class List;
}

// The fixed names of the window prefab's parts (children of the window's root, searched in depth).
struct BattleWindowParts
{
    static constexpr const char* kWindowName = "UI011Battle";
    static constexpr const char* kRoundText = "RoundText";
    static constexpr const char* kCountdownText = "CountdownText";
    static constexpr const char* kSpeedButton = "SpeedButton";
    static constexpr const char* kSpeedLabel = "SpeedLabel";
    static constexpr const char* kAutoButton = "AutoButton";
    static constexpr const char* kAutoOff = "AutoOff";
    static constexpr const char* kAutoOn = "AutoOn";
    static constexpr const char* kAutoGlow = "AutoGlow";
    static constexpr const char* kBanner = "Banner";
    static constexpr const char* kBannerTitle = "BannerTitle";
    static constexpr const char* kBannerSubtitle = "BannerSubtitle";
    static constexpr const char* kBannerBadge = "BannerBadge";
    static constexpr const char* kBannerMark = "BannerMark";
    static constexpr const char* kDetailPanel = "DetailPanel";
    static constexpr const char* kHealthText = "HealthText";
    static constexpr const char* kHealthBar = "HealthBar";
    static constexpr const char* kNameTint = "NameTint";
    static constexpr const char* kPortrait = "Portrait";
    static constexpr const char* kSkillInfo = "SkillInfo";
    static constexpr const char* kSkillInfoIcon = "SkillIcon";
    static constexpr const char* kSkillInfoName = "SkillName";
    static constexpr const char* kSkillInfoDescription = "SkillDescription";
    static constexpr const char* kSkillInfoValue = "SkillValue";
    // "SkillSlot0" to "SkillSlot5", each with a "Frame" image, a "Category" image and a "Name" text;
    // the slot's own object carries its button.
    static constexpr const char* kSkillSlotPrefix = "SkillSlot";
    static constexpr const char* kSlotFrame = "Frame";
    static constexpr const char* kSlotCategory = "Category";
    static constexpr const char* kSlotName = "Name";
    static constexpr const char* kActingFrame = "ActingFrame";
    // The detail panel's status text, and "Pip1" to "Pip5" (each a "PipFirst" and a "PipSecond"
    // graphic, the second with the outline) and "Status1" to "Status6" (each a "StatusIcon" image
    // and a "StatusCount" text).
    static constexpr const char* kStatusText = "StatusText";
    static constexpr const char* kPipPrefix = "Pip";
    static constexpr const char* kPipFirst = "PipFirst";
    static constexpr const char* kPipSecond = "PipSecond";
    static constexpr const char* kStatusPrefix = "Status";
    static constexpr const char* kStatusIcon = "StatusIcon";
    static constexpr const char* kStatusCount = "StatusCount";
    static constexpr const char* kHintArrow = "HintArrow";
    static constexpr const char* kCommandPanel = "CommandPanel";
    static constexpr const char* kSidePanel = "SidePanel";
    static constexpr const char* kGuideMark = "GuideMark";
    static constexpr const char* kExitButton1 = "ExitButton1";
    static constexpr const char* kExitButton2 = "ExitButton2";
    static constexpr const char* kStageInfoButton = "StageInfoButton";
    static constexpr const char* kStageInfo = "StageInfo";
    static constexpr const char* kStageTitle = "StageTitle";
    static constexpr const char* kObjectiveFirst = "ObjectiveFirst";
    static constexpr const char* kObjectiveSecond = "ObjectiveSecond";
    static constexpr const char* kExtraPanel = "ExtraPanel";
    static constexpr const char* kPopupTemplate = "PopupTemplate";
    static constexpr const char* kMarkerTemplate = "MarkerTemplate";
    static constexpr const char* kSlotIndicatorTemplate = "SlotIndicatorTemplate";
    // The names of the template copies the pools clone.
    static constexpr const char* kPopupCopy = "PopupPool";
    static constexpr const char* kMarkerCopy = "MarkerPool";
    static constexpr const char* kSlotIndicatorCopy = "SlotIndicatorPool";
};

class BattleWindow final : public WindowBase, public IGameEventListener<BattleScreenChange>
{
public:
    static constexpr int32_t kWindowId = 11;
    static constexpr uint32_t kSpeedText = 20555;
    static constexpr uint32_t kHealthText = 20980;
    static constexpr int32_t kMarkerPoolSize = 6;

    BattleWindow() {}

    // The prefab's round text and speed label.
    void SetControls(NuvraEngine::UI::Text* round, NuvraEngine::UI::Text* speed);
    void SetRoundText(int32_t round);
    // The skill's name (its skill row's name text) shown over the unit of the serial, when shown is
    // set and the skill id is not 0: a command given to the unit, an automatic round's preview,
    // the server's captioned actions. The presentation installs how it shows (SetUnitCaption:
    // the serial and the text); without it nothing shows. The unit's card (an own unit's) takes the
    // name as its counter text too (ShowMarkerSkill, animated when shown is set).
    void ShowUnitSkill(int32_t serial, uint16_t skillId, bool shown);
    using UnitCaption = void (*)(int32_t serial, System::String* text);
    static void SetUnitCaption(UnitCaption caption) { s_UnitCaption = caption; }
    // The command phase's countdown label: the whole seconds left.
    void SetCountdownText(int32_t seconds);
    void SetCountdownLabel(NuvraEngine::UI::Text* label) { countdownText = label; }
    // 0 for a kind outside 1..3.
    static float SpeedInterval(int32_t kind);
    // The kind the speed button chooses after the interval.
    static int32_t NextSpeedKind(float interval);
    void SetSpeed(int32_t kind);
    static constexpr int32_t kFixedSpeedByte = 5;
    static constexpr uint32_t kFixedSpeedTip = 21596;
    void OnSpeedButton();
    using SpeedSink = void (*)(int32_t kind, float interval);
    static void SetSpeedSink(SpeedSink sink);

    // The detail panel's root, health text, health bar and name tint.
    void SetDetailParts(NuvraEngine::GameObject* root, NuvraEngine::UI::Text* health, NuvraEngine::UI::Image* bar,
                        NuvraEngine::UI::Graphic* tint);
    // The panel's portrait: SelectUnit shows the UI asset named kPortraitFormat with the icon
    // number of the unit's icon record (the data's icon record of the unit id; an id the data
    // lacks gives number 0), none when the cache has no such asset.
    static constexpr const char* kPortraitFormat = "portrait_%04u";
    void SetPortrait(NuvraEngine::UI::Image* image) { portrait = image; }
    static System::String* PortraitName(uint16_t unitId);
    int32_t GetSelectedUnitId() const { return selectedUnitId; }
    void SelectUnit(int32_t id);
    void DeselectUnit();
    // The selected unit's statuses while the panel shows: entries 1 to 5 colour the pips (kind 0
    // for an empty entry, 2 when bit 0 of its flag word is set, else 1), entries 6 to 11 fill the
    // status icons (icon and count of an entry with a status and an icon, the icon loaded only
    // when it changed; else the icon hidden), later entries are ignored; the status text is text
    // 20981 when no icon shows, else empty.
    static constexpr int32_t kPipCount = 5;
    static constexpr int32_t kStatusIconCount = 6;
    static constexpr uint32_t kNoStatusText = 20981;
    void RefreshUnitDetail();
    void FillUnitStatus();
    void SetStatusPip(int32_t index, int32_t kind);
    uint16_t GetShownStatusIcon(int32_t slot) const { return slot >= 0 && slot < kStatusIconCount ? statusShown[slot] : 0; }
    void AnimateUnitHealth(int32_t id, System::String* name, float ratio);
    void ColourHealthBar();
    void SetHealthText(System::String* name, float ratio);
    static int32_t HealthPercent(float ratio);

    // The card template the marker pool clones (hidden here) and the markers' parent.
    void SetMarkerTemplate(NuvraEngine::GameObject* cardTemplate);
    void AddUnitMarker(BattleManData* unit);
    BattleUnitCard* GetMarker(int32_t id) const;
    int32_t GetMarkerCount() const;
    void HighlightMarker(int32_t id);
    void ShowAllMarkers();
    void SetMarkerValue(int32_t id, float ratio);
    void SetMarkerCharge(int32_t id, float ratio);
    void ShowMarkerSkill(int32_t id, const SkillRow& skill, bool animate);
    void ClearMarkerTexts();
    // A status of the unit changed: its marker's ready glow gives way to the burst effect.
    void FlagMarker(int32_t id);
    // Every marker's unit with the skill it uses this round (shown animated when flag is set): the
    // first of the round's commands given to the unit's side and slot, else, for a unit still on
    // the field, the skill its side's tactic picks for it; a skill without a row shows nothing.
    void ShowPlannedSkills(bool flag);
    // A unit of the player's side left the field: its marker takes the out-of-fight look.
    void ResetMarker(int32_t id);
    void ClearMarkers();
    // The popup template the popup pool clones (hidden here) and the popups' component type.
    static constexpr int32_t kPopupPoolSize = 30;
    void SetPopupTemplate(NuvraEngine::GameObject* popupTemplate, System::Type* type);
    // Null without a template.
    NuvraEngine::Component* SpawnPopup();
    void RemoveFloating(NuvraEngine::Component* popup);
    void ClearFloating();
    // Every live popup stops its show (back to the pool, where its sequence is killed), then
    // every live slot indicator stops.
    void StopFloating();
    int32_t GetFloatingCount() const;
    // The indicator template the indicator pool clones (hidden here).
    static constexpr int32_t kSlotIndicatorPoolSize = 9;
    void SetSlotIndicatorTemplate(NuvraEngine::GameObject* indicatorTemplate);
    SlotIndicator* AddSlotIndicator(BattleManData* unit);
    // The same for a side and slot (the unit views place theirs when their unit falls or leaves).
    SlotIndicator* AddSlotIndicatorAt(int32_t side, int32_t slot);
    void RemoveSlotIndicator(SlotIndicator* indicator);
    void ClearSlotIndicators();
    int32_t GetSlotIndicatorCount() const;
    // The battle's end: every marker, popup and slot indicator back to its pool.
    void ClearBattleObjects()
    {
        ClearMarkers();
        ClearFloating();
        ClearSlotIndicators();
    }
    // The skill bar.
    static constexpr int32_t kSkillSlotCount = 6;
    static constexpr int32_t kCategoryIconCount = 5;
    static constexpr uint32_t kToFixedText = 21711;
    static constexpr uint32_t kToListText = 21712;
    static constexpr uint32_t kLockedTip = 100455;
    static constexpr uint16_t kReadyEffect = 42;
    static constexpr uint16_t kUseEffect = 38;
    static constexpr int32_t kFixedFlags[2] = {844, 806};
    static constexpr int32_t kGuideFlag = 1996;
    // Plays scene effect (kind 0, id) under the parent (looping or once, onEnd run at its end)
    // and answers its handle; stop ends one. Installed by the presentation; without them no
    // effect plays and a use effect ends at once.
    struct SkillEffectHooks
    {
        System::Object* (*play)(uint16_t id, bool loop, NuvraEngine::Transform* parent,
                                DG::Tweening::TweenCallback* onEnd);
        void (*stop)(System::Object* handle);
    };
    static void SetSkillEffectHooks(const SkillEffectHooks& hooks) { s_SkillEffects = hooks; }
    void SetSkillSlot(int32_t index, BattleSkillSlot* slot);
    BattleSkillSlot* GetSkillSlot(int32_t index) const;
    void SetSkillInfoParts(NuvraEngine::GameObject* root, NuvraEngine::UI::Image* icon, NuvraEngine::UI::Graphic* iconTint,
                           NuvraEngine::UI::Text* name, NuvraEngine::UI::Text* description,
                           NuvraEngine::UI::Text* value);
    void ShowSkillBar(BattleManData* unit, bool listMode);
    void BindSkillSlotButton(NuvraEngine::UI::Button* button, int32_t slotIndex, BattleSkillSlotTap* tap);
    void OnSkillSlotClick(BattleSkillSlotTap* tap);
    void ToggleSkillSet();
    void ShowSkillInfo(uint16_t skillId, int32_t level);
    void HideSkillInfo();
    bool IsSkillUseInProgress() const { return skillUseInProgress; }
    void EndSkillUse() { skillUseInProgress = false; }
    // The slot the switch took (-1: none, all six filled).
    int32_t GetSwitchSlot() const { return switchSlot; }
    bool IsListMode() const { return skillListMode; }
    // The unit the skill bar was last filled for.
    BattleManData* GetSkillUnit() const { return skillUnit; }
    System::Object* GetReadyEffect() const { return readyEffect; }
    // The command title a tap writes (texts 21674, 21673, 21675).
    void SetTitleLabel(NuvraEngine::UI::Text* label) { titleLabel = label; }
    uint32_t GetTitleTextId() const { return titleTextId; }
    // The command title of a text: 20273 as each unit's input starts, 21646 while the commands go
    // to the server.
    void ShowCommandTitle(uint32_t textId);

    // Auto battle and the banner.
    static constexpr uint32_t kAutoForcedTip = 21118;
    static constexpr uint32_t kAutoForbiddenTip = 21595;
    static constexpr uint32_t kAutoBannerText = 20979;
    static constexpr int32_t kAutoRuleByte = 6;
    void SetAutoParts(NuvraEngine::GameObject* offImage, NuvraEngine::GameObject* onImage, NuvraEngine::UI::Graphic* glow);
    void SetBannerParts(NuvraEngine::GameObject* root, NuvraEngine::GameObject* badge, NuvraEngine::GameObject* extraMark,
                        NuvraEngine::UI::Text* title, NuvraEngine::UI::Text* subtitle);
    void OnAutoButton();
    void SetAuto(bool on);
    void SetAutoLook(bool on);
    DG::Tweening::Tween* GetGlowSequence() const { return glowSequence; }
    void HideBanner();
    void SetTitle(System::String* text);
    void ShowBadgeMark(bool shown);
    void ShowBannerText100006();
    void ShowBannerText20273();
    // After each command chosen: the input hint ends, the skill information hides, the banner's
    // extra mark shows and its title reads text 20273.
    void ShowCommandChosen();
    // Kills a running tween without completing it; null is ignored.
    static void KillTween(DG::Tweening::Tween* tween);

    // Show and hide. Shown: the guide-finished mark exactly when the guide is finished, the panel
    // closed, the round text, the hint arrow parked at (1000, 145), the auto look of the
    // controller's flag, then the reset below; windows 8 and 103 (unless the battle says no 103)
    // shown when loaded. Hidden: windows 8 and 103 hidden, the reset, the hint and glow sequences
    // killed. The reset: the stage panel and the controller's info-panel flag down, and in the
    // input phase with auto off in a running battle the battle asks for the input again.
    void OnVisible(bool visible) override;
    // The exit buttons: button 1 by the battle kind (0 refused with tip 21115; 1 and 6 or more
    // accepted; 2 refused with 21116 in round 1 or less without flag 9; 3 refused with 21728
    // without flag 9, else accepted when the opponent gate passes, else 21117; 4 refused with 21728
    // without flag 9, else accepted from round 2, else 21116; 5 accepted with flag 9, else 21728),
    // nothing when exit mode 1 is already set in phase 0. Button 2: nothing when mode 2 is set or
    // in phase 0. Accepted: tip 21114, the exit mode (1 or 2) given to the battle and applied.
    // Flag 9 and the opponent gate are their owners' answers (installed; absent: no).
    static constexpr uint32_t kExitAcceptedTip = 21114;
    static constexpr uint32_t kExitRefusedTip = 21115;
    static constexpr uint32_t kExitTooEarlyTip = 21116;
    static constexpr uint32_t kExitOpponentTip = 21117;
    static constexpr uint32_t kExitLockedTip = 21728;
    struct ExitGates
    {
        bool (*flag9)();
        bool (*opponent)(uint32_t opponentId);
    };
    static void SetExitGates(const ExitGates& gates) { s_ExitGates = gates; }
    void OnExitButton1();
    void OnExitButton2();
    // The stage banner (text 20170 with the stage's name and its two numbers, at (0, 247), size
    // 22, subtitle empty and shown, badge shown) and the stage information panel (the controller's
    // info-panel flag, the same title, the two objectives or texts 21713 and 21714, window 103
    // shown when loaded, the input hint in the input phase).
    static constexpr uint32_t kStageTitleText = 20170;
    static constexpr uint32_t kDefaultObjectiveTexts[2] = {21713, 21714};
    static System::String* StageTitleText();
    void ShowStageBanner();
    void ShowStageInfo();
    // The acting-unit frame back under the window and hidden, then the hint arrow moves to the
    // battle's hint point in 0.2 s; its end kills the sequence.
    void PlayInputHint();
    // The acting-unit frame: ParkActingFrame puts it under the window, hidden (set-up, the input
    // hint, the cards given back); MarkActingUnit puts it on the card of the unit id at (0, 0) and
    // shows it (false, nothing changed, without that card or the frame).
    void ParkActingFrame();
    bool MarkActingUnit(int32_t id);
    void EndInputHint();
    DG::Tweening::Tween* GetHintSequence() const { return hintSequence; }
    // The side panel away at (10000, 0) while a caption shows, and back at (0, 0).
    void HidePanelOffscreen();
    void RestorePanel();
    // The opening panel (shown while the fight's opening plays; optional): HideOpeningPanel
    // deactivates it; a window without one logs that once.
    void SetOpeningPanel(NuvraEngine::GameObject* panel) { openingPanel = panel; }
    NuvraEngine::GameObject* GetOpeningPanel() const { return openingPanel; }
    void HideOpeningPanel();
    // The command panel (a rect): it slides in for each own unit's input and out at the input's
    // end, one sequence at a time. BeginPanelSequence stops the running one (its end does not run),
    // hides the sub-panel (the extra panel), shows the panel and makes a new paused sequence whose
    // end releases it through the battle (BattleMgr::ReleasePanelTween); leaving marks a slide out.
    // Without a live panel nothing is made (false) and the other steps do nothing. Moves last
    // kPanelSlideSeconds; AppendSkillPanel runs BattleMgr::ShowSkillPanel(unit) when reached.
    // The flow's steps: BeginPanelSlide begins a slide in (moving first to `from` unless the panel
    // stands there); SlidePanelToUnit ends it on the unit's skills at `to` (without a slide the
    // skills show at once); SlidePanelOut hides the sub-panel and, unless a slide out runs, slides
    // the panel out to `to`.
    static constexpr float kPanelSlideSeconds = 0.3f;
    void SetCommandPanel(NuvraEngine::GameObject* panel) { commandPanel = panel; }
    NuvraEngine::GameObject* GetCommandPanel() const { return commandPanel; }
    // (0, 0) without a panel.
    NuvraEngine::Vector2 GetCommandPanelPosition() const;
    DG::Tweening::Sequence* GetPanelSequence() const { return panelSequence; }
    bool IsPanelLeaving() const { return panelSequence != nullptr && panelLeaving; }
    void BeginPanelSlide(NuvraEngine::Vector2 from);
    void SlidePanelToUnit(BattleManData* unit, NuvraEngine::Vector2 to);
    void SlidePanelOut(NuvraEngine::Vector2 to);
    bool BeginPanelSequence(bool leaving);
    void AppendPanelMove(NuvraEngine::Vector2 to);
    void AppendSkillPanel(BattleManData* unit);
    void PlayPanelSequence();
    void StopPanelSequence();
    void ReleasePanelSequence() { panelSequence = nullptr; }
    void HideSubPanel();

    // Touch picking (Update, every frame): unless the picking holds, when touch 0 of the frame
    // ends, PickUnitAt the pointer
    // (the engine's mouse position, which follows the last touch). PickUnitAt casts a ray from the
    // scene camera through the screen point over every layer but 2 and walks the hits nearest
    // first (ties keep the cast's order) to the first that is a unit's body (the presentation's
    // test, installed; without it nothing is a unit) whose object name is a decimal number: in the
    // command phase (controller state 4) the battle takes that number as the chosen target, in any
    // other phase SelectUnit(number). A tap that finds no unit closes an open panel; without a
    // scene camera nothing happens.
    static constexpr int32_t kTouchEnded = 3;
    static constexpr uint8_t kInputPhase = 4;
    using UnitBodyTest = bool (*)(NuvraEngine::Transform* transform);
    static void SetUnitBodyTest(UnitBodyTest test) { s_UnitBodyTest = test; }
    // Whether the picking holds this frame (window 103's shared mode value is 2: its chat panel is
    // open over the battle); installed by the presentation, absent: it never holds.
    using PickingHold = bool (*)();
    static void SetPickingHold(PickingHold hold) { s_PickingHold = hold; }
    // Window 103's docking, installed by the presentation: closePanel sends its panel back to
    // the bar; dock places it beside this window (top: this window shown) at this window's index.
    struct ChatDock
    {
        void (*closePanel)();
        void (*dock)(bool top, int32_t siblingIndex);
    };
    static void SetChatDock(const ChatDock& dock) { s_ChatDock = dock; }
    static ChatDock GetChatDock() { return s_ChatDock; }
    void Update();
    void PickUnitAt(NuvraEngine::Vector3 screenPosition);

    // The set-up once the prefab is loaded (see the top); from then until OnDestroy the window
    // hears the battle's flow (BattleMgr::ScreenChanges), hidden too: a battle that ends while
    // another window covers it still clears its objects here, and its labels stay current.
    void OnInit() override;
    void OnDestroy();
    void OnGameEvent(BattleScreenChange change) override;
    System::String* GetWindowName() override;
    // The popups' component class, installed by the presentation.
    using PopupTypeSource = System::Type* (*)();
    static void SetPopupTypeSource(PopupTypeSource source) { s_PopupType = source; }
    NuvraEngine::GameObject* GetActingFrame() const { return actingFrame; }

    // The line a marked-line list shows marked (MarkedLineCell); -1, none, again with each battle.
    int32_t markedLine = -1;

    static void RegisterClass(Runtime::ClassBuilder<BattleWindow>& builder);

private:
    // The prefab's parts by name, for the references still empty.
    void BindParts();
    void ResetOnHide();
    void WriteBannerTitle(System::String* text, NuvraEngine::Vector2 position, int32_t size);
    void BindSkillSlots();
    // A copy of the template beside it (or under the window), named, for a pool to clone.
    NuvraEngine::GameObject* CopyTemplate(NuvraEngine::GameObject* original, const char* name, bool underWindow);

    NuvraEngine::UI::Text* roundText = nullptr;
    NuvraEngine::UI::Text* speedLabel = nullptr;
    NuvraEngine::UI::Text* countdownText = nullptr;
    NuvraEngine::Vector3 markerBase{0.0f, 50.0f, -70.0f};
    NuvraEngine::Vector3 markerStep{0.0f, 112.0f, 0.0f};
    int32_t selectedUnitId = 0;
    // The markers in the order they were added (one per unit id).
    System::Collections::Generic::List<BattleUnitCard*>* markers = nullptr;
    GameObjectPoolCore* markerPool = nullptr;
    // The popups handed out and not given back, in spawn order.
    System::Collections::Generic::List<NuvraEngine::Component*>* floating = nullptr;
    GameObjectPoolCore* popupPool = nullptr;
    // The indicators handed out and not given back.
    System::Collections::Generic::List<SlotIndicator*>* slotIndicators = nullptr;
    GameObjectPoolCore* slotIndicatorPool = nullptr;
    NuvraEngine::GameObject* detailRoot = nullptr;
    NuvraEngine::UI::Text* healthText = nullptr;
    NuvraEngine::UI::Image* healthBar = nullptr;
    NuvraEngine::UI::Graphic* nameTint = nullptr;
    NuvraEngine::UI::Image* portrait = nullptr;
    System::ArrayOf<BattleSkillSlot*>* skillSlots = nullptr;
    NuvraEngine::Sprite* frameSprite = nullptr;
    NuvraEngine::Sprite* toFixedSprite = nullptr;
    NuvraEngine::Sprite* toListSprite = nullptr;
    System::ArrayOf<NuvraEngine::Sprite*>* categorySprites = nullptr;
    NuvraEngine::GameObject* skillInfoRoot = nullptr;
    NuvraEngine::UI::Image* skillInfoIcon = nullptr;
    NuvraEngine::UI::Graphic* skillInfoTint = nullptr;
    NuvraEngine::UI::Text* skillInfoName = nullptr;
    NuvraEngine::UI::Text* skillInfoDescription = nullptr;
    NuvraEngine::UI::Text* skillInfoValue = nullptr;
    NuvraEngine::UI::Text* titleLabel = nullptr;
    NuvraEngine::GameObject* autoOffImage = nullptr;
    NuvraEngine::GameObject* autoOnImage = nullptr;
    NuvraEngine::UI::Graphic* autoGlow = nullptr;
    DG::Tweening::Tween* glowSequence = nullptr;
    NuvraEngine::GameObject* bannerRoot = nullptr;
    NuvraEngine::GameObject* bannerBadge = nullptr;
    NuvraEngine::GameObject* bannerExtraMark = nullptr;
    NuvraEngine::UI::Text* bannerTitle = nullptr;
    NuvraEngine::UI::Text* bannerSubtitle = nullptr;
    uint32_t titleTextId = 0;
    BattleManData* skillUnit = nullptr;
    System::Object* readyEffect = nullptr;
    int32_t switchSlot = -1;
    bool skillListMode = true;
    bool skillUseInProgress = false;

    NuvraEngine::GameObject* popupTemplate = nullptr;
    NuvraEngine::GameObject* markerTemplate = nullptr;
    NuvraEngine::GameObject* slotIndicatorTemplate = nullptr;
    NuvraEngine::GameObject* actingFrame = nullptr;
    NuvraEngine::GameObject* extraPanel = nullptr;
    void BindDetailParts();
    void SetStatusIcon(int32_t index, const StatusEffectState& entry);
    void UpdateStatusText();
    NuvraEngine::UI::Text* statusText = nullptr;
    NuvraEngine::UI::Graphic* pipFirst[kPipCount] = {};
    NuvraEngine::UI::Graphic* pipSecond[kPipCount] = {};
    NuvraEngine::UI::Shadow* pipOutline[kPipCount] = {};
    NuvraEngine::GameObject* statusRoots[kStatusIconCount] = {};
    NuvraEngine::UI::Image* statusIcons[kStatusIconCount] = {};
    NuvraEngine::UI::Text* statusCounts[kStatusIconCount] = {};
    uint16_t statusShown[kStatusIconCount] = {};
    NuvraEngine::GameObject* hintArrow = nullptr;
    NuvraEngine::GameObject* sidePanel = nullptr;
    NuvraEngine::GameObject* guideMark = nullptr;
    NuvraEngine::GameObject* stageInfoRoot = nullptr;
    NuvraEngine::UI::Text* stageTitle = nullptr;
    NuvraEngine::UI::Text* objectiveFirst = nullptr;
    NuvraEngine::UI::Text* objectiveSecond = nullptr;
    DG::Tweening::Tween* hintSequence = nullptr;
    NuvraEngine::GameObject* commandPanel = nullptr;
    NuvraEngine::GameObject* openingPanel = nullptr;
    DG::Tweening::Sequence* panelSequence = nullptr;
    bool panelLeaving = false;

    static SkillEffectHooks s_SkillEffects;
    static inline PopupTypeSource s_PopupType = nullptr;
    static inline UnitCaption s_UnitCaption = nullptr;
    static inline ExitGates s_ExitGates{nullptr, nullptr};
    static inline UnitBodyTest s_UnitBodyTest = nullptr;
    static inline PickingHold s_PickingHold = nullptr;
    static inline ChatDock s_ChatDock{nullptr, nullptr};
    void CloseChatPanel();
    void DockChat(bool top);
};

// Registers the window's helper classes (RegisterBattleViewClasses calls it).
void RegisterBattleWindowClasses();
// Registers the battle's classes (RegisterBattleClasses), the battle window's, its unit cards',
// markers' and slot indicators', and installs their hooks onto the battle manager (window 11's
// class, a marker for each own unit placed, the loading screen's busy state for the start
// sequence); later calls do nothing.
void RegisterBattleViewClasses();
void RegisterBattleWindowPanelClasses();
