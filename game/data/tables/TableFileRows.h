// TableFileRows: reads a table file of fixed-size rows (an int32 row count, then that many rows,
// each the row record's bytes in field order, little-endian, nothing after the last row) into
// rows. A count that is negative or does not fit the bytes, a short last row, trailing bytes or
// a row its check refuses refuse the whole file: one error line naming the table, no rows. Rows
// must be trivially copyable records whose layout has no padding. PackByKey keeps rows by their
// keys, sorted, and FindByKey looks them up (item cells look up two rows for every icon). Main
// thread for the packed tables (collected arrays); no state.
#pragma once

#include "engine/core/Logging/LogAssert.h"
#include "game/data/internal/CountedRows.h"
#include "platform/runtime/System/ArrayOf.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace TableFileRows
{
static_assert(std::endian::native == std::endian::little, "table rows are read in place");

inline void Refuse(const char* table, size_t length, const char* why)
{
    const std::string line =
        std::string(table) + ": the table file is refused (" + std::to_string(length) + " bytes: " + why + ")";
    ReportEngineMessage(line.c_str(), 0, "", 0, kLogError);
}

// True and the rows for a sound file; false (and the error line) otherwise. check (row) says
// whether one row is sound; null checks nothing.
template <class Row>
bool Read(const char* table, const uint8_t* bytes, size_t length, std::vector<Row>& rows, bool (*check)(const Row&) = nullptr)
{
    static_assert(std::is_trivially_copyable_v<Row>);
    rows.clear();
    const int64_t count = CountedRows::CountOf(bytes, length, sizeof(Row));
    if (count < 0)
    {
        Refuse(table, length, "they do not hold the rows its count names");
        return false;
    }
    rows.resize(static_cast<size_t>(count));
    if (count > 0)
        std::memcpy(rows.data(), bytes + sizeof(int32_t), static_cast<size_t>(count) * sizeof(Row));
    for (const Row& row : rows)
    {
        if (check != nullptr && !check(row))
        {
            rows.clear();
            Refuse(table, length, "a row out of its bounds");
            return false;
        }
    }
    return true;
}

// The rows keyed by keyOf (row), as entries of a 16-bit key then the row's bytes, in ascending
// key order for FindByKey; a repeated key keeps its first row (null or a count of 0:
// no table).
template <class Row, class KeyOf>
System::ArrayOf<uint8_t>* PackByKey(const Row* rows, int32_t count, KeyOf keyOf)
{
    if (rows == nullptr || count <= 0)
        return nullptr;
    std::vector<int32_t> order(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        order[static_cast<size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return keyOf(rows[a]) < keyOf(rows[b]); });
    constexpr size_t kEntry = sizeof(uint16_t) + sizeof(Row);
    std::vector<int32_t> kept;
    for (int32_t index : order)
        if (kept.empty() || keyOf(rows[kept.back()]) != keyOf(rows[index]))
            kept.push_back(index);
    System::ArrayOf<uint8_t>* table = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(kept.size() * kEntry));
    uint8_t* out = table->Data();
    for (int32_t index : kept)
    {
        const uint16_t key = keyOf(rows[index]);
        std::memcpy(out, &key, sizeof(key));
        std::memcpy(out + sizeof(key), &rows[index], sizeof(Row));
        out += kEntry;
    }
    return table;
}

// The row of key in a table PackByKey made (a binary search); the zeroed row when missing.
template <class Row>
Row FindByKey(const System::ArrayOf<uint8_t>* table, uint16_t key)
{
    constexpr size_t kEntry = sizeof(uint16_t) + sizeof(Row);
    Row row{};
    if (table == nullptr)
        return row;
    size_t low = 0;
    size_t high = static_cast<size_t>(table->GetLength()) / kEntry;
    const uint8_t* entries = table->Data();
    while (low < high)
    {
        const size_t middle = low + (high - low) / 2;
        uint16_t entryKey = 0;
        std::memcpy(&entryKey, entries + middle * kEntry, sizeof(entryKey));
        if (entryKey == key)
        {
            std::memcpy(&row, entries + middle * kEntry + sizeof(uint16_t), sizeof(Row));
            return row;
        }
        if (entryKey < key)
            low = middle + 1;
        else
            high = middle;
    }
    return row;
}
} // namespace TableFileRows
