// System::DateTime ("System.DateTime"): a point in the proleptic Gregorian calendar in ticks of
// 100 ns since 0001-01-01 00:00:00, with its kind (unspecified, UTC, local) in the top two bits
// of its one 64-bit field (dateData), as the class library stores it. Years 1 to 9999; results
// outside raise ArgumentOutOfRangeException. Add* of fractional units rounds to whole
// milliseconds. Invariant formatting: the standard formats d D t T g G s u o (default "G",
// "MM/dd/yyyy HH:mm:ss") and custom patterns of y M d H h m s f t, quoted literals and '\'.
// Now reads the system clock (local time from the C library's time zone). Plain value; any
// thread.
#pragma once

#include "platform/runtime/System/TimeSpan.h"

#include <cstdint>
#include <string>

namespace System
{
class Object;
class String;
namespace Globalization
{
class CultureInfo;
}

enum class DateTimeKind : int32_t
{
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

enum class DayOfWeek : int32_t
{
    Sunday,
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday,
};

struct DateTime
{
    static constexpr int64_t kMaxTicks = 3652059 * TimeSpan::kTicksPerDay - 1;
    // Ticks of 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621355968000000000;

    uint64_t dateData;

    // Raises ArgumentOutOfRangeException outside 0 .. kMaxTicks.
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Raises ArgumentOutOfRangeException for an invalid date or time.
    static DateTime Create(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                           int32_t second = 0, int32_t millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime GetUtcNow();
    static DateTime GetNow();
    // An OLE Automation date (days since 1899-12-30 00:00, the fraction the time of day; for a
    // negative value the whole days count back and the fraction still runs forward), rounded
    // to whole milliseconds, of kind Unspecified. Raises ArgumentException unless the value
    // lies strictly between -657435.0 and 2958466.0 (NaN included).
    static DateTime FromOADate(double value);
    // Whether FromOADate takes the day count's range (NaN and the infinities are outside it).
    static bool IsOADateInRange(double value);
    static bool IsLeapYear(int32_t year);
    static int32_t DaysInMonth(int32_t year, int32_t month);

    int64_t GetTicks() const { return static_cast<int64_t>(dateData & 0x3FFFFFFFFFFFFFFFull); }
    DateTimeKind GetKind() const { return static_cast<DateTimeKind>(dateData >> 62); }
    int32_t GetYear() const;
    int32_t GetMonth() const;
    int32_t GetDay() const;
    int32_t GetDayOfYear() const;
    DayOfWeek GetDayOfWeek() const;
    int32_t GetHour() const;
    int32_t GetMinute() const;
    int32_t GetSecond() const;
    int32_t GetMillisecond() const;
    DateTime GetDate() const;
    TimeSpan GetTimeOfDay() const;

    DateTime Add(TimeSpan value) const;
    DateTime AddTicks(int64_t value) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // Clamps the day to the target month's length.
    DateTime AddMonths(int32_t months) const;
    DateTime AddYears(int32_t years) const;
    TimeSpan Subtract(DateTime other) const;
    // The OLE Automation date of this value (whole milliseconds); 0 ticks give 0.0 and a value
    // within the first day counts as a time of 1899-12-30. Raises OverflowException before
    // 0100-01-01.
    double ToOADate() const;

    bool operator==(const DateTime& other) const { return GetTicks() == other.GetTicks(); }
    bool operator<(const DateTime& other) const { return GetTicks() < other.GetTicks(); }
    bool Equals(const DateTime& other) const { return GetTicks() == other.GetTicks(); }
    int32_t GetHashCode() const
    {
        const int64_t ticks = GetTicks();
        return static_cast<int32_t>(ticks) ^ static_cast<int32_t>(ticks >> 32);
    }

    // Raises FormatException for an unknown standard format. 'K' writes "Z" for UTC, the local
    // offset "+hh:mm" for a local value and nothing for an unspecified one; 'z', "zz", "zzz"
    // the local offset as "+h", "+hh", "+hh:mm".
    std::string ToUtf8(const char* format = nullptr) const;
    // The same with 'K' and the 'z' forms giving `offsetMinutes` (a DateTimeOffset's clock).
    std::string ToUtf8WithOffset(const char* format, int32_t offsetMinutes) const;
    // The custom pattern of a standard format letter, or null.
    static const char* StandardPattern(char c);
    // Free-form and exact reads (see DateTimeParse) under the date styles
    // (Globalization::DateTimeStyles). Raise FormatException for a text that does not match and
    // ArgumentNullException for no text or pattern. Cultures change no date marks.
    static DateTime Parse(const String* text, Globalization::CultureInfo* culture, int32_t styles);
    static DateTime ParseExact(const String* text, const String* format, Globalization::CultureInfo* culture,
                               int32_t styles);
    String* ToString(const String* format = nullptr) const;

    static String* FormatBoxed(Object* box, const String* format);
    static void RegisterClass(Runtime::ClassBuilder<DateTime>& builder);

private:
    std::string Format(const char* format, bool hasOffset, int32_t offsetMinutes) const;
};
} // namespace System
