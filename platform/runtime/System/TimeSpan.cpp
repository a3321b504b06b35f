/*
 * Builds, combines and prints durations held as one signed 64-bit count of ticks. The From
 * factories funnel into one rounding helper that works in milliseconds, while Create sums whole
 * components in integers. Arithmetic checks for overflow before a result is returned, so no
 * wrapped tick count gets out. Text is produced from the unsigned magnitude in ToUtf8, which
 * ToString and, for boxed values, FormatBoxed build on.
 */
#include "platform/runtime/System/TimeSpan.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/String.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace System
{
namespace
{
constexpr const char* kOverflow = "TimeSpan overflowed because the duration is too long.";

// Converts to milliseconds and rounds half away from zero by adding or subtracting 0.5 before the
// cast truncates. For 1.2346 seconds, 1234.6 + 0.5 = 1235.1 becomes 1235 ms, or 12350000 ticks;
// the negative value gives -1235 ms.
TimeSpan Interval(double value, double scale)
{
    // NaN must be caught first: comparisons with it are false, so it would pass the range test
    // below and reach the integer cast.
    if (std::isnan(value))
        Runtime::ThrowArgument("TimeSpan does not accept floating point Not-a-Number values.");
    const double milliseconds = value * scale + (value >= 0 ? 0.5 : -0.5);
    const double limit = static_cast<double>(std::numeric_limits<int64_t>::max() / TimeSpan::kTicksPerMillisecond);
    // Testing before the cast matters, since casting an out-of-range double to an integer is
    // undefined. Infinities are caught here too.
    if (milliseconds > limit || milliseconds < -limit)
        Runtime::ThrowOverflow(kOverflow);
    return TimeSpan{static_cast<int64_t>(milliseconds) * TimeSpan::kTicksPerMillisecond};
}
} // namespace

TimeSpan TimeSpan::FromDays(double value)
{
    return Interval(value, 86400000.0);
}
TimeSpan TimeSpan::FromHours(double value)
{
    return Interval(value, 3600000.0);
}
TimeSpan TimeSpan::FromMinutes(double value)
{
    return Interval(value, 60000.0);
}
TimeSpan TimeSpan::FromSeconds(double value)
{
    return Interval(value, 1000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double value)
{
    return Interval(value, 1.0);
}

TimeSpan TimeSpan::Create(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds)
{
    // Widening each factor to 64 bits before multiplying keeps the sum exact for any int32
    // components, so only the later step to ticks can overflow. Components need not be in clock
    // range and may be negative: 1, 2, 3, 4, 5 gives 93784 seconds, then 93784005 ms.
    const int64_t totalMilliseconds =
        (static_cast<int64_t>(days) * 3600 * 24 + static_cast<int64_t>(hours) * 3600 + static_cast<int64_t>(minutes) * 60 +
         seconds) * 1000 + milliseconds;
    const int64_t limit = std::numeric_limits<int64_t>::max() / kTicksPerMillisecond;
    if (totalMilliseconds > limit || totalMilliseconds < -limit)
        Runtime::ThrowArgumentOutOfRange(nullptr, "TimeSpan overflowed because the duration is too long.");
    return TimeSpan{totalMilliseconds * kTicksPerMillisecond};
}

double TimeSpan::GetTotalMilliseconds() const
{
    // The clamp affects only the far ends: the largest tick count is a little over 922337203685477
    // ms and is returned as exactly that whole number.
    const double result = static_cast<double>(_ticks) / kTicksPerMillisecond;
    const double limit = static_cast<double>(std::numeric_limits<int64_t>::max() / kTicksPerMillisecond);
    if (result > limit)
        return limit;
    if (result < -limit)
        return -limit;
    return result;
}

TimeSpan TimeSpan::Add(TimeSpan other) const
{
    int64_t result;
    if (__builtin_add_overflow(_ticks, other._ticks, &result))
        Runtime::ThrowOverflow(kOverflow);
    return TimeSpan{result};
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const
{
    int64_t result;
    if (__builtin_sub_overflow(_ticks, other._ticks, &result))
        Runtime::ThrowOverflow(kOverflow);
    return TimeSpan{result};
}

TimeSpan TimeSpan::Negate() const
{
    // The minimum has no positive counterpart in 64 bits, so negating it would overflow; Duration
    // excludes it for the same reason.
    if (_ticks == std::numeric_limits<int64_t>::min())
        Runtime::ThrowOverflow("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan{-_ticks};
}

TimeSpan TimeSpan::Duration() const
{
    if (_ticks == std::numeric_limits<int64_t>::min())
        Runtime::ThrowOverflow("The duration cannot be returned for TimeSpan.MinValue because the absolute value of TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return TimeSpan{_ticks < 0 ? -_ticks : _ticks};
}

std::string TimeSpan::ToUtf8() const
{
    // Component arithmetic on the magnitude; MinValue's magnitude fits in uint64.
    const bool negative = _ticks < 0;
    // Complement plus one in unsigned arithmetic negates without signed overflow: -1 tick gives 1,
    // and the minimum gives 2^63.
    const uint64_t magnitude = negative ? ~static_cast<uint64_t>(_ticks) + 1 : static_cast<uint64_t>(_ticks);
    const uint64_t days = magnitude / kTicksPerDay;
    const uint64_t rest = magnitude % kTicksPerDay;
    // The longest text, that of the minimum value, has 26 characters, so the running offset n
    // stays inside the buffer.
    char text[64];
    int n = std::snprintf(text, sizeof(text), "%s", negative ? "-" : "");
    if (days != 0)
        n += std::snprintf(text + n, sizeof(text) - static_cast<size_t>(n), "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(text + n, sizeof(text) - static_cast<size_t>(n), "%02llu:%02llu:%02llu",
                       static_cast<unsigned long long>(rest / kTicksPerHour),
                       static_cast<unsigned long long>(rest / kTicksPerMinute % 60),
                       static_cast<unsigned long long>(rest / kTicksPerSecond % 60));
    // A second has 10000000 ticks, so the remainder fills seven digits with leading zeros. One
    // day, 2:03:04 and a half second prints as 1.02:03:04.5000000.
    const uint64_t fraction = rest % kTicksPerSecond;
    if (fraction != 0)
        std::snprintf(text + n, sizeof(text) - static_cast<size_t>(n), ".%07llu", static_cast<unsigned long long>(fraction));
    return text;
}

String* TimeSpan::ToString() const
{
    return String::NewUtf8(ToUtf8().c_str());
}

String* TimeSpan::FormatBoxed(Object* box, const String*)
{
    // The class is compared before unboxing, so that another kind of object is not read as a
    // TimeSpan.
    if (box == nullptr || Runtime::GetObjectClass(box) != Runtime::ClassOf<TimeSpan>())
        return nullptr;
    return Runtime::Unbox<TimeSpan>(box).ToString();
}

void TimeSpan::RegisterClass(Runtime::ClassBuilder<TimeSpan>& builder)
{
    builder.Field("_ticks", &TimeSpan::_ticks);
}
} // namespace System
