// RosterBonusTableFile: the roster bonus table's file (RosterBonusTable's layout: an int32 row
// count, then each row's 16 bytes in its record's field order, little-endian) of the rows given,
// in order, for fixtures and demo data; RosterBonusDemoRows: the rows the table bundle ships.
// Plain C++ over std::vector.
#pragma once

#include "game/data/records/RosterBonusRow.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> RosterBonusTableFile(const std::vector<RosterBonusRow>& rows);

// Three rows: id 1 on flag 1 (attribute 1 by 50, attribute 2 by 20), id 2 on flag 2 (attribute 3
// by 30, attribute 1 by 10) and id 3 on flag 9 (attribute 4 by 15 alone).
std::vector<RosterBonusRow> RosterBonusDemoRows();
