/*
 * Turns typed specs into rows of the game's data tables. Each Store function maps its spec to
 * field numbers in a fill callback and hands it to PutRows, which builds the table file's bytes,
 * has the game's loader read them and passes the rows to a DataMgr setter. While s_Collected is
 * set, PutRows keeps the bytes instead and leaves the data manager alone. AutomaticFightFiles sets
 * it around StoreAutomaticFight, so the stored and the shipped tables share one definition.
 */
#include "tools/battle/BattleTableWriter.h"

#include "game/data/DataMgr.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/data/records/RandomSequenceRow.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/records/StageRow.h"
#include "game/data/records/StatusEffectRow.h"
#include "platform/runtime/New.h"
#include "tools/tables/TableFileWriter.h"
#include "tools/tables/TableLayouts.h"
#include "tools/tables/TableLoaders.h"

#include <cstring>
#include <functional>
#include <iterator>

namespace
{
using RowFill = std::function<void(int32_t, std::vector<TableFieldValue>&)>;

// The table file of count rows as the table writer writes it, each row's fields
// zero before fill sets them.
std::vector<uint8_t> TableBytes(const char* table, size_t count, const RowFill& fill)
{
    // The table name must have a layout, as the result is used without a check.
    const TableLayout* layout = TableLayouts::Find(table);
    TableFileWriter writer(static_cast<int32_t>(count));
    for (size_t row = 0; row < count; ++row)
    {
        // RowValues gives the row its list of fields. Their contents are wiped so that a field the
        // callback leaves alone is written as 0 or empty.
        std::vector<TableFieldValue> values = TableLayouts::RowValues(*layout, static_cast<int32_t>(row));
        for (TableFieldValue& value : values)
        {
            value.number = 0;
            value.text.clear();
        }
        fill(static_cast<int32_t>(row), values);
        TableLayouts::WriteRow(writer, values);
    }
    return writer.GetBytes();
}

// While the fight's files are collected, the tables go there instead of into
// the data manager.
std::vector<BattleTableWriter::TableFile>* s_Collected = nullptr;

// The table's rows as the game's loader reads them from its file, handed to the
// data manager's store (or collected).
template <class T>
void PutRows(const char* table, size_t count, const RowFill& fill, void (DataMgr::*store)(System::ArrayOf<T>*))
{
    std::vector<uint8_t> bytes = TableBytes(table, count, fill);
    if (s_Collected != nullptr)
    {
        s_Collected->push_back({table, std::move(bytes)});
        return;
    }
    // The row type, the table name and the setter must belong together: the cast of the loader's
    // result to an array of T is unchecked.
    auto* managed = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(managed->Data(), bytes.data(), bytes.size());
    (DataMgr::get_Instance()->*store)(static_cast<System::ArrayOf<T>*>(TableLoaders::Find(table)->load(managed)));
}

// Writes the numbers to consecutive fields from first on. Numbers past the row's last field are
// dropped, which also covers a first that wrapped round, as v.size() - 3 does on a row of fewer
// than three fields.
void SetFields(std::vector<TableFieldValue>& values, size_t first, std::initializer_list<uint32_t> numbers)
{
    for (uint32_t number : numbers)
        if (first < values.size())
            values[first++].number = number;
}
} // namespace

void BattleTableWriter::StoreSkills(const std::vector<BattleSkillSpec>& skills)
{
    PutRows<SkillRow>(
        "DataTable09", skills.size(),
        [&](int32_t row, std::vector<TableFieldValue>& v)
        {
            const BattleSkillSpec& s = skills[row];
            // id, four texts, then the bytes from the skill type to the accuracy,
            // cost, cooldown.
            SetFields(v, 0, {s.id, s.nameText});
            // These go to fields 6 to 16, so the order of the list is the order of the columns:
            // accuracy lands in 14, cost in 15 and cooldown in 16.
            SetFields(v, 6,
                      {s.skillType, s.attackKind, s.category, s.targetType, s.pickMode, s.areaShape, s.conditionMask,
                       s.comboKind, s.accuracy, s.cost, s.cooldown});
            SetFields(v, 18, {s.approachKind, s.approachStyle});
            SetFields(v, 31, {s.returnLimit});
            // The hit effects: five (effect id, anchor index) pairs from field 20.
            for (size_t i = 0; i < s.hitEffects.size() && i < SkillRow::kPairCount; ++i)
                SetFields(v, 20 + 2 * i, {s.hitEffects[i]});
            // The last columns are counted from the row's end; the one between the effect id and
            // the flags stays 0.
            SetFields(v, v.size() - 3, {s.effectId});
            SetFields(v, v.size() - 1, {s.flags});
        },
        &DataMgr::StoreSkillRows);
}

void BattleTableWriter::StoreEffectLists(const std::vector<BattleEffectListSpec>& lists)
{
    PutRows<SkillEffectRow>(
        "DataTable10", lists.size(),
        [&](int32_t row, std::vector<TableFieldValue>& v)
        {
            SetFields(v, 0, {lists[row].id});
            // An entry takes six fields, its kind and p1 to p5: entry 0 fills fields 1 to 6, entry
            // 1 fields 7 to 12. Entries past kEffectCount are dropped.
            size_t field = 1;
            for (size_t e = 0; e < lists[row].entries.size() && e < SkillEffectRow::kEffectCount; ++e, field += 6)
            {
                const BattleEffectSpec& x = lists[row].entries[e];
                SetFields(v, field, {x.kind, x.p1, x.p2, x.p3, x.p4, x.p5});
            }
        },
        &DataMgr::StoreSkillEffectRows);
}

void BattleTableWriter::StoreStatuses(const std::vector<BattleStatusSpec>& statuses)
{
    PutRows<StatusEffectRow>(
        "DataTable50", statuses.size(),
        [&](int32_t row, std::vector<TableFieldValue>& v)
        {
            const BattleStatusSpec& s = statuses[row];
            SetFields(v, 0, {s.id});
            SetFields(v, 3, {s.duration, s.level});
            SetFields(v, 8, {s.slot, s.mergeMode, s.replaceMode, s.effectListId, s.flags});
        },
        &DataMgr::StoreStatusEffectRows);
}

void BattleTableWriter::StoreTactics(const std::vector<BattleTacticSpec>& tactics)
{
    PutRows<BattleTacticRow>(
        "DataTable34", tactics.size(),
        [&](int32_t row, std::vector<TableFieldValue>& v)
        {
            SetFields(v, 0, {tactics[row].id, tactics[row].scriptId});
            const std::vector<uint8_t>& conditions = tactics[row].conditions;
            for (size_t i = 0; i < conditions.size() && i < BattleTacticRow::kFlagCount; ++i)
                SetFields(v, 3 + i, {conditions[i]});
        },
        &DataMgr::StoreBattleTacticRows);
}

void BattleTableWriter::StoreRandomPages(const std::vector<std::vector<uint8_t>>& pages)
{
    PutRows<RandomSequenceRow>(
        "DataTable08", pages.size(),
        [&](int32_t row, std::vector<TableFieldValue>& v)
        {
            // Page ids start at 1 while rows start at 0, so pages[0] becomes page 1.
            SetFields(v, 0, {static_cast<uint32_t>(row + 1)});
            for (size_t i = 0; i < pages[row].size() && i < RandomSequenceRow::kValueCount; ++i)
                SetFields(v, 1 + i, {pages[row][i]});
        },
        &DataMgr::StoreRandomSequenceRows);
}

void BattleTableWriter::StoreStages(const std::vector<std::pair<uint32_t, uint32_t>>& stages)
{
    PutRows<StageRow>(
        "DataTable23", stages.size(),
        [&](int32_t row, std::vector<TableFieldValue>& v) {
            SetFields(v, 0, {stages[row].first, stages[row].second});
        },
        &DataMgr::StoreStageRows);
}

void BattleTableWriter::StoreAutomaticFight(const std::vector<uint32_t>& stageIds)
{
    StoreEffectLists({{5, {{1, 10000, 500, 0, 0, 0}}}});
    StoreSkills({
        // Both are blows struck at the target: the unit walks to it and back.
        {.id = 10, .targetType = 11, .effectId = 5, .accuracy = 100, .approachKind = 2},
        {.id = 128, .targetType = 2, .pickMode = 0, .conditionMask = 0, .effectId = 5, .approachKind = 2},
    });
    StoreTactics({{1, {1}}});
    PutRows<TacticSwitchRow>(
        "DataTable35", 1,
        [](int32_t, std::vector<TableFieldValue>& v)
        {
            SetFields(v, 0, {1, 999});
            SetFields(v, 6, {1});
        },
        &DataMgr::StoreTacticSwitchRows);
    std::vector<std::vector<uint8_t>> pages(3, std::vector<uint8_t>(100));
    // 37 shares no factor with 100, so each page holds every value from 0 to 99 exactly once. The
    // first page runs 11, 48, 85, 22; the other two start at 64 and 17.
    for (size_t p = 0; p < pages.size(); ++p)
        for (size_t i = 0; i < pages[p].size(); ++i)
            pages[p][i] = static_cast<uint8_t>((i * 37 + p * 53 + 11) % 100);
    StoreRandomPages(pages);
    std::vector<std::pair<uint32_t, uint32_t>> stages;
    // Stage 70002 gets name text 1070002. With no ids the stage setter is not called, and a
    // collected set has no DataTable23.
    for (uint32_t id : stageIds)
        stages.emplace_back(id, id + 1000000);
    if (!stages.empty())
        StoreStages(stages);
}

std::vector<BattleTableWriter::TableFile> BattleTableWriter::AutomaticFightFiles(const std::vector<uint32_t>& stageIds)
{
    std::vector<TableFile> files;
    // The pointer refers to a local, so it must be cleared before the return; left set, later
    // Store calls would write to a dead vector instead of the data manager. The files come in the
    // order they are stored: DataTable10, 09, 34, 35, 08, then 23 if stages were given.
    s_Collected = &files;
    StoreAutomaticFight(stageIds);
    s_Collected = nullptr;
    return files;
}

