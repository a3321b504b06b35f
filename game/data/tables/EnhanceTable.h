// EnhanceTable: the enhancement rows (EnhanceRecord) by level, the level being the row's position
// in table order, beside the data manager. GetRow answers a zeroed row for a level past the
// table; GetFactor the factor of grade 1..5 of a level's row, 0 for another grade. Static; main
// thread.
//
// The table file ("EnhanceTable"): an int32 row count, then that many rows, each the record's 40
// bytes in field order, little-endian, nothing after the last row. A count that is negative or
// does not fit the bytes, a short last row or trailing bytes refuse the whole file: one error
// line naming the table, and the table stays as it was.
#pragma once

#include "game/data/records/EnhanceRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class EnhanceTable final
{
public:
    static constexpr const char* kTableName = "EnhanceTable";

    static void Store(const std::vector<EnhanceRecord>& rows) { Rows() = rows; }
    static void Clear() { Rows().clear(); }
    static EnhanceRecord GetRow(uint16_t level);
    static int32_t GetFactor(uint16_t level, int32_t grade);
    static int32_t GetCount() { return static_cast<int32_t>(Rows().size()); }
    // Reads a table file into the table; false (and the error line) for a refused file.
    static bool LoadTable(const uint8_t* bytes, size_t length);

private:
    static std::vector<EnhanceRecord>& Rows();
};
