/*
 * Keeps four keyed rule tables, each packed into one byte array of 16-bit keys followed by row
 * bytes. LoadTable checks a file's row count, copies the rows out and passes them to the matching
 * store method, which packs them through PackRuleRows. Single lookups go through KeyedRows::Find,
 * while the talent count, indexed access, level range copy and grade check work on the packed
 * bytes directly. Those direct readers depend on the same entry layout that the packing produces.
 */
#include "game/data/tables/EntryRuleTables.h"

#include "game/data/internal/CountedRows.h"
#include "game/data/internal/KeyedRows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace
{
// Indexed by the EntryRuleTable value, as are the row sizes below, so both arrays must keep the
// enumeration's order.
constexpr const char* kRuleTableNames[EntryRuleTables::kTableCount] = {"LevelRecordTable", "StageRecordTable",
                                                                       "GradeRequirementTable", "TalentEntryTable"};
constexpr size_t kRuleRowSizes[EntryRuleTables::kTableCount] = {sizeof(LevelRecord), sizeof(StageRecord),
                                                                sizeof(GradeRequirementRecord), sizeof(TalentEntry)};
// Stride of one packed talent entry: the 2-byte key plus the row.
constexpr int32_t kTalentEntryBytes = static_cast<int32_t>(sizeof(uint16_t) + sizeof(TalentEntry));

bool IsRuleTable(EntryRuleTable table)
{
    // The enumeration can carry any int32 value through a cast, so both ends are checked before it
    // serves as an array index.
    return static_cast<int32_t>(table) >= 0 && static_cast<int32_t>(table) < EntryRuleTables::kTableCount;
}

// One overload per row type lets PackRuleRows pick the key field at compile time; a new row type
// needs its own overload.
uint16_t RuleKeyOf(const LevelRecord& row) { return row.level; }
uint16_t RuleKeyOf(const StageRecord& row) { return row.stage; }
uint16_t RuleKeyOf(const GradeRequirementRecord& row) { return row.key; }
uint16_t RuleKeyOf(const TalentEntry& row) { return row.id; }

template <class Row>
System::ArrayOf<uint8_t>* PackRuleRows(const Row* rows, int32_t count)
{
    // An empty table is represented by null, so direct readers of the packed arrays test for null
    // before using them.
    if (rows == nullptr || count <= 0)
        return nullptr;
    std::vector<uint16_t> keys(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        keys[static_cast<size_t>(i)] = RuleKeyOf(rows[i]);
    return KeyedRows::Pack(keys.data(), rows, count);
}
} // namespace

const char* EntryRuleTables::TableName(EntryRuleTable table)
{
    return IsRuleTable(table) ? kRuleTableNames[static_cast<int32_t>(table)] : "";
}

size_t EntryRuleTables::RowBytes(EntryRuleTable table)
{
    return IsRuleTable(table) ? kRuleRowSizes[static_cast<int32_t>(table)] : 0;
}

bool EntryRuleTables::LoadTable(EntryRuleTable table, const uint8_t* bytes, size_t length)
{
    if (!IsRuleTable(table))
        return false;
    // The count is checked against the byte length before any row is copied; a negative result
    // means the file is refused and no store method runs.
    const int64_t count = CountedRows::CountOf(bytes, length, RowBytes(table));
    if (count < 0)
    {
        CountedRows::ReportRefused(TableName(table), length);
        return false;
    }
    const int32_t rows = static_cast<int32_t>(count);
    switch (table)
    {
    // The copied rows are a temporary that lives until the end of the full call, so the pointer
    // from data() holds while the store method packs them.
    case EntryRuleTable::Levels:
        StoreLevels(CountedRows::CopyRows<LevelRecord>(bytes, count).data(), rows);
        break;
    case EntryRuleTable::Stages:
        StoreStages(CountedRows::CopyRows<StageRecord>(bytes, count).data(), rows);
        break;
    case EntryRuleTable::GradeRequirements:
        StoreGradeRequirements(CountedRows::CopyRows<GradeRequirementRecord>(bytes, count).data(), rows);
        break;
    case EntryRuleTable::TalentEntries:
        StoreTalentEntries(CountedRows::CopyRows<TalentEntry>(bytes, count).data(), rows);
        break;
    }
    return true;
}

void EntryRuleTables::StoreLevels(const LevelRecord* rows, int32_t count) { levels = PackRuleRows(rows, count); }

void EntryRuleTables::StoreStages(const StageRecord* rows, int32_t count) { stages = PackRuleRows(rows, count); }

void EntryRuleTables::StoreGradeRequirements(const GradeRequirementRecord* rows, int32_t count)
{
    gradeRequirements = PackRuleRows(rows, count);
}

void EntryRuleTables::StoreTalentEntries(const TalentEntry* rows, int32_t count)
{
    talentEntries = PackRuleRows(rows, count);
}

TalentEntry EntryRuleTables::GetTalentEntry(uint16_t id) const { return KeyedRows::Find<TalentEntry>(talentEntries, id); }

int32_t EntryRuleTables::GetTalentEntryCount() const
{
    // Counts the packed entries, so rows dropped for a repeated key are not included.
    return talentEntries == nullptr ? 0 : talentEntries->GetLength() / kTalentEntryBytes;
}

TalentEntry EntryRuleTables::GetTalentEntryAt(int32_t index) const
{
    TalentEntry entry{};
    // Skips index whole entries and then the 2-byte key to reach the row. The bytes are copied out
    // because a packed row need not be aligned for its type.
    if (index >= 0 && index < GetTalentEntryCount())
        std::memcpy(&entry, talentEntries->Data() + static_cast<size_t>(index) * kTalentEntryBytes + sizeof(uint16_t),
                    sizeof(entry));
    return entry;
}

LevelRecord EntryRuleTables::GetLevelRecord(uint16_t level) const { return KeyedRows::Find<LevelRecord>(levels, level); }

void EntryRuleTables::CopyLevelAmounts(uint16_t from, uint16_t to, int64_t* amounts) const
{
    if (to <= from)
        return;
    // The caller's buffer must hold to - from values. It is zeroed before the null check, so an
    // empty table still gives zeros and levels without a row stay 0.
    std::fill_n(amounts, to - from, int64_t{0});
    constexpr int32_t kEntry = static_cast<int32_t>(sizeof(uint16_t) + sizeof(LevelRecord));
    if (levels == nullptr)
        return;
    // The packed table holds each level once (its first row), so a level found is written once.
    const uint8_t* at = levels->Data();
    // The bound requires a whole entry to fit, so neither the key nor the amount is read past the
    // end.
    for (int32_t i = 0; i + kEntry <= levels->GetLength(); i += kEntry)
    {
        uint16_t key = 0;
        std::memcpy(&key, at + i, sizeof(key));
        if (key < from || key >= to)
            continue;
        decltype(LevelRecord::requiredAmount) amount = 0;
        std::memcpy(&amount, at + i + sizeof(uint16_t) + offsetof(LevelRecord, requiredAmount), sizeof(amount));
        // With from 10 and to 13, level 11 goes to amounts[1], and level 13 is skipped because the
        // upper end is exclusive.
        amounts[key - from] = amount;
    }
}

StageRecord EntryRuleTables::GetStageRecord(uint8_t stage) const { return KeyedRows::Find<StageRecord>(stages, stage); }

bool EntryRuleTables::HasGradeRequirements(uint8_t key) const
{
    constexpr int32_t kEntry = static_cast<int32_t>(sizeof(uint16_t) + sizeof(GradeRequirementRecord));
    if (gradeRequirements == nullptr)
        return false;
    // Compares keys alone, because a stored row of zeros would look the same as the zeroed answer
    // for a missing one.
    for (int32_t i = 0; i + kEntry <= gradeRequirements->GetLength(); i += kEntry)
    {
        uint16_t entryKey = 0;
        std::memcpy(&entryKey, gradeRequirements->Data() + i, sizeof(entryKey));
        if (entryKey == key)
            return true;
    }
    return false;
}

GradeRequirementRecord EntryRuleTables::GetGradeRequirements(uint8_t key) const
{
    return KeyedRows::Find<GradeRequirementRecord>(gradeRequirements, key);
}

void EntryRuleTables::RegisterClass(Runtime::ClassBuilder<EntryRuleTables>& builder)
{
    builder.Field("levels", &EntryRuleTables::levels);
    builder.Field("stages", &EntryRuleTables::stages);
    builder.Field("gradeRequirements", &EntryRuleTables::gradeRequirements);
    builder.Field("talentEntries", &EntryRuleTables::talentEntries);
}

void RegisterEntryRuleTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before registering, so a repeat call returns without registering the class again.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<EntryRuleTables, System::Object>(game, "", "EntryRuleTables");
}
