// EntryListMgr: the sorted and filtered lists over the player's owned entries, a plain singleton.
// An owned entry is one unit row of the player data (PlayerDataMgr::GetUnitRow; id 0 = an empty
// row; row 0 is the head row, whose level is the player level), joined with its EntryRecord
// (LineupTables::GetLinkedRecord) and its skills' SkillRow records. The entry windows page through
// the lists by position: each position yields a row number. Lists are rebuilt from scratch by
// their builders, never patched (except RemoveRow); a list reflects the player's rows at its last
// build. Position accessors answer 255 past the end, index-of forms -1 when absent.
// Besides the lists, the manager holds what one entry window leaves for the next (the selected
// row and skill, the detail window's value, mode, flag and callback, a foreign row shown in the
// detail window) and opens the entry windows with their arguments: 15 (one entry), 17 (detail;
// through the navigation stack only when a mode asks for it) and 39, and keeps the references to
// windows 15, 16, 18 and 33 that the views' lookups cache (each looked up again once its window is
// destroyed).
// The notice checks tell whether an owned entry of the current lineup can be levelled up,
// advanced, raised a grade or have a skill upgraded now, or whether the free count of priced
// action 29 can be used; the combined check marks the function menu's notices (FunctionMenuMgr).
// The handler of 4/22 (a training step taken: window 15's hold starts over) is this manager's;
// the player data's handler of 4/60 (the talent point total) has it tell window 33 of the points.
// What its views hear (change events, each to the windows loaded: a window joins when it is
// initialized or shown and leaves when its object is destroyed): TrainingReplies (window 15),
// TreePointsChanges (window 33) and SlotAssignments (window 22).
// The main screen's portrait refresh on 4/3 operation 7 is the player data handlers' own.
// Not built yet: the entry's sound (the entry records carry no sound number), window 22's tab
// refreshes after a reserved row changes (the tabs are not in the tree), the head kinds' skill
// checks (the skill tree's nodes by skill id are not in the tree: no node unlocks a head-kind
// skill, so they answer false) and LineupHasEmptyAttachment.
// Block 5 of the game's features. Main thread only.
#pragma once

#include "game/data/player/PlayerRow.h"
#include "game/data/player/PlayerSlots.h"
#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
// With the entries' face, the managers other features reach besides the list: the function
// menu's (window 21) and the main skill tree.
#include "game/features/entries/FunctionMenuMgr.h"
#include "game/features/entries/MainSkillTree.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ScannedAllocator.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>
#include <vector>

struct Packet;
struct SkillEffectEntry;
struct SkillRow;
class WindowBase;

namespace System
{
class String;
}

struct EntrySortKey
{
    int32_t value = 0;
    bool ascending = false;
};

// One list element: the row number and its sort keys, compared position by position.
struct OwnedEntry
{
    static constexpr int32_t kMaxKeys = 6;

    uint8_t row = 0;
    uint8_t keyCount = 0;
    EntrySortKey keys[kMaxKeys] = {};

    void AddKey(int32_t value, bool ascending);
};

// Orders two elements by their keys: the first differing position decides, in its direction
// (descending only when both keys say so). Stateless.
class EntrySortKeyComparer
{
public:
    // -1, 0 or 1. Keys are compared up to the shorter list; equal on all of them is 0.
    static int32_t Compare(const OwnedEntry& x, const OwnedEntry& y);
};

// The change events of the entry lists: a training step taken (4/22 with result 1), the talent
// point total stored (4/60), and a unit chosen in window 16 for a place (AssignSlot).
struct EntryTrainingReply
{
};
struct EntryTreePointsChange
{
};
struct EntrySlotAssigned
{
    uint8_t row = 0;
    int32_t place = 0;
};

// Called by the detail window (no arguments, no result).
class EntryWindowCallback final : public System::MulticastDelegate
{
};

// Left by a picking window for window 16, called with the picked row's number.
class EntryPickCallback final : public System::MulticastDelegate
{
};

class EntryListMgr final : public Singleton<EntryListMgr>
{
public:
    EntryListMgr() {}

    // Whether skill position `position` of a character of `grade` is in use: the data layer's
    // skill-slot rule (game/data/SkillSlotRule.h). Pure.
    static bool IsSkillSlotActive(uint8_t position, uint8_t grade);

    // --- Builders of the main list. Kinds: 1..5 keep record kind kind - 1 (1..4 for the shifted
    // builders: record kinds 0..3); 0 and larger kinds keep all. Flags are 1 for on.
    void RebuildEntryList(int32_t kind, int32_t excludeBusy, int32_t excludeFirstRow, int32_t kindAscending);
    // Free rows with the base row's (non-zero) id, never the base row nor a reserved row.
    void RebuildSameIdList(int32_t baseRow, int32_t kind);
    // Rows from 1 whose level is below row 0's and whose record exists.
    void RebuildLowerLevelList();
    // Free rows but row 0 of the group (255: any group).
    void RebuildGroupList(int32_t kind, int32_t group);
    // Free rows whose skill at skillIndex can take over the base row's skill there. A skill
    // index past the base row's skills leaves the list empty.
    void RebuildCandidateList(int32_t baseRow, int32_t skillIndex);

    // --- Accessors.
    int32_t GetEntryCount() const { return static_cast<int32_t>(entries.size()); }
    uint8_t GetEntryAt(int32_t index) const;
    int32_t IndexOfRow(uint8_t row) const;
    void RemoveRow(uint8_t row);
    // RebuildEntryList (kind, excludeBusy, excludeFirstRow, 0), then the rows in list order.
    std::vector<uint8_t> BuildRowArray(int32_t kind, int32_t excludeBusy, int32_t excludeFirstRow);
    int32_t GetCandidateCount() const { return static_cast<int32_t>(candidates.size()); }
    uint8_t GetCandidateAt(int32_t index) const;
    int32_t IndexOfCandidate(uint8_t row) const;

    // Rows of the whole row array (not only the counted rows) with the id; id 0 never counts,
    // with excludeBusy 1 a busy row does not either.
    static int32_t CountRowsWithId(uint16_t id, int32_t excludeBusy);
    // Whether a counted row with a non-zero id has a record of the class id.
    static bool HasEntryOfClass(uint16_t classId);
    // Whether the skill never moves to another entry (mode 2).
    static bool IsSkillExcluded(const SkillRow& skill);

    uint8_t GetReservedRow(int32_t place) const { return place >= 0 && place < kReservedPlaces ? reservedRows[place] : 0; }
    // The place last stored (0 before any).
    uint8_t GetReservedPlace() const { return reservedPlace; }
    // Places 0 to 3; a larger place stores nothing.
    void SetReservedRow(uint8_t row, int32_t place);
    // A unit chosen in window 16 for place `place`: stored as SetReservedRow does; then
    // SlotAssignments is raised (window 22, while loaded: window 16 hides it, has its title tab
    // (mode 1) reopen window 22 and its star tab (mode 2, the current tab) go back to it).
    void AssignSlot(uint8_t row, int32_t place);

    // --- Selection and hand-offs between the entry windows.
    static constexpr int32_t kEntryWindowId = 15;
    static constexpr int32_t kDetailWindowId = 17;
    static constexpr int32_t kChoiceWindowId = 39;
    static constexpr uint8_t kFreeActionId = 29;

    uint8_t GetSelectedRow() const { return selectedRow; }
    void SetSelectedRow(uint8_t row) { selectedRow = row; }
    uint8_t GetSelectedSkill() const { return selectedSkill; }
    void SetSelectedSkill(uint8_t skill) { selectedSkill = skill; }
    uint8_t GetScrollHint() const { return scrollHint; }
    void SetScrollHint(uint8_t hint) { scrollHint = hint; }
    // Set by the entry table's messages (4/1, 4/2); the entry windows read it and set it back.
    uint8_t GetRowsChanged() const { return rowsChanged; }
    void SetRowsChanged(uint8_t value) { rowsChanged = value; }
    uint8_t GetNoticeFlag() const { return noticeFlag; }
    void SetNoticeFlag(uint8_t value) { noticeFlag = value; }
    int32_t GetDetailValue() const { return detailValue; }
    int32_t GetDetailMode() const { return detailMode; }
    bool GetDetailFlag() const { return detailFlag; }
    uint8_t GetFreeCount() const { return freeCount; }

    // A non-empty row becomes the selected row and window 15 opens (through the navigation
    // stack, no arguments); an empty row changes nothing.
    void ShowEntryInWindow15(uint8_t row);
    // The same, the main list rebuilt (RebuildEntryList (0, 0, 0, 0)) before the window opens.
    void ShowEntryInWindow15Rebuilt(uint8_t row);
    // Window 17 with [0]: opened through the navigation stack when mode is not 0, else shown.
    void OpenDetailWindow(int32_t value, int32_t mode, EntryWindowCallback* callback);
    // Window 17 shown with [0], mode 0; the flagged form sets the detail flag.
    void OpenWindow17WithTarget(int32_t value, EntryWindowCallback* callback);
    void OpenWindow17WithTargetFlagged(int32_t value, EntryWindowCallback* callback);
    // Window 17 shown with [1, 0] over a copy of a row that is not the player's.
    void ShowForeignEntry(const PlayerRow& row, const UnitStats& extra, System::Object* object, int32_t mode);
    void ShowForeignEntryRecord(const PlayerRow& row, const UnitStats& extra, System::Object* object,
                                EntryWindowCallback* callback);
    void GetForeignEntry(PlayerRow& row, UnitStats& extra, System::Object*& object) const;
    // Calls the detail callback when one is set.
    void InvokeDetailCallback();
    // Window 39 shown with [a, b, c], the navigation stack untouched.
    static void ShowWindow39(int32_t a, int32_t b, int32_t c);
    // Asks the player variables for priced action 29's pair (4/106 unless it is held); the reply
    // sets the free count to second - first (8 bits).
    void RequestFreeCount();
    void OnFreeCountPair(uint8_t first, uint8_t second) { freeCount = static_cast<uint8_t>(second - first); }
    // The entry table changed (4/1, 4/2: the rows changed; 4/3 kind 7: the notice flag). The
    // player data's handlers call it once the rows are stored.
    static void OnUnitTableMessage(uint8_t subtype, uint8_t kind);
    // What a picking window leaves for window 16: its handler of the picked row and its flag
    // (cleared before window 16 opens to pick).
    EntryPickCallback* GetPickCallback() const { return pickCallback; }
    void SetPickCallback(EntryPickCallback* callback) { pickCallback = callback; }
    uint8_t GetPickPending() const { return pickPending; }
    void SetPickPending(uint8_t value) { pickPending = value; }

    // --- The cached windows' references (windows 15, 16, 18 and 33), kept by the views' lookups
    // (entries/views/EntryWindows.h) and read by scripts.
    WindowBase*& CachedWindow15() { return window15; }
    WindowBase*& CachedWindow16() { return window16; }
    WindowBase*& CachedWindow18() { return window18; }
    WindowBase*& CachedWindow33() { return window33; }
    // The window of class W cached in `cache` while it is alive; else the window registered under
    // W's id when it is of class W (else null), cached.
    template <class W>
    static W* CachedWindow(WindowBase*& cache)
    {
        if (NuvraEngine::Object::op_Implicit(cache))
            return Runtime::As<W>(cache);
        cache = nullptr;
        W* window = nullptr;
        if (UIMgr::HasInstance())
            UIMgr::get_Instance()->TryGetWindow(W::kWindowId, window);
        if (!NuvraEngine::Object::op_Implicit(window))
            window = nullptr;
        cache = window;
        return window;
    }
    // Raises TrainingReplies (window 15's hold starts over, state 3, when the window is loaded).
    void RefreshWindow15IfOpen();
    // Window 15 calls it; it does nothing.
    static void EmptyHook() {}
    // Raises TreePointsChanges (window 33 shows the points again when it is loaded).
    void RefreshWindow33IfOpen();
    // 4/22: result byte 1 runs RefreshWindow15IfOpen (an empty body changes nothing).
    static void OnTrainingResult(Packet& packet);
    static void RegisterHandlers();
    // After the player data stored the talent point total of a 4/60: RefreshWindow33IfOpen.
    static void OnTreePointsStored();
    HubChannel<EntryTrainingReply>& TrainingReplies() { return trainingReplies; }
    HubChannel<EntryTreePointsChange>& TreePointsChanges() { return treePointsChanges; }
    HubChannel<EntrySlotAssigned>& SlotAssignments() { return slotAssignments; }

    // --- Notice checks over the current lineup (the player data's current formation). The
    // player level is row 0's level; amount A is resource 3, B resource 1 (the level-up amount),
    // C resource 16 (the head kinds' skill levels).
    static constexpr uint8_t kNotInLineup = 255;
    static constexpr uint16_t kAnyOtherRow = 0xFFFF;
    static constexpr uint32_t kAdvanceAmountFloor = 1000;
    static constexpr uint8_t kTopGrade = 7;
    static constexpr uint8_t kHeadGradeOffset = 100;
    uint32_t GetPerLevelPrice() const { return perLevelPrice; }
    void SetPerLevelPrice(uint32_t price) { perLevelPrice = price; }
    // False for a row outside the current lineup; else every check runs, each that holds
    // marking its function-menu notice.
    bool EntryHasNotice(uint8_t row, bool checkSkills);
    bool AnyLineupEntryHasNotice();
    bool CanLevelUpRow(uint8_t row) const;
    static bool CanAdvanceRow(uint8_t row, bool countOtherRows);
    bool CanRaiseGrade(uint8_t row) const;
    bool CanUseFreeAction() const;
    // Whether window 22 could upgrade the unit now in its mode 0 (a level), 1 (a title; the flag
    // counts the unit's other rows of its id as materials) or 2 (a star).
    bool IsReadyForMode0(uint8_t row) const { return CanLevelUpRow(row); }
    static bool IsReadyForMode1(uint8_t row, int32_t countOtherRows) { return CanAdvanceRow(row, countOtherRows == 1); }
    bool IsReadyForMode2(uint8_t row) const { return CanRaiseGrade(row); }
    bool AnySkillUpgradable(const PlayerRow& row, int32_t extraLevels) const;
    // isShort: only the amount is missing.
    bool CanUpgradeSkill(const PlayerRow& row, uint8_t position, int32_t extraLevels, bool& isShort) const;
    uint32_t SelectedSkillCost(const PlayerRow& row, int32_t levels) const;
    // 255 when no row of the current lineup has an upgradable skill.
    uint8_t FirstLineupRowWithSkillUpgrade() const;
    // Whether an open empty place of the current lineup (led by row 0) could take a free row of
    // the main list (rebuilt over every kind) whose class the lineup does not hold yet.
    bool LineupHasFillablePlace();
    // The place of the row in the current lineup, 255 when it is not in it.
    static uint8_t LineupPlaceOfRow(uint8_t row);
    static uint8_t UnlockedLineupPlaces();
    // The last index of the lineup-place thresholds passed before the first one above the level.
    static uint8_t PlacesForLevel(uint16_t level);
    static bool IsSkillSlotOpen(uint8_t position, uint8_t grade) { return IsSkillSlotActive(position, grade); }
    static uint8_t GradeForSkillSlot(uint8_t position) { return static_cast<uint8_t>(position + 2); }
    static bool Negate(bool flag) { return !flag; }

    // --- The skill description text.
    // The description text of the skill at the level. Each value marker (kValueMarker, two digits
    // naming the effect table's row and column, one more character) becomes the cell's value in
    // the effect type's format; a marker whose fourth character is kSkipMarker stays, and so does
    // one naming a row the table lacks (one warning line). A growth group right after a value
    // group (kGrowthMarker, one character (kFallingMarker: the group is one longer), two digits
    // naming the growth cell, two more) adds level - 1 growth steps and is removed; from the level
    // limit (300) on, the text from the growth marker to its end marker is cut instead. Values
    // after the first one without a growth group (when no earlier one had one) stay as markers.
    static System::String* BuildSkillDescription(uint16_t skillId, int32_t level);
    // The cell of the table's row (counting from 1) and column (1 to 5); 0 for any other column
    // or a row the table lacks.
    static int32_t GetEffectValue(int32_t row, int32_t column, const System::ArrayOf<SkillEffectEntry>* table);
    static constexpr char16_t kValueMarker = u'{';
    static constexpr char16_t kSkipMarker = u'~';
    static constexpr char16_t kGrowthMarker = u'^';
    static constexpr char16_t kFallingMarker = u'!';
    static constexpr char16_t kGrowthEndMarker = u'$';

    static constexpr int32_t kReservedPlaces = 4;

    static void RegisterClass(Runtime::ClassBuilder<EntryListMgr>& builder);

private:
    using List = std::vector<OwnedEntry, Runtime::ScannedAllocator<OwnedEntry>>;

    List entries;
    List candidates;
    uint8_t reservedRows[kReservedPlaces] = {};
    uint8_t reservedPlace = 0;
    uint8_t selectedRow = 0;
    uint8_t selectedSkill = 0;
    uint8_t scrollHint = 0;
    uint8_t rowsChanged = 0;
    uint8_t noticeFlag = 0;
    uint8_t freeCount = 0;
    int32_t detailMode = 0;
    bool detailFlag = false;
    int32_t detailValue = 0;
    EntryWindowCallback* detailCallback = nullptr;
    EntryPickCallback* pickCallback = nullptr;
    uint8_t pickPending = 0;
    PlayerRow foreignRow{};
    UnitStats foreignExtra{};
    System::Object* foreignObject = nullptr;
    uint32_t perLevelPrice = 0;
    WindowBase* window15 = nullptr;
    WindowBase* window16 = nullptr;
    WindowBase* window18 = nullptr;
    WindowBase* window33 = nullptr;
    HubChannel<EntryTrainingReply> trainingReplies;
    HubChannel<EntryTreePointsChange> treePointsChanges;
    HubChannel<EntrySlotAssigned> slotAssignments;
};

// Registers the manager's classes in the game's assembly (the entry windows' classes are the
// views': RegisterEntryWindowClasses) and installs the pick start of window 13's upgrade panel;
// later calls do nothing.
void RegisterEntryListClasses();
