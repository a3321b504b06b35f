// Test helpers of the game data tests: managed byte arrays from plain bytes, text-table files
// written by the project's table writer, and the recorded sound plays.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/support/ScannedRows.h"
#include "tools/tables/TableFileWriter.h"
#include "tools/tables/TableLayouts.h"
#include "tools/tables/TableLoaders.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

inline System::ArrayOf<uint8_t>* ManagedBytes(const std::vector<uint8_t>& bytes)
{
    auto* array = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}

inline System::ArrayOf<uint8_t>* TextTableAsset(const std::vector<TextTableRow>& rows, bool compressed = true)
{
    return ManagedBytes(WriteTextTableFile(rows, compressed));
}

inline std::u16string Units(const System::String* text)
{
    return text == nullptr ? std::u16string(u"<null>") : std::u16string(text->GetChars(), text->GetLength());
}

// Edits the made-up values of one row before it is written: (row index, fields in file order).
using RowEdit = std::function<void(int32_t, std::vector<TableFieldValue>&)>;

// The rows of a table as the game's loader reads them from a file of count rows written by the
// project's table writer: each row the layout's made-up values with edit applied.
template <class T>
System::ArrayOf<T>* LoadedRows(const char* table, int32_t count, const RowEdit& edit = {})
{
    const TableLayout* layout = TableLayouts::Find(table);
    TableFileWriter writer(count);
    for (int32_t i = 0; i < count; ++i)
    {
        std::vector<TableFieldValue> values = TableLayouts::RowValues(*layout, i);
        if (edit)
            edit(i, values);
        TableLayouts::WriteRow(writer, values);
    }
    return static_cast<System::ArrayOf<T>*>(TableLoaders::Find(table)->load(ManagedBytes(writer.GetBytes())));
}
