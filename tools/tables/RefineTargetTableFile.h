// RefineTargetTableFile: the refine target table's file (RefineTargetTable's layout: an int32
// row count, then each row's 10 bytes in its record's field order, little-endian) of the rows
// given, in order, for fixtures and demo data; RefineTargetDemoRows: the rows the table bundle
// ships. Plain C++ over std::vector.
#pragma once

#include "game/data/records/RefineTargetRecord.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> RefineTargetTableFile(const std::vector<RefineTargetRecord>& rows);

// Three targets, keys 1, 2 and 3, naming the unit types of the generated unit type table's
// rows 0, 1 and 2 (so that the targets' names and models resolve in the demo), with attribute
// pairs of weak (1-3) and strong (4-6) strengths both.
std::vector<RefineTargetRecord> RefineTargetDemoRows();
