#include "tools/battle/BattleTableWriter.h"

#include "game/data/DataMgr.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/data/records/MonsterUnitRows.h"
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

// The table's rows as the game's loader reads them from a file of count rows, each row's fields
// zero before fill sets them.
template <class T>
System::ArrayOf<T>* LoadRows(const char* table, size_t count, const RowFill& fill)
{
    const TableLayout* layout = TableLayouts::Find(table);
    TableFileWriter writer(static_cast<int32_t>(count));
    for (size_t row = 0; row < count; ++row)
    {
        std::vector<TableFieldValue> values = TableLayouts::RowValues(*layout, static_cast<int32_t>(row));
        for (TableFieldValue& value : values)
        {
            value.number = 0;
            value.text.clear();
        }
        fill(static_cast<int32_t>(row), values);
        TableLayouts::WriteRow(writer, values);
    }
    const std::vector<uint8_t>& bytes = writer.GetBytes();
    auto* managed = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(managed->Data(), bytes.data(), bytes.size());
    return static_cast<System::ArrayOf<T>*>(TableLoaders::Find(table)->load(managed));
}

void SetFields(std::vector<TableFieldValue>& values, size_t first, std::initializer_list<uint32_t> numbers)
{
    for (uint32_t number : numbers)
        if (first < values.size())
            values[first++].number = number;
}
} // namespace

void BattleTableWriter::StoreSkills(const std::vector<BattleSkillSpec>& skills)
{
    DataMgr::get_Instance()->StoreSkillRows(
        LoadRows<SkillRow>("DataTable09", skills.size(), [&](int32_t row, std::vector<TableFieldValue>& v) {
            const BattleSkillSpec& s = skills[row];
            // id, four texts, then the bytes from the skill type to the accuracy, cost, cooldown.
            SetFields(v, 0, {s.id});
            SetFields(v, 6, {s.skillType, s.attackKind, s.category, s.targetType, s.pickMode, s.areaShape,
                             s.conditionMask, s.comboKind, s.accuracy, s.cost, s.cooldown});
            SetFields(v, v.size() - 3, {s.effectId});
            SetFields(v, v.size() - 1, {s.flags});
        }));
}

void BattleTableWriter::StoreEffectLists(const std::vector<BattleEffectListSpec>& lists)
{
    DataMgr::get_Instance()->StoreSkillEffectRows(
        LoadRows<SkillEffectRow>("DataTable10", lists.size(), [&](int32_t row, std::vector<TableFieldValue>& v) {
            SetFields(v, 0, {lists[row].id});
            size_t field = 1;
            for (size_t e = 0; e < lists[row].entries.size() && e < SkillEffectRow::kEffectCount; ++e, field += 6)
            {
                const BattleEffectSpec& x = lists[row].entries[e];
                SetFields(v, field, {x.kind, x.p1, x.p2, x.p3, x.p4, x.p5});
            }
        }));
}

void BattleTableWriter::StoreStatuses(const std::vector<BattleStatusSpec>& statuses)
{
    DataMgr::get_Instance()->StoreStatusEffectRows(
        LoadRows<StatusEffectRow>("DataTable50", statuses.size(), [&](int32_t row, std::vector<TableFieldValue>& v) {
            const BattleStatusSpec& s = statuses[row];
            SetFields(v, 0, {s.id});
            SetFields(v, 3, {s.duration, s.level});
            SetFields(v, 8, {s.slot, s.mergeMode, s.replaceMode, s.effectListId, s.flags});
        }));
}

void BattleTableWriter::StoreTactics(const std::vector<BattleTacticSpec>& tactics)
{
    DataMgr::get_Instance()->StoreBattleTacticRows(
        LoadRows<BattleTacticRow>("DataTable34", tactics.size(), [&](int32_t row, std::vector<TableFieldValue>& v) {
            SetFields(v, 0, {tactics[row].id});
            const std::vector<uint8_t>& conditions = tactics[row].conditions;
            for (size_t i = 0; i < conditions.size() && i < BattleTacticRow::kFlagCount; ++i)
                SetFields(v, 3 + i, {conditions[i]});
        }));
}

void BattleTableWriter::StoreRandomPages(const std::vector<std::vector<uint8_t>>& pages)
{
    DataMgr::get_Instance()->StoreRandomSequenceRows(
        LoadRows<RandomSequenceRow>("DataTable08", pages.size(), [&](int32_t row, std::vector<TableFieldValue>& v) {
            SetFields(v, 0, {static_cast<uint32_t>(row + 1)});
            for (size_t i = 0; i < pages[row].size() && i < RandomSequenceRow::kValueCount; ++i)
                SetFields(v, 1 + i, {pages[row][i]});
        }));
}

void BattleTableWriter::StoreStages(const std::vector<std::pair<uint32_t, uint32_t>>& stages)
{
    DataMgr::get_Instance()->StoreStageRows(
        LoadRows<StageRow>("DataTable23", stages.size(), [&](int32_t row, std::vector<TableFieldValue>& v) {
            SetFields(v, 0, {stages[row].first, stages[row].second});
        }));
}

void BattleTableWriter::StoreAutomaticFight(const std::vector<uint32_t>& stageIds)
{
    StoreEffectLists({{5, {{1, 10000, 500, 0, 0, 0}}}});
    StoreSkills({
        {.id = 10, .targetType = 11, .effectId = 5, .accuracy = 100},
        {.id = 128, .targetType = 2, .pickMode = 0, .conditionMask = 0, .effectId = 5},
    });
    StoreTactics({{1, {1}}});
    DataMgr::get_Instance()->StoreTacticSwitchRows(
        LoadRows<TacticSwitchRow>("DataTable35", 1, [](int32_t, std::vector<TableFieldValue>& v) {
            SetFields(v, 0, {1, 999});
            SetFields(v, 6, {1});
        }));
    std::vector<std::vector<uint8_t>> pages(3, std::vector<uint8_t>(100));
    for (size_t p = 0; p < pages.size(); ++p)
        for (size_t i = 0; i < pages[p].size(); ++i)
            pages[p][i] = static_cast<uint8_t>((i * 37 + p * 53 + 11) % 100);
    StoreRandomPages(pages);
    std::vector<std::pair<uint32_t, uint32_t>> stages;
    for (uint32_t id : stageIds)
        stages.emplace_back(id, id + 1000000);
    if (!stages.empty())
        StoreStages(stages);
}

void BattleTableWriter::StoreWaveMonsters()
{
    DataMgr* data = DataMgr::get_Instance();
    constexpr uint16_t kLevel = 20;
    constexpr uint16_t kBaseTemplate = 80;
    const uint16_t keys[] = {801, 802};
    MonsterRow rows[2] = {};
    for (int32_t i = 0; i < 2; ++i)
    {
        rows[i].templateId = kBaseTemplate;
        rows[i].growthTemplateId = static_cast<uint16_t>(81 + i);
        rows[i].levelWord = uint32_t(kBaseTemplate) << 16 | kLevel;
        rows[i].formValue = 10u << 16;
    }
    data->SetMonsterRows(keys, rows, 2);
    MonsterLevelRow level{};
    level.scale = 2762;
    data->SetMonsterLevelRows(&kLevel, &level, 1);
    // Values 0, 3, 4 and 5: attack (attribute 6), maximum HP, defence (10) and speed (11); the
    // base template is 100 throughout, so a growth value is the unit's value.
    StatTemplateRow templates[3] = {};
    for (int32_t i : {0, 3, 4, 5})
        templates[0].values[i] = 100;
    templates[1].values[0] = 240;
    templates[1].values[3] = 1200;
    templates[1].values[4] = 60;
    templates[1].values[5] = 70;
    templates[2].values[0] = 160;
    templates[2].values[3] = 800;
    templates[2].values[4] = 40;
    templates[2].values[5] = 50;
    const uint16_t templateIds[] = {kBaseTemplate, 81, 82};
    data->SetStatTemplates(templateIds, templates, 3);
    const ModelDefRow models[] = {{8010, 0, 0}, {8020, 0, 0}};
    data->SetModelDefs(keys, models, 2);
    MonsterGroupRow groups[2] = {};
    groups[0].tacticGroupId = 1;
    groups[0].members[1].monsterId = 801;
    groups[0].members[4].monsterId = 801;
    groups[0].members[7].monsterId = 802;
    groups[1].tacticGroupId = 1;
    groups[1].members[4].monsterId = 801;
    groups[1].members[4].overrides[2] = 2000;
    data->SetMonsterGroups(kWaveGroupIds, groups, 2);
}
