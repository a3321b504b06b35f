// LineupTableFiles: the lineup, bond and entry-upgrade table files (LineupTables' layout: an
// int32 row count, then each row's bytes in its record's field order, little-endian) of the rows
// given, in order, for fixtures and demo data. Plain C++ over std::vector.
#pragma once

#include "game/data/records/LineupRows.h"

#include <cstdint>
#include <vector>

std::vector<uint8_t> LineupTableFile(const std::vector<BondRecord>& rows);
std::vector<uint8_t> LineupTableFile(const std::vector<AssistEffectRecord>& rows);
std::vector<uint8_t> LineupTableFile(const std::vector<HeroProfileRow>& rows);
std::vector<uint8_t> LineupTableFile(const std::vector<BondGateRow>& rows);
std::vector<uint8_t> LineupTableFile(const std::vector<BondNamedRow>& rows);
std::vector<uint8_t> LineupTableFile(const std::vector<UpgradeLevelRow>& rows);
std::vector<uint8_t> LineupTableFile(const std::vector<EntryRecord>& rows);
