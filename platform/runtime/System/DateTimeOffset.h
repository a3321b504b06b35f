// System::DateTimeOffset ("System.DateTimeOffset"): a point in time with the offset from UTC it
// was seen at, laid out as the class library does: the UTC clock value (m_dateTime) and the
// offset in whole minutes (m_offsetMinutes, -14 to +14 hours). Texts are invariant: the
// default "MM/dd/yyyy HH:mm:ss +hh:mm"; Parse reads that form, the ISO form
// "yyyy-MM-ddTHH:mm:ss[.fffffff][Z|+hh:mm|-hh:mm]" (also with a space for 'T' and with only a
// date), and takes the local offset when the text names none. Bad text raises
// FormatException, an offset out of range or a value outside the tick range
// ArgumentOutOfRangeException. Plain value; any thread.
#pragma once

#include "platform/runtime/System/DateTime.h"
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

struct DateTimeOffset
{
    DateTime m_dateTime;
    int16_t m_offsetMinutes;

    // The clock value seen at the offset (its kind is ignored).
    static DateTimeOffset Create(DateTime clock, TimeSpan offset);
    // A UTC value gets offset zero, any other the local offset of that clock time.
    static DateTimeOffset FromDateTime(DateTime value);
    static DateTimeOffset Parse(const String* text, Globalization::CultureInfo* culture);
    static bool TryParse(const String* text, Globalization::CultureInfo* culture, DateTimeOffset& result);
    // Under the date styles (Globalization::DateTimeStyles): a text without an offset takes the
    // local one, or zero with AssumeUniversal; AdjustToUniversal gives offset zero. The exact
    // form reads the pattern as DateTime::ParseExact does.
    static DateTimeOffset Parse(const String* text, Globalization::CultureInfo* culture, int32_t styles);
    static DateTimeOffset ParseExact(const String* text, const String* format, Globalization::CultureInfo* culture,
                                     int32_t styles);

    int64_t GetUtcTicks() const { return m_dateTime.GetTicks(); }
    // The clock value at the offset (kind unspecified).
    DateTime GetDateTime() const;
    DateTime GetUtcDateTime() const { return DateTime::FromTicks(GetUtcTicks(), DateTimeKind::Utc); }
    TimeSpan GetOffset() const { return TimeSpan::FromTicks(m_offsetMinutes * TimeSpan::kTicksPerMinute); }
    String* ToString() const;
    // The clock value formatted as DateTime does, with 'K' and the 'z' forms giving the offset.
    std::string ToUtf8(const char* format) const;

    // Equal instants, whatever the offsets.
    bool operator==(const DateTimeOffset& other) const { return GetUtcTicks() == other.GetUtcTicks(); }

    static String* FormatBoxed(Object* box, const String* format);
};
} // namespace System
