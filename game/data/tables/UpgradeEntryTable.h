// UpgradeEntryTable: the scene upgrade entry table, a plain singleton beside the data manager.
// Its rows are grouped by scene key into lists (each in table order; scene key 0 holds the
// entries every scene offers); a store replaces the lists with those of the rows given (null or
// empty: none). Main thread only.
//
// The table file ("UpgradeEntryTable"): an int32 row count, then that many rows, each the row's
// bytes in the record's field order (UpgradeEntryRow.h, little-endian, its spare bytes
// included), nothing after the last row. A count that is negative or does not fit the bytes, a
// short last row or trailing bytes refuse the whole file: one error line naming the table, and
// the table stays as it was.
#pragma once

#include "game/data/records/UpgradeEntryRow.h"
#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstddef>
#include <cstdint>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
template <class T>
class List;
} // namespace System::Collections::Generic

using UpgradeEntryList = System::Collections::Generic::List<UpgradeEntryRow>;
using UpgradeEntryLists = System::Collections::Generic::Dictionary<uint16_t, UpgradeEntryList*>;

class UpgradeEntryTable final : public Singleton<UpgradeEntryTable>
{
public:
    static constexpr const char* kTableName = "UpgradeEntryTable";

    UpgradeEntryTable();

    void StoreRows(System::ArrayOf<UpgradeEntryRow>* rows);
    // The lists by scene key (never null).
    UpgradeEntryLists* GetUpgradeEntryLists() const { return lists; }
    // Reads a table file into the table; false (and the error line) for a refused file.
    bool LoadTable(const uint8_t* bytes, size_t length);
    // The start-up load's reader (table 0 only).
    static bool ReadFile(int32_t table, const uint8_t* bytes, size_t length);

    static void RegisterClass(Runtime::ClassBuilder<UpgradeEntryTable>& builder);

private:
    UpgradeEntryLists* lists = nullptr;
};

// Registers the table's class and its row record in the game's assembly; later calls do nothing.
void RegisterUpgradeEntryTableClasses();
