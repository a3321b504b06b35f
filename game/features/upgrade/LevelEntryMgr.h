// LevelEntryMgr: the levelled entries of message group 4, a plain singleton, as far as their
// list cells read them: the levelling list and the assignment list (LevelEntry records), the
// entries' levels by entry id, the owned record ids, the selected line, the requirement value,
// the current slot, the notice list and the player's spend amount. Assign sends 4/24 {slot
// byte, entry id byte} for a slot of 0 to 255 (no current slot, -1: nothing is sent). LevelUp
// answers whether the player's spend amount covers the cost of the entry's current level (the
// level-up request itself is not built). The lists, levels, owned ids and notices are stored by
// the group-4 replies (their handlers are not built yet) or by code. Main thread.
#pragma once

#include "game/data/player/PlayerSlots.h"
#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct LevelEntry
{
    uint8_t spare[3] = {};
    uint8_t entryId = 0;
    uint16_t recordId = 0;
    uint8_t maxLevel = 0;
    uint16_t requirement = 0;
    // The cost of level L is entry L - 1.
    System::ArrayOf<uint16_t>* costs = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<LevelEntry>& builder);
};

class LevelEntryMgr final : public Singleton<LevelEntryMgr>
{
public:
    static constexpr uint8_t kGroup = 4;
    static constexpr uint8_t kAssignSubtype = 24;
    // The player's amount that level costs are paid from (PlayerDataMgr's resource kind).
    static constexpr uint8_t kSpendResource = 1;

    LevelEntryMgr() {}

    int32_t GetCount() const;
    // The line's entry (zeroed outside the list).
    LevelEntry GetEntry(int32_t line) const;
    LevelEntry GetAssignEntry(int32_t line) const;
    // 1 for an id outside the level array, else at least 1.
    uint8_t GetLevel(uint8_t entryId) const;
    // False for id 0 or without data.
    bool IsOwned(uint16_t recordId) const;
    int32_t GetSelectedLine() const { return selectedLine; }
    void SelectLine(int32_t line, int32_t mode);
    uint16_t GetRequirementValue() const { return requirementValue; }
    int32_t GetCurrentSlot() const { return currentSlot; }
    bool LevelUp(uint8_t entryId, int32_t mode);
    void Assign(int32_t slot, uint8_t entryId);
    // True when the id was in the notice list, which loses it.
    bool TakeNotice(uint16_t recordId);
    static uint32_t GetSpendAmount();
    // The cost of the entry's level (0 past its costs).
    static uint16_t CostOf(const LevelEntry& entry, uint8_t level);

    void SetEntries(System::ArrayOf<LevelEntry>* value) { entries = value; }
    void SetAssignEntries(System::ArrayOf<LevelEntry>* value) { assignEntries = value; }
    void SetLevels(System::ArrayOf<uint8_t>* value) { levels = value; }
    void SetOwned(System::ArrayOf<uint16_t>* value) { owned = value; }
    void SetRequirementValue(uint16_t value) { requirementValue = value; }
    void SetCurrentSlot(int32_t value) { currentSlot = value; }
    void AddNotice(uint16_t recordId);
    // The stats of the roster slot the entries belong to as they were before the change; the
    // notice's power change runs from them to the slot's current stats.
    void SetPreviousStats(int32_t unitSlot, const UnitStats& stats)
    {
        statsSlot = unitSlot;
        previousStats = stats;
    }
    const UnitStats& GetPreviousStats() const { return previousStats; }
    int32_t GetStatsSlot() const { return statsSlot; }

    static void RegisterClass(Runtime::ClassBuilder<LevelEntryMgr>& builder);

private:
    System::ArrayOf<LevelEntry>* entries = nullptr;
    System::ArrayOf<LevelEntry>* assignEntries = nullptr;
    System::ArrayOf<uint8_t>* levels = nullptr;
    System::ArrayOf<uint16_t>* owned = nullptr;
    System::ArrayOf<uint16_t>* notices = nullptr;
    int32_t selectedLine = -1;
    uint16_t requirementValue = 0;
    int32_t currentSlot = -1;
    int32_t statsSlot = 0;
    UnitStats previousStats{};
};

// Registers the manager's and its records' classes; later calls do nothing.
void RegisterLevelEntryClasses();
