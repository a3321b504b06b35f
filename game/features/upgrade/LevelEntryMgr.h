// LevelEntryMgr: the levelled entries of the level entry lists (message group 4), as far as their
// line cells read and call them. Each entry names a record (LevelEntryRecord: its name, kind,
// grade and icon), has a level kept by entry id, a maximum level, a requirement checked against
// the manager's requirement value, and a cost per level (the cost of level L is costs[L - 1])
// paid in resource kCostResource. The levelling list and the assignment list are stored whole by
// whoever reads them (the fixtures and the demo data for now); so are the owned record ids, the
// slot list with its current record, the notice list and the stats kept before a change.
// - GetLevel: 1 for an entry id outside the levels, else the stored level but at least 1.
// - IsOwned: false for record id 0.
// - GetCurrentSlot: the index of the current record in the slot list, -1 when absent.
// - Assign (slot, entry id): 4/24 (slot byte, entry id byte); a slot outside the slot list is
//   refused with result message 4, an entry id of no assignment entry with 2 (the messages of
//   4/24's replies, CharacterNodeMgr's).
// - LevelUp (entry id, 0): true when the entry is below its maximum and the player holds its
//   cost; no request is sent (its message is not known yet).
// - TakeNotice (record id): true once for an id in the notice list, which it leaves.
// A plain singleton; main thread.
#pragma once

#include "game/data/player/PlayerSlots.h"
#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

// One entry of a level entry list (24 bytes); the first three bytes are the server's and unread.
struct LevelEntry
{
    uint8_t headA;
    uint8_t headB;
    uint8_t headC;
    uint8_t entryId;
    uint16_t recordId;
    uint8_t maxLevel;
    uint16_t requirement;
    System::ArrayOf<uint16_t>* costs;

    // The cost of going up from the level; 0 past the cost list.
    uint16_t CostAt(int32_t level) const;

    static void RegisterClass(Runtime::ClassBuilder<LevelEntry>& builder);
};

// The record an entry names.
struct LevelEntryRecord
{
    uint16_t id;
    uint32_t nameTextId;
    uint8_t kind;
    uint8_t grade;
    uint16_t iconId;

    static void RegisterClass(Runtime::ClassBuilder<LevelEntryRecord>& builder);
};

class LevelEntryMgr final : public Singleton<LevelEntryMgr>
{
public:
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kAssignSubtype = 24;
    static constexpr uint8_t kCostResource = 26;

    LevelEntryMgr() {}

    // Copies are kept; null or an empty array leaves none.
    void SetEntries(System::ArrayOf<LevelEntry>* levelling, System::ArrayOf<LevelEntry>* assignment);
    void SetRecords(System::ArrayOf<LevelEntryRecord>* records);
    // The level of entry id i is levels[i].
    void SetLevels(System::ArrayOf<uint8_t>* levels);
    void SetOwned(System::ArrayOf<uint16_t>* recordIds);
    void SetSlots(System::ArrayOf<uint16_t>* recordIds, uint16_t currentRecord);
    void SetRequirementValue(uint16_t value) { requirementValue = value; }
    void AddNotice(uint16_t recordId);
    // The stats of the roster slot the entries belong to, as they were before the change.
    void SetPreviousStats(int32_t unitSlot, const UnitStats& stats);
    // Called after SelectLine stores a line (null: none).
    static void SetRefresh(void (*refresh)()) { s_Refresh = refresh; }

    // The levelling list's length (both lists are lines of one list: the assignment list's line
    // i is the levelling list's line i assigned).
    int32_t GetCount() const;
    // The zeroed entry outside the list.
    LevelEntry GetEntry(int32_t line) const;
    LevelEntry GetAssignEntry(int32_t line) const;
    // The zeroed record for an id it does not hold.
    LevelEntryRecord GetRecord(uint16_t recordId) const;
    uint8_t GetLevel(uint8_t entryId) const;
    bool IsOwned(uint16_t recordId) const;
    int32_t GetSelectedLine() const { return selectedLine; }
    void SelectLine(int32_t line, int32_t mode);
    uint16_t GetRequirementValue() const { return requirementValue; }
    bool LevelUp(uint8_t entryId, int32_t mode);
    int32_t GetCurrentSlot() const;
    bool Assign(int32_t slot, uint8_t entryId);
    bool TakeNotice(uint16_t recordId);
    const UnitStats& GetPreviousStats() const { return previousStats; }
    int32_t GetStatsSlot() const { return statsSlot; }

    static void RegisterClass(Runtime::ClassBuilder<LevelEntryMgr>& builder);

private:
    static LevelEntry At(System::ArrayOf<LevelEntry>* list, int32_t line);

    System::ArrayOf<LevelEntry>* entries = nullptr;
    System::ArrayOf<LevelEntry>* assignEntries = nullptr;
    System::ArrayOf<LevelEntryRecord>* records = nullptr;
    System::ArrayOf<uint8_t>* levels = nullptr;
    System::ArrayOf<uint16_t>* owned = nullptr;
    System::ArrayOf<uint16_t>* slots = nullptr;
    System::ArrayOf<uint16_t>* notices = nullptr;
    uint16_t currentRecord = 0;
    uint16_t requirementValue = 0;
    int32_t selectedLine = 0;
    int32_t statsSlot = 0;
    UnitStats previousStats{};

    static inline void (*s_Refresh)() = nullptr;
};

// Registers the entry, its record and the manager; later calls do nothing.
void RegisterLevelEntryClasses();
