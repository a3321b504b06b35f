// BoardTableFiles: the start-up loads (TableFileLoad) of window 106's two tables from the table
// bundle, each an int32 row count, then per row its fields in order, little-endian: the boards
// ("LeaderboardTable", BoardRow: 16-bit board id and group, 32-bit name and description texts,
// the request kind byte, 16-bit board number, reward id and flags; stored through
// BoardTable::Store) and the ranking kinds ("RankingKindTable", RankingKindRow: 16-bit kind value,
// the category byte, 32-bit score and value texts, 16-bit title table; RankingKind::Store). A
// refused file (a count that does not fit the bytes, a cut row, bytes left over) writes one error
// line naming the table and leaves the table as it was. Main thread.
// Block 3 of the game's features.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TableFileLoad;

namespace BoardTableFiles
{
constexpr const char* kBoards = "LeaderboardTable";
constexpr const char* kRankingKinds = "RankingKindTable";
constexpr int32_t kLoadCount = 2;
// The bytes of one row of each file.
constexpr size_t kBoardRowBytes = 2 + 2 + 4 + 4 + 1 + 2 + 2 + 2;
constexpr size_t kRankingKindRowBytes = 2 + 1 + 4 + 4 + 2;

std::vector<TableFileLoad*> Loads();
// The readers the loads run (true when the file was read whole and stored).
bool ReadBoards(int32_t table, const uint8_t* bytes, size_t length);
bool ReadRankingKinds(int32_t table, const uint8_t* bytes, size_t length);
} // namespace BoardTableFiles
