// ItemAppearanceTableFiles: the item appearance tables' files (ItemAppearanceTables' layout: an
// int32 row count, then each row's bytes in its record's field order, little-endian: 10 bytes an
// item appearance row, 4 an appearance record) of the rows given, in order, for fixtures and demo
// data; the Demo rows are the ones the table bundle ships. Plain C++ over std::vector.
#pragma once

#include "game/data/tables/ItemAppearanceTables.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> ItemAppearanceTableFile(const std::vector<ItemAppearanceRow>& rows);
std::vector<uint8_t> AppearanceTableFile(const std::vector<AppearanceRecord>& rows);

// The demo's slot item (kItemGroupDemoSlotItem) has two looks, appearances 1 and 2; the
// star-up item 302 one, appearance 3.
std::vector<ItemAppearanceRow> ItemAppearanceDemoRows();
// Appearance 1 shows item icon kAppearanceDemoIcon, 2 the next icon, 3 the one after.
constexpr uint16_t kAppearanceDemoIcon = 4101;
std::vector<AppearanceRecord> AppearanceDemoRows();
