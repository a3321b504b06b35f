/*
 * Hands the rows to the shared counted-row writer, and takes the demo targets' unit types from the
 * generated unit type table, so that the ids match rows there.
 */
#include "tools/tables/RefineTargetTableFile.h"

#include "tools/tables/CountedRowFile.h"
#include "tools/tables/TableLayouts.h"

std::vector<uint8_t> RefineTargetTableFile(const std::vector<RefineTargetRecord>& rows)
{
    return CountedRowFile(rows);
}

std::vector<RefineTargetRecord> RefineTargetDemoRows()
{
    // The unit type table's id is its rows' first field.
    const TableLayout* types = TableLayouts::Find("DataTable07");
    // Without that layout the demo rows are still built, with type 0 in all three.
    const auto typeOfRow = [types](int32_t row) {
        return types == nullptr ? uint16_t{0} : static_cast<uint16_t>(TableLayouts::RowValues(*types, row)[0].number);
    };
    return {
        {1, typeOfRow(0), {{1, 2}, {2, 5}, {3, 3}}},
        {2, typeOfRow(1), {{4, 4}, {5, 1}, {1, 6}}},
        {3, typeOfRow(2), {{2, 3}, {3, 4}, {4, 2}}},
    };
}
