// System::Math: the class library's numeric helpers. Round rounds halfway values to the even
// neighbour unless asked otherwise, keeps the sign of a zero result, and leaves NaN,
// infinities and values too large to have a fraction unchanged; Round with digits takes 0 to
// 15 digits (else ArgumentOutOfRangeException). Abs of the most negative integer raises
// OverflowException, Sign of NaN ArithmeticException, Clamp with min > max ArgumentException.
// Floating Min / Max answer NaN when either operand is NaN. Stateless; any thread.
#pragma once

#include "platform/runtime/System/MidpointRounding.h"

#include <cstdint>

namespace System
{
class Math
{
public:
    static constexpr double PI = 3.14159265358979323846;
    static constexpr double E = 2.7182818284590452354;

    static int32_t Abs(int32_t value);
    static int64_t Abs(int64_t value);
    static float Abs(float value);
    static double Abs(double value);

    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }
    static float Min(float a, float b);
    static double Min(double a, double b);
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    static int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }
    static float Max(float a, float b);
    static double Max(double a, double b);

    static int32_t Clamp(int32_t value, int32_t min, int32_t max);
    static int64_t Clamp(int64_t value, int64_t min, int64_t max);
    static float Clamp(float value, float min, float max);
    static double Clamp(double value, double min, double max);

    static double Round(double value, MidpointRounding mode = MidpointRounding::ToEven);
    static double Round(double value, int32_t digits, MidpointRounding mode = MidpointRounding::ToEven);
    static double Floor(double value);
    static double Ceiling(double value);
    static double Truncate(double value);
    static double Sqrt(double value);
    static double Pow(double x, double y);

    static int32_t Sign(int32_t value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }
    static int32_t Sign(int64_t value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }
    static int32_t Sign(float value);
    static int32_t Sign(double value);
};
} // namespace System
