// Test helper: rows into the lineup tables the way the game gets them, as their table file from
// the table writer read by the table's loader (false when the loader refuses the file).
#pragma once

#include "game/data/tables/LineupTables.h"
#include "tools/tables/LineupTableFiles.h"

#include <cstddef>
#include <cstdint>
#include <vector>

template <class Row>
bool LoadLineupRows(LineupTable table, const Row* rows, size_t count)
{
    const std::vector<uint8_t> file = LineupTableFile(std::vector<Row>(rows, rows + count));
    return LineupTables::get_Instance()->LoadTable(table, file.data(), file.size());
}
