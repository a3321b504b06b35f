// CountedRowFile: the table file of fixed-size rows whose bytes as they lie in memory are the
// rows on file (an int32 row count, then each row's bytes, little-endian), of the rows given, in
// order. Plain C++ over std::vector.
#pragma once

#include "tools/tables/TableFileWriter.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

template <class Row>
std::vector<uint8_t> CountedRowFile(const std::vector<Row>& rows)
{
    static_assert(std::endian::native == std::endian::little, "table rows are written as they lie in memory");
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    std::vector<uint8_t> bytes(rows.size() * sizeof(Row));
    if (!bytes.empty())
        std::memcpy(bytes.data(), rows.data(), bytes.size());
    writer.WriteRaw(bytes);
    return writer.GetBytes();
}
