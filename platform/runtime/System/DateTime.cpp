/*
 * Implements a date as one 64-bit word, with the count of 100-nanosecond ticks since 1 January
 * 0001 in the low bits and the kind in the top two. Split and DateToTicks translate between ticks
 * and the calendar; the arithmetic works on ticks or on split parts and packs its result again
 * through FromTicks, which checks the range. Formatting expands a one-letter pattern if needed and
 * then walks the pattern run by run. Parsing is left to DateTimeParse, whose failures become a
 * FormatException here.
 */
#include "platform/runtime/System/DateTime.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/DateTimeParse.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/TimeZoneInfo.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace System
{
namespace
{
// Days of the year before each month, with the whole year as a thirteenth entry, so the length of
// month m is days[m] - days[m - 1] for December too.
constexpr int32_t kDaysToMonth365[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int32_t kDaysToMonth366[] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// Sunday comes first because GetDayOfWeek counts from Sunday as 0 and its result is the index.
constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

[[noreturn]] void ThrowUnrepresentable()
{
    Runtime::ThrowArgumentOutOfRange(nullptr, "The added or subtracted value results in an un-representable DateTime.");
}

// Year, month, day and day of year of a tick count.
void Split(int64_t ticks, int32_t& year, int32_t& month, int32_t& day, int32_t& dayOfYear)
{
    // Whole days since 1 January 0001, from which cycles of 400, 100, 4 and 1 years are taken in
    // turn; 146097, 36524, 1461 and 365 are their lengths in days.
    int32_t n = static_cast<int32_t>(ticks / TimeSpan::kTicksPerDay);
    const int32_t y400 = n / 146097;
    n -= y400 * 146097;
    int32_t y100 = n / 36524;
    // The last day of a 400-year cycle gives 146096 / 36524 = 4, though it still belongs to the
    // fourth century, number 3.
    if (y100 == 4)
        y100 = 3;
    n -= y100 * 36524;
    const int32_t y4 = n / 1461;
    n -= y4 * 1461;
    int32_t y1 = n / 365;
    // The same correction for the last day of a leap year. For 31 December 0004, n is 1460 and
    // 1460 / 365 = 4; with y1 = 3 the rest is 365, which makes day 366 of year 4.
    if (y1 == 4)
        y1 = 3;
    year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
    n -= y1 * 365;
    dayOfYear = n + 1;
    // The fourth year of a group is a leap year unless it closes a century (y4 is 24), and then
    // only when that century closes the 400-year cycle.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int32_t* days = leap ? kDaysToMonth366 : kDaysToMonth365;
    // No month is longer than 31 days, so n / 32 + 1 never overshoots and the loop only has to
    // step up. In a common year n = 59 starts at month 2, moves to 3 because days[2] is 59, and
    // gives 1 March.
    int32_t m = (n >> 5) + 1;
    while (n >= days[m])
        ++m;
    month = m;
    day = n - days[m - 1] + 1;
}

int64_t DateToTicks(int32_t year, int32_t month, int32_t day)
{
    // The month is checked before it serves as a table index below.
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        Runtime::ThrowArgumentOutOfRange(nullptr, "Year, Month, and Day parameters describe an un-representable DateTime.");
    const int32_t* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1])
        Runtime::ThrowArgumentOutOfRange(nullptr, "Year, Month, and Day parameters describe an un-representable DateTime.");
    const int64_t y = year - 1;
    // Counts the days of all the full years before, with one more for each leap year among them.
    // For 1 January 1970, y is 1969 and the sum is 718685 + 492 - 19 + 4 = 719162.
    const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::kTicksPerDay;
}

DateTime AddScaled(const DateTime& date, double value, int32_t scale)
{
    // Rounds to whole milliseconds, halves away from zero: with scale 1 a value of 0.4 adds
    // nothing and -1.5 subtracts 2. Finer steps need AddTicks.
    const int64_t milliseconds = static_cast<int64_t>(value * scale + (value >= 0 ? 0.5 : -0.5));
    // The limit is the length of the whole calendar, 3652059 days, in milliseconds. Below it the
    // multiplication to ticks stays within 64 bits.
    if (milliseconds <= -315537897600000LL || milliseconds >= 315537897600000LL)
        Runtime::ThrowArgumentOutOfRange("value", "Value to add was out of range.");
    return date.AddTicks(milliseconds * TimeSpan::kTicksPerMillisecond);
}

// Appends a decimal number with leading zeros up to width. Longer numbers are not cut, so 7 with
// width 2 gives "07" while 123 stays "123".
void AppendPadded(std::string& out, int64_t value, int32_t width)
{
    char text[32];
    if (value < 0)
    {
        std::snprintf(text, sizeof(text), "%0*lld", width, static_cast<long long>(value));
        out += text;
        return;
    }
    // The digits backwards, then the zeros the width asks for.
    int32_t count = 0;
    // The body runs at least once so that 0 still yields a digit.
    do
    {
        text[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int32_t i = count; i < width && i < static_cast<int32_t>(sizeof(text)) - 1; ++i)
        out += '0';
    while (count > 0)
        out += text[--count];
}

// Maps a standard one-letter format to its invariant-culture pattern. An unknown letter gives
// null, which Format turns into a FormatException and StandardPattern hands to its caller.
const char* ExpandStandard(char c)
{
    switch (c)
    {
    case 'd':
        return "MM/dd/yyyy";
    case 'D':
        return "dddd, dd MMMM yyyy";
    case 't':
        return "HH:mm";
    case 'T':
        return "HH:mm:ss";
    case 'g':
        return "MM/dd/yyyy HH:mm";
    case 'G':
        return "MM/dd/yyyy HH:mm:ss";
    case 'f':
        return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
        return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'M':
    case 'm':
        return "MMMM dd";
    case 'Y':
    case 'y':
        return "yyyy MMMM";
    case 's':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'u':
        return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'o':
    case 'O':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    default:
        return nullptr;
    }
}
} // namespace

bool DateTime::IsLeapYear(int32_t year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int32_t DateTime::DaysInMonth(int32_t year, int32_t month)
{
    // Must come first, as the month is used as an index.
    if (month < 1 || month > 12)
        Runtime::ThrowArgumentOutOfRange("month", "Month must be between one and twelve.");
    const int32_t* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return days[month] - days[month - 1];
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind)
{
    if (ticks < 0 || ticks > kMaxTicks)
        Runtime::ThrowArgumentOutOfRange("ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    // The largest tick count is below 2^62, so once the range is checked the kind can occupy bits
    // 62 and 63 without touching the ticks.
    return DateTime{static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(kind) << 62)};
}

DateTime DateTime::Create(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                          int32_t millisecond, DateTimeKind kind)
{
    // Second 60 is refused, so leap seconds cannot be expressed.
    if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60)
        Runtime::ThrowArgumentOutOfRange(nullptr, "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (millisecond < 0 || millisecond >= 1000)
        Runtime::ThrowArgumentOutOfRange("millisecond", "Valid values are between 0 and 999, inclusive.");
    // The cast makes the whole product 64-bit; a day's 86399 seconds in ticks would overflow 32
    // bits.
    const int64_t time = (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * TimeSpan::kTicksPerSecond +
                         static_cast<int64_t>(millisecond) * TimeSpan::kTicksPerMillisecond;
    return FromTicks(DateToTicks(year, month, day) + time, kind);
}

DateTime DateTime::GetUtcNow()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    // One tick is 100 nanoseconds, so dividing tv_nsec by 100 keeps all the precision a tick can
    // hold.
    const int64_t ticks = kUnixEpochTicks + static_cast<int64_t>(now.tv_sec) * TimeSpan::kTicksPerSecond + now.tv_nsec / 100;
    return FromTicks(ticks, DateTimeKind::Utc);
}

DateTime DateTime::GetNow()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    tm local;
    const time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    // tm_gmtoff is the offset east of UTC in seconds at that moment, daylight saving included.
    // Taking it for the same clock reading keeps time and offset consistent across a change of
    // offset.
    const int64_t ticks = kUnixEpochTicks + (static_cast<int64_t>(now.tv_sec) + local.tm_gmtoff) * TimeSpan::kTicksPerSecond +
                          now.tv_nsec / 100;
    return FromTicks(ticks, DateTimeKind::Local);
}

namespace
{
constexpr int64_t kMillisPerDay = TimeSpan::kTicksPerDay / TimeSpan::kTicksPerMillisecond;
// Ticks of 1899-12-30, the OLE Automation epoch.
constexpr int64_t kOADateOffsetTicks = 693593 * TimeSpan::kTicksPerDay;
// Ticks of 0100-01-01, the first OLE Automation date that converts back.
constexpr int64_t kOADateMinTicks = (36524 - 365) * TimeSpan::kTicksPerDay;
} // namespace

// Both bounds are exclusive and leave room for a time of day: 2958465 is 31 December 9999 and
// -657434 is 1 January 0100.
bool DateTime::IsOADateInRange(double value)
{
    // Written so that NaN fails the test too.
    return value < 2958466.0 && value > -657435.0;
}

DateTime DateTime::FromOADate(double value)
{
    if (!IsOADateInRange(value))
        Runtime::ThrowArgument("Not a legal OleAut date.");
    // Rounded to the nearest millisecond. For -1.25 this is -108000000; its remainder -21600000 is
    // taken off twice below, leaving -64800000, which is 06:00 on 29 December 1899: one day back,
    // then a quarter day forward.
    int64_t millis = static_cast<int64_t>(value * kMillisPerDay + (value >= 0 ? 0.5 : -0.5));
    // Negative dates: the whole days count back, the fraction of the day still runs forward.
    if (millis < 0)
        millis -= (millis % kMillisPerDay) * 2;
    millis += kOADateOffsetTicks / TimeSpan::kTicksPerMillisecond;
    // By now millis counts from 1 January 0001. The check is still needed after the first one
    // because rounding can carry the last instant of 9999 into the next day.
    if (millis < 0 || millis >= 3652059 * kMillisPerDay)
        Runtime::ThrowArgument("OleAut date did not convert to a DateTime.");
    return FromTicks(millis * TimeSpan::kTicksPerMillisecond);
}

double DateTime::ToOADate() const
{
    int64_t ticks = GetTicks();
    // The default value maps to 0.0 by definition, before the time-only rule below.
    if (ticks == 0)
        return 0.0;
    // A value on the very first day is taken as a time without a date and moved to the OLE epoch
    // day, so 06:00 gives 0.25.
    if (ticks < TimeSpan::kTicksPerDay)
        ticks += kOADateOffsetTicks;
    if (ticks < kOADateMinTicks)
        Runtime::ThrowOverflow("Not a legal OleAut date.");
    int64_t millis = (ticks - kOADateOffsetTicks) / TimeSpan::kTicksPerMillisecond;
    if (millis < 0)
    {
        // Mirrors FromOADate. For 06:00 on 29 December 1899 millis is -64800000; subtracting
        // (86400000 - 64800000) * 2 gives -108000000, which is -1.25.
        const int64_t fraction = millis % kMillisPerDay;
        if (fraction != 0)
            millis -= (kMillisPerDay + fraction) * 2;
    }
    return static_cast<double>(millis) / kMillisPerDay;
}

int32_t DateTime::GetYear() const
{
    // Each of the four date getters repeats the full split, so code that needs several parts does
    // better to call Split once, as Format and AddMonths do.
    int32_t y, m, d, doy;
    Split(GetTicks(), y, m, d, doy);
    return y;
}
int32_t DateTime::GetMonth() const
{
    int32_t y, m, d, doy;
    Split(GetTicks(), y, m, d, doy);
    return m;
}
int32_t DateTime::GetDay() const
{
    int32_t y, m, d, doy;
    Split(GetTicks(), y, m, d, doy);
    return d;
}
int32_t DateTime::GetDayOfYear() const
{
    int32_t y, m, d, doy;
    Split(GetTicks(), y, m, d, doy);
    return doy;
}
DayOfWeek DateTime::GetDayOfWeek() const
{
    // Day 0, 1 January 0001, is a Monday, hence the 1 added to make Sunday 0. For 1 January 1970,
    // 719163 % 7 is 4, a Thursday.
    return static_cast<DayOfWeek>((GetTicks() / TimeSpan::kTicksPerDay + 1) % 7);
}
int32_t DateTime::GetHour() const
{
    return static_cast<int32_t>((GetTicks() / TimeSpan::kTicksPerHour) % 24);
}
int32_t DateTime::GetMinute() const
{
    return static_cast<int32_t>((GetTicks() / TimeSpan::kTicksPerMinute) % 60);
}
int32_t DateTime::GetSecond() const
{
    return static_cast<int32_t>((GetTicks() / TimeSpan::kTicksPerSecond) % 60);
}
int32_t DateTime::GetMillisecond() const
{
    return static_cast<int32_t>((GetTicks() / TimeSpan::kTicksPerMillisecond) % 1000);
}
DateTime DateTime::GetDate() const
{
    const int64_t ticks = GetTicks();
    return FromTicks(ticks - ticks % TimeSpan::kTicksPerDay, GetKind());
}
TimeSpan DateTime::GetTimeOfDay() const
{
    return TimeSpan{GetTicks() % TimeSpan::kTicksPerDay};
}

DateTime DateTime::AddTicks(int64_t value) const
{
    const int64_t ticks = GetTicks();
    // Compares against the room left on either side instead of forming the sum first, which could
    // overflow for an extreme value.
    if (value > kMaxTicks - ticks || value < -ticks)
        ThrowUnrepresentable();
    return FromTicks(ticks + value, GetKind());
}
DateTime DateTime::Add(TimeSpan value) const
{
    return AddTicks(value._ticks);
}
DateTime DateTime::AddMilliseconds(double value) const
{
    return AddScaled(*this, value, 1);
}
DateTime DateTime::AddSeconds(double value) const
{
    return AddScaled(*this, value, 1000);
}
DateTime DateTime::AddMinutes(double value) const
{
    return AddScaled(*this, value, 60000);
}
DateTime DateTime::AddHours(double value) const
{
    return AddScaled(*this, value, 3600000);
}
DateTime DateTime::AddDays(double value) const
{
    return AddScaled(*this, value, 86400000);
}
DateTime DateTime::AddMonths(int32_t months) const
{
    // Besides refusing absurd input, the limit keeps the month sum below far from overflow.
    if (months < -120000 || months > 120000)
        Runtime::ThrowArgumentOutOfRange("months", "Months value must be between +/-120000.");
    int32_t y, m, d, doy;
    Split(GetTicks(), y, m, d, doy);
    // Months are counted from zero here so that division and remainder split them into years and
    // months.
    int32_t i = m - 1 + months;
    if (i >= 0)
    {
        m = i % 12 + 1;
        y += i / 12;
    }
    else
    {
        // C++ division truncates toward zero, so negative counts need their own formula. January
        // minus one month has i = -1, which gives month 12 and (-1 - 11) / 12 = -1 year.
        m = 12 + (i + 1) % 12;
        y += (i - 11) / 12;
    }
    if (y < 1 || y > 9999)
        Runtime::ThrowArgumentOutOfRange("months", "The added or subtracted value results in an un-representable DateTime.");
    const int32_t days = DaysInMonth(y, m);
    // A day the target month lacks becomes its last day: 31 January plus one month is 28 or 29
    // February. Adding and then subtracting the same months may therefore not lead back to the
    // start.
    if (d > days)
        d = days;
    return FromTicks(DateToTicks(y, m, d) + GetTicks() % TimeSpan::kTicksPerDay, GetKind());
}
DateTime DateTime::AddYears(int32_t years) const
{
    if (years < -10000 || years > 10000)
        Runtime::ThrowArgumentOutOfRange("years", "The added or subtracted value results in an un-representable DateTime.");
    // The year limit times 12 is exactly the limit of AddMonths. Its day rule applies too, so 29
    // February plus one year gives 28 February.
    return AddMonths(years * 12);
}
TimeSpan DateTime::Subtract(DateTime other) const
{
    // Compares the stored ticks only; the kinds are ignored and no zone conversion takes place.
    return TimeSpan{GetTicks() - other.GetTicks()};
}

const char* DateTime::StandardPattern(char c)
{
    return ExpandStandard(c);
}

namespace
{
void AppendOffset(std::string& out, int32_t minutes, int32_t parts)
{
    // The sign is split off first, since both the quotient and the remainder of a negative offset
    // would carry one. For -330 the result is "-5" with parts 1, "-05" with 2 and "-05:30" with 3.
    const int32_t magnitude = minutes < 0 ? -minutes : minutes;
    out.push_back(minutes < 0 ? '-' : '+');
    if (parts == 1)
        AppendPadded(out, magnitude / 60, 1);
    else
        AppendPadded(out, magnitude / 60, 2);
    if (parts == 3)
    {
        out.push_back(':');
        AppendPadded(out, magnitude % 60, 2);
    }
}

int32_t LocalOffsetMinutes(const DateTime& value)
{
    // Asks for the offset in force at that value, not the current one, and drops any seconds.
    return static_cast<int32_t>(TimeZoneInfo::GetLocalUtcOffset(value).GetTicks() / TimeSpan::kTicksPerMinute);
}
} // namespace

std::string DateTime::ToUtf8(const char* format) const
{
    return Format(format, false, 0);
}

std::string DateTime::ToUtf8WithOffset(const char* format, int32_t offsetMinutes) const
{
    return Format(format, true, offsetMinutes);
}

std::string DateTime::Format(const char* format, bool hasOffset, int32_t offsetMinutes) const
{
    // A null or empty format means the general pattern "G".
    std::string pattern = (format == nullptr || format[0] == '\0') ? "G" : format;
    // A single character is always read as a standard format, so "d" means the short date and
    // never the day number alone.
    if (pattern.size() == 1)
    {
        const char* expanded = ExpandStandard(pattern[0]);
        if (expanded == nullptr)
            Runtime::ThrowFormat("Input string was not in a correct format.");
        pattern = expanded;
    }
    int32_t year, month, day, dayOfYear;
    Split(GetTicks(), year, month, day, dayOfYear);
    std::string out;
    size_t i = 0;
    while (i < pattern.size())
    {
        const char c = pattern[i];
        // run is the number of equal characters starting at i, and it selects the form of the
        // field. Cases that consume a different number of characters set run again before the step
        // at the end.
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        switch (c)
        {
        case 'y':
            // Up to two letters show the year within its century, so 2005 gives "05" for "yy";
            // longer runs pad the full year to their length.
            if (run <= 2)
                AppendPadded(out, year % 100, static_cast<int32_t>(run));
            else
                AppendPadded(out, year, static_cast<int32_t>(run));
            break;
        case 'M':
            // One or two letters give the number, three the first three letters of the name, and
            // more the full name.
            if (run <= 2)
                AppendPadded(out, month, static_cast<int32_t>(run));
            else
                out += run == 3 ? std::string(kMonthNames[month - 1], 3) : kMonthNames[month - 1];
            break;
        case 'd':
            if (run <= 2)
                AppendPadded(out, day, static_cast<int32_t>(run));
            else
            {
                const char* name = kDayNames[static_cast<int32_t>(GetDayOfWeek())];
                out += run == 3 ? std::string(name, 3) : name;
            }
            break;
        case 'H':
            AppendPadded(out, GetHour(), run >= 2 ? 2 : 1);
            break;
        case 'h':
            // The 12-hour clock has no hour 0, so midnight and noon both show 12.
            AppendPadded(out, GetHour() % 12 == 0 ? 12 : GetHour() % 12, run >= 2 ? 2 : 1);
            break;
        case 'm':
            AppendPadded(out, GetMinute(), run >= 2 ? 2 : 1);
            break;
        case 's':
            AppendPadded(out, GetSecond(), run >= 2 ? 2 : 1);
            break;
        case 'f':
        case 'F':
        {
            // Seven digits are the resolution of a tick.
            if (run > 7)
                Runtime::ThrowFormat("Input string was not in a correct format.");
            int64_t fraction = GetTicks() % TimeSpan::kTicksPerSecond;
            // Cuts the fraction to run digits without rounding: 1234567 with "fff" loses four
            // digits and becomes 123. Padding then restores leading zeros, so 5 milliseconds give
            // "005".
            for (size_t k = run; k < 7; ++k)
                fraction /= 10;
            std::string digits;
            AppendPadded(digits, fraction, static_cast<int32_t>(run));
            if (c == 'F')
            {
                // Capital F drops trailing zeros. If nothing remains, the point just written goes
                // as well, so "ss.FFF" on a whole second shows only the seconds.
                while (!digits.empty() && digits.back() == '0')
                    digits.pop_back();
                if (digits.empty() && !out.empty() && out.back() == '.')
                    out.pop_back();
            }
            out += digits;
            break;
        }
        case 't':
            out += run == 1 ? std::string(1, GetHour() < 12 ? 'A' : 'P') : std::string(GetHour() < 12 ? "AM" : "PM");
            break;
        case 'K':
            // A given offset wins over the kind. Without one, UTC writes "Z", local time its
            // offset, and an unspecified kind nothing at all.
            if (hasOffset)
                AppendOffset(out, offsetMinutes, 3);
            else if (GetKind() == DateTimeKind::Utc)
                out += "Z";
            else if (GetKind() == DateTimeKind::Local)
                AppendOffset(out, LocalOffsetMinutes(*this), 3);
            // K has no longer forms, so each K of a run is handled by itself.
            run = 1;
            break;
        case 'z':
            AppendOffset(out, hasOffset ? offsetMinutes : LocalOffsetMinutes(*this), run >= 3 ? 3 : static_cast<int32_t>(run));
            break;
        case '\'':
        case '"':
        {
            // Copies literally up to the next quote of the same sort; the other sort is ordinary
            // text inside. The run then covers both quotes, so an empty pair is skipped without
            // output.
            size_t end = i + 1;
            while (end < pattern.size() && pattern[end] != c)
                out.push_back(pattern[end++]);
            if (end >= pattern.size())
                Runtime::ThrowFormat("Cannot find a matching quote character for the character '''.");
            run = end - i + 1;
            break;
        }
        case '\\':
            if (i + 1 >= pattern.size())
                Runtime::ThrowFormat("Input string was not in a correct format.");
            out.push_back(pattern[i + 1]);
            run = 2;
            break;
        default:
            // Separators such as ':' and '/' end up here and are copied as they stand, one at a
            // time.
            out.push_back(c);
            run = 1;
            break;
        }
        i += run;
    }
    return out;
}

namespace
{
[[noreturn]] void ThrowNotADate()
{
    Runtime::ThrowFormat("String was not recognized as a valid DateTime.");
}
} // namespace

DateTime DateTime::Parse(const String* text, Globalization::CultureInfo* culture, int32_t styles)
{
    (void)culture;
    if (text == nullptr)
        Runtime::ThrowArgumentNull("s");
    ParsedDateText parsed;
    DateTime result{};
    // ParseFree must succeed first because it fills parsed, which ToDateTime then turns into a
    // value under the same styles. A failure in either step raises the same error.
    if (!DateTimeParse::ParseFree(DateTimeParse::UnitsOf(text), styles, parsed) || !DateTimeParse::ToDateTime(parsed, styles, result))
        ThrowNotADate();
    return result;
}

DateTime DateTime::ParseExact(const String* text, const String* format, Globalization::CultureInfo* culture,
                              int32_t styles)
{
    (void)culture;
    if (text == nullptr)
        Runtime::ThrowArgumentNull("s");
    if (format == nullptr)
        Runtime::ThrowArgumentNull("format");
    ParsedDateText parsed;
    DateTime result{};
    // The same two steps as in Parse, but the text is matched against the given format.
    if (!DateTimeParse::ParseExact(DateTimeParse::UnitsOf(text), DateTimeParse::UnitsOf(format), styles, parsed) ||
        !DateTimeParse::ToDateTime(parsed, styles, result))
        ThrowNotADate();
    return result;
}

String* DateTime::ToString(const String* format) const
{
    // A null format becomes an empty one, which Format reads as "G".
    const std::string f = format == nullptr ? std::string() : format->ToUtf8();
    return String::NewUtf8(ToUtf8(f.c_str()).c_str());
}

String* DateTime::FormatBoxed(Object* box, const String* format)
{
    // Answers null instead of raising when the box is null or of another class; the test must
    // precede the unboxing, which reads the payload as a DateTime.
    if (box == nullptr || Runtime::GetObjectClass(box) != Runtime::ClassOf<DateTime>())
        return nullptr;
    return Runtime::Unbox<DateTime>(box).ToString(format);
}

void DateTime::RegisterClass(Runtime::ClassBuilder<DateTime>& builder)
{
    // Registers the packed word, so ticks and kind are described to the runtime as one field.
    builder.Field("dateData", &DateTime::dateData);
}
} // namespace System
