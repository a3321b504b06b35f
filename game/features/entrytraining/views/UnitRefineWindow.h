// UnitRefineWindow: window 25, the unit refine (the attribute draw; AttributeDrawWindow is the
// same class under its earlier name). The server offers three options for one of
// the player's entries (slots 1-3, option id 0 = empty slot); the player draws new ones, picks
// one by touching its model and applies it. Free draws come back over time: at most two, one an
// hour after the last free draw, whose stamp is the player variable of timer key 3 (4/130, an
// OLE Automation date; 0 = none).
// Built so far: the offered options as reply 4/31 sets them (OnOptionIds: a selected slot whose
// new id is 0 loses its selection and its highlight; the option models are marked for
// reloading); the draw acknowledgement 4/30, which asks for the timer again (OnDrawAck); the
// timer's answer (OnTimers: the free uses, the mode and the countdown, counted from 7197 s and
// 3597 s of elapsed server time) and the countdown's tick (CountdownTick: one more free use at
// each hour mark (01:00:00 and 00:00:00 left, in whole seconds), once, then the timer asked
// again); the change text of an applied option (OnAttributeChange, from 4/3 of kind 3: one
// coloured line per changed value, gains green, losses red); the mode panel the timer's answer
// leads to (ShowModePanel: the current mode's panel, its text: the free uses, the tickets owned or
// the paid draw's price, action 29, asked from the priced actions) and the countdown's text (a
// stamp in the future keeps it within the day); the renew (Renew: free, one use taken, never
// below none, then 4/30; paid, action 29), the extra purchase (BuyMoreUses, action 4) and the
// completion of both; the apply button (OnApply: option, cost and count checks, action 28, or
// after fifteen the extra purchase's dialog); the cost objects and the refine count of pair
// variable 29 (ShowCosts); the stat pairs against their maxima and the selected target's
// attribute bars; the highlight and its blink; the touches on the option models (OnModelClick).
// The targets' names and models (ShowTargets, LoadTargetModels, from the refine target table) and
// the renew button with its confirmation for targets above grade 1 (OnDraw).
// The shown unit's detail (ShowUnitDetail) and the refresh over the list of the player's units.
// The apply's effects (28 at the window, then the change tip, 7 at the icon and the power's
// change), home and back (the model slots cleared, the function notice stored) and window 78.
// The unit list's cells (FillEntryCell, through the lines' UnitRefineEntryItem) and the touched
// models' animations. A refresh loads the targets' background pictures (kTargetPicture, from
// the local image cache), their pictures disabled and their range texts clear. Still to come: the star, frame and
// button sprites. Main thread. Block 7 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace DG::Tweening
{
class Tweener;
} // namespace DG::Tweening

namespace System::Collections
{
class IEnumerator;
} // namespace System::Collections

namespace NuvraEngine
{
class Behaviour;
class GameObject;
class Transform;
namespace UI
{
class Button;
class Graphic;
class Image;
class RawImage;
class Selectable;
class Text;
} // namespace UI
} // namespace NuvraEngine

// The scene's model slots as window 25 uses them, installed by the world's start-up: load gives
// the routine that loads a unit type's model into a slot under the parent (null: nothing to
// load), clear empties a slot.
struct RefineModelHooks
{
    System::Collections::IEnumerator* (*load)(int32_t slot, NuvraEngine::Transform* parent, uint16_t unitTypeId) = nullptr;
    void (*clear)(int32_t slot) = nullptr;
    // The slot's model plays the animation state (nothing without a model there).
    void (*playState)(int32_t slot, int32_t kind) = nullptr;
};

struct CharacterRow;
class LoopScrollList;

// One cell of window 25's unit list: the unit's level, its icon, its grade's frame (whose object
// is the cell's root), the button that selects it and its star badge.
struct RefineEntryCellWidgets
{
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Image* iconImage = nullptr;
    NuvraEngine::UI::Image* frameImage = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Image* badgeImage = nullptr;
};

class UnitRefineWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 25;
    static constexpr int32_t kOptionCount = 3;

    UnitRefineWindow() {}

    // The window's fixed name: characters 2 to 4 are its id, "025".
    System::String* GetWindowName() override;

    // Shown with arguments: refreshed keeping the unit list's selection; made visible: refreshed
    // from the list's first unit.
    void OnShow(System::ArrayOf<int32_t>* args) override;
    void OnVisible(bool visible) override;
    // As the window loads: the option models' tap areas (the objects named kModelNames under the
    // window, laid over the target models) each get one click, OnModelClick with that object.
    void InitWidgets() override;

    // The click of one option model's tap area.
    class ModelTouch final : public System::Object
    {
    public:
        ModelTouch() {}
        ModelTouch(UnitRefineWindow* owner, NuvraEngine::GameObject* touched) : window(owner), model(touched) {}
        void Invoke();
        static void RegisterClass(Runtime::ClassBuilder<ModelTouch>& builder);

        UnitRefineWindow* window = nullptr;
        NuvraEngine::GameObject* model = nullptr;
    };
    // The list of the player's units (all kinds, the player's own character left out) rebuilt and
    // the shown unit chosen (the list's selected row when keeping the selection, else its first);
    // the loaded target models forgotten, the targets (4/31), the costs, the apply's price and the
    // counts asked; the target panel hidden; the unit list scrolled to the shown unit and the
    // unit's detail drawn.
    void Refresh(bool keepSelection);
    // A unit of the list chosen: shown, and the list redrawn.
    void SelectUnit(int32_t unit);

    // The click of one unit cell: selects the unit it was made with (255: the cell has none).
    class EntryCellClick final : public System::Object
    {
    public:
        EntryCellClick() {}
        EntryCellClick(UnitRefineWindow* owner, uint8_t unit) : window(owner), entry(unit) {}
        void Invoke();
        static void RegisterClass(Runtime::ClassBuilder<EntryCellClick>& builder);

        UnitRefineWindow* window = nullptr;
        uint8_t entry = 255;
    };
    // Line index of the unit list: a line past the list's units or of an empty row hides its
    // root and changes nothing else; else the root shown with the unit's icon, its grade's frame,
    // its level (kCellLevelFormat) and its star's badge, and the button interactable with one
    // listener selecting the unit, except for the shown unit, whose button is not interactable.
    void FillEntryCell(int32_t index, const RefineEntryCellWidgets& cell);
    static constexpr const char* kCellLevelFormat = "Lv.{0}";

    // The handler of reply 4/31 with its three option ids: the unit's detail and the targets
    // redrawn (the models of changed keys loaded).
    void OnOptionIds(const uint16_t (&ids)[kOptionCount]);

    static constexpr int32_t kValueCount = 5;
    static constexpr char kGainMarker[] = "+";
    static constexpr char kLineEnd[] = "\n";

    // Called by 4/3 of kind 3 with the entry's five values before and after: the change text
    // (values 1, 2, 3, 4, 0 as attribute kinds 2, 4, 3, 5, 1; the last character dropped), kept
    // as the text the apply's tip shows, and returned.
    System::String* OnAttributeChange(const uint16_t (&before)[kValueCount], const uint16_t (&after)[kValueCount]);
    // One line for attribute kind's change from before to after; nothing when equal.
    void AppendChangeLine(int32_t before, int32_t after, int32_t kind);
    System::String* GetChangeText() const { return changeText; }

    // Mode: 0 a free use is there, 1 none but ticket item 6556 is owned, 2 neither (paid draw).
    static constexpr int32_t kFreeMode = 0;
    static constexpr int32_t kTicketMode = 1;
    static constexpr int32_t kPaidMode = 2;
    static constexpr uint8_t kTimerKey = 3;
    // The local picture every target's background loads at a refresh.
    static constexpr const char* kTargetPicture = "unit_refine_target_back";
    static constexpr uint16_t kTicketItem = 6556;
    static constexpr uint8_t kMaxFreeUses = 2;
    // Elapsed seconds from which one or two free uses are back.
    static constexpr int64_t kOneUseSeconds = 3597;
    static constexpr int64_t kTwoUsesSeconds = 7197;
    static constexpr int64_t kCountdownSeconds = 7200;

    // The handler of reply 4/30 (its byte is not used): the timer is asked again.
    void OnDrawAck(uint8_t);
    // Asks the player variables for the free-use timer; the answer goes to OnTimers.
    void RequestTimers();
    void OnTimersReply(bool ok, DoubleVarEntries* timers);
    // The timer's answer; null or without the timer key: counts and countdown unchanged.
    void OnTimers(DoubleVarEntries* timers);
    // The same at a given server time.
    void OnTimersAt(DoubleVarEntries* timers, System::DateTime serverNow);
    // One second off the countdown; at 01:00:00 and 00:00:00 left a free use is back (once).
    void CountdownTick();

    int32_t GetMode() const { return mode; }
    uint8_t GetFreeUses() const { return freeUses; }
    uint16_t GetTicketCount() const { return ticketCount; }
    bool IsCountdownRunning() const { return countdownRunning; }
    // The countdown's time of day: the time left until both free uses are back.
    System::TimeSpan GetCountdownLeft() const;

    static constexpr int32_t kModeCount = 3;
    static constexpr uint32_t kFreeUsesText = 21259;
    static constexpr int32_t kApplyAction = 28;
    static constexpr int32_t kDrawAction = 29;
    // The countdown's text once both free uses are back.
    static constexpr char kFullUsesText[] = "MAX";
    // The panel of the current mode shown, the other two hidden.
    void ShowModePanel();
    // The price of a priced action asked (at once when known): the text shows the cost; the
    // apply's (action 28) is kept as the apply cost. Only actions 28 and 29 are asked for here.
    void RequestActionCost(int32_t action, NuvraEngine::UI::Text* text);
    void OnActionCost(bool ok, System::ArrayOf<int32_t>* ids);
    int32_t GetApplyCost() const { return applyCost; }

    // A new set of options: paid performs action 29 (completion OnPaidActionDone); free takes one
    // free use (none stays none: a ticket draw has no free use to take) and sends 4/30 with an
    // empty body.
    void Renew(bool paid);
    // The extra purchase of the buy-more dialog: action 4 performed, completion OnPaidActionDone.
    void BuyMoreUses();
    static constexpr int32_t kBuyUsesAction = 4;
    static constexpr uint32_t kPaidDoneText = 21541;
    // Completion of actions 29 and 4: when ok the two currencies and the mode panel redrawn; the
    // tip 21541 (style 7) and the timer asked again either way.
    void OnPaidActionDone(bool ok, int32_t action);

    // The shown pair of a stat: the current value coloured green below its maximum and red at or
    // above it, and the maximum.
    struct StatPair
    {
        System::String* current;
        System::String* maximum;
    };
    static StatPair FormatStatPair(uint32_t current, uint32_t maximum);

    // How an attribute strength 1-6 is drawn: 1-3 as losses (red, the bar flipped), 4-6 as gains
    // (green, upright); the range's two numbers and the bar's length factor.
    struct StrengthLook
    {
        int32_t low;
        int32_t high;
        bool gain;
        uint8_t lengthFactor;
    };
    static constexpr float kBarUnit = 36.0f;
    static constexpr float kBarScale = 0.8f;
    // false for a strength outside 1-6 (nothing drawn for it).
    static bool GetStrengthLook(uint8_t strength, StrengthLook& look);
    static System::String* FormatStrengthRange(uint8_t strength);
    // Bar j (0-2) of the selected target: attribute kind's name and strength's bar and range; a
    // strength outside 1-6 sets the name alone.
    void ShowAttributeBar(int32_t j, uint8_t kind, uint8_t strength);

    // The selected option's highlight. On: the marker shown, the idle behaviour switched off, blink
    // graphics A opaque and B clear, the blink repeating every 3 s from now. Off: the reverse, the
    // blink's fades killed where they are and every repeating call of the window cancelled (the
    // countdown's too).
    void SetHighlight(bool on);
    static constexpr float kBlinkSeconds = 3.0f;
    static constexpr float kFadeSeconds = 1.0f;
    // Each blink graphic fades to the other end (clear when it shows, opaque when clear) over 1 s
    // after a 1 s delay, graphics A first; the last two fades are kept.
    void BlinkTick();
    DG::Tweening::Tweener* GetLastTween(int32_t index) const { return lastTweens[index]; }

    // The cost display of the current mode (its object alone shown), the refine count's label at
    // (0, 0) of text 21040, and the refine count (pair variable 29) asked; its answer goes to
    // OnRenewCount.
    void ShowCosts();
    // Each target's background picture loaded and disabled, its range text red and clear.
    void ShowTargetBackgrounds();
    static constexpr uint8_t kRenewKey = 29;
    static constexpr uint32_t kRefineCountText = 21040;
    void OnRenewCount(bool ok, PairVarEntries* counts);
    uint8_t GetRefinesUsed() const { return refinesUsed; }
    bool IsRefineAvailable() const { return refineAvailable; }
    // The counts of the window: the free-use timer (key 3), answered to OnTimers.
    void RequestCounts() { RequestTimers(); }

    // The apply button: with no option selected (and the count not at its 15) the tip 21039;
    // short of resource kind 3 for the apply's cost the shortage prompt; after 15 applies the
    // extra purchase is offered (action 4's price, then the count of key 23 and its dialog);
    // else action 28 performed with the unit byte and the slot byte, completion OnApplyDone.
    void OnApply();
    static constexpr uint32_t kNoOptionText = 21039;
    static constexpr int32_t kApplyLimit = 15;
    static constexpr uint8_t kExtraKey = 23;
    static constexpr uint32_t kExtraTitleText = 21046;
    static constexpr uint32_t kExtraBodyText = 21047;
    // The count of key 23 with the extra purchase's price known: none left the message 21046,
    // else the dialog whose second button buys (BuyMoreUses).
    void OnExtraCount(bool ok, PairVarEntries* counts);
    void OnBuyMoreChosen(System::Object*, int32_t) { BuyMoreUses(); }
    int32_t GetExtraCost() const { return extraCost; }
    // Action 28 done: when ok the mode panel redrawn, the apply effect (28) played at the window
    // with OnApplyEffectDone as its end (no effect player: at once), and the timer asked again.
    void OnApplyDone(bool ok, int32_t action);
    static constexpr int32_t kApplyEffect = 28;
    static constexpr int32_t kChangedEffect = 7;
    static constexpr uint32_t kChangeTipText = 21041;
    // The end of the apply effect: the tip 21041 with the change text (style 7), effect 7 at the
    // unit's icon, the units recomputed and the formation power's change from before the apply
    // shown (window 9 opened).
    void OnApplyEffectDone();
    // The scene's effect player, installed by the world: plays the effect under the transform
    // (null: the effects' own) and reports its end once; its handle (0: none started).
    using EffectDone = void (*)(bool stopped);
    using EffectPlayer = int32_t (*)(int32_t effect, NuvraEngine::Transform* at, EffectDone done);
    static void SetEffectPlayer(EffectPlayer player);
    // The registered window 25 (null: none).
    static UnitRefineWindow* Find();
    int32_t GetPowerBefore() const { return powerBefore; }

    // Home and back: every repeating call cancelled, the highlight off, back to the main screen
    // (home) or the previous window (back), the three target model slots cleared and the
    // refine's function notice stored as it stands now.
    void OnHome();
    void OnBack();
    // Window 78 opened with no arguments.
    static constexpr int32_t kRefineHelpWindow = 78;
    void OnOpenWindow78();
    // The unit shown and applied to (its index in the player's units).
    void SetSelectedUnit(int32_t unit) { selectedUnit = unit; }
    int32_t GetSelectedUnit() const { return selectedUnit; }

    // A touch on an option's model object (null: nothing). Its name's character 2 names the slot
    // (1-3; others, or an empty slot, are ignored); the option highlights go off, a name of the
    // three model objects selects its slot (another leaves the selection), the selected slot's
    // highlight goes on (the previous selection's model back to state 0, the new one's model in
    // state 9, 10 or 11 at random, then 1; the targets redrawn) and, unless the marker shows
    // already, SetHighlight (on).
    void OnModelClick(NuvraEngine::GameObject* model);
    static constexpr const char* kModelNames[kOptionCount] = {"md1Model", "md2Model", "md3Model"};
    static constexpr int32_t kIdleState = 0;
    static constexpr int32_t kChosenStates[3] = {9, 10, 11};
    static constexpr int32_t kAfterChosenState = 1;
    uint8_t GetPreviousSlot() const { return previousSlot; }

    // slot 1..3 selects that option and switches its highlight on; 0 selects none.
    void SelectSlot(uint8_t slot);

    // The three targets' names (the text of their unit type's name, in its grade's colour; a key
    // the refine target table lacks gives an empty name) and the tap areas of the offered ones'
    // models (those of empty slots hidden); with no target selected the target
    // panel hidden, else shown with the selected target's three attribute bars; then, when marked
    // for reloading, the target models loaded and the mark cleared.
    void ShowTargets();
    // Slot i (0-2) of the scene's model slots for target i: key 0 clears the slot; a key other
    // than the one loaded there loads its unit type's model under the holder kTargetHolderFormat
    // of i inside kTargetRootName (a missing holder loads nothing and the key is tried again next
    // time); the key loaded there loads nothing again.
    void LoadTargetModels();
    static constexpr const char* kTargetRootName = "TargetModels";
    static constexpr const char* kTargetHolderFormat = "TargetModel%d";
    // Asks the server for the three targets: 4/31 with an empty body.
    static void RequestTargets();
    // Every refresh forgets the loaded keys and marks the models for reloading.
    void ForgetTargetModels();
    uint16_t GetShownTargetKey(int32_t index) const { return shownTargetKeys[index]; }
    static void SetModelHooks(const RefineModelHooks& hooks);

    // The shown unit (selectedUnit among the player's units): its five refinable values against
    // its type's maxima (texts 21034-21038 filled with FormatStatPair's two texts), its name in
    // its grade's colour, its level (text 20008), its icon, star badge and grade frame and the two
    // currencies; the refine button disabled with kRefineDoneSprite and the refine mark hidden
    // when all five are at their maxima, else enabled with kRefineOpenSprite and the mark shown
    // while refines remain.
    void ShowUnitDetail();
    static constexpr uint32_t kFirstStatText = 21034;
    static constexpr uint32_t kLevelText = 20008;
    // The refine button's sprites with all five values at their maxima, and otherwise.
    static constexpr const char* kRefineDoneSprite = "btn_refine_off";
    static constexpr const char* kRefineOpenSprite = "btn_refine_on";
    // The unit type's maxima of the five refinable values.
    static const uint16_t* GetStatMaxima(const CharacterRow& type);

    // The draw (renew) button: the renew asks first (the two-button dialog 21512 / 21511, its second
    // button 20001 renews) when a target's unit type has a grade above 1. Modes 0 and 1 renew
    // for free; mode 2 asks action 29's price first (OnRenewPrice): short of the header currency
    // the shortage prompt for kind 1 and nothing sent.
    void OnDraw();
    bool NeedsRenewConfirm() const;
    static constexpr uint32_t kRenewTitleText = 21512;
    static constexpr uint32_t kRenewBodyText = 21511;
    static constexpr uint32_t kRenewButtonText = 20001;
    void OnRenewPrice(bool ok, System::ArrayOf<int32_t>* ids);
    void OnFreeRenewChosen(System::Object*, int32_t) { Renew(false); }
    void OnPaidRenewChosen(System::Object*, int32_t) { Renew(true); }

    uint16_t GetOfferedId(int32_t index) const { return offeredIds[index]; }
    uint8_t GetSelectedSlot() const { return selectedSlot; }
    bool IsHighlighted() const { return highlighted; }
    bool GetReloadModels() const { return reloadModels; }
    void ClearReloadModels() { reloadModels = false; }

    static void RegisterClass(Runtime::ClassBuilder<UnitRefineWindow>& builder);

private:
    NuvraEngine::UI::Text* ModeText(int32_t mode) const;
    void SetOptionHighlight(int32_t index, bool on);
    // The renew at once, or with a target above grade 1 the dialog whose second button renews.
    void RenewOrAsk(bool paid);
    bool IsOptionHighlighted(int32_t index) const;
    void StartCountdown();
    void StopCountdown();
    void LeaveWindow(bool home);

    int32_t mode = kFreeMode;
    uint8_t freeUses = 0;
    bool tickCounted = false;
    bool countdownRunning = false;
    uint16_t ticketCount = 0;
    // The countdown as a date: 1 January 1999, 02:00:00 minus the elapsed time.
    int64_t countdownTicks = 0;
    System::String* changeText = nullptr;
    uint16_t offeredIds[kOptionCount] = {1, 2, 3};
    uint16_t shownTargetKeys[kOptionCount] = {};
    bool renewConfirm = false;
    uint8_t selectedSlot = 0;
    bool reloadModels = false;
    bool highlighted = false;
    int32_t applyCost = 0;
    DG::Tweening::Tweener* lastTweens[2] = {};
    uint8_t previousSlot = 0;
    uint8_t refinesUsed = 0;
    int32_t extraCost = 0;
    int32_t selectedUnit = 0;
    // The formation power when the apply was asked.
    int32_t powerBefore = 0;
    bool refineAvailable = false;
    // The texts the asked prices of actions 28 and 29 go to.
    NuvraEngine::UI::Text* costTexts[3] = {};

public:
    // Widgets: the panel and text of each mode (free, ticket, paid; arrays of kModeCount, a
    // missing one is passed over) and the countdown's text.
    System::ArrayOf<NuvraEngine::GameObject*>* modePanels = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* modeTexts = nullptr;
    NuvraEngine::UI::Text* countdownText = nullptr;
    // The blink: its graphics (arrays of 3, missing ones passed over), the behaviour switched off
    // while an option is highlighted and the selected option's marker.
    System::ArrayOf<NuvraEngine::UI::Graphic*>* blinkGraphicsA = nullptr;
    System::ArrayOf<NuvraEngine::UI::Graphic*>* blinkGraphicsB = nullptr;
    NuvraEngine::Behaviour* idleBehaviour = nullptr;
    // The three options' highlights (an array of 3).
    System::ArrayOf<NuvraEngine::Behaviour*>* optionHighlights = nullptr;
    NuvraEngine::GameObject* selectedMarker = nullptr;
    // The cost objects of modes 0-2, the refine count's label and the mark shown while refines
    // remain.
    System::ArrayOf<NuvraEngine::GameObject*>* costObjects = nullptr;
    NuvraEngine::UI::Text* refineCountText = nullptr;
    NuvraEngine::GameObject* refineMark = nullptr;
    // The player's header currency (resource kind 1) and resource kind 3.
    NuvraEngine::UI::Text* currencyTextA = nullptr;
    NuvraEngine::UI::Text* currencyTextB = nullptr;
    // The selected target's three attributes: names, range texts and bars (arrays of 3).
    System::ArrayOf<NuvraEngine::UI::Text*>* attributeNameTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* rangeTexts = nullptr;
    System::ArrayOf<NuvraEngine::UI::Graphic*>* attributeBars = nullptr;
    // The three targets' names (an array of 3) and the selected target's attribute panel.
    System::ArrayOf<NuvraEngine::UI::Text*>* targetNameTexts = nullptr;
    // The three targets' background pictures (an array of 3).
    System::ArrayOf<NuvraEngine::UI::RawImage*>* targetPictures = nullptr;
    NuvraEngine::GameObject* targetPanel = nullptr;
    // The shown unit: its five stat lines (an array of 5), name, level, icon and the refine button.
    System::ArrayOf<NuvraEngine::UI::Text*>* statTexts = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Image* iconImage = nullptr;
    NuvraEngine::UI::Selectable* refineButton = nullptr;
    // The shown unit's star badge and grade frame.
    NuvraEngine::UI::Image* starImage = nullptr;
    NuvraEngine::UI::Image* frameImage = nullptr;
    // The player's units and the apply's price.
    LoopScrollList* unitList = nullptr;
    NuvraEngine::UI::Text* applyCostText = nullptr;
    bool firstRefresh = true;
};

using AttributeDrawWindow = UnitRefineWindow;

// Registers the refine window with its cells and the slot transfer window with its cells, click
// and request in the game's assembly; later calls do nothing.
void RegisterEntryTrainingWindowClasses();
