// CraftTableFiles: the recipe, price and excluded-kind table files (CraftTables' layout: an int32 row count,
// then each row's bytes in its record's field order, little-endian) of the rows given, in order,
// for fixtures and demo data. Plain C++ over std::vector.
#pragma once

#include "game/data/records/CraftRows.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

std::vector<uint8_t> CraftTableFile(const std::vector<RecipeRow>& rows);
std::vector<uint8_t> CraftTableFile(const std::vector<PriceRow>& rows);
std::vector<uint8_t> CraftTableFile(const std::vector<KindRuleRow>& rows);

// The craft tables' files under their table names (CraftTables::TableName), in CraftTable order,
// each of `rows` rows keyed 1 to rows: recipes of categories 91 and 88 in turn, each making item
// 100 + key from two materials (item key, count key; item key + 1, count 1) and priced by the
// price row of its key; price rows selling item key for 10 × key of currency 2 (5 × key inside
// levels 20 to 29); excluded-kind rows naming no kind.
std::vector<std::pair<std::string, std::vector<uint8_t>>> CraftTableAssets(int32_t rows);
