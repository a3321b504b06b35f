#include "game/data/DataMgr.h"

#include "game/data/internal/KeyedRows.h"

void DataMgr::SetMonsterRows(const uint16_t* keys, const MonsterRow* rows, int32_t count)
{
    monsterRows = KeyedRows::Pack(keys, rows, count);
}

void DataMgr::SetMonsterLevelRows(const uint16_t* levels, const MonsterLevelRow* rows, int32_t count)
{
    monsterLevelRows = KeyedRows::Pack(levels, rows, count);
}

void DataMgr::SetStatTemplates(const uint16_t* ids, const StatTemplateRow* rows, int32_t count)
{
    statTemplates = KeyedRows::Pack(ids, rows, count);
}

MonsterRow DataMgr::GetMonsterRow(uint16_t key) const { return KeyedRows::Find<MonsterRow>(monsterRows, key); }

MonsterLevelRow DataMgr::GetMonsterLevelRow(uint16_t level) const
{
    return KeyedRows::Find<MonsterLevelRow>(monsterLevelRows, level);
}

StatTemplateRow DataMgr::GetStatTemplate(uint16_t id) const { return KeyedRows::Find<StatTemplateRow>(statTemplates, id); }
