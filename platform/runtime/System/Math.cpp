/*
 * Wraps the C math functions and adds the argument checks and NaN rules they lack. Both Round
 * overloads check the mode and then share RoundWhole, the one with digits scaling by a power of
 * ten before and dividing after. The integer and floating overloads differ mainly in their edge
 * cases: the integer Abs raises on the minimum value, while the floating ones have to deal with
 * NaN.
 */
#include "platform/runtime/System/Math.h"

#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/ArithmeticException.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <cmath>
#include <limits>
#include <string>

namespace System
{
namespace
{
constexpr const char* kNegateMinimum = "Negating the minimum value of a twos complement number is invalid.";
constexpr double kNoFraction = 4503599627370496.0; // 2^52: every double at or above is whole

[[noreturn]] void ThrowMinGreaterThanMax(const std::string& min, const std::string& max)
{
    Runtime::ThrowArgument(("'" + min + "' cannot be greater than " + max + ".").c_str());
}

[[noreturn]] void ThrowNaN()
{
    Runtime::Throw(Runtime::New<ArithmeticException>(
        String::NewUtf8("Function does not accept floating point Not-a-Number values.")));
}

double RoundWhole(double value, MidpointRounding mode)
{
    // The negated comparison is also true for NaN, which a plain >= would let through.
    if (!(std::fabs(value) < kNoFraction))
        return value; // NaN, infinities and whole values
    const double floor = std::floor(value);
    const double fraction = value - floor; // exact below 2^52
    double result;
    // Floor rounds downward for negatives too, so the fraction is never negative: -2.5 gives floor
    // -3 and fraction 0.5. A tie then goes to -3 away from zero, or to -2 in even mode, because -3
    // is odd.
    if (fraction > 0.5)
        result = floor + 1.0;
    else if (fraction < 0.5)
        result = floor;
    else if (mode == MidpointRounding::AwayFromZero)
        result = value < 0.0 ? floor : floor + 1.0;
    else
        result = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    // Keeps the sign of a zero result: -0.3 has floor -1, and adding 1 gives +0.0, which becomes
    // -0.0.
    return result == 0.0 ? std::copysign(0.0, value) : result;
}
} // namespace

int32_t Math::Abs(int32_t value)
{
    // The minimum has no positive counterpart in 32 bits, and negating it would be undefined
    // behaviour.
    if (value == std::numeric_limits<int32_t>::min())
        Runtime::ThrowOverflow(kNegateMinimum);
    return value < 0 ? -value : value;
}

int64_t Math::Abs(int64_t value)
{
    if (value == std::numeric_limits<int64_t>::min())
        Runtime::ThrowOverflow(kNegateMinimum);
    return value < 0 ? -value : value;
}

float Math::Abs(float value)
{
    return std::fabs(value);
}

double Math::Abs(double value)
{
    return std::fabs(value);
}

float Math::Min(float a, float b)
{
    // Comparisons with NaN are false, so without this test Min(NaN, 1) would answer 1 and Min(1,
    // NaN) NaN.
    if (std::isnan(a) || std::isnan(b))
        return std::numeric_limits<float>::quiet_NaN();
    return a < b ? a : b;
}

double Math::Min(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::numeric_limits<double>::quiet_NaN();
    return a < b ? a : b;
}

float Math::Max(float a, float b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::numeric_limits<float>::quiet_NaN();
    return a > b ? a : b;
}

double Math::Max(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::numeric_limits<double>::quiet_NaN();
    return a > b ? a : b;
}

int32_t Math::Clamp(int32_t value, int32_t min, int32_t max)
{
    if (min > max)
        ThrowMinGreaterThanMax(Number::FormatInt32(min), Number::FormatInt32(max));
    return value < min ? min : (value > max ? max : value);
}

int64_t Math::Clamp(int64_t value, int64_t min, int64_t max)
{
    if (min > max)
        ThrowMinGreaterThanMax(Number::FormatInt64(min), Number::FormatInt64(max));
    return value < min ? min : (value > max ? max : value);
}

float Math::Clamp(float value, float min, float max)
{
    if (min > max)
        ThrowMinGreaterThanMax(Number::FormatSingle(min), Number::FormatSingle(max));
    // A NaN value fails both comparisons and comes back unchanged.
    return value < min ? min : (value > max ? max : value);
}

double Math::Clamp(double value, double min, double max)
{
    if (min > max)
        ThrowMinGreaterThanMax(Number::FormatDouble(min), Number::FormatDouble(max));
    return value < min ? min : (value > max ? max : value);
}

double Math::Round(double value, MidpointRounding mode)
{
    if (mode != MidpointRounding::ToEven && mode != MidpointRounding::AwayFromZero)
        Runtime::ThrowArgument("Invalid MidpointRounding value.", "mode");
    return RoundWhole(value, mode);
}

double Math::Round(double value, int32_t digits, MidpointRounding mode)
{
    if (digits < 0 || digits > 15)
        Runtime::ThrowArgumentOutOfRange("digits", "Rounding digits must be between 0 and 15, inclusive.");
    if (mode != MidpointRounding::ToEven && mode != MidpointRounding::AwayFromZero)
        Runtime::ThrowArgument("Invalid MidpointRounding value.", "mode");
    // Doubles this large are already whole; NaN and infinities leave here too.
    if (!(std::fabs(value) < 1e16))
        return value;
    const double power = std::pow(10.0, digits);
    const double scaled = value * power;
    // A scaled value this large has no fraction left to round, so the input is returned without
    // passing through the multiply and divide. For example, 123.0 with 15 digits scales to
    // 1.23e17.
    if (!(std::fabs(scaled) < 1e16))
        return value;
    // With one digit, 1.25 scales to 12.5, which gives 1.2 in even mode and 1.3 away from zero.
    return RoundWhole(scaled, mode) / power;
}

double Math::Floor(double value)
{
    return std::floor(value);
}

double Math::Ceiling(double value)
{
    return std::ceil(value);
}

double Math::Truncate(double value)
{
    return std::trunc(value);
}

double Math::Sqrt(double value)
{
    return std::sqrt(value);
}

double Math::Pow(double x, double y)
{
    return std::pow(x, y);
}

int32_t Math::Sign(float value)
{
    // NaN would fail both comparisons below and be reported as 0, the answer for either zero.
    if (std::isnan(value))
        ThrowNaN();
    return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0);
}

int32_t Math::Sign(double value)
{
    if (std::isnan(value))
        ThrowNaN();
    return value > 0.0 ? 1 : (value < 0.0 ? -1 : 0);
}
} // namespace System
