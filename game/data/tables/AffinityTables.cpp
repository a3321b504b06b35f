/*
 * Keeps the affinity, role and item group rows as packed byte arrays, each entry a 16-bit key
 * followed by the bytes of its row. LoadTable parses a file into typed rows and hands them to the
 * same Store methods that code can call directly, so both ways end in the same packing. Lookups by
 * key go through TableFileRows::FindByKey, while the count and index methods work out the entry's
 * position from its size.
 */
#include "game/data/tables/AffinityTables.h"

#include "game/data/tables/TableFileRows.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstring>
#include <vector>

namespace
{
// One overload for each row type tells the shared packing template which field is the key; a
// further row type needs its own overload to go through PackAffinityRows.
uint16_t AffinityKeyOf(const AffinityRecord& row) { return row.id; }
uint16_t AffinityKeyOf(const RoleRecord& row) { return row.id; }
uint16_t AffinityKeyOf(const ItemGroupKeyRow& row) { return row.itemId; }

template <class Row>
System::ArrayOf<uint8_t>* PackAffinityRows(const Row* rows, int32_t count)
{
    return TableFileRows::PackByKey(rows, count, [](const Row& row) { return AffinityKeyOf(row); });
}

template <class Row>
bool LoadAffinityRows(AffinityTables* tables, AffinityTable table, const uint8_t* bytes, size_t length,
                      void (AffinityTables::*store)(const Row*, int32_t))
{
    // Rows are read into a local vector and stored only once the whole file is accepted, so a
    // refused file cannot leave a half-filled table. An accepted file with no rows still replaces
    // the table, with an empty one.
    std::vector<Row> rows;
    if (!TableFileRows::Read(AffinityTables::TableName(table), bytes, length, rows))
        return false;
    (tables->*store)(rows.data(), static_cast<int32_t>(rows.size()));
    return true;
}

template <class Row>
int32_t PackedRowCount(const System::ArrayOf<uint8_t>* table)
{
    // An entry is the 2-byte key plus the row: 38 bytes for an affinity and 14 for a role, so 76
    // bytes hold two affinities. Changing a record's size changes this step too.
    return table == nullptr ? 0 : static_cast<int32_t>(table->GetLength() / (sizeof(uint16_t) + sizeof(Row)));
}

template <class Row>
Row PackedRowAt(const System::ArrayOf<uint8_t>* table, int32_t index)
{
    Row row{};
    // Affinity 1 is copied from byte 1 * 38 + 2 = 40. The copy by memcpy matters because entries
    // are not aligned for the row type: row 0 starts at byte 2, yet AffinityRecord holds 32-bit
    // fields. The range test comes first, since a negative index would wrap in the unsigned
    // offset.
    if (index >= 0 && index < PackedRowCount<Row>(table))
        std::memcpy(&row, table->Data() + index * (sizeof(uint16_t) + sizeof(Row)) + sizeof(uint16_t), sizeof(Row));
    return row;
}
} // namespace

void AffinityTables::StoreAffinities(const AffinityRecord* rows, int32_t count)
{
    affinities = PackAffinityRows(rows, count);
}

void AffinityTables::StoreRoles(const RoleRecord* rows, int32_t count) { roles = PackAffinityRows(rows, count); }

void AffinityTables::StoreItemGroupKeys(const ItemGroupKeyRow* rows, int32_t count)
{
    groupKeys = PackAffinityRows(rows, count);
}

const char* AffinityTables::TableName(AffinityTable table)
{
    switch (table)
    {
    case AffinityTable::Affinities:
        return "AffinityTable";
    case AffinityTable::Roles:
        return "RoleTable";
    case AffinityTable::ItemGroupKeys:
        return "ItemGroupKeyTable";
    }
    return "";
}

// The Store method passed in fixes the row type that the template reads, so each case must pair a
// table with its own method. A value outside the enum gives false and changes no table.
bool AffinityTables::LoadTable(AffinityTable table, const uint8_t* bytes, size_t length)
{
    switch (table)
    {
    case AffinityTable::Affinities:
        return LoadAffinityRows(this, table, bytes, length, &AffinityTables::StoreAffinities);
    case AffinityTable::Roles:
        return LoadAffinityRows(this, table, bytes, length, &AffinityTables::StoreRoles);
    case AffinityTable::ItemGroupKeys:
        return LoadAffinityRows(this, table, bytes, length, &AffinityTables::StoreItemGroupKeys);
    }
    return false;
}

AffinityRecord AffinityTables::GetAffinityRecord(uint16_t id) const
{
    return TableFileRows::FindByKey<AffinityRecord>(affinities, id);
}

RoleRecord AffinityTables::GetRoleRecord(uint16_t id) const { return TableFileRows::FindByKey<RoleRecord>(roles, id); }

int16_t AffinityTables::GetGroupKey(uint16_t itemId) const
{
    // A result of 0 covers both an item without a row and a row stored with group key 0.
    return TableFileRows::FindByKey<ItemGroupKeyRow>(groupKeys, itemId).groupKey;
}

int32_t AffinityTables::GetAffinityCount() const { return PackedRowCount<AffinityRecord>(affinities); }

// The index is a position in the packed table, not an id; use it with GetAffinityCount to walk the
// records.
AffinityRecord AffinityTables::GetAffinityAt(int32_t index) const { return PackedRowAt<AffinityRecord>(affinities, index); }

int32_t AffinityTables::GetRoleCount() const { return PackedRowCount<RoleRecord>(roles); }

RoleRecord AffinityTables::GetRoleAt(int32_t index) const { return PackedRowAt<RoleRecord>(roles, index); }

void AffinityTables::RegisterClass(Runtime::ClassBuilder<AffinityTables>& builder)
{
    builder.Field("affinities", &AffinityTables::affinities);
    builder.Field("roles", &AffinityTables::roles);
    builder.Field("groupKeys", &AffinityTables::groupKeys);
}

// Registers just the class and not the record types, as its fields are plain byte arrays and the
// records exist only as bytes inside them.
void RegisterAffinityTableClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<AffinityTables, System::Object>(game, "", "AffinityTables");
}
