/*
 * Holds the scene-unit rows in one map shared by the whole program, replaced as a whole by Store.
 */
#include "game/world/scene/SceneUnitTable.h"

#include <unordered_map>

namespace
{
std::unordered_map<uint16_t, SceneUnitRecord>& UnitRows()
{
    static std::unordered_map<uint16_t, SceneUnitRecord> s_Rows;
    return s_Rows;
}
} // namespace

void SceneUnitTable::Store(const std::vector<SceneUnitRecord>& rows)
{
    std::unordered_map<uint16_t, SceneUnitRecord>& table = UnitRows();
    table.clear();
    for (const SceneUnitRecord& row : rows)
        if (row.id != 0)
            table[row.id] = row;
}

// The pointer leads into the table itself, so it must not be kept past the next Store or Clear.
const SceneUnitRecord* SceneUnitTable::Find(uint16_t id)
{
    const auto it = UnitRows().find(id);
    return it != UnitRows().end() ? &it->second : nullptr;
}

void SceneUnitTable::Clear()
{
    UnitRows().clear();
}
