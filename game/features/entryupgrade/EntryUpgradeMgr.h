// EntryUpgradeMgr: the plain singleton behind window 32, in which the player raises the level of
// one held entry. It keeps the entries the window shows (one category of the bag's records at a
// time: after every filtering Entries is the bag's current list itself) and the selected entry,
// looked up again by its slot on every question; answers the level, cost, material and attribute
// questions; sends the upgrade request (3/15) or performs it as a priced action (20 or 21,
// confirmed in a dialog), keeps the result codes of its reply and the team power before and
// after an upgrade of an assigned entry.
//
// The costs and material counts come from the upgrade level rows (LineupTables) of the next
// level; the progress values paid from are the player data's. The attribute lists read the held
// entry's base values (with the row's base attribute codes), the row's fixed attributes and its
// main attribute (the extra one), scaled by AttributeCalc::ScaledValue with the entry's level,
// the row's grade and the entry's stage.
//
// The categories are the bag's equipment parts (EquipPart): 0 for the kinds 101-109, which are
// also accepted as categories and filtered as 0, and the kinds 110-115; category 115 opens
// nothing. A grade outside 1..5 (a row of another kind, or the empty record) has no level cap:
// such an entry cannot level up.
//
// Block 3 of the game's features. Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
#include "game/features/inventory/PlayerRowHandlers.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

class TableEntryRecord;

// The change events of the upgrade that window 32 (the registered one) follows.
struct RefineChange
{
    enum class Kind : uint8_t
    {
        // The result shown: code.
        Result,
        // The buttons (count of them, in order) made interactable or not (on).
        Buttons,
        // The state label: textId.
        Label,
        // Back to idle.
        Reset,
        // The result display ended.
        ResultEnd,
    };
    Kind kind;
    uint8_t code = 0;
    uint32_t textId = 0;
    bool on = false;
    uint8_t count = 0;
    uint8_t buttons[5] = {};
};

// Whether the refine window is shown, asked of window 32 through the upgrade's shown query: the
// refine window the UI manager holds under its id sets `shown` to whether it is shown (a window
// 32 of another class is none to the manager). The window hears the query from when it is made
// until it is destroyed.
struct RefineShownQuery
{
    bool shown = false;
};
struct Packet;

namespace DG::Tweening
{
class Tween;
}
struct ItemRow;

namespace System
{
class String;
}

using EntryList = System::Collections::Generic::List<TableEntryRecord*>;

// Indices into the material ids: value 1 selects action 20 and material 6521, value 0 action 21
// and material 6522.
enum class UpgradeMaterial : int32_t
{
    Second = 0,
    First = 1,
};

class EntryUpgradeMgr final : public Singleton<EntryUpgradeMgr>
{
public:
    static constexpr int32_t kWindowId = 32;
    static constexpr int32_t kGradeCount = 5;
    // The highest level an entry of each grade (1 to 5) reaches.
    static constexpr uint8_t kLevelCaps[kGradeCount] = {10, 15, 20, 25, 30};
    static constexpr uint16_t kMaterialIds[2] = {6522, 6521};
    static constexpr uint16_t kMaterialTextIds[2] = {30062, 30071};
    static constexpr int32_t kActionIds[4] = {20, 21, 22, 23};
    static constexpr int32_t kClosedCategory = 115;
    static constexpr uint32_t kEmptyCategoryText = 21165;
    static constexpr uint32_t kMixedResultText = 20850;
    static constexpr int32_t kTipStyle = 7;
    static constexpr uint8_t kGroup = 3;
    static constexpr uint8_t kUpgradeSubtype = 15;
    static constexpr int32_t kEffectSuccess = 21;
    static constexpr int32_t kEffectOther = 22;

    EntryUpgradeMgr();

    // ---- Queries.
    // The first entry whose slot is the selected slot; the empty record when none is.
    TableEntryRecord* GetSelected() const;
    int32_t GetCount() const;
    bool TryGetAt(int32_t index, TableEntryRecord*& record) const;
    // Level + 1, kept below the cap of the grade (the cap itself from one below it on); level + 1
    // for a grade outside 1..5.
    static uint8_t NextLevel(uint8_t level, uint8_t grade);
    // Grade - 1 in 8 bits (0 gives 255).
    static uint8_t GradeIndex(uint8_t grade);
    // The selected entry's level is below its grade's cap.
    bool CanLevelUp() const;
    // The item row of material 0 or 1; another material raises IndexOutOfRangeException.
    ItemRow GetMaterialRow(int32_t material) const;
    // 20 with material 1, else 21.
    int32_t GetActionId() const { return material == static_cast<int32_t>(UpgradeMaterial::First) ? kActionIds[0] : kActionIds[1]; }
    int32_t GetMaterial() const { return material; }
    int32_t GetCategory() const { return category; }
    uint16_t GetSelectedSlot() const { return selectedSlot; }
    void SetSelectedSlot(uint16_t slot) { selectedSlot = slot; }
    bool GetOpenedForEntry() const { return openedForEntry; }
    uint32_t GetRequestedId() const { return requestedId; }
    EntryList* GetEntries() const { return entries; }
    bool GetSendFlag() const { return sendFlag; }
    void SetSendFlag(bool value) { sendFlag = value; }

    // ---- Costs and materials of the next level (the selected entry's). A grade outside 1..5
    // costs 0; a material other than 0 and 1 raises IndexOutOfRangeException.
    static constexpr uint32_t kPaidTitleText = 21164;
    static constexpr uint32_t kPaidCostText = 20855;
    static constexpr uint32_t kRepeatLabelText = 21314;
    static constexpr int32_t kPaidDialogStyle = 4;
    static constexpr int32_t kPowerWindow = 9;
    uint32_t GetFirstCost() const;
    uint32_t GetSecondCost() const;
    // The player's progress values against the costs, unsigned.
    bool CanPayFirstCost() const;
    bool CanPaySecondCost() const;
    // The held count of the material (the bag's count of its id) against the count the next
    // level requires / their absolute difference.
    bool HasMaterial(int32_t material) const;
    // The next level's success rate of the material in tenths of a percent (0 for a material
    // other than 0 and 1).
    uint16_t GetSuccessRate(int32_t material) const;
    // How many attribute rows window 32's entry panel fills (the layout may hold more).
    uint8_t GetRowCount() const { return rowCount; }
    void SetRowCount(uint8_t count) { rowCount = count; }
    int32_t MaterialShortfall(int32_t material) const;
    void MaterialCounts(int32_t material, int32_t& held, int32_t& required) const;
    // Whether window 32 is the refine window and shown (RefineShownQuery).
    static bool IsRefineWindowShown();
    static HubChannel<RefineShownQuery*>& ShownQueries();
    // Raised by the effects and the paid upgrade; window 32 follows them.
    HubChannel<RefineChange>& Changes() { return changes; }
    // The label window 32 shows while idle.
    static constexpr uint32_t kIdleLabelText = 20344;

    // ---- Attribute texts of the selected entry, in one order: each base value whose code and
    // value are non-zero, each fixed attribute with a code, then the main attribute when its
    // value is non-zero (named 21312 for kinds 101-109, 21313 for 110-115).
    System::Collections::Generic::List<System::String*>* GetAttributeNames() const;
    // Scaled and formatted when the entry has a level or a stage, else the plain numbers.
    System::Collections::Generic::List<System::String*>* GetAttributeValues() const;
    // What the next level adds to each (six empty texts when it cannot level up).
    System::Collections::Generic::List<System::String*>* GetNextLevelGains() const;
    // "+{0}" below code 29; "{0}%" (values) and "+{0}%" (gains) from 29 on.
    static System::String* FormatValue(int32_t code, float number);
    static System::String* FormatGain(int32_t code, float number);

    // ---- The priced upgrade. The confirmation (text 20855 with the action's cost, title 21164,
    // style 4) performs it on button 2.
    void AskPaidUpgrade();
    // Buttons 3-5 (and 1, or in repeat mode the label 21314) and 2 off; the priced action 20 or
    // 21 with the entry's id, slot and send flag. A failed action gives the buttons back and ends
    // a repeat.
    void PaidUpgrade();
    void OnPaidUpgradeDone(bool ok, int32_t actionId);
    // Team power before and after recomputing the member the selected entry is assigned to;
    // nothing for an unassigned entry (254, 255).
    void SnapshotPower();
    // The two powers to the value-change display and window 9 (assigned entries only).
    void ShowPowerChange();
    // ---- The result effects after the upgrade's update (3/9), played on window 32's effect
    // anchor through the installed effect player: 58, then the result display and 59, then 21
    // (only codes 1), 22 (only codes 2, or only others with tip 20850) or nothing (a mixture),
    // then the power change; in repeat mode the result display and the ending effect alone,
    // each started in the second form, and the next upgrade (priced or plain) unless the repeat
    // was stopped or the second cost cannot be paid. Only for exactly one result code.
    static constexpr int32_t kEffectStart = 58;
    static constexpr int32_t kEffectResult = 59;
    static constexpr int32_t kShortageKind = 42;
    static constexpr int32_t kMissingCurrencyKind = 3;
    // Plays the effect (secondForm: the second start form, with the values 2 and 0) and answers
    // its handle (0: none); done(effect, stopped) follows when it ends. Installed by the world
    // presentation; without one every effect ends at once, not stopped.
    using EffectDone = void (*)(int32_t effect, bool stopped);
    using EffectPlayer = int32_t (*)(int32_t effect, bool secondForm, EffectDone done);
    using EffectStopper = void (*)(int32_t handle);
    static void SetEffectPlayer(EffectPlayer player, EffectStopper stopper)
    {
        s_EffectPlayer = player;
        s_EffectStopper = stopper;
    }
    void PlayResultEffects();
    void OnEffectDone(int32_t effect, bool stopped);
    int32_t GetEffectHandle(int32_t effect) const;
    // The four effects stopped, the running tween killed (not completed) and forgotten, window 32
    // reset (when visible) and its result display ended (when shown).
    void Close();
    // Window 32's reset: label 20344, its buttons interactable, and the second-cost check off.
    void ResetWindow32();
    DG::Tweening::Tween* GetRunningTween() const { return runningTween; }
    void SetRunningTween(DG::Tweening::Tween* tween) { runningTween = tween; }
    int32_t GetPowerBefore() const { return powerBefore; }
    int32_t GetPowerAfter() const { return powerAfter; }
    int32_t GetRepeatMode() const { return repeatMode; }
    void SetRepeatMode(int32_t value) { repeatMode = value; }
    bool GetRepeating() const { return repeating; }
    void SetRepeating(bool value) { repeating = value; }
    bool GetPaidMode() const { return paidMode; }
    void SetPaidMode(bool value) { paidMode = value; }
    // Window 32's mode, as its show reads it.
    int32_t GetMode() const { return mode; }
    void SetMode(int32_t value) { mode = value; }
    bool GetNeedsSecondCost() const { return needsSecondCost; }
    void SetNeedsSecondCost(bool value) { needsSecondCost = value; }
    bool GetEffectShown() const { return effectShown; }
    void SetEffectShown(bool value) { effectShown = value; }

    // ---- Opening window 32 on a category. A category outside 0 and 101..115 raises
    // ArgumentException; 115 does nothing; an empty category shows text 21165 and stops.
    void OpenCategory(int32_t category);
    void OpenCategoryWithMaterial(int32_t category, int32_t material);
    // For one held entry (its slot): an entry of another category opens the category alone;
    // else its record comes first and is selected.
    void OpenForEntry(int32_t category, uint32_t id);
    // The entries of the category again, the requested entry first when opened for it.
    EntryList* Refilter();
    void ResetMaterial() { material = static_cast<int32_t>(UpgradeMaterial::First); }
    // Window 32's tabs choose the material (0 or 1).
    void SetMaterial(UpgradeMaterial value) { material = static_cast<int32_t>(value); }

    // ---- The request and its results.
    // 3/15: the selected entry's id and slot, the material, the send flag, then 1.
    void SendUpgrade();
    // The codes of a 3/15 reply, in order (replacing the previous ones).
    void SetResults(System::Collections::Generic::List<uint8_t>* codes);
    System::Collections::Generic::List<uint8_t>* GetResults() const { return results; }
    // 1 when the results hold only codes 1 (at least one), else 0.
    uint8_t ResultCode() const;
    // The effect the results end with: 21 when they hold only codes 1, 22 when only codes 2 or
    // only other codes (these also show text 20850 with their number); 0 for a mixture.
    int32_t FinishResults();
    // The reply 3/15: result 1 with a count byte and that many codes, kept (SetResults) while
    // window 32 is visible; any other result ends a repeat (Repeating and PaidMode cleared) and
    // resets window 32 first, then shows its tip (6: the shortage of kind 42, 11: of kind 3;
    // results without a tip show nothing). Codes past the body are not read.
    static void OnUpgradeResultMessage(Packet& packet);
    // The tip of a refused upgrade's result (2-5, 7-10, one each); null for the others.
    static System::String* RefusedText(uint8_t result);
    // The upgrade's row update: the notify of a 3/9 field of kind 2 (the entry's level) takes
    // the power before and after (SnapshotPower), then, while window 32 is visible, plays the
    // result effects. Other row changes pass.
    static constexpr uint16_t kUpgradeFieldKind = 2;
    static void OnRowChange(PlayerRowHandlers::RowChange change, uint16_t key, uint16_t kind);
    // The 3/15 handler and the row listener above.
    static void RegisterHandlers();

    static void RegisterClass(Runtime::ClassBuilder<EntryUpgradeMgr>& builder);

private:
    HubChannel<RefineChange> changes;
    void Open(int32_t category, int32_t material, bool forEntry, uint32_t id);
    EntryList* Filter(int32_t category);

    int32_t material = static_cast<int32_t>(UpgradeMaterial::First);
    uint8_t rowCount = 6;
    bool sendFlag = false;
    bool openedForEntry = false;
    uint16_t selectedSlot = 0;
    int32_t category = 0;
    uint32_t requestedId = 0;
    System::Collections::Generic::List<uint8_t>* results = nullptr;
    EntryList* entries = nullptr;
    int32_t repeatMode = 0;
    bool needsSecondCost = false;
    bool repeating = false;
    bool paidMode = false;
    bool effectShown = false;
    int32_t mode = 0;
    int32_t powerBefore = 0;
    int32_t powerAfter = 0;
    DG::Tweening::Tween* runningTween = nullptr;
    // Handles of the effects 58, 59, 21 and 22.
    int32_t effectHandles[4] = {};
    static inline EffectPlayer s_EffectPlayer = nullptr;
    static inline EffectStopper s_EffectStopper = nullptr;
    void PlayEffect(int32_t effect);
    void PlayEndingEffect();
    void FinishEffects();
};

// Window 32's windows and panels know the manager as the item refine manager: its base cost is
// the first cost (CanPayFirstCost), its option cost the second (CanPaySecondCost), its offer of
// the priced refine AskPaidUpgrade.
using ItemRefineMgr = EntryUpgradeMgr;

// Registers the manager's class in the game's assembly; later calls do nothing.
void RegisterEntryUpgradeClasses();
