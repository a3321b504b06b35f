// CraftTableFiles: the recipe and price table files (CraftTables' layout: an int32 row count,
// then each row's bytes in its record's field order, little-endian) of the rows given, in order,
// for fixtures and demo data. Plain C++ over std::vector.
#pragma once

#include "game/data/records/CraftRows.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> CraftTableFile(const std::vector<RecipeRow>& rows);
std::vector<uint8_t> CraftTableFile(const std::vector<PriceRow>& rows);
