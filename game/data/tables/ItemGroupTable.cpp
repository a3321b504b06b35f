/*
 * Stores item groups packed by key and finds the group of an item in two steps. GroupOfItem asks
 * AffinityTables for the item's group key, then looks up its low byte in this table. Both
 * singletons must be filled for an item to resolve; otherwise the answer is a zeroed record.
 */
#include "game/data/tables/ItemGroupTable.h"

#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/TableFileRows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

#include <vector>

void ItemGroupTable::StoreGroups(const ItemGroupRecord* rows, int32_t count)
{
    // The one-byte key is widened to the 16-bit key that the packed tables use.
    groups = TableFileRows::PackByKey(rows, count, [](const ItemGroupRecord& row) { return static_cast<uint16_t>(row.key); });
}

bool ItemGroupTable::LoadTable(const uint8_t* bytes, size_t length)
{
    std::vector<ItemGroupRecord> rows;
    if (!TableFileRows::Read(kTableName, bytes, length, rows))
        return false;
    StoreGroups(rows.data(), static_cast<int32_t>(rows.size()));
    return true;
}

bool ItemGroupTable::ReadFile(int32_t table, const uint8_t* bytes, size_t length)
{
    // The number is tested first, so any other table returns false without touching the instance.
    return table == 0 && get_Instance()->LoadTable(bytes, length);
}

ItemGroupRecord ItemGroupTable::GetItemGroupRecord(uint8_t key) const
{
    return TableFileRows::FindByKey<ItemGroupRecord>(groups, key);
}

ItemGroupRecord ItemGroupTable::GroupOfItem(uint16_t itemId)
{
    const int16_t groupKey = AffinityTables::get_Instance()->GetGroupKey(itemId);
    // The whole 16-bit key is tested, not its low byte: 0x0200 passes and looks up group 0.
    if (groupKey == 0)
        return ItemGroupRecord{};
    // Drops the high byte: a key of 0x0203 finds group 3.
    return get_Instance()->GetItemGroupRecord(static_cast<uint8_t>(groupKey & 0xFF));
}

void ItemGroupTable::RegisterClass(Runtime::ClassBuilder<ItemGroupTable>& builder)
{
    builder.Field("groups", &ItemGroupTable::groups);
}

void RegisterItemGroupTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterAffinityTableClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ItemGroupTable, System::Object>(game, "", "ItemGroupTable");
}
