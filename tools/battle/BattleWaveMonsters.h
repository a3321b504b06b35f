// The monsters of the loopback world's wave stage (BattleTableWriter::kWaveGroupIds), stored by
// code through the data manager's setters: monsters 801 (HP 1200, attack 240, defence 60, speed
// 70) and 802 (HP 800, attack 160, defence 40, speed 50), both of level 20 at scale 2762 (every
// value 0.01 x base x growth, the base template 100 throughout) with the automatic fight's strike
// (skill 10) as basic skill, models 8010 and 8020; group 7201 holds 801 in cells 1 and 4 and 802
// in cell 7, group 7202 holds 801 in cell 4 with its maximum HP raised to 2000. Header only: the
// demo's script module stores the same rows without linking the writers. Main thread.
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/records/MonsterUnitRows.h"
#include "tools/battle/BattleTableWriter.h"

namespace BattleTableWriter
{
inline void StoreWaveMonsters()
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
    // Values 0, 3, 4 and 5: attack (attribute 6), maximum HP, defence (10) and
    // speed (11); the base template is 100 throughout, so a growth value is the
    // unit's value.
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
} // namespace BattleTableWriter
