// TopicBookTableFile: the file of window 57's topics as CatalogMgr::ReadTable reads it (an int32
// row count, then per row its 16-bit id, the group name's text id, the group byte, the title's
// and the body's text ids, little-endian) of the records given, in order, for fixtures and demo
// data; the demo records the table bundle ships (two groups of two topics each, ids from 1 in
// table order) and their texts. Plain C++ over std::vector.
#pragma once

#include "game/features/catalogue/CatalogMgr.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

std::vector<uint8_t> TopicBookTableFile(const std::vector<CatalogRecord>& records);

struct TopicBookDemo
{
    static constexpr uint32_t kGroupNameTexts[2] = {937440, 937441};
    // The four topics' titles and bodies, in table order.
    static constexpr uint32_t kTitleTexts[4] = {937442, 937443, 937444, 937445};
    static constexpr uint32_t kBodyTexts[4] = {937446, 937447, 937448, 937449};
};
std::vector<CatalogRecord> TopicBookDemoRecords();
std::vector<std::pair<uint32_t, std::u16string>> TopicBookDemoTextRows();
// The demo file, named as the load looks it up.
std::pair<std::string, std::vector<uint8_t>> TopicBookDemoAsset();
