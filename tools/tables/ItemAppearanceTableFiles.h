// ItemAppearanceTableFiles: the files of ItemAppearanceTables' two tables (an int32 row count,
// then each row's bytes in its record's field order, little-endian: "ItemAppearanceTable" 10
// bytes a row, "AppearanceTable" 4) of the rows given, in order, for fixtures and demo data;
// ItemAppearanceDemoRows and AppearanceDemoRows: the rows the table bundle ships, through which
// the demo's items find their icons. Plain C++ over std::vector.
#pragma once

#include "game/data/tables/ItemAppearanceTables.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> ItemAppearanceTableFile(const std::vector<ItemAppearanceRow>& rows);
std::vector<uint8_t> AppearanceTableFile(const std::vector<AppearanceRecord>& rows);

// The items with an icon of their own: the currency (item 1, what the shop's goods cost), the
// loopback world's login items (301, 302, 310), the gem pouch (303, the paid goods' item) and the
// slot item (320, the goods' item among them: the shop's goods sell item 301).
constexpr uint16_t kItemAppearanceDemoItems[] = {1, 301, 302, 303, 310, 320};
// One appearance each, its id the item's, and one appearance record each whose icon number is
// the item's id too (so the icons are "item_<id>").
std::vector<ItemAppearanceRow> ItemAppearanceDemoRows();
std::vector<AppearanceRecord> AppearanceDemoRows();
// The icon numbers AppearanceDemoRows names, in order.
std::vector<uint16_t> AppearanceDemoIconNumbers();
