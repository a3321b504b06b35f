// RandomDraw: the battle's seeded draw over the stored random pages. A cursor is a (page,
// position) pair of bytes. Before a read, every 100 of the position move the page on by one
// (position 104 of page 3 reads position 4 of page 4); a page of 0 or past the stored pages
// becomes page 1. The value read is values[position] of that page (a missing page, or no table,
// reads as the zero page: 0), then the position moves on by the caller's step (byte arithmetic).
// Larger numbers are composed of successive draws as base-100 digits. Static; main thread.
#pragma once

#include <cstdint>

class DataMgr;

class RandomDraw
{
public:
    static constexpr int32_t kPageSize = 100;

    // Moves the cursor onto a readable place (see above) without reading.
    static void Normalize(const DataMgr& data, uint8_t& page, uint8_t& position);
    static uint8_t Next(const DataMgr& data, uint8_t& page, uint8_t& position, uint8_t step);
    // digits successive draws (step 1 each) as base-100 digits, the first the most significant.
    static int32_t NextNumber(const DataMgr& data, uint8_t& page, uint8_t& position, int32_t digits);
};
