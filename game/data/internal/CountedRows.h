// CountedRows: the rows of a table file that is an int32 row count followed by exactly that many
// fixed-size rows, copied out of the bytes (which need no alignment). A count that is negative or
// does not fit the bytes, a short last row or trailing bytes refuse the file: ReadCountedRows
// answers null and ReportRefusedTable writes the one error line naming the table. Any thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace CountedRows
{
// The rows' bytes on file are the records' own in field order, little-endian.
static_assert(std::endian::native == std::endian::little, "counted table rows are read in place");

// The row count of a file whose bytes after the count hold exactly that many rows of rowBytes;
// -1 otherwise.
inline int64_t CountOf(const uint8_t* bytes, size_t length, size_t rowBytes)
{
    if (bytes == nullptr || length < 4 || rowBytes == 0)
        return -1;
    int32_t count = 0;
    std::memcpy(&count, bytes, sizeof(count));
    const size_t body = length - 4;
    if (count < 0 || body % rowBytes != 0 || body / rowBytes != static_cast<uint64_t>(count))
        return -1;
    return count;
}

template <class Row>
System::ArrayOf<Row>* Read(const uint8_t* bytes, size_t length)
{
    const int64_t found = CountOf(bytes, length, sizeof(Row));
    if (found < 0)
        return nullptr;
    const int32_t count = static_cast<int32_t>(found);
    auto* rows = System::ArrayOf<Row>::New(count);
    for (int32_t i = 0; i < count; ++i)
        std::memcpy(&rows->At(i), bytes + 4 + static_cast<size_t>(i) * sizeof(Row), sizeof(Row));
    return rows;
}

// The rows of a file whose row count CountOf gave, copied out in order.
template <class Row>
std::vector<Row> CopyRows(const uint8_t* bytes, int64_t count)
{
    std::vector<Row> rows(static_cast<size_t>(count));
    if (count > 0)
        std::memcpy(rows.data(), bytes + 4, static_cast<size_t>(count) * sizeof(Row));
    return rows;
}

void ReportRefused(const char* tableName, size_t length);
} // namespace CountedRows
