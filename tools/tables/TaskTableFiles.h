// TaskTableFiles: the daily task and time-window table files (TaskTables' layout: an int32 row
// count, then each row's bytes in its record's field order, little-endian) of the rows given, in
// order, for fixtures and demo data. Plain C++ over std::vector.
#pragma once

#include "game/data/records/TaskTableRows.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> TaskTableFile(const std::vector<TaskTableRow>& rows);
std::vector<uint8_t> TaskTableFile(const std::vector<TimeWindowRow>& rows);
