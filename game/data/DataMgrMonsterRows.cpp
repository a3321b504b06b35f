#include "game/data/DataMgr.h"

#include <cstring>

namespace
{
// A table of entries of a 16-bit key followed by the row's bytes. A repeated key keeps its
// first row.
template <class Row>
System::ArrayOf<uint8_t>* PackRows(const uint16_t* keys, const Row* rows, int32_t count)
{
    constexpr int32_t kEntry = static_cast<int32_t>(sizeof(uint16_t) + sizeof(Row));
    if (keys == nullptr || rows == nullptr || count <= 0)
        return nullptr;
    System::ArrayOf<uint8_t>* table = System::ArrayOf<uint8_t>::New(count * kEntry);
    uint8_t* out = table->Data();
    int32_t stored = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        bool repeated = false;
        for (int32_t j = 0; j < i && !repeated; ++j)
            repeated = keys[j] == keys[i];
        if (repeated)
            continue;
        std::memcpy(out + stored * kEntry, &keys[i], sizeof(uint16_t));
        std::memcpy(out + stored * kEntry + sizeof(uint16_t), &rows[i], sizeof(Row));
        ++stored;
    }
    return table;
}

template <class Row>
Row FindRow(const System::ArrayOf<uint8_t>* table, uint16_t key)
{
    constexpr int32_t kEntry = static_cast<int32_t>(sizeof(uint16_t) + sizeof(Row));
    Row row{};
    if (table == nullptr)
        return row;
    const uint8_t* at = table->Data();
    for (int32_t i = 0; i + kEntry <= table->GetLength(); i += kEntry)
    {
        uint16_t entryKey = 0;
        std::memcpy(&entryKey, at + i, sizeof(uint16_t));
        if (entryKey != key)
            continue;
        std::memcpy(&row, at + i + sizeof(uint16_t), sizeof(Row));
        return row;
    }
    return row;
}
} // namespace

void DataMgr::SetMonsterRows(const uint16_t* keys, const MonsterRow* rows, int32_t count)
{
    monsterRows = PackRows(keys, rows, count);
}

void DataMgr::SetMonsterLevelRows(const uint16_t* levels, const MonsterLevelRow* rows, int32_t count)
{
    monsterLevelRows = PackRows(levels, rows, count);
}

void DataMgr::SetStatTemplates(const uint16_t* ids, const StatTemplateRow* rows, int32_t count)
{
    statTemplates = PackRows(ids, rows, count);
}

MonsterRow DataMgr::GetMonsterRow(uint16_t key) const { return FindRow<MonsterRow>(monsterRows, key); }

MonsterLevelRow DataMgr::GetMonsterLevelRow(uint16_t level) const
{
    return FindRow<MonsterLevelRow>(monsterLevelRows, level);
}

StatTemplateRow DataMgr::GetStatTemplate(uint16_t id) const { return FindRow<StatTemplateRow>(statTemplates, id); }

void DataMgr::SetModelDefs(const uint16_t* monsterIds, const ModelDefRow* rows, int32_t count)
{
    modelDefs = PackRows(monsterIds, rows, count);
}

void DataMgr::SetMonsterGroups(const uint16_t* groupIds, const MonsterGroupRow* rows, int32_t count)
{
    monsterGroups = PackRows(groupIds, rows, count);
}

ModelDefRow DataMgr::GetModelDef(uint16_t monsterId) const { return FindRow<ModelDefRow>(modelDefs, monsterId); }

MonsterGroupRow DataMgr::GetMonsterGroup(uint16_t groupId) const
{
    return FindRow<MonsterGroupRow>(monsterGroups, groupId);
}
