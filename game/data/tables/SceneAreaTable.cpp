/*
 * Holds the scene's area rows in one function-local vector; a null pointer stores no rows,
 * whatever the count.
 */
#include "game/data/tables/SceneAreaTable.h"

void SceneAreaTable::Store(const AreaRecord* rows, int32_t count)
{
    std::vector<AreaRecord>& kept = Rows();
    kept.clear();
    for (int32_t i = 0; rows != nullptr && i < count; ++i)
        kept.push_back(rows[i]);
}

std::vector<AreaRecord>& SceneAreaTable::Rows()
{
    static std::vector<AreaRecord> s_Rows;
    return s_Rows;
}
