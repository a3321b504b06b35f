/*
 * Keeps the rows in one function-local vector sorted by key, which Store fills by sorted insertion
 * and Find reads by binary search. LoadTable parses a file into a separate vector first and hands
 * it to Store only when the whole file was accepted.
 */
#include "game/data/tables/RefineTargetTable.h"

#include "game/data/tables/TableFileRows.h"

#include <algorithm>

namespace
{
// Store and Find must search with this same order, or Find misses rows.
bool RefineKeyLess(const RefineTargetRecord& row, uint16_t key)
{
    return row.key < key;
}
} // namespace

void RefineTargetTable::Store(const std::vector<RefineTargetRecord>& given)
{
    std::vector<RefineTargetRecord>& kept = Rows();
    kept.clear();
    for (const RefineTargetRecord& row : given)
    {
        if (row.key == 0)
            continue;
        const auto at = std::lower_bound(kept.begin(), kept.end(), row.key, RefineKeyLess);
        // Rows with keys 5, 3, 5 end as 3, 5, the second 5 being dropped.
        if (at == kept.end() || at->key != row.key)
            kept.insert(at, row);
    }
}

RefineTargetRecord RefineTargetTable::Find(uint16_t key)
{
    const std::vector<RefineTargetRecord>& kept = Rows();
    const auto at = std::lower_bound(kept.begin(), kept.end(), key, RefineKeyLess);
    if (key == 0 || at == kept.end() || at->key != key)
        return RefineTargetRecord{};
    return *at;
}

bool RefineTargetTable::LoadTable(const uint8_t* bytes, size_t length)
{
    std::vector<RefineTargetRecord> read;
    if (!TableFileRows::Read(kTableName, bytes, length, read))
        return false;
    Store(read);
    return true;
}

bool RefineTargetTable::ReadFile(int32_t table, const uint8_t* bytes, size_t length)
{
    return table == 0 && LoadTable(bytes, length);
}

std::vector<RefineTargetRecord>& RefineTargetTable::Rows()
{
    static std::vector<RefineTargetRecord> s_Rows;
    return s_Rows;
}
