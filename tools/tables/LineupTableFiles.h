// LineupTableFiles: the lineup, bond and entry-upgrade table files (LineupTables' layout: an
// int32 row count, then each row's bytes in its record's field order, little-endian) of the rows
// given, in order, for fixtures and demo data. Plain C++ over std::vector.
#pragma once

#include "game/data/records/LineupRows.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

std::vector<uint8_t> LineupTableFile(const std::vector<BondRecord>& rows);
std::vector<uint8_t> LineupTableFile(const std::vector<AssistEffectRecord>& rows);
std::vector<uint8_t> LineupTableFile(const std::vector<HeroProfileRow>& rows);
std::vector<uint8_t> LineupTableFile(const std::vector<BondGateRow>& rows);
std::vector<uint8_t> LineupTableFile(const std::vector<BondNamedRow>& rows);
std::vector<uint8_t> LineupTableFile(const std::vector<UpgradeLevelRow>& rows);
std::vector<uint8_t> LineupTableFile(const std::vector<EntryRecord>& rows);

// Every lineup table's file under its table name (LineupTables::TableName), in LineupTable order,
// each of `rows` rows keyed 1 to rows, with values that follow from the row: bonds of every
// condition kind in turn, assist effects of grades 1-5, hero profiles whose first bond is the
// row's, upgrade levels whose costs rise with the level and the grade, entry records of kinds 0-4.
std::vector<std::pair<std::string, std::vector<uint8_t>>> LineupTableAssets(int32_t rows);
