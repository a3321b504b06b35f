// TimedEventTableFile: the time-limited event table's file (TimedEventTable's layout: an int32 row
// count, then each row's bytes in its record's field order, spare bytes included, little-endian)
// of the rows given, in order, for fixtures and demo data; TimedEventDemoRows: the rows the table
// bundle ships. Plain C++ over std::vector.
#pragma once

#include "game/data/records/TimedEventRecord.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> TimedEventTableFile(const std::vector<TimedEventRecord>& rows);

// Event kTimedEventDemoId (category 1, from level 10, once a day) and the next id (category 2).
constexpr uint32_t kTimedEventDemoId = 7001;
std::vector<TimedEventRecord> TimedEventDemoRows();
