// LineupTables: the static rows of the lineup, bond and entry-upgrade rules, a plain singleton
// beside the data manager: bonds by id, assist effects by id, hero profiles by unit template id,
// bond gate rows and named rows by their key byte, upgrade level rows by level, entry records by
// entry id and the upgrade slots' records by slot record id. Each store replaces its
// table with the rows given (null or a count of 0: an empty table); a repeated key keeps its
// first row. Lookups answer copies; a missing key gives the zeroed row. The rows come from the
// table files through LoadTable (or are stored by code). Main thread only.
//
// A lineup table file: an int32 row count, then that many rows, each the row's bytes in the
// record's field order (LineupRows.h, little-endian, its spare bytes included), nothing after
// the last row. A count that is negative or does not fit the bytes, a short last row or trailing
// bytes refuse the whole file: one error line naming the table, and the table stays as it was.
// Assist effect and hero profile files of their older, shorter rows are read too (the columns
// added since are zero).
#pragma once

#include "game/data/records/LineupRows.h"
#include "game/framework/Singleton.h"

#include <cstddef>
#include <cstdint>

enum class LineupTable : int32_t
{
    Bonds,
    AssistEffects,
    HeroProfiles,
    BondGates,
    BondNamedRows,
    UpgradeLevels,
    Entries,
};

class LineupTables final : public Singleton<LineupTables>
{
public:
    LineupTables() {}

    void StoreBonds(const BondRecord* rows, int32_t count);
    void StoreAssistEffects(const AssistEffectRecord* rows, int32_t count);
    void StoreHeroProfiles(const HeroProfileRow* rows, int32_t count);
    void StoreBondGates(const BondGateRow* rows, int32_t count);
    void StoreBondNamedRows(const BondNamedRow* rows, int32_t count);
    void StoreUpgradeLevels(const UpgradeLevelRow* rows, int32_t count);
    void StoreEntries(const EntryRecord* rows, int32_t count);
    // The upgrade slots' records (from the start-up's "UpgradeSlotTable" or from code).
    void StoreSlotRecords(const UpgradeSlotRecord* rows, int32_t count);

    static constexpr int32_t kTableCount = 7;
    // The table's name in error lines ("BondTable", "AssistEffectTable", "HeroProfileTable",
    // "BondGateTable", "BondNamedTable", "UpgradeLevelTable",
    // "EntryRecordTable") and its row size on file.
    static const char* TableName(LineupTable table);
    static size_t RowBytes(LineupTable table);
    // Reads a table file into its table; false (and the error line) for a refused file.
    bool LoadTable(LineupTable table, const uint8_t* bytes, size_t length);

    BondRecord GetBond(uint16_t id) const;
    AssistEffectRecord GetAssistEffect(uint8_t id) const;
    HeroProfileRow GetHeroProfile(uint16_t templateId) const;
    BondGateRow GetBondGate(uint8_t key) const;
    BondNamedRow GetBondNamedRow(uint8_t key) const;
    // Levels past the table's end (or not in it) give the zeroed row.
    UpgradeLevelRow GetUpgradeLevel(uint8_t level) const;
    // The entry record of an owned entry's id (zeroed when missing).
    EntryRecord GetLinkedRecord(uint16_t entryId) const;
    UpgradeSlotRecord GetSlotRecord(uint8_t id) const;

    static void RegisterClass(Runtime::ClassBuilder<LineupTables>& builder);

private:
    bool LoadShortRows(LineupTable table, const uint8_t* bytes, size_t length);

    // Each table: entries of a 16-bit key followed by the row's bytes, in stored order.
    System::ArrayOf<uint8_t>* bonds = nullptr;
    System::ArrayOf<uint8_t>* assistEffects = nullptr;
    System::ArrayOf<uint8_t>* heroProfiles = nullptr;
    System::ArrayOf<uint8_t>* bondGates = nullptr;
    System::ArrayOf<uint8_t>* bondNamedRows = nullptr;
    System::ArrayOf<uint8_t>* upgradeLevels = nullptr;
    System::ArrayOf<uint8_t>* entries = nullptr;
    // The entries' lookup index (the owned-entry lists read a record per row).
    System::ArrayOf<uint32_t>* entryIndex = nullptr;
    System::ArrayOf<uint8_t>* slotRecords = nullptr;
};

// Registers the tables' class in the game's assembly; later calls do nothing.
void RegisterLineupTableClasses();
