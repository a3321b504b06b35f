// KeyedRows: a table of fixed-size rows stored by code, as one byte array of entries: a 16-bit
// key followed by the row's bytes, in stored order. A repeated key keeps its first row; a
// missing key gives the zeroed row; a table with an index (BuildIndex) is searched through it.
// Rows must be trivially copyable. Main thread only.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace KeyedRows
{
// keys[i] is rows[i]'s key; null arrays or a count of 0 give no table (null).
template <class Row>
System::ArrayOf<uint8_t>* Pack(const uint16_t* keys, const Row* rows, int32_t count)
{
    constexpr int32_t kEntry = static_cast<int32_t>(sizeof(uint16_t) + sizeof(Row));
    if (keys == nullptr || rows == nullptr || count <= 0)
        return nullptr;
    const auto repeated = [&](int32_t i) {
        for (int32_t j = 0; j < i; ++j)
            if (keys[j] == keys[i])
                return true;
        return false;
    };
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        kept += repeated(i) ? 0 : 1;
    System::ArrayOf<uint8_t>* table = System::ArrayOf<uint8_t>::New(kept * kEntry);
    uint8_t* out = table->Data();
    for (int32_t i = 0; i < count; ++i)
    {
        if (repeated(i))
            continue;
        std::memcpy(out, &keys[i], sizeof(uint16_t));
        std::memcpy(out + sizeof(uint16_t), &rows[i], sizeof(Row));
        out += kEntry;
    }
    return table;
}

template <class Row>
Row Find(const System::ArrayOf<uint8_t>* table, uint16_t key)
{
    constexpr int32_t kEntry = static_cast<int32_t>(sizeof(uint16_t) + sizeof(Row));
    Row row{};
    if (table == nullptr)
        return row;
    const uint8_t* at = table->Data();
    for (int32_t i = 0; i + kEntry <= table->GetLength(); i += kEntry)
    {
        uint16_t entryKey = 0;
        std::memcpy(&entryKey, at + i, sizeof(uint16_t));
        if (entryKey == key)
        {
            std::memcpy(&row, at + i + sizeof(uint16_t), sizeof(Row));
            break;
        }
    }
    return row;
}

// A lookup index of a packed table: for each entry, key << 16 | entry number, sorted (keys are
// unique after Pack). Null for no table or one of more than 65,535 entries (Find then walks).
template <class Row>
System::ArrayOf<uint32_t>* BuildIndex(const System::ArrayOf<uint8_t>* table)
{
    constexpr int32_t kEntry = static_cast<int32_t>(sizeof(uint16_t) + sizeof(Row));
    if (table == nullptr || table->GetLength() / kEntry > 0xFFFF)
        return nullptr;
    const int32_t count = table->GetLength() / kEntry;
    System::ArrayOf<uint32_t>* index = System::ArrayOf<uint32_t>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        uint16_t key = 0;
        std::memcpy(&key, table->Data() + i * kEntry, sizeof(uint16_t));
        index->At(i) = static_cast<uint32_t>(key) << 16 | static_cast<uint32_t>(i);
    }
    std::sort(index->Data(), index->Data() + count);
    return index;
}

// Find through the table's index (BuildIndex); without an index, Find.
template <class Row>
Row FindIndexed(const System::ArrayOf<uint8_t>* table, const System::ArrayOf<uint32_t>* index, uint16_t key)
{
    constexpr int32_t kEntry = static_cast<int32_t>(sizeof(uint16_t) + sizeof(Row));
    if (index == nullptr)
        return Find<Row>(table, key);
    const uint32_t* begin = index->Data();
    const uint32_t* end = begin + index->GetLength();
    const uint32_t* at = std::lower_bound(begin, end, static_cast<uint32_t>(key) << 16);
    if (at == end || (*at >> 16) != key)
        return Row{};
    Row row;
    std::memcpy(&row, table->Data() + static_cast<int32_t>(*at & 0xFFFF) * kEntry + sizeof(uint16_t), sizeof(Row));
    return row;
}
} // namespace KeyedRows
