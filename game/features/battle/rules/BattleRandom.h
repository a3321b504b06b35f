// BattleRandom: the battle's seeded random numbers. A draw reads one byte of the random tables
// (DataMgr's random pages 1..N) at (tableIndex, position) and moves position on by step; a number
// below a bound is composed of base-100 digits, the lower ones whole and the top one scaled by
// the bound in single precision. The same state, tables and order of draws give the same numbers.
// Bad tables never read out of bounds: a position past the end of a page reads 0 and raises the
// table error, which the battle checks to end the fight; no tables at all raise
// NullReferenceException before anything is read. Static; main thread.
#pragma once

#include <cstdint>

struct BattleSeedState;

class BattleRandom
{
public:
    static inline uint8_t digitBase = 100;

    // A number from the state (updated in place); a step of 0 becomes 1 first.
    static int32_t Next(int32_t bound, BattleSeedState& state);
    // Over the player's state (PlayerDataMgr's battle seed).
    static int32_t Next(int32_t bound);
    static uint8_t Draw(uint8_t& tableIndex, uint8_t& position, uint8_t step);
    // Remainder of slot by 9 (sign of the dividend): false for 0, 2, 6, 8, true otherwise.
    static bool IsCrossSlot(int32_t slot);
    // False only when b is 1 or 3 and a is not 2.
    static bool IsAllowed(int32_t a, int32_t b);

    // Set by a draw past the end of a table; cleared by the battle's set-up.
    static bool HasTableError() { return s_TableError; }
    static void ClearTableError() { s_TableError = false; }

private:
    static inline bool s_TableError = false;
};
