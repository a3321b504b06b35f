// FeatureEntryTable: the feature entries' table (FeatureEntry), a plain singleton beside the data
// manager, which answers DataMgr::GetFeatureEntry from it. A store keeps the first row of each id
// in table order (id 0 and later rows of an id are dropped); Find answers a zeroed entry for an id
// it does not hold. Main thread only.
//
// The table file ("FeatureEntryTable"): an int32 row count, then that many rows, each the
// record's 10 bytes in field order, little-endian, nothing after the last row. A count that is
// negative or does not fit the bytes, a short last row or trailing bytes refuse the whole file:
// one error line naming the table, and the table stays as it was.
#pragma once

#include "game/data/records/FeatureEntry.h"
#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstddef>
#include <cstdint>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
} // namespace System::Collections::Generic

class FeatureEntryTable final : public Singleton<FeatureEntryTable>
{
public:
    static constexpr const char* kTableName = "FeatureEntryTable";

    FeatureEntryTable();

    void StoreRows(System::ArrayOf<FeatureEntry>* rows);
    FeatureEntry Find(uint16_t id) const;
    int32_t GetCount() const;
    // Reads a table file into the table; false (and the error line) for a refused file.
    bool LoadTable(const uint8_t* bytes, size_t length);
    // The start-up load's reader (table 0 only).
    static bool ReadFile(int32_t table, const uint8_t* bytes, size_t length);

    static void RegisterClass(Runtime::ClassBuilder<FeatureEntryTable>& builder);

private:
    System::Collections::Generic::Dictionary<uint16_t, FeatureEntry>* rows = nullptr;
};

// Registers the table's class and its record in the game's assembly; later calls do nothing.
void RegisterFeatureEntryTableClasses();
