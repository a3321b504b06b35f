// GradeRequirementTableFile: the grade requirement table's file (EntryRuleTables' layout: an
// int32 row count, then each row's 18 bytes: its key, a spare byte and four requirements of a
// 16-bit item id, an amount and a spare byte) of the rows given, in order, for fixtures and demo
// data; GradeRequirementDemoRows: the rows the table bundle ships. Plain C++ over std::vector.
#pragma once

#include "game/data/records/EntryRuleRows.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> GradeRequirementTableFile(const std::vector<GradeRequirementRecord>& rows);

// The star-up requirements of stars 1 to 6 (keys 2 to 7; 102 to 107 for the player's own unit's
// types): another unit of the same type (item id 0xFFFF), star x 2 of the loopback world's
// healing draught (item 302) and (star + 1) / 2 each of its blade (301) and shield (310) for the
// other types; the draught alone for the player's own.
std::vector<GradeRequirementRecord> GradeRequirementDemoRows();
