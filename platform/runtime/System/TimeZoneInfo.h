// System::TimeZoneInfo: the local time zone as the C library knows it (the TZ environment
// variable, re-read on every call so that a changed TZ takes effect): its offset from UTC at a
// moment, and conversions between UTC and local clock values. Any thread.
#pragma once

#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/TimeSpan.h"

namespace System
{
struct TimeZoneInfo
{
    // A UTC value: the offset at that instant; an unspecified or local value: the offset in
    // force at that local clock time.
    static TimeSpan GetLocalUtcOffset(DateTime value);
    // The local clock value (kind local) of a value taken as UTC; clamped to the tick range.
    static DateTime ToLocalTime(DateTime utc);
    // The UTC value (kind UTC) of a value taken as local clock time; clamped to the tick range.
    static DateTime ToUniversalTime(DateTime local);
};
} // namespace System
