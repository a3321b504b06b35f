#include "game/world/scene/SceneObjectDefTable.h"

#include <unordered_map>

namespace
{
std::unordered_map<uint16_t, SceneObjectDef>& DefRows()
{
    static std::unordered_map<uint16_t, SceneObjectDef> s_Rows;
    return s_Rows;
}
} // namespace

void SceneObjectDefTable::Store(const std::vector<SceneObjectDef>& rows)
{
    std::unordered_map<uint16_t, SceneObjectDef>& table = DefRows();
    table.clear();
    for (const SceneObjectDef& row : rows)
        if (row.id != 0)
            table[row.id] = row;
}

SceneObjectDef SceneObjectDefTable::Get(uint16_t id)
{
    const auto it = DefRows().find(id);
    return it != DefRows().end() ? it->second : SceneObjectDef{};
}

void SceneObjectDefTable::Clear()
{
    DefRows().clear();
}
