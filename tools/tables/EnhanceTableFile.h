// EnhanceTableFile: the enhancement table's file (EnhanceTable's layout: an int32 row count, then
// each row's 40 bytes in its record's field order, little-endian) of the rows given, in order, for
// fixtures and demo data; EnhanceDemoRows: the rows the table bundle ships. Plain C++ over
// std::vector.
#pragma once

#include "game/data/records/EnhanceRecord.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> EnhanceTableFile(const std::vector<EnhanceRecord>& rows);

// Levels 0, 1 and 2: grade g of level l has value 10 * (l + 1) and factor 100 + 10 * l + g.
std::vector<EnhanceRecord> EnhanceDemoRows();
