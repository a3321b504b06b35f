/*
 * Finds the local offset from UTC through the C library and applies it to tick values. Each public
 * call converts ticks to whole Unix seconds, asks one of two helpers for the offset, and scales
 * the result back to ticks. One helper takes the seconds as an instant, the other as a local clock
 * reading. Both hold the same lock from tzset to the last conversion.
 */
#include "platform/runtime/System/TimeZoneInfo.h"

#include <ctime>
#include <mutex>

namespace System
{
namespace
{
std::mutex s_ZoneLock; // tzset and the zone state of the C library are shared

// Rounds toward negative infinity, so moments before 1970 land in the right second: one tick
// before the epoch gives -1, where plain division gives 0.
int64_t FloorDiv(int64_t value, int64_t divisor)
{
    int64_t quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0)))
        --quotient;
    return quotient;
}

int64_t OffsetSecondsAtInstant(int64_t unixSeconds)
{
    std::lock_guard<std::mutex> lock(s_ZoneLock);
    tzset();
    const time_t seconds = static_cast<time_t>(unixSeconds);
    tm local{};
    // A moment the C library cannot convert counts as offset zero.
    if (localtime_r(&seconds, &local) == nullptr)
        return 0;
    return local.tm_gmtoff;
}

int64_t OffsetSecondsAtLocalClock(int64_t clockSeconds)
{
    std::lock_guard<std::mutex> lock(s_ZoneLock);
    tzset();
    const time_t asUtc = static_cast<time_t>(clockSeconds);
    tm fields{};
    // gmtime_r only splits the clock reading into fields, with no zone shift.
    if (gmtime_r(&asUtc, &fields) == nullptr)
        return 0;
    // A negative value makes mktime decide itself whether daylight time applies.
    fields.tm_isdst = -1;
    const time_t instant = mktime(&fields);
    tm local{};
    if (localtime_r(&instant, &local) == nullptr)
        return 0;
    return local.tm_gmtoff;
}

DateTime ClampedTicks(int64_t ticks, DateTimeKind kind)
{
    // Near the ends of the range the offset can push the ticks outside what DateTime holds.
    if (ticks < 0)
        ticks = 0;
    if (ticks > DateTime::kMaxTicks)
        ticks = DateTime::kMaxTicks;
    return DateTime::FromTicks(ticks, kind);
}
} // namespace

TimeSpan TimeZoneInfo::GetLocalUtcOffset(DateTime value)
{
    const int64_t seconds = FloorDiv(value.GetTicks() - DateTime::kUnixEpochTicks, TimeSpan::kTicksPerSecond);
    const int64_t offset =
        value.GetKind() == DateTimeKind::Utc ? OffsetSecondsAtInstant(seconds) : OffsetSecondsAtLocalClock(seconds);
    return TimeSpan::FromTicks(offset * TimeSpan::kTicksPerSecond);
}

DateTime TimeZoneInfo::ToLocalTime(DateTime utc)
{
    const int64_t seconds = FloorDiv(utc.GetTicks() - DateTime::kUnixEpochTicks, TimeSpan::kTicksPerSecond);
    return ClampedTicks(utc.GetTicks() + OffsetSecondsAtInstant(seconds) * TimeSpan::kTicksPerSecond,
                        DateTimeKind::Local);
}

DateTime TimeZoneInfo::ToUniversalTime(DateTime local)
{
    const int64_t seconds = FloorDiv(local.GetTicks() - DateTime::kUnixEpochTicks, TimeSpan::kTicksPerSecond);
    return ClampedTicks(local.GetTicks() - OffsetSecondsAtLocalClock(seconds) * TimeSpan::kTicksPerSecond,
                        DateTimeKind::Utc);
}
} // namespace System
