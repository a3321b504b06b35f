// LinkTableFile: the link table's file (LinkTable's layout: an int32 row count, then each row's
// 24 bytes in its record's field order, little-endian) of the rows given, in order, for fixtures
// and demo data; LinkDemoRows: the rows the table bundle ships. Plain C++ over std::vector.
#pragma once

#include "game/data/records/LinkRecord.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> LinkTableFile(const std::vector<LinkRecord>& rows);

// The two links the event scripts open: 20826 of kind 1 opens window kDemoLinkWindow without an
// argument, 20244 of kind 2 starts the demo's event script kDemoLinkScript; their other values 0.
constexpr int32_t kDemoLinkWindow = 20;
constexpr int32_t kDemoLinkScript = 9001;
std::vector<LinkRecord> LinkDemoRows();
