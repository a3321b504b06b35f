/*
 * Keeps two keyed tables, items to appearance ids and appearance ids to icon numbers, each packed
 * into one byte array by TableFileRows. LoadTable picks the row type from the enum, reads into a
 * temporary vector and hands it to the matching store. The getters search the packed bytes by key,
 * and TryGetAppearanceId builds on the first of them to pick one id from an item's list.
 */
#include "game/data/tables/ItemAppearanceTables.h"

#include "game/data/tables/TableFileRows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

#include <vector>

namespace
{
// Passed to the file reader as its row check: count later bounds the index into appearanceIds,
// which has three places, so a row with count 4 refuses the file.
bool IsSoundAppearanceRow(const ItemAppearanceRow& row)
{
    return row.count <= ItemAppearanceRow::kMaxAppearances;
}
} // namespace

void ItemAppearanceTables::StoreItemAppearances(const ItemAppearanceRow* rows, int32_t count)
{
    itemAppearances = TableFileRows::PackByKey(rows, count, [](const ItemAppearanceRow& row) { return row.itemId; });
}

void ItemAppearanceTables::StoreAppearances(const AppearanceRecord* rows, int32_t count)
{
    appearances = TableFileRows::PackByKey(rows, count, [](const AppearanceRecord& row) { return row.id; });
}

const char* ItemAppearanceTables::TableName(ItemAppearanceTable table)
{
    // A value outside the enum gets an empty name, matching LoadTable, which returns false for it.
    return table == ItemAppearanceTable::ItemAppearances ? "ItemAppearanceTable"
           : table == ItemAppearanceTable::Appearances   ? "AppearanceTable"
                                                         : "";
}

bool ItemAppearanceTables::LoadTable(ItemAppearanceTable table, const uint8_t* bytes, size_t length)
{
    if (table == ItemAppearanceTable::ItemAppearances)
    {
        std::vector<ItemAppearanceRow> rows;
        // The rows go to a local vector first, so a refusal returns before the store and the
        // current table stays in use.
        if (!TableFileRows::Read(TableName(table), bytes, length, rows, &IsSoundAppearanceRow))
            return false;
        StoreItemAppearances(rows.data(), static_cast<int32_t>(rows.size()));
        return true;
    }
    if (table == ItemAppearanceTable::Appearances)
    {
        std::vector<AppearanceRecord> rows;
        if (!TableFileRows::Read(TableName(table), bytes, length, rows))
            return false;
        StoreAppearances(rows.data(), static_cast<int32_t>(rows.size()));
        return true;
    }
    return false;
}

ItemAppearanceRow ItemAppearanceTables::GetItemAppearances(uint16_t itemId) const
{
    return TableFileRows::FindByKey<ItemAppearanceRow>(itemAppearances, itemId);
}

AppearanceRecord ItemAppearanceTables::GetAppearanceRecord(uint16_t id) const
{
    return TableFileRows::FindByKey<AppearanceRecord>(appearances, id);
}

bool ItemAppearanceTables::TryGetAppearanceId(uint16_t itemId, int32_t index, uint16_t& appearanceId) const
{
    const ItemAppearanceRow row = GetItemAppearances(itemId);
    // Set before the checks, so a caller that ignores the result reads 0 and not an old id.
    appearanceId = 0;
    // A missing item comes back as a zeroed row, whose itemId differs from the one asked for.
    // Asking for item 0 passes that comparison, but without a stored row the count of 0 then
    // refuses every index. With a count of 2, index 1 gives the second id and index 2 gives false.
    if (row.itemId != itemId || index < 0 || index >= row.count)
        return false;
    appearanceId = row.appearanceIds[index];
    return true;
}

void ItemAppearanceTables::RegisterClass(Runtime::ClassBuilder<ItemAppearanceTables>& builder)
{
    builder.Field("itemAppearances", &ItemAppearanceTables::itemAppearances);
    builder.Field("appearances", &ItemAppearanceTables::appearances);
}

void RegisterItemAppearanceTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ItemAppearanceTables, System::Object>(game, "", "ItemAppearanceTables");
}
