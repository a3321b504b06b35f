// LineupMgr: the player's three lineups while the lineup window (window 13) edits them, a plain
// singleton (Singleton<LineupMgr>). A lineup is six roster heroes on a 3 x 3 grid of cells (cell =
// row x 3 + column) with one attached item. The manager keeps working copies taken from the
// player data's formations, applies the edit operations with the game's rules and tip messages,
// records the last change for the grid's animation, marks edited lineups dirty and, when the
// player leaves the window, sends them (4/9) and the active lineup (4/13). The replies and the
// other lineup messages (4/12, 4/66, 4/150) arrive through LineupHandlers.
//
// Besides: the hero queries on the confirmed lineups, the item picker's candidates with
// attaching one to a lineup (4/8), the two item slots with their 4/52 cycle and the slots' state,
// the secondary lineup, the assist list and the grid geometry (cell and marker positions, marker
// scales). The hero models, colliders and strength calculation come with the lineup stage.
//
// The hero template of a roster hero is the data manager's battle unit row: its id and, in its
// second 16-bit column, the kind key; two heroes of one kind key are the same kind.
// Block 3 of the game's features. Main thread.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "game/data/player/PlayerRow.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/player/PlayerSlots.h"
#include "game/framework/Singleton.h"
#include "game/lib/generic/SortKeyComparer.h"
#include "game/ui/WindowBase.h"
#include "game/features/events/HubChannel.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/TimeSpan.h"

#include <cstdint>

namespace NuvraEngine
{
class Collider;
class Component;
class GameObject;
}

class SlotUpgradePanel;
class TeamFormationPanel;
struct DoubleVarEntry;

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
}

struct LineupMember
{
    uint8_t slot = 255;
    uint8_t cell = 255;

    // slot + 256 x cell; the empty member is 0xFFFF.
    uint16_t Value() const { return static_cast<uint16_t>(slot | (cell << 8)); }
    static LineupMember FromValue(uint16_t value)
    {
        return LineupMember{static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    }
};

struct Lineup
{
    static constexpr int32_t kMemberCount = 6;

    int32_t item = -1;
    LineupMember members[kMemberCount] = {};
};

struct SecondaryMember
{
    uint16_t id = 0;
    uint8_t value = 0;
    uint8_t cell = 255;
};

// One of the six upgrade slots of window 13's upgrade panel: its slot record id, its level (0 to
// 3) and the number of the owned row it holds.
struct UpgradeSlot
{
    uint8_t recordId = 0;
    uint8_t level = 0;
    uint8_t ownedRow = 0;
};

struct AssistEntry
{
    uint8_t effectId = 0;
    uint8_t value = 0;
    uint8_t slot = 0;
};

// An attachable item of the player as the item picker lists it: its index in the player's item
// rows, a copy of the row, and its sort keys (keyCount of them; none in the zeroed candidate,
// which stands for no candidate).
struct LineupItemCandidate
{
    static constexpr int32_t kKeyCount = 4;

    uint16_t rosterIndex = 0;
    PlayerRowRecord item = {};
    SortKey keys[kKeyCount] = {};
    int32_t keyCount = 0;

    // The list's equality: the same roster index and item row.
    bool Equals(const LineupItemCandidate& other) const { return rosterIndex == other.rosterIndex && item == other.item; }
};

// One of the two item slots: its state (255 empty), the item (id 0xFFFF when the slot holds
// none) and the item's index in the player's item rows.
struct ItemSlotRecord
{
    uint8_t state = 0;
    PlayerRowRecord item = {};
    uint16_t rosterIndex = 0;
};

// One of the six entries the Team and Inspect views show: the unit type, its grade and its
// position index (0-5, 255 none).
struct FormationEntry
{
    uint16_t unitTypeId = 0;
    uint8_t grade = 0;
    uint8_t positionIndex = 255;
};

struct LineupVector
{
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const LineupVector&) const = default;
};

// What window 13 (FormationWindow) hears of the lineups while it shows (LineupMgr::Changes): a
// redraw (an item attached), the item slots' state, the grid's cells changed (the cell colliders
// follow the members), the window's flag.
struct FormationChange
{
    enum class Kind : uint8_t
    {
        Redraw,
        SlotsState,
        GridCells,
        Flag,
    };

    Kind kind;
    uint8_t slotsState = 0;
};

// What the lineup stage (LineupStage, the hero models on window 13's cells) hears while it follows
// the lineups (LineupMgr::StageChanges): a cell's model placed at a local position, the model of a
// cell moved to another (a model there goes the other way), the models of two cells exchanged.
struct LineupStageChange
{
    enum class Kind : uint8_t
    {
        Place,
        Move,
        Swap,
    };

    Kind kind;
    int32_t cell = 0;
    int32_t other = 0;
    NuvraEngine::Vector3 position{};
};

// An item slot emptied because the slot selected took its roster row: window 28 (while loaded)
// redraws that slot.
struct LineupItemSlotChange
{
    uint8_t slot = 0;
};

class LineupMgr final : public Singleton<LineupMgr>
{
public:
    static constexpr int32_t kLineupCount = 3;
    static constexpr int32_t kMemberCount = Lineup::kMemberCount;
    static constexpr int32_t kCellCount = 9;
    static constexpr int32_t kRosterLimit = 100;
    static constexpr uint8_t kNoSlot = 255;
    static constexpr uint8_t kNoCell = 255;
    static constexpr uint8_t kNoLineup = 255;
    static constexpr int32_t kTipStyle = 7;
    static constexpr uint32_t kTextNoHero = 21604;
    static constexpr uint32_t kTextAlreadyIn = 21605;
    static constexpr uint32_t kTextSameKind = 21606;
    static constexpr uint32_t kTextHeroBusy = 21317;
    static constexpr uint32_t kTextSameKindOnCell = 980084;
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kSaveSubtype = 9;
    static constexpr uint8_t kActivateSubtype = 13;
    static constexpr int32_t kAfterSaveWindow = 15;
    static constexpr uint8_t kChangeNone = 0;
    static constexpr uint8_t kChangeMoved = 1;
    static constexpr uint8_t kChangeExchanged = 3;

    LineupMgr();

    // ---- Working copies.
    // Every lineup from the player's formations, dirty flags cleared, items refreshed.
    void LoadLineups();
    void RefreshLineupItems();
    void RefreshLineupItem(int32_t lineup);
    // A fresh lineup (item -1, empty members) before the first load or outside 0..2.
    Lineup GetLineup(int32_t lineup) const;
    // 0 for a member index of 6 or more (or a lineup outside 0..2).
    uint16_t GetMemberValue(int32_t lineup, int32_t member) const;
    bool IsLoaded() const { return loaded; }
    bool IsDirty(int32_t lineup) const { return lineup >= 0 && lineup < kLineupCount && dirty[lineup]; }

    uint8_t GetCurrentLineup() const { return currentLineup; }
    void SetCurrentLineup(uint8_t lineup) { currentLineup = lineup; }
    void SyncCurrentLineupFromPlayer();
    int32_t GetCurrentLineupItem() const;

    // ---- Queries on the current lineup (or a given one).
    int32_t FindEmptyMemberIndex() const;
    int32_t FindFreeCell() const;
    uint8_t FindMemberIndexOfHero(int32_t lineup, uint8_t slot) const;
    bool LineupContainsHero(uint8_t slot, int32_t lineup) const;
    bool LineupHasSameKind(uint8_t slot, int32_t lineup, bool includeSameSlot) const;
    // The kind key of the roster hero in the slot (0 for an empty slot or an unknown template).
    static uint16_t KindOfHero(uint8_t slot);

    // ---- What heroes a lineup holds. These read the player's confirmed lineups (the formations),
    // or the members passed; a member is read as its roster row and that row's hero template (the
    // battle unit row), both zero for an empty member (slot 255) or an unknown slot or id, so an
    // empty member looks like a hero of template 0 and kind key 0. The template's category byte
    // is its first byte column (value3).
    static Lineup GetPlayerLineup(int32_t lineup);
    // A non-empty member whose roster row has the template id.
    static bool PlayerLineupHasTemplate(uint16_t templateId, int32_t lineup);
    // The roster row of the first non-empty member with the template id; false and a zero row
    // when none has it.
    static bool FindPlayerLineupHero(uint16_t templateId, int32_t lineup, PlayerRow& hero);
    // Every member, empty ones too: a kind key of 0 matches an empty member.
    static bool PlayerLineupHasKind(uint16_t kindKey, int32_t lineup);
    // Members on a roster slot other than 255 and 0 whose template has the category byte; the
    // player's lineup of that index when no members are passed.
    static int32_t CountMembersOfCategory(int32_t lineup, uint8_t category, const Lineup* members = nullptr);
    // The same count over the template's second category byte (its hero profile), plus 1 when
    // member 0 counts (a slot other than 255 and 0) and the player's own category is the value.
    static int32_t CountMembersOfSecondCategory(int32_t lineup, uint8_t value, const Lineup* members = nullptr);
    // 0 for an index of 6 or more or an empty member; else entry (level - 1) of the member's
    // template's level values, the level being the roster row's; a level of 0 or past the
    // values raises IndexOutOfRangeException.
    static uint16_t GetMemberLevelValue(const Lineup& members, int32_t member);
    static bool MembersContainSlot(uint8_t slot, const Lineup& members);
    // A member index of 6 or more raises IndexOutOfRangeException.
    static bool MemberSlotDiffers(const Lineup& a, const Lineup& b, int32_t member);
    // False for a template id without a template; else whether a member (every one) or the hero
    // of an assist entry with a hero (slot not 255) has that template's kind key.
    bool LineupOrAssistHasKind(uint16_t templateId, int32_t lineup, const Lineup* members = nullptr) const;

    // ---- Edits.
    void AddHeroToCurrentLineup(uint8_t slot);
    void PlaceHeroOnSelectedCell(uint8_t slot, uint8_t selectedCell);
    // The drags: false for equal cells or a target outside 0..8. An empty (absent) member
    // carrying the target cell takes the source cell, so no cell is named twice.
    bool MoveMember(uint8_t fromCell, uint8_t toCell, int32_t lineup);
    bool MoveSecondaryMember(uint8_t fromCell, uint8_t toCell);
    // The team page's drag on the six shared entries: false for equal cells, a cell outside the
    // grid or no entry with a unit on the source cell; else the entry moves to the target (an
    // entry standing there takes the source cell) and the colliders follow. A target the team
    // panel holds for another member (owner flag 2) is refused by window 13 before it asks.
    bool MoveEntry(uint8_t fromCell, uint8_t toCell);
    // Primitive edits: a lineup of 3 or more or a member of 6 or more raises
    // IndexOutOfRangeException.
    void SetMember(int32_t lineup, int32_t member, uint8_t slot, uint8_t cell);
    void SetMemberHero(int32_t lineup, int32_t member, uint8_t slot);
    void SetMemberCell(int32_t lineup, int32_t member, uint8_t cell, uint8_t expectedSlot);
    void SwapMembers(int32_t lineup, int32_t a, int32_t b, int32_t mode);
    void MarkLineupDirty(int32_t lineup);

    uint8_t GetLastChangeKind() const { return lastChangeKind; }
    uint8_t GetLastFromCell() const { return lastFromCell; }
    uint8_t GetLastToCell() const { return lastToCell; }

    // ---- Saving and the server's messages.
    // Sends 4/13 when the current lineup is not the active one, then 4/9 for each dirty
    // lineup in ascending order; true when something was sent. The windows save through window
    // 13 (FormationWindow::SaveLineupChanges), which saves only while it is registered and in
    // mode 0.
    bool SaveChanges();
    void SendActiveLineup();
    void SendLineup(int32_t lineup);
    // A save reply (4/9 with result 1) for the lineup. A reply while no save is pending, or for a
    // lineup not sent by the pending save, is ignored: false, nothing stored. Else the lineup is
    // stored into the player data and counted down; the last one reloads the working copies and
    // answers true.
    bool OnLineupSaveReply(uint8_t lineup);
    // The activation reply (4/13).
    void OnActivateReply();
    // The main screen (window 2) told to refresh after the lineup replies: operation 1 after each
    // accepted save reply, 2 after the activation reply; only while window 2 is registered. The
    // main screen's feature installs it (null: none).
    using MainScreenRefresh = void (*)(int32_t operation);
    static void SetMainScreenRefresh(MainScreenRefresh refresh) { s_MainScreenRefresh = refresh; }
    static void RefreshMainScreen(int32_t operation);
    int32_t GetPendingSaveReplies() const { return pendingSaveReplies; }
    void StoreLineupToPlayer(int32_t lineup);
    void ActivateCurrentLineup();
    bool IsCurrentLineupInactive() const;
    bool GetSaveHadChanges() const { return saveHadChanges; }
    void ClearSaveHadChanges() { saveHadChanges = false; }
    HubChannel<LineupItemSlotChange>& ItemSlotChanges() { return itemSlotChanges; }
    bool GetOpenWindow15AfterSave() const { return openWindow15AfterSave; }
    void SetOpenWindow15AfterSave(bool value) { openWindow15AfterSave = value; }

    // Secondary lineup (4/150): another player's lineup for the inspect view. Its members are also
    // the six entries the Team and Inspect views show (type, grade, cell); its value is the
    // inspected player's main level and its item the inspected lineup's item.
    void SetSecondaryLineup(const SecondaryMember (&members)[kMemberCount], const PlayerRowRecord& item, uint16_t value);
    const SecondaryMember* GetSecondaryMembers() const { return secondaryMembers; }
    void SetSecondaryMembers(const SecondaryMember (&members)[kMemberCount]);
    uint16_t GetSecondaryValue() const { return secondaryValue; }
    PlayerRowRecord GetSecondaryItem() const { return secondaryItem; }
    uint16_t GetInspectLevel() const { return secondaryValue; }
    PlayerRowRecord GetInspectedItem() const { return secondaryItem; }
    void ClearSecondaryMembers();
    void OpenLineupWindowMode1();
    void OpenLineupWindowMode2();

    // Upgrade slots: the six records of the assist list (4/66) read as the slot page reads them,
    // record id = the effect id (the slot's grade record), level = the value (its stage), owned
    // row = the hero slot (the unit placed, 0 and 255 none); one store for both. A zeroed slot
    // outside 0..5; the setter ignores other indices.
    static constexpr int32_t kUpgradeSlotCount = kMemberCount;
    UpgradeSlot GetUpgradeSlot(int32_t index) const
    {
        if (index < 0 || index >= kUpgradeSlotCount)
            return UpgradeSlot{};
        const AssistEntry& entry = assistEntries[index];
        return UpgradeSlot{entry.effectId, entry.value, entry.slot};
    }
    // Whether the slot's grade condition matches the unit placed in it (kind 1: the unit type's
    // category byte; kind 2: its type id; any other kind, an empty slot or no grade: false).
    bool SlotConditionMatches(int32_t index) const;
    // The slot's bonus multiplier: 1.2 for grade 2 and 1.5 for grade 3 while its condition
    // matches the placed unit, else 1.0.
    float GetSlotMultiplier(int32_t index) const;
    void SetUpgradeSlot(int32_t index, const UpgradeSlot& slot)
    {
        if (index >= 0 && index < kUpgradeSlotCount)
            assistEntries[index] = AssistEntry{slot.recordId, slot.level, slot.ownedRow};
    }

    // Assist list (4/66).
    void SetAssistEntries(const AssistEntry (&entries)[kMemberCount]);
    // The six entries of the Team and Inspect views.
    void SetFormationEntries(const FormationEntry (&entries)[kMemberCount]);
    FormationEntry GetFormationEntry(int32_t index) const;
    AssistEntry GetAssistEntry(int32_t index) const;

    // ---- Item candidates: the player's items of the attachable kind (151), sorted for the picker,
    // and attaching one to the current lineup (4/8).
    static constexpr uint8_t kAttachableKind = 151;
    static constexpr uint8_t kAttachSubtype = 8;
    void BuildCandidates();
    void BuildCandidatesForTemplate(uint16_t templateId);
    // Keys in order: the item row's grade descending, the row's first pair value descending, its
    // bonus byte descending, the item id ascending.
    void ComputeSortKeys();
    void SortCandidates();
    static SortKey MakeSortKey(int32_t value, bool ascending) { return SortKey{value, ascending}; }
    System::Collections::Generic::List<LineupItemCandidate>* GetCandidates() const { return candidates; }
    int32_t CandidateCount() const;
    // The zeroed candidate outside 0..count-1 / for a roster index not listed.
    LineupItemCandidate GetCandidate(int32_t position) const;
    LineupItemCandidate FindCandidate(uint16_t rosterIndex) const;
    // The position of the first candidate with the roster index; 0 when none has it.
    int32_t IndexOfCandidate(uint16_t rosterIndex) const;
    void RemoveCandidateAt(int32_t position);
    void RemoveCandidatesByRosterIndex(uint16_t rosterIndex);
    // Every candidate whose roster index (byRosterIndex) or item id equals the value.
    void RemoveCandidates(uint16_t value, bool byRosterIndex);
    // 4/8: the current lineup and the roster index of the candidate at the position.
    void RequestAttachItem(int32_t position);
    uint16_t GetPendingItemIndex() const { return pendingItemIndex; }
    // The 4/8 reply with result 1: the previous item (when one) loses its lineup mark, the
    // pending one takes it and becomes the lineup's item; the bag's records of both refresh.
    void OnItemAttached();

    // ---- The two item slots and their state (4/52).
    static constexpr int32_t kItemSlotCount = 2;
    static constexpr uint16_t kNoItemId = 0xFFFF;
    static constexpr uint8_t kEmptySlot = 255;
    static constexpr uint8_t kSlotsSubtype = 52;
    static constexpr int32_t kHudLevel = 12;
    static constexpr int32_t kMainScreenWindow = 2;
    // A zeroed record outside 0..1; the setters ignore other indices.
    ItemSlotRecord GetItemSlot(int32_t slot) const;
    void SetItemSlot(int32_t slot, const ItemSlotRecord& record);
    void SetItemSlotState(int32_t slot, uint8_t state);
    void ClearItemSlots();
    uint8_t GetSelectedSlot() const { return selectedSlot; }
    void SetSelectedSlot(uint8_t slot) { selectedSlot = slot < kItemSlotCount ? slot : 0; }
    // 0xFFFF empties the selected slot's item; else the item leaves any other slot holding it
    // (window 28, when registered, refreshes that slot) and the selected slot takes the candidate
    // of that roster index (the zeroed one when absent).
    void AssignCandidateToSelectedSlot(uint16_t rosterIndex);
    // Set while the training window (window 28) has its slots loaded (and by the item picker's
    // pick for it): its next show resumes, refreshing the current slot only.
    bool GetSlotsLoaded() const { return slotsLoaded; }
    void SetSlotsLoaded(bool value) { slotsLoaded = value; }
    // Both slots pending, content 255; two 4/52 requests.
    void RequestSlots();
    // A 4/52 reply (not mode 1): fills the first pending slot. When it was the last one (true),
    // the slots' end times (the server dates of keys 5 and 6, the player's double variables) are
    // asked for, and their answer goes to UpdateSlotsState.
    bool OnSlotReply(uint8_t content, const ItemSlotRecord& record);
    bool IsSlotPending(int32_t slot) const { return slot >= 0 && slot < kItemSlotCount && slotPending[slot]; }
    uint8_t GetSlotContent(int32_t slot) const { return slot >= 0 && slot < kItemSlotCount ? slotContent[slot] : 0; }
    // The end times (server dates by key 5 and 6) against the server time: 2 when one is less
    // than 2 s away or past, else 1 when a slot reported content other than 255, else 0. A key
    // missing from the times, or a date outside the calendar, counts as no end time; entries past
    // the two keys are not read.
    uint8_t ComputeSlotsState(System::Collections::Generic::Dictionary<uint8_t, double>* endTimes);
    // The end-time query's answer: the state shown on window 13 when visible; state 2 raises the
    // main screen's notice once (window 2 visible, the player above level 12).
    void UpdateSlotsState(bool success, System::Collections::Generic::Dictionary<uint8_t, double>* endTimes);
    uint8_t GetSlotsState() const { return slotsState; }
    System::DateTime GetSlotEndTime() const { return slotEndTime; }
    System::TimeSpan GetSlotRemaining() const { return slotRemaining; }
    bool GetHudFlag() const { return hudFlag; }
    bool GetHudFlagHold() const { return hudFlagHold; }
    void SetHudFlag(bool value) { hudFlag = value || hudFlagHold; }
    void NormalizeHudFlag() { hudFlag = hudFlag || hudFlagHold; }

    // ---- Strength and bond notices. The members' stats (one stats record per member index,
    // with its bond mask and power) and template ids of the last computation.
    static constexpr uint32_t kTextBondNotice = 65999;
    static constexpr int32_t kMaxPlayerTemplate = 10;
    // Fills the members' stats and templates of the current lineup from the player data (zero
    // records for empty members) and answers the stored power of the active lineup, which
    // becomes the strength shown.
    int32_t PrepareMemberStats();
    // After every accepted edit, replayed drag, assist list on the assist page and attached item
    // (only once the stats were prepared): each member's stats again with the working lineup and
    // its bonds; a changed total goes to the value-change display (window 9); on the same lineup
    // as the last computation, bonds of the kinds 1, 3, 4 and 6 that became active are announced,
    // one tip per hero in member order (text 65999 with the hero's name and the bonds' names).
    void RecalculateLineup();
    bool GetStatsPrepared() const { return statsPrepared; }
    int32_t GetLineupStrength() const { return lineupStrength; }
    uint8_t GetStrengthLineup() const { return strengthLineup; }
    UnitStats GetMemberStats(int32_t member) const;
    uint16_t GetMemberTemplate(int32_t member) const;
    // The factor the assist entry's effect gives its hero: its grade's multiplier when the
    // effect matches the hero's template (kind 2 the kind key, 1 the category byte), else 1.
    float GetAssistMultiplier(int32_t entry) const;
    // Grade 2 1.2, grade 3 1.5, any other 1.0.
    static float AssistGradeMultiplier(uint8_t grade);

    // ---- Windows and the grid.
    static constexpr int32_t kFormationWindowId = 13;
    // What changed, for window 13 (heard while it shows).
    HubChannel<FormationChange>& Changes() { return changes; }
    void FlagLineupWindow();
    // Position of the hero model / of the selection marker of a cell; (0, 0, 0) outside 0..8.
    static LineupVector GetCellPosition(int32_t cell);
    static LineupVector GetMarkerPosition(int32_t cell);
    // Marker scale of a cell: x 1.58 in the middle column (cells 1, 4, 7) else 1.5, y 1.42 in the
    // middle row (cells 3, 4, 5) else 1.4, z 0; (0, 0, 0) outside 0..8.
    static LineupVector GetMarkerScale(int32_t cell);
    // The point with each coordinate raised to the drag box's minimum corner, then lowered to its
    // maximum corner: x -343..163.49, y -200.4..101.86, z -350..50.
    static LineupVector ClampToDragBounds(float x, float y, float z);

    // ---- The stage: the hero models on their cells and the cell colliders.
    // What the stage that follows the lineups is told (LineupStage joins it).
    HubChannel<LineupStageChange>& StageChanges() { return stageChanges; }
    // The model of every member of the current lineup (hero slot not 255) / of every secondary
    // member (id not 0) goes to its cell's position.
    void PlaceLineupModels();
    void PlaceSecondaryModels();
    // The cell's model to a local position (a drag).
    void PlaceModel(int32_t cell, NuvraEngine::Vector3 position);
    // The cells a lineup's members stand on, a bit per cell (bit n: cell n): the current lineup's
    // members (hero slot not 255) or, with secondary, the secondary members (id not 0).
    uint16_t GetShownCells(bool secondary) const;
    // The grid's members changed: window 13's cell colliders follow them.
    void RefreshGridColliders();
    // The last change again on the stage (1 a move, 3 an exchange), then none recorded.
    void ReplayLastChange();
    void ReplayLastChangeFromWindow() { ReplayLastChange(); }

    void OnInit() {}

    static void RegisterClass(Runtime::ClassBuilder<LineupMgr>& builder);

private:
    static void OpenLineupWindow(int32_t mode);
    void OnSlotEndTimes(bool success, System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* values);
    Lineup& Checked(int32_t lineup, int32_t member);
    uint8_t ActiveLineup() const;

    static inline MainScreenRefresh s_MainScreenRefresh = nullptr;
    Lineup lineups[kLineupCount] = {};
    HubChannel<FormationChange> changes;
    HubChannel<LineupStageChange> stageChanges;
    System::Collections::Generic::List<LineupItemCandidate>* candidates = nullptr;
    uint16_t pendingItemIndex = 0;
    ItemSlotRecord itemSlots[kItemSlotCount] = {};
    uint8_t selectedSlot = 0;
    uint8_t slotContent[kItemSlotCount] = {};
    bool slotPending[kItemSlotCount] = {};
    uint8_t slotRequestKinds[kItemSlotCount] = {5, 6};
    bool hudFlag = false;
    bool hudFlagHold = false;
    bool slotsLoaded = false;
    uint8_t slotsState = 0;
    System::DateTime slotEndTime;
    System::TimeSpan slotRemaining;
    bool loaded = false;
    bool dirty[kLineupCount] = {};
    // Lineups the pending save sent (bit i: lineup i) and not yet answered.
    uint8_t pendingSaveMask = 0;
    AssistEntry assistEntries[kMemberCount] = {};
    FormationEntry formationEntries[kMemberCount] = {};
    SecondaryMember secondaryMembers[kMemberCount] = {};
    PlayerRowRecord secondaryItem = {};
    uint16_t secondaryValue = 0;
    uint8_t currentLineup = kNoLineup;
    uint8_t lastChangeKind = kChangeNone;
    uint8_t lastFromCell = 0;
    uint8_t lastToCell = 0;
    bool openWindow15AfterSave = false;
    bool saveHadChanges = false;
    HubChannel<LineupItemSlotChange> itemSlotChanges;
    int32_t pendingSaveReplies = 0;
    bool statsPrepared = false;
    int32_t lineupStrength = 0;
    uint8_t strengthLineup = 0;
    UnitStats memberStats[kMemberCount] = {};
    uint16_t memberTemplates[kMemberCount] = {};
};

// Registers the lineup window's and manager's classes (with the upgrade panel's) in the game's
// assembly; later calls do nothing.
void RegisterLineupClasses();
