// UpgradeEntryTableFile: the scene upgrade entry table's file (UpgradeEntryTable's layout: an
// int32 row count, then each row's bytes in its record's field order, little-endian) of the rows
// given, in order, for fixtures and demo data. Plain C++ over std::vector.
#pragma once

#include "game/data/records/UpgradeEntryRow.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> UpgradeEntryTableFile(const std::vector<UpgradeEntryRow>& rows);

// `rows` rows (at most 255), entry ids 1 to rows: scene keys 0 (every scene), 1 and 2 in turn,
// sort keys from 1, title texts 26001 on, no item needed, level slots 1 to 100 in turn.
std::vector<UpgradeEntryRow> UpgradeEntryDemoRows(int32_t rows);
