// BoardTableFile: the files of window 106's two tables as BoardTableFiles reads them (an int32 row
// count, then per row its fields in order, little-endian): the boards and the ranking kinds of the
// rows given, in order, for fixtures and demo data; the demo rows the table bundle ships (two
// boards in one group, open from the main screen, each of its own ranking kind: a plain score
// and a second value) and their texts. Plain C++ over std::vector.
#pragma once

#include "game/features/boards/BoardTable.h"
#include "game/features/boards/RankingKind.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

std::vector<uint8_t> BoardTableFile(const std::vector<BoardRow>& rows);
std::vector<uint8_t> RankingKindTableFile(const std::vector<RankingKindRow>& rows);

struct BoardDemo
{
    static constexpr uint16_t kGroup = 1;
    static constexpr uint16_t kFirstBoard = 1;
    static constexpr uint8_t kRequestKind = 1;
    // The boards' numbers, which are their ranking kinds' values.
    static constexpr uint16_t kFirstNumber = 300;
    static constexpr uint16_t kSecondNumber = 301;
    static constexpr uint32_t kFirstNameText = 937410;
    static constexpr uint32_t kSecondNameText = 937411;
    static constexpr uint32_t kFirstDescriptionText = 937412;
    static constexpr uint32_t kSecondDescriptionText = 937413;
    static constexpr uint32_t kScoreText = 930106;
    static constexpr uint32_t kValueText = 930107;
};
std::vector<BoardRow> BoardDemoRows();
std::vector<RankingKindRow> RankingKindDemoRows();
// The boards' names and descriptions (the score and value formats are the window's own rows).
std::vector<std::pair<uint32_t, std::u16string>> BoardDemoTextRows();
// The demo files, named as the loads look them up.
std::vector<std::pair<std::string, std::vector<uint8_t>>> BoardDemoAssets();
