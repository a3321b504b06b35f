// RefineTargetTableFile: the refine target table's file (RefineTargetTable's layout: an int32
// row count, then each row's 10 bytes in its record's field order, little-endian) of the rows
// given, in order, for fixtures and demo data. Plain C++ over std::vector.
#pragma once

#include "game/data/records/RefineTargetRecord.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> RefineTargetTableFile(const std::vector<RefineTargetRecord>& rows);
