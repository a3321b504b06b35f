// ItemGroupTable: the item groups of the slot items, a plain singleton beside the data manager.
// An item names its group through its group key (AffinityTables::GetGroupKey; the key's low byte
// is the group's key here). A group carries the name and icon its items show and up to four
// attributes, each a part, an attribute kind (0: none) and a value of base + level x growth
// (kinds of 29 and above count in tenths). The store replaces the table with the rows given
// (null or a count of 0: an empty table); a repeated key keeps its first row. Lookups answer
// copies; a missing key gives the zeroed record. Main thread only.
//
// The table file ("ItemGroupTable"): an int32 row count, then that many 32-byte rows in the
// record's field order (little-endian, spare bytes included), nothing after the last row. A
// count that is negative or does not fit the bytes, a short last row or trailing bytes refuse the
// whole file: one error line naming the table, and the table stays as it was. The table is among
// the start-up loads (TableFileLoads).
#pragma once

#include "game/framework/Singleton.h"

#include <cstddef>
#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}
namespace System
{
template <class T>
class ArrayOf;
}

struct ItemAttribute
{
    uint8_t part;
    uint8_t kind;
    uint16_t base;
    uint16_t growth;
};
static_assert(sizeof(ItemAttribute) == 6, "the attribute's bytes on file");

struct ItemGroupRecord
{
    static constexpr int32_t kAttributeCount = 4;

    uint8_t key;
    uint8_t iconId;
    uint16_t spare;
    uint32_t nameTextId;
    ItemAttribute attributes[kAttributeCount];
};
static_assert(sizeof(ItemGroupRecord) == 32, "the record's bytes on file");

class ItemGroupTable final : public Singleton<ItemGroupTable>
{
public:
    static constexpr const char* kTableName = "ItemGroupTable";

    ItemGroupTable() {}

    void StoreGroups(const ItemGroupRecord* rows, int32_t count);
    // Reads a table file into the table; false (and the error line) for a refused file.
    bool LoadTable(const uint8_t* bytes, size_t length);
    // LoadTable of the instance, in the shape of a table-file reader (the table has number 0).
    static bool ReadFile(int32_t table, const uint8_t* bytes, size_t length);

    ItemGroupRecord GetItemGroupRecord(uint8_t key) const;
    // The group of an item: the low byte of its group key; the zeroed record for an item without
    // a group key or a key without a group.
    static ItemGroupRecord GroupOfItem(uint16_t itemId);

    static void RegisterClass(Runtime::ClassBuilder<ItemGroupTable>& builder);

private:
    System::ArrayOf<uint8_t>* groups = nullptr;
};

// Registers the table's class (with the item group keys' tables) in the game's assembly; later
// calls do nothing.
void RegisterItemGroupTableClasses();
