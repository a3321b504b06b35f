// RefineTargetTable: the refine targets the unit refine window offers (RefineTargetRecord), by
// their 16-bit keys, beside the data manager. A store keeps the first row of each key in table
// order (key 0 and later rows of a key are dropped); Find answers a zeroed record for a key it
// does not hold. Static; main thread.
//
// The table file ("RefineTargetTable"): an int32 row count, then that many rows, each the
// record's 10 bytes in field order, little-endian, nothing after the last row. A count that is
// negative or does not fit the bytes, a short last row or trailing bytes refuse the whole file:
// one error line naming the table, and the table stays as it was.
#pragma once

#include "game/data/records/RefineTargetRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class RefineTargetTable final
{
public:
    static constexpr const char* kTableName = "RefineTargetTable";

    static void Store(const std::vector<RefineTargetRecord>& rows);
    static void Clear() { Rows().clear(); }
    static RefineTargetRecord Find(uint16_t key);
    static int32_t GetCount() { return static_cast<int32_t>(Rows().size()); }
    // Reads a table file into the table; false (and the error line) for a refused file.
    static bool LoadTable(const uint8_t* bytes, size_t length);
    // The start-up load's reader (table 0 only).
    static bool ReadFile(int32_t table, const uint8_t* bytes, size_t length);

private:
    // Sorted by key.
    static std::vector<RefineTargetRecord>& Rows();
};
