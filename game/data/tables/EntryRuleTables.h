// EntryRuleTables: the static rows of the owned entries' rules, a plain singleton beside the data
// manager: level records by level, stage records by stage number, grade requirements by their
// key and the talent entries (the nodes of the leaders' talent trees, also walked in stored
// order) by id (EntryRuleRows.h). Each store replaces its table with the rows given (null or a
// count of 0: an empty table); a repeated key keeps its first row. Lookups answer copies; a
// missing key gives the zeroed row (HasGradeRequirements tells a missing grade row apart). The
// stage table is among the start-up loads (TableFileLoads); the others' rows come from LoadTable
// or are stored by code. Main thread.
//
// A table file: an int32 row count, then that many rows, each the record's bytes in field order
// (little-endian, spare bytes included), nothing after the last row. A count that is negative or
// does not fit the bytes, a short last row or trailing bytes refuse the whole file: one error
// line naming the table ("LevelRecordTable", "StageRecordTable", "GradeRequirementTable",
// "TalentEntryTable"), and the table stays as it was.
#pragma once

#include "game/data/records/EntryRuleRows.h"
#include "game/framework/Singleton.h"

#include <cstddef>
#include <cstdint>

enum class EntryRuleTable : int32_t
{
    Levels,
    Stages,
    GradeRequirements,
    TalentEntries,
};

class EntryRuleTables final : public Singleton<EntryRuleTables>
{
public:
    static constexpr int32_t kTableCount = 4;

    EntryRuleTables() {}

    void StoreLevels(const LevelRecord* rows, int32_t count);
    void StoreStages(const StageRecord* rows, int32_t count);
    void StoreGradeRequirements(const GradeRequirementRecord* rows, int32_t count);
    void StoreTalentEntries(const TalentEntry* rows, int32_t count);

    static const char* TableName(EntryRuleTable table);
    static size_t RowBytes(EntryRuleTable table);
    // Reads a table file into its table; false (and the error line) for a refused file.
    bool LoadTable(EntryRuleTable table, const uint8_t* bytes, size_t length);

    LevelRecord GetLevelRecord(uint16_t level) const;
    // The required amounts of levels from .. to - 1 into amounts[level - from] in one walk of the
    // table (0 for a level it does not hold, as GetLevelRecord's zeroed record; the first row of
    // a level counts).
    void CopyLevelAmounts(uint16_t from, uint16_t to, int64_t* amounts) const;
    StageRecord GetStageRecord(uint8_t stage) const;
    bool HasGradeRequirements(uint8_t key) const;
    GradeRequirementRecord GetGradeRequirements(uint8_t key) const;
    TalentEntry GetTalentEntry(uint16_t id) const;
    int32_t GetTalentEntryCount() const;
    // The entry at a position of the stored order (zeroed outside it).
    TalentEntry GetTalentEntryAt(int32_t index) const;
    // The talent rows as stored (each store installs a new array; null before the first): a
    // reader that keeps what it read from them checks it still holds this array.
    const System::ArrayOf<uint8_t>* GetTalentEntryRows() const { return talentEntries; }

    static void RegisterClass(Runtime::ClassBuilder<EntryRuleTables>& builder);

private:
    // Each table: entries of a 16-bit key followed by the row's bytes, in stored order.
    System::ArrayOf<uint8_t>* levels = nullptr;
    System::ArrayOf<uint8_t>* stages = nullptr;
    System::ArrayOf<uint8_t>* gradeRequirements = nullptr;
    System::ArrayOf<uint8_t>* talentEntries = nullptr;
};

// Registers the tables' class in the game's assembly; later calls do nothing.
void RegisterEntryRuleTableClasses();
