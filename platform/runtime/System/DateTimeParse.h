// DateTimeParse: reads date texts for DateTime and DateTimeOffset, either against an exact
// pattern (a standard format letter, or the formatter's custom letters y M d H h m s f F t K z
// with ':' '/' quoted literals and '\' escapes) or in the free forms: ISO
// "yyyy-MM-dd[THH:mm[:ss[.fraction]]][Z|+hh[:mm]|-hh[:mm]]" (a space may stand for 'T' and
// before the zone) and the invariant "M/d/yyyy[ H:mm[:ss]]" with the same zones. A parsed text
// is its clock value and the zone designator it carries, if any; the date styles then say
// which DateTime or DateTimeOffset it means. The invariant culture's marks are used whatever
// the culture (cultures carry no date patterns). Stateless; any thread.
#pragma once

#include <cstdint>
#include <string>

namespace System
{
struct DateTime;
struct DateTimeOffset;

struct ParsedDateText
{
    int64_t clockTicks = 0;
    bool hasZone = false;
    bool zoneIsUtc = false; // the designator "Z"
    int32_t offsetMinutes = 0;
};

class String;

struct DateTimeParse
{
    // The UTF-16 units of a text (not null).
    static std::u16string UnitsOf(const String* text);
    // False when the text does not match the pattern, names an invalid date or time, or the
    // pattern is an unknown standard format.
    static bool ParseExact(const std::u16string& text, const std::u16string& pattern, int32_t styles,
                           ParsedDateText& result);
    static bool ParseFree(const std::u16string& text, int32_t styles, ParsedDateText& result);
    // False when the value falls outside the tick range or an offset outside +-14 hours.
    static bool ToDateTime(const ParsedDateText& parsed, int32_t styles, DateTime& result);
    static bool ToDateTimeOffset(const ParsedDateText& parsed, int32_t styles, DateTimeOffset& result);
};
} // namespace System
