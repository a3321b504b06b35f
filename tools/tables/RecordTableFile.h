// RecordTableFile: the table file of rows given as the game's row records (a fixture's own
// values): each record's fields walked through its registered class in declaration order and
// written as the table file holds them. Every array of a record must be present (Init). Needs
// the record classes registered; std::invalid_argument for a record with a field no table file
// holds.
#pragma once

#include "platform/runtime/ClassOf.h"
#include "platform/runtime/ScannedAllocator.h"
#include "tools/tables/TableFileWriter.h"
#include "tools/tables/TableLayouts.h"
#include "tools/tables/TableRecordFields.h"

#include <stdexcept>
#include <vector>

// A braced list of rows makes a scanned list (its rows' arrays stay alive while they are written).
template <class Row, class Allocator = Runtime::ScannedAllocator<Row>>
std::vector<uint8_t> RecordTableFile(const std::vector<Row, Allocator>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const Row& row : rows)
    {
        std::vector<TableFieldValue> values;
        if (!TableRecordFields::FieldValues(TableRecordFields::Walk(&row, Runtime::ClassOf<Row>()), values))
            throw std::invalid_argument("a record field that no table file holds");
        TableLayouts::WriteRow(writer, values);
    }
    return writer.GetBytes();
}
