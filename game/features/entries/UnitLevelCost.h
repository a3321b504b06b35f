// The cost of a unit's next level from a level, as the level-up windows pay it: amount A (player
// resource 1) is the level record's amount, amount B (player resource 3) is level x the entry
// lists' per-level price. Main thread.
#pragma once

#include <cstdint>

struct UnitLevelCost
{
    static constexpr uint8_t kResourceA = 1;
    static constexpr uint8_t kResourceB = 3;

    int64_t a = 0;
    int64_t b = 0;

    static UnitLevelCost At(uint16_t level);
    // Amount A of levels from .. to - 1 into amountsA[level - from], the level table walked once.
    static void RangeA(uint16_t from, uint16_t to, int64_t* amountsA);
    // The entry lists' per-level price: a level's amount B is the level times it.
    static int64_t PricePerLevel();
    // The player's amounts of both.
    static int64_t HeldA();
    static int64_t HeldB();
};
