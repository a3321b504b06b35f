// AffinityTables: the affinity records, the role records and the items' group keys, a plain
// singleton beside the data manager. A role record names the role's weapon mask and its
// affinities (up to four affinity ids, 0 for none); an affinity record lists items (type 2) or
// items whose group stands for the whole group (type 8), 0 entries empty; an item's group key
// (0 none) ties the equipment items of one group together. Each store replaces its table with
// the rows given (null or a count of 0: an empty table); a repeated key keeps its first row.
// Lookups answer copies; a missing key gives the zeroed row. Rows come from the table files
// through LoadTable or are stored by code. Main thread only.
//
// A table file: an int32 row count, then that many rows, each the record's bytes in field order
// (little-endian, spare bytes included), nothing after the last row. A count that is negative or
// does not fit the bytes, a short last row or trailing bytes refuse the whole file: one error
// line naming the table ("AffinityTable", "RoleTable", "ItemGroupKeyTable"), and the table stays
// as it was.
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

struct AffinityRecord
{
    static constexpr uint8_t kDirectType = 2;
    static constexpr uint8_t kGroupType = 8;
    static constexpr int32_t kItemCount = 8;

    uint16_t id;
    uint8_t type;
    uint8_t spare;
    uint32_t itemIds[kItemCount];
};
static_assert(sizeof(AffinityRecord) == 36, "the record's bytes on file");

struct RoleRecord
{
    static constexpr int32_t kAffinityCount = 4;

    uint16_t id;
    uint16_t weaponMask;
    uint16_t affinityIds[kAffinityCount];
};
static_assert(sizeof(RoleRecord) == 12, "the record's bytes on file");

struct ItemGroupKeyRow
{
    uint16_t itemId;
    int16_t groupKey;
};
static_assert(sizeof(ItemGroupKeyRow) == 4, "the row's bytes on file");

enum class AffinityTable : int32_t
{
    Affinities,
    Roles,
    ItemGroupKeys,
};

class AffinityTables final : public Singleton<AffinityTables>
{
public:
    AffinityTables() {}

    void StoreAffinities(const AffinityRecord* rows, int32_t count);
    void StoreRoles(const RoleRecord* rows, int32_t count);
    void StoreItemGroupKeys(const ItemGroupKeyRow* rows, int32_t count);
    // Reads a table file into its table; false (and the error line) for a refused file.
    bool LoadTable(AffinityTable table, const uint8_t* bytes, size_t length);
    static const char* TableName(AffinityTable table);

    AffinityRecord GetAffinityRecord(uint16_t id) const;
    RoleRecord GetRoleRecord(uint16_t id) const;
    // The item's group key; 0 for an item without one.
    int16_t GetGroupKey(uint16_t itemId) const;
    // The records in key order: index 0 up to the count (outside: the zeroed record).
    int32_t GetAffinityCount() const;
    AffinityRecord GetAffinityAt(int32_t index) const;
    int32_t GetRoleCount() const;
    RoleRecord GetRoleAt(int32_t index) const;

    static void RegisterClass(Runtime::ClassBuilder<AffinityTables>& builder);

private:
    System::ArrayOf<uint8_t>* affinities = nullptr;
    System::ArrayOf<uint8_t>* roles = nullptr;
    System::ArrayOf<uint8_t>* groupKeys = nullptr;
};

// Registers the tables' class in the game's assembly; later calls do nothing.
void RegisterAffinityTableClasses();
