// ModelRecordTableFile: the model record table's file (ModelRecordTable's layout: an int32 row
// count, then each row's 12 bytes in its record's field order, little-endian) of the rows given,
// in order, for fixtures and demo data; ModelRecordDemoRows: the rows the table bundle ships.
// Plain C++ over std::vector.
#pragma once

#include "game/data/records/AppearanceModel.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> ModelRecordTableFile(const std::vector<AppearanceModel>& rows);

// The two looks a scene's appearance rule may give: record 1001 shows model 2 over model 1
// (display parameters 1.0 and 1.0), record 1002 model 1 over model 2 (1.2 and 1.5).
std::vector<AppearanceModel> ModelRecordDemoRows();
