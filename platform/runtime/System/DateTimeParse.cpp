/*
 * Reads date text into clock ticks and an optional zone, then turns these into a DateTime or a
 * DateTimeOffset. ParseExact follows a pattern and ParseFree accepts two fixed layouts; both move
 * a Cursor over the text, collect DateFields and end in Finish, which fills in missing parts and
 * checks ranges. The parsed result goes on to ToDateTime or ToDateTimeOffset, where the style
 * flags decide how the zone is applied. Unreadable text and out-of-range values are reported by
 * returning false, so ranges are tested before calls that would raise.
 */
#include "platform/runtime/System/DateTimeParse.h"

#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/DateTimeOffset.h"
#include "platform/runtime/System/Globalization/DateTimeStyles.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/TimeZoneInfo.h"

namespace System
{
namespace
{
using namespace Globalization;

constexpr int32_t kParseMaxOffsetMinutes = 14 * 60;
// Kept in lower case, because Cursor::Name folds only the text, and in calendar order, because the
// month number is the index plus one.
constexpr const char* kParseMonthNames[] = {"january", "february", "march",     "april",   "may",      "june",
                                            "july",    "august",   "september", "october", "november", "december"};
// Used to step over a weekday name; the index found sets no date field.
constexpr const char* kParseDayNames[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};

bool IsWhite(char16_t c)
{
    return c == u' ' || c == u'\t';
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

char16_t Lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

// The fields read so far; -1 where the text gave none.
struct DateFields
{
    // -1 differs from a zero that was read: "00" for a month stays 0 and fails the range check in
    // Finish, while -1 is replaced by a default.
    int32_t year = -1, month = -1, day = -1;
    int32_t hour = 0, minute = 0, second = 0;
    // At most 9999999, one tick below a full second.
    int64_t fraction = 0; // ticks
    int32_t halfDay = -1; // 0 AM, 1 PM
    // Set by the pattern letter 'h'; makes Finish insist on an hour from 1 to 12.
    bool twelveHour = false;
    // hasZone tells a written "+00:00" from no zone at all. zoneIsUtc is set for "Z" alone, which
    // matters to the round-trip style in ToDateTime.
    bool hasZone = false, zoneIsUtc = false;
    int32_t offsetMinutes = 0;
};

// A read position over text it does not own, so the string must outlive the cursor. Number and
// Offset may leave the position advanced when they fail; callers then give up instead of trying
// another reading.
class Cursor
{
public:
    Cursor(const std::u16string& text, size_t pos = 0) : m_Text(text), m_Pos(pos) {}
    bool AtEnd() const { return m_Pos >= m_Text.size(); }
    char16_t Peek() const { return AtEnd() ? u'\0' : m_Text[m_Pos]; }
    size_t Position() const { return m_Pos; }
    void Skip() { ++m_Pos; }
    bool Take(char16_t c)
    {
        // The end test matters for a zero unit: Peek also returns zero at the end, so without it
        // Take could step past the text.
        if (Peek() != c || AtEnd())
            return false;
        ++m_Pos;
        return true;
    }
    void SkipWhite()
    {
        while (!AtEnd() && IsWhite(m_Text[m_Pos]))
            ++m_Pos;
    }
    // From `least` to `most` digits.
    bool Number(int least, int most, int32_t& value)
    {
        value = 0;
        int digits = 0;
        // Stops at `most` even if more digits follow: with a limit of 2, "123" yields 12 and
        // leaves "3" for the next read.
        while (digits < most && !AtEnd() && IsDigit(m_Text[m_Pos]))
        {
            value = value * 10 + (m_Text[m_Pos++] - u'0');
            ++digits;
        }
        return digits >= least;
    }
    // A name of the list, whole or its first three letters, ignoring case; its index or -1.
    int Name(const char* const* names, int count, bool abbreviated)
    {
        for (int i = 0; i < count; ++i)
        {
            // The short form looks at three letters only, so "March" matches as "Mar" and leaves
            // "ch" for the rest of the pattern to match or reject.
            const std::string name = abbreviated ? std::string(names[i], 3) : std::string(names[i]);
            // Too little text for this name does not rule out a shorter one later in the list:
            // "May" cannot hold "january" but still matches at index 4.
            if (m_Pos + name.size() > m_Text.size())
                continue;
            bool same = true;
            for (size_t k = 0; same && k < name.size(); ++k)
                same = Lower(m_Text[m_Pos + k]) == static_cast<char16_t>(name[k]);
            if (same)
            {
                m_Pos += name.size();
                return i;
            }
        }
        return -1;
    }
    // A sign and hours of `hourDigitsLeast` to 2 digits; with `minutes`, then an optional ':'
    // and two digits of minutes.
    bool Offset(int hourDigitsLeast, bool minutes, int32_t& offsetMinutes)
    {
        const char16_t sign = Peek();
        if (sign != u'+' && sign != u'-')
            return false;
        Skip();
        int32_t hours = 0, mins = 0;
        if (!Number(hourDigitsLeast, 2, hours))
            return false;
        if (minutes)
        {
            Take(u':');
            if (!Number(2, 2, mins))
                return false;
        }
        // The sign covers hours and minutes together: "-05:30" gives -(5 * 60 + 30) = -330.
        offsetMinutes = (hours * 60 + mins) * (sign == u'-' ? -1 : 1);
        return true;
    }

private:
    const std::u16string& m_Text;
    size_t m_Pos;
};

// Needs i inside the pattern. The result is at least 1, so a caller that advances by it always
// makes progress.
size_t RunLength(const std::u16string& pattern, size_t i)
{
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == pattern[i])
        ++run;
    return run;
}

// An optional zone designator: "Z", or an offset "+hh", "+hhmm" or "+hh:mm" (or '-').
bool ReadZone(Cursor& text, DateFields& fields)
{
    if (text.Take(u'Z') || text.Take(u'z'))
    {
        fields.hasZone = fields.zoneIsUtc = true;
        fields.offsetMinutes = 0;
        return true;
    }
    // No designator is a success that leaves the fields alone; false means one was begun but is
    // malformed.
    if (text.Peek() != u'+' && text.Peek() != u'-')
        return true;
    const bool negative = text.Peek() == u'-';
    text.Skip();
    int32_t hours = 0, mins = 0;
    if (!text.Number(2, 2, hours))
        return false;
    // A colon makes the minutes mandatory, and without one a following digit starts them. "+05"
    // gives 300 and "+0530" gives 330, while "+05:" and "+053" fail.
    if ((text.Take(u':') || IsDigit(text.Peek())) && !text.Number(2, 2, mins))
        return false;
    fields.hasZone = true;
    fields.zoneIsUtc = false;
    fields.offsetMinutes = (hours * 60 + mins) * (negative ? -1 : 1);
    return true;
}

// Completes and checks the fields, then writes the result; on false the result is left as it was.
// Working on a copy keeps the caller's fields as read.
bool Finish(const DateFields& fields, int32_t styles, ParsedDateText& result)
{
    DateFields f = fields;
    // Only a text with no date part at all takes today's date. If some part was given, the missing
    // ones become 1 below, so a lone year 2024 means 2024-01-01.
    if (f.year < 0 && f.month < 0 && f.day < 0)
    {
        if ((styles & kNoCurrentDateDefault) != 0)
            f.year = f.month = f.day = 1;
        else
        {
            // The clock is read once, so year, month and day belong to the same date even around
            // midnight.
            const DateTime today = DateTime::GetNow();
            f.year = today.GetYear();
            f.month = today.GetMonth();
            f.day = today.GetDay();
        }
    }
    if (f.year < 0)
        f.year = 1;
    if (f.month < 0)
        f.month = 1;
    if (f.day < 0)
        f.day = 1;
    if (f.twelveHour)
    {
        if (f.hour < 1 || f.hour > 12)
            return false;
        // Turns 12 into 0 before the half-day mark is applied: 12 AM gives 0, 12 PM gives 0 + 12 =
        // 12 and 3 PM gives 15.
        f.hour %= 12;
    }
    // The mark can also accompany a 24-hour field. There 15 with PM stays 15, and 12 with AM
    // becomes 0.
    if (f.halfDay == 1 && f.hour < 12)
        f.hour += 12;
    else if (f.halfDay == 0 && f.hour == 12)
        f.hour = 0;
    // The order matters: year and month are known to be valid before DaysInMonth is asked. Create
    // raises for bad fields, so they all have to be refused here.
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 ||
        f.day > DateTime::DaysInMonth(f.year, f.month) || f.hour > 23 || f.minute > 59 || f.second > 59 ||
        f.offsetMinutes < -kParseMaxOffsetMinutes || f.offsetMinutes > kParseMaxOffsetMinutes)
        return false;
    // Create goes no finer than milliseconds, so the fraction is added as ticks. The latest input,
    // 9999-12-31 23:59:59.9999999, lands exactly on kMaxTicks.
    result.clockTicks = DateTime::Create(f.year, f.month, f.day, f.hour, f.minute, f.second).GetTicks() + f.fraction;
    result.hasZone = f.hasZone;
    result.zoneIsUtc = f.zoneIsUtc;
    result.offsetMinutes = f.offsetMinutes;
    return true;
}

// Walks the pattern one run of equal characters at a time, each run consuming its share of the
// text. A field that occurs twice keeps the later value. Text left over after the pattern is not
// an error here; ParseExact checks for it.
bool MatchPattern(Cursor& text, const std::u16string& pattern, int32_t styles, DateFields& f)
{
    const bool innerWhite = (styles & kAllowInnerWhite) != 0;
    size_t i = 0;
    while (i < pattern.size())
    {
        const char16_t c = pattern[i];
        const size_t run = RunLength(pattern, i);
        const int n = static_cast<int>(run);
        if (innerWhite && !IsWhite(c))
            text.SkipWhite();
        switch (c)
        {
        case u'y':
        {
            int32_t value = 0;
            // One or two letters take one or two digits, three letters take three or four, and
            // longer runs need exactly as many digits as letters.
            const int least = n <= 2 ? 1 : (n == 3 ? 3 : n);
            const int most = n <= 2 ? 2 : (n == 3 ? 4 : n);
            if (!text.Number(least, most, value))
                return false;
            // Two-digit years pivot at 30: 29 becomes 2029 and 30 becomes 1930.
            f.year = n <= 2 ? (value < 30 ? 2000 + value : 1900 + value) : value;
            i += run;
            break;
        }
        case u'M':
        case u'd':
        {
            int32_t value = 0;
            if (n <= 2)
            {
                // A single letter accepts one or two digits, a double one exactly two. Reading is
                // greedy, so "dM" splits "111" into day 11 and month 1.
                if (!text.Number(n, 2, value))
                    return false;
                (c == u'M' ? f.month : f.day) = value;
            }
            else if (c == u'M')
            {
                const int index = text.Name(kParseMonthNames, 12, n == 3);
                if (index < 0)
                    return false;
                f.month = index + 1;
            }
            else if (text.Name(kParseDayNames, 7, n == 3) < 0)
                return false;
            i += run;
            break;
        }
        case u'H':
        case u'h':
        case u'm':
        case u's':
        {
            if (n > 2)
                return false;
            int32_t value = 0;
            if (!text.Number(n, 2, value))
                return false;
            if (c == u'H' || c == u'h')
                f.hour = value;
            else
                (c == u'm' ? f.minute : f.second) = value;
            if (c == u'h')
                f.twelveHour = true;
            i += run;
            break;
        }
        case u'f':
        case u'F':
        {
            // Seven digits are the finest a tick of 100 ns can hold.
            if (n > 7)
                return false;
            int32_t digits = 0;
            int64_t fraction = 0;
            while (digits < n && IsDigit(text.Peek()))
            {
                fraction = fraction * 10 + (text.Peek() - u'0');
                text.Skip();
                ++digits;
            }
            // 'f' demands a digit for each letter, whereas 'F' accepts fewer, even none.
            if (c == u'f' && digits != n)
                return false;
            // Scales to ticks by padding to seven digits: "25" under "ff" becomes 2500000, a
            // quarter of a second.
            for (int k = digits; k < 7; ++k)
                fraction *= 10;
            f.fraction = fraction;
            i += run;
            break;
        }
        case u't':
        {
            const char16_t mark = Lower(text.Peek());
            if (mark != u'a' && mark != u'p')
                return false;
            text.Skip();
            // A single 't' reads just the first letter of the mark; two or more also require the
            // 'm', in either case.
            if (n >= 2 && Lower(text.Peek()) != u'm')
                return false;
            if (n >= 2)
                text.Skip();
            f.halfDay = mark == u'p' ? 1 : 0;
            i += run;
            break;
        }
        case u'K':
            if (!ReadZone(text, f))
                return false;
            i += 1;
            break;
        case u'z':
        {
            int32_t offset = 0;
            // "z" takes one or two hour digits, "zz" needs two, and "zzz" adds the minutes. Unlike
            // 'K', it does not accept "Z" or a missing offset.
            if (!text.Offset(n == 1 ? 1 : 2, n >= 3, offset))
                return false;
            f.hasZone = true;
            f.zoneIsUtc = false;
            f.offsetMinutes = offset;
            i += run;
            break;
        }
        case u'\'':
        case u'"':
        {
            // Quoted text must match exactly, case included. The literal ends at the same quote
            // character that opened it, so the other kind may stand inside; a quote left open
            // fails.
            size_t end = i + 1;
            while (end < pattern.size() && pattern[end] != c)
            {
                if (!text.Take(pattern[end]))
                    return false;
                ++end;
            }
            if (end >= pattern.size())
                return false;
            i = end + 1;
            break;
        }
        case u'\\':
            // The next pattern character loses its special meaning and is matched as it stands; a
            // backslash at the very end fails.
            if (i + 1 >= pattern.size() || !text.Take(pattern[i + 1]))
                return false;
            i += 2;
            break;
        case u'%':
            // Consumes no text. It lets one letter be a custom pattern: "%d" has two characters,
            // so ParseExact does not expand it as a standard format.
            i += 1;
            break;
        case u'.':
            // ".F…" may stand for nothing at all when the text has no fraction.
            if (i + 1 < pattern.size() && pattern[i + 1] == u'F' && text.Peek() != u'.')
            {
                // Passes over the dot and the whole run of 'F', leaving the fraction at 0, so
                // "HH:mm:ss.FFF" also reads "10:20:30".
                i += 1 + RunLength(pattern, i + 1);
                break;
            }
            if (!text.Take(u'.'))
                return false;
            i += 1;
            break;
        default:
            // With inner white space allowed, a blank in the pattern stands for any number of
            // blanks, including none. Otherwise it must match exactly, like other literals.
            if (IsWhite(c) && innerWhite)
            {
                text.SkipWhite();
                i += 1;
                break;
            }
            if (!text.Take(c))
                return false;
            i += 1;
            break;
        }
    }
    return true;
}
} // namespace

// Reads through the pointer at once, so callers must rule out null first. Passing the length keeps
// zero units inside the string.
std::u16string DateTimeParse::UnitsOf(const String* text)
{
    return std::u16string(text->GetChars(), static_cast<size_t>(text->GetLength()));
}

bool DateTimeParse::ParseExact(const std::u16string& text, const std::u16string& pattern, int32_t styles,
                               ParsedDateText& result)
{
    result = ParsedDateText{};
    std::u16string expanded = pattern;
    if (pattern.empty())
        return false;
    if (pattern.size() == 1)
    {
        // Units outside ASCII are replaced by 0 before narrowing; cut to its low byte, U+0164
        // could otherwise pass for the letter 'd'.
        const char* standard = DateTime::StandardPattern(static_cast<char>(pattern[0] < 128 ? pattern[0] : 0));
        if (standard == nullptr)
            return false;
        expanded.assign(standard, standard + std::char_traits<char>::length(standard));
    }
    Cursor cursor(text);
    if ((styles & kAllowLeadingWhite) != 0)
        cursor.SkipWhite();
    DateFields fields;
    if (!MatchPattern(cursor, expanded, styles, fields))
        return false;
    // Either flag permits blanks at the end; without them a single trailing blank makes the match
    // fail below.
    if ((styles & (kAllowTrailingWhite | kAllowInnerWhite)) != 0)
        cursor.SkipWhite();
    if (!cursor.AtEnd())
        return false;
    return Finish(fields, styles, result);
}

// Reads "yyyy-MM-dd" or "M/d/yyyy", each with an optional time and zone. Blanks around the text
// are skipped whatever the styles say, since the flags are used only in Finish. Both layouts set
// all three date parts, so the default to today's date does not arise here.
bool DateTimeParse::ParseFree(const std::u16string& text, int32_t styles, ParsedDateText& result)
{
    result = ParsedDateText{};
    Cursor c(text);
    c.SkipWhite();
    DateFields f;
    int32_t first = 0;
    const size_t start = c.Position();
    if (!c.Number(1, 4, first))
        return false;
    // The digit count and the separator together choose the layout. Take moves only on a match, so
    // the second test still starts right after the number. "2024-03-05" and "3/5/2024" pass,
    // "03-05-2024" fits neither.
    if (c.Position() - start == 4 && c.Take(u'-'))
    {
        f.year = first;
        if (!c.Number(2, 2, f.month) || !c.Take(u'-') || !c.Number(2, 2, f.day))
            return false;
    }
    else if (c.Position() - start <= 2 && c.Take(u'/'))
    {
        f.month = first;
        if (!c.Number(1, 2, f.day) || !c.Take(u'/') || !c.Number(4, 4, f.year))
            return false;
    }
    else
        return false;
    if (c.Peek() == u'T' || IsWhite(c.Peek()))
    {
        // A 'T' promises a time and fails without a digit after it. A blank may instead lead to a
        // zone or to the end of the text.
        const bool isoTime = c.Peek() == u'T';
        c.Skip();
        if (!isoTime)
            c.SkipWhite();
        if (IsDigit(c.Peek()))
        {
            if (!c.Number(1, 2, f.hour) || !c.Take(u':') || !c.Number(2, 2, f.minute))
                return false;
            if (c.Take(u':'))
            {
                if (!c.Number(2, 2, f.second))
                    return false;
                if (c.Take(u'.'))
                {
                    int digits = 0;
                    int64_t fraction = 0;
                    while (IsDigit(c.Peek()))
                    {
                        // Digits past the seventh are read but dropped, so the value is cut, not
                        // rounded: ".123456789" gives 1234567 ticks.
                        if (digits < 7)
                            fraction = fraction * 10 + (c.Peek() - u'0'), ++digits;
                        c.Skip();
                    }
                    if (digits == 0)
                        return false;
                    // Pads a short fraction to ticks: ".5" is multiplied by ten six times and
                    // gives 5000000.
                    while (digits++ < 7)
                        fraction *= 10;
                    f.fraction = fraction;
                }
            }
        }
        else if (isoTime)
            return false;
    }
    c.SkipWhite();
    if (!ReadZone(c, f))
        return false;
    c.SkipWhite();
    if (!c.AtEnd())
        return false;
    return Finish(f, styles, result);
}

// Text with a zone, or assumed to be UTC, names an instant and comes out as UTC or local time.
// Other text keeps its clock value, with the kind set by the styles.
bool DateTimeParse::ToDateTime(const ParsedDateText& parsed, int32_t styles, DateTime& result)
{
    const bool adjust = (styles & kAdjustToUniversal) != 0;
    if (parsed.hasZone || (styles & kAssumeUniversal) != 0)
    {
        // When UTC is merely assumed, offsetMinutes is still 0 and the clock is taken as it is.
        // With a zone, 12:00 at +02:00 becomes 10:00 UTC.
        const int64_t utc = parsed.clockTicks - static_cast<int64_t>(parsed.offsetMinutes) * TimeSpan::kTicksPerMinute;
        // A valid clock can still leave the range once shifted, as 0001-01-01 00:00 at +01:00
        // does. FromTicks would raise, so false is returned first.
        if (utc < 0 || utc > DateTime::kMaxTicks)
            return false;
        const DateTime instant = DateTime::FromTicks(utc, DateTimeKind::Utc);
        // The round-trip style keeps UTC just for a text that said "Z"; one with "+00:00" is still
        // converted to local time.
        const bool keepUtc = adjust || ((styles & kRoundtripKind) != 0 && parsed.zoneIsUtc);
        result = keepUtc ? instant : TimeZoneInfo::ToLocalTime(instant);
        return true;
    }
    const DateTime clock = DateTime::FromTicks(parsed.clockTicks,
                                               (styles & kAssumeLocal) != 0 ? DateTimeKind::Local : DateTimeKind::Unspecified);
    // Conversion to UTC needs a known starting zone, so without the assume-local flag an adjust
    // request leaves the clock unspecified and unchanged.
    result = adjust && (styles & kAssumeLocal) != 0 ? TimeZoneInfo::ToUniversalTime(clock) : clock;
    return true;
}

bool DateTimeParse::ToDateTimeOffset(const ParsedDateText& parsed, int32_t styles, DateTimeOffset& result)
{
    const DateTime clock = DateTime::FromTicks(parsed.clockTicks);
    int64_t offsetTicks = 0;
    // An offset in the text wins over the styles. Failing that, assume-universal leaves zero, and
    // otherwise the local offset for that clock time is used.
    if (parsed.hasZone)
        offsetTicks = static_cast<int64_t>(parsed.offsetMinutes) * TimeSpan::kTicksPerMinute;
    else if ((styles & kAssumeUniversal) == 0)
        offsetTicks = TimeZoneInfo::GetLocalUtcOffset(clock).GetTicks();
    // The same limits that Create enforces by raising. Testing them here, for a local offset too,
    // keeps failure a plain false, which TryParse relies on.
    if (offsetTicks % TimeSpan::kTicksPerMinute != 0 || offsetTicks < -kParseMaxOffsetMinutes * TimeSpan::kTicksPerMinute ||
        offsetTicks > kParseMaxOffsetMinutes * TimeSpan::kTicksPerMinute)
        return false;
    const int64_t utc = parsed.clockTicks - offsetTicks;
    if (utc < 0 || utc > DateTime::kMaxTicks)
        return false;
    // Adjusting keeps the instant and moves the clock: 12:00 at +02:00 becomes 10:00 at zero.
    // Otherwise the clock and offset stay as written.
    if ((styles & kAdjustToUniversal) != 0)
        result = DateTimeOffset::Create(DateTime::FromTicks(utc), TimeSpan::FromTicks(0));
    else
        result = DateTimeOffset::Create(clock, TimeSpan::FromTicks(offsetTicks));
    return true;
}
} // namespace System
