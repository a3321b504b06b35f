// Numeric conversions of managed code as the runtime performs them on the device (64-bit ARM):
// an unchecked float-to-int32 conversion (conv.i4) truncates toward zero and saturates, so a
// value at or above 2^31 gives INT32_MAX, one below -2^31 gives INT32_MIN and NaN gives 0.
// The C++ cast is undefined outside the range; these never are. Pure; any thread.
#pragma once

#include <cmath>
#include <cstdint>

namespace Runtime
{
inline int32_t ConvertToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0)
        return INT32_MAX;
    if (value <= -2147483649.0)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

inline int32_t ConvertToInt32(float value) { return ConvertToInt32(static_cast<double>(value)); }

// Mathf.FloorToInt's arithmetic: floor in single precision, then conv.i4.
inline int32_t FloorToInt32(float value) { return ConvertToInt32(std::floor(value)); }
} // namespace Runtime
