// StageRecordTableFile: the stage table's file (EntryRuleTables' "StageRecordTable" layout: an
// int32 row count, then each row's 40 bytes in its record's field order, little-endian) of the
// rows given, in order, for fixtures and demo data; StageDemoRows: the rows the table bundle
// ships. Plain C++ over std::vector.
#pragma once

#include "game/data/records/EntryRuleRows.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> StageRecordTableFile(const std::vector<StageRecord>& rows);

// The four title ladders (first titles 2, 29, 101 and 128, 27 titles each, as the title-up tab
// and the title window count them): offset k of a ladder has tier 0..3 over its first six
// titles, 4..6 over the next nine and 7..9 over the last twelve, its own title as the title it
// requires (its first byte), name text kStageDemoNameText + k,
// required level k + 1, two items and two units of the same type to reach it, and bonuses of
// attribute 9 (20 + 10 k), attribute 6 (5 + k) and, from the tenth title on, attribute 37
// (10 + 5 k tenths).
std::vector<StageRecord> StageDemoRows();
constexpr uint32_t kStageDemoNameText = 69600;
constexpr uint16_t kStageDemoItem = 501;
