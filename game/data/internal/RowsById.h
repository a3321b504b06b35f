// RowsById: the tables that keep their rows by id (a dictionary of fixed-size records read from
// a counted table file). FirstRowsById keeps the first row of each id in table order (id 0 and
// later rows of an id dropped; null stores none); FindRow answers a zeroed record for an id the
// rows do not hold; LoadTable reads a counted table file into the table's StoreRows, or writes
// the one error line naming the table and leaves the table as it was. Main thread.
#pragma once

#include "game/data/internal/CountedRows.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

#include <cstddef>
#include <cstdint>

namespace RowsById
{
template <class Key, class Row>
System::Collections::Generic::Dictionary<Key, Row>* FirstRowsById(System::ArrayOf<Row>* given)
{
    auto* rows = Runtime::New<System::Collections::Generic::Dictionary<Key, Row>>();
    for (int32_t i = 0; given != nullptr && i < given->GetLength(); ++i)
    {
        const Row& row = given->At(i);
        if (row.id != 0 && !rows->ContainsKey(row.id))
            rows->Set(row.id, row);
    }
    return rows;
}

template <class Key, class Row>
Row FindRow(const System::Collections::Generic::Dictionary<Key, Row>* rows, Key id)
{
    Row row{};
    return rows->TryGetValue(id, row) ? row : Row{};
}

template <class Row, class Table>
bool LoadTable(Table& table, const uint8_t* bytes, size_t length)
{
    System::ArrayOf<Row>* read = CountedRows::Read<Row>(bytes, length);
    if (read == nullptr)
    {
        CountedRows::ReportRefused(Table::kTableName, length);
        return false;
    }
    table.StoreRows(read);
    return true;
}
} // namespace RowsById
