/*
 * Stores monster, level, stat, model, group and icon rows in packed form and finds them again by a
 * 16-bit key. Each setter replaces its field with what KeyedRows::Pack builds, and the getter for
 * the same field searches that with KeyedRows::Find, so the row type must match on both sides. A
 * second call to a setter replaces the earlier rows instead of adding to them.
 */
#include "game/data/DataMgr.h"

#include "game/data/internal/KeyedRows.h"

#include <vector>

// The two arrays run in parallel: keys[i] belongs to rows[i], and both must hold at least count
// elements.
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

void DataMgr::SetModelDefs(const uint16_t* monsterIds, const ModelDefRow* rows, int32_t count)
{
    modelDefs = KeyedRows::Pack(monsterIds, rows, count);
}

void DataMgr::SetMonsterGroups(const uint16_t* groupIds, const MonsterGroupRow* rows, int32_t count)
{
    monsterGroups = KeyedRows::Pack(groupIds, rows, count);
}

ModelDefRow DataMgr::GetModelDef(uint16_t monsterId) const { return KeyedRows::Find<ModelDefRow>(modelDefs, monsterId); }

MonsterGroupRow DataMgr::GetMonsterGroup(uint16_t groupId) const
{
    return KeyedRows::Find<MonsterGroupRow>(monsterGroups, groupId);
}

void DataMgr::SetIconRecords(const IconRecord* records, int32_t count)
{
    std::vector<uint16_t> ids;
    // Icon records carry their own id, so the key array is built here. Null records or a negative
    // count leave it empty.
    for (int32_t i = 0; records != nullptr && i < count; ++i)
        ids.push_back(records[i].id);
    // The size of the id array is passed, not count, so null records with a positive count pack
    // zero rows.
    iconRecords = KeyedRows::Pack(ids.data(), records, static_cast<int32_t>(ids.size()));
}

IconRecord DataMgr::GetIconRecord(uint16_t id) const { return KeyedRows::Find<IconRecord>(iconRecords, id); }
