// Conversions of the battle arithmetic: doubles to integers as the processor converts them (out of
// range or NaN gives the lowest value; for unsigned results 0), and 32-bit wrapping sums.
#pragma once

#include <cstdint>
#include <limits>

namespace BattleMath
{
inline int32_t ToInt32(double value)
{
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

inline uint32_t ToUInt32(double value)
{
    if (!(value > -1.0 && value < 4294967296.0))
        return 0;
    return static_cast<uint32_t>(value);
}

inline int32_t Wrap(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}
// The affinity of two circular angles (0..255): 20 within 10 steps, 10 within 20, then 10 less
// for every further 20 steps.
inline int32_t Affinity(uint8_t angleA, uint8_t angleB)
{
    const int32_t d = (angleA - angleB) & 0xFF;
    const int32_t g = d <= 128 ? d : 256 - d;
    return g < 10 ? 20 : g < 20 ? 10 : -10 * ((g - 20) / 20);
}
} // namespace BattleMath
