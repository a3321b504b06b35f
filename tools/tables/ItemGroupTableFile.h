// ItemGroupTableFile: the item group table's file (ItemGroupTable's layout: an int32 row count,
// then each row's 32 bytes in its record's field order, little-endian) of the rows given, in
// order, for fixtures and demo data; ItemGroupDemoRows: the groups the table bundle ships, and
// ItemGroupDemoTextRows their names for the demo's text table. ItemGroupKeyTableFile: the items'
// group key table's file (AffinityTables' "ItemGroupKeyTable": an int32 row count, then each
// row's item id and group key, 2 bytes each, little-endian) of the rows given, in order;
// ItemGroupKeyDemoRows: the keys the table bundle ships. Plain C++ over std::vector.
#pragma once

#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/ItemGroupTable.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

std::vector<uint8_t> ItemGroupTableFile(const std::vector<ItemGroupRecord>& rows);

// Three groups, keys 1, 2 and 3, icons 1, 2 and 3, named by texts kItemGroupDemoNameText + key
// - 1: group 1 with two attributes (part 1 kind 5, base 10 growth 3; part 2 kind 30, in tenths,
// base 15 growth 3), group 2 with one (part 1 kind 6, base 8 growth 2), group 3 with three
// (part 1 kind 5, part 2 kind 6, part 1 kind 31).
std::vector<ItemGroupRecord> ItemGroupDemoRows();
constexpr uint32_t kItemGroupDemoNameText = 69720;
std::vector<std::pair<uint32_t, std::u16string>> ItemGroupDemoTextRows();

std::vector<uint8_t> ItemGroupKeyTableFile(const std::vector<ItemGroupKeyRow>& rows);
// The demo's slot item (the demo data's item kItemGroupDemoSlotItem, "Training Charm") in group 1
// ("Ember Charm"): its one row.
constexpr uint16_t kItemGroupDemoSlotItem = 320;
std::vector<ItemGroupKeyRow> ItemGroupKeyDemoRows();
