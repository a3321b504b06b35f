// FeatureEntryTableFile: the feature entry table's file (FeatureEntryTable's layout: an int32 row
// count, then each row's 10 bytes in its record's field order, little-endian) of the rows given,
// in order, for fixtures and demo data; FeatureEntryDemoRows: the rows the table bundle ships.
// Plain C++ over std::vector.
#pragma once

#include "game/data/records/FeatureEntry.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> FeatureEntryTableFile(const std::vector<FeatureEntry>& rows);

// Feature 1 open in every mode from the start; feature 2 in mode 0 only, from level 10, hidden
// while the alternative mode is on; feature 3 in modes 1 and 2 once player flag 300 is set; feature
// 33 of the special kind in every mode.
std::vector<FeatureEntry> FeatureEntryDemoRows();
