// TaskTableFiles: the daily task and time-window table files (TaskTables' layout: an int32 row
// count, then each row's bytes in its record's field order, little-endian) of the rows given, in
// order, for fixtures and demo data. Plain C++ over std::vector.
#pragma once

#include "game/data/records/TaskTableRows.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

std::vector<uint8_t> TaskTableFile(const std::vector<TaskTableRow>& rows);
std::vector<uint8_t> TaskTableFile(const std::vector<TimeWindowRow>& rows);

// Both task tables' files under their table names (TaskTables::TableName), in TaskTable order:
// `rows` daily tasks keyed 1 to rows, of schedule kinds 1, 2 and 3 in turn, measured by
// condition types 1, 2, 16 and 27 in turn up to 5 × key, each with the time-window row of its
// key (time-window rows open 08:00-10:00 and 20:00-22:30), then one task of the task window's
// second list (kind 10, key rows + 1) and one of its third (kind 20, key rows + 2), each measured
// by a flag (condition type 1, p0 5 × key) and without windows.
std::vector<std::pair<std::string, std::vector<uint8_t>>> TaskTableAssets(int32_t rows);
// The titles and descriptions (text rows 24000 + key and 25000 + key) of the tasks of
// TaskTableAssets(rows), in our own words: one description per condition type, in its turn, then
// the second and third lists' tasks.
std::vector<std::pair<uint32_t, std::u16string>> TaskTableTextRows(int32_t rows);
