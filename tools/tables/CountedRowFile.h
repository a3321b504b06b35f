// CountedRowFile: the table file of fixed-size rows whose bytes as they lie in memory are the
// rows on file (an int32 row count, then each row's bytes, little-endian), of the rows given, in
// order; the padding between a row's fields is written as zeros (whatever a copy of the row left
// in it), so that the same rows always make the same file. Plain C++ over std::vector.
#pragma once

#include "tools/tables/TableFileWriter.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

template <class Row>
std::vector<uint8_t> CountedRowFile(const std::vector<Row>& rows)
{
    static_assert(std::endian::native == std::endian::little, "table rows are written as they lie in memory");
    static_assert(std::is_trivially_copyable_v<Row>, "table rows are written as they lie in memory");
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    std::vector<uint8_t> bytes(rows.size() * sizeof(Row));
    for (size_t i = 0; i < rows.size(); ++i)
    {
        Row row = rows[i];
#if defined(__has_builtin)
#if __has_builtin(__builtin_clear_padding)
        __builtin_clear_padding(&row);
#endif
#endif
        std::memcpy(bytes.data() + i * sizeof(Row), &row, sizeof(Row));
    }
    writer.WriteRaw(bytes);
    return writer.GetBytes();
}
