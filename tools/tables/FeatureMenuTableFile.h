// FeatureMenuTableFile: the feature menu table's file (FeatureMenuTable's layout: an int32 row
// count, then each row's 36 bytes in its record's field order, little-endian) of the rows given,
// in order, for fixtures and demo data; FeatureMenuDemoRows: the rows the table bundle ships, and
// FeatureMenuDemoTextRows their names and descriptions for the demo's text table. Plain C++ over
// std::vector.
#pragma once

#include "game/data/records/FeatureMenuRow.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

std::vector<uint8_t> FeatureMenuTableFile(const std::vector<FeatureMenuRow>& rows);

// Seven rows over three categories, all open from level 0 but the last (level 99, locked):
// category 0 the refill counter (feature 1000, id 1) and short variable 73 (13073, id 2);
// category 1 pair variables 32 and 16 (12032 and 12016, ids 3 and 4); category 2 the timed
// gifts (17000, id 5), feature 16000 (id 6, on no channel) and the locked feature 2000 (id 7).
// Row n is named by text kFeatureMenuDemoNameText + n - 1 and described by text
// kFeatureMenuDemoDescriptionText + n - 1, plays animation value n and shows icon (1, n). No
// reward rows; script ids 0.
std::vector<FeatureMenuRow> FeatureMenuDemoRows();
constexpr uint32_t kFeatureMenuDemoNameText = 934001;
constexpr uint32_t kFeatureMenuDemoDescriptionText = 934101;
std::vector<std::pair<uint32_t, std::u16string>> FeatureMenuDemoTextRows();
