// EntryListMgr: the sorted and filtered lists over the player's owned entries, a plain singleton.
// An owned entry is one unit row of the player data (PlayerDataMgr::GetUnitRow; id 0 = an empty
// row; row 0 is the head row, whose level is the player level), joined with its EntryRecord
// (LineupTables::GetLinkedRecord) and its skills' SkillRow records. The entry windows page through
// the lists by position: each position yields a row number. Lists are rebuilt from scratch by
// their builders, never patched (except RemoveRow); a list reflects the player's rows at its last
// build. Position accessors answer 255 past the end, index-of forms -1 when absent.
// Built so far: the lists with their sort keys, the reserved rows, and the skill-slot rule that
// the lists and the attribute calculation share.
// Block 5 of the game's features. Main thread only.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/ScannedAllocator.h"

#include <cstdint>
#include <vector>

struct SkillRow;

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
    // Places 0 to 3; a larger place stores nothing.
    void SetReservedRow(uint8_t row, int32_t place);

    static constexpr int32_t kReservedPlaces = 4;

    static void RegisterClass(Runtime::ClassBuilder<EntryListMgr>& builder);

private:
    using List = std::vector<OwnedEntry, Runtime::ScannedAllocator<OwnedEntry>>;

    static void SortList(List& list);

    List entries;
    List candidates;
    uint8_t reservedRows[kReservedPlaces] = {};
    uint8_t reservedPlace = 0;
};

// Registers the manager's class in the game's assembly; later calls do nothing.
void RegisterEntryListClasses();
