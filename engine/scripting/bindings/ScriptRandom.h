// The scripts' random generator (NuvraEngine.Random): Marsaglia's xorshift128 over four 32-bit
// words, seeded by the rule each word = 1812433253 · previous + 1 from x = seed, so that seeding
// with s replays the same sequence everywhere. One state for the whole process, seeded with the
// current time in seconds at start. It is NOT locked: scripts use it on the main thread only.
#pragma once

#include <cstdint>

namespace Scripting::Bindings
{
struct ScriptRandomState
{
    uint32_t x;
    uint32_t y;
    uint32_t z;
    uint32_t w;
};

ScriptRandomState& GetScriptRandomState();
void SeedScriptRandom(int32_t seed);
// One draw: the new w.
uint32_t NextScriptRandom();
// (draw & 0x7FFFFF) · 1.1920930e-7, in [0, 1].
float NextScriptRandomFraction();
// f·min + (1 − f)·max, no swap.
float ScriptRandomRange(float min, float max);
// From min towards max, never max; min itself without a draw when they are equal.
int32_t ScriptRandomRangeInt(int32_t min, int32_t max);
} // namespace Scripting::Bindings
