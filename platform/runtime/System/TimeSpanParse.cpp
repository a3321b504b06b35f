/*
 * Reads a duration from UTF-16 text in one forward pass, without backtracking. Parse drives a
 * small scanner that consumes blanks, single characters and digit runs, and the separator after
 * the first number decides whether that number means days or hours. Malformed text and
 * out-of-range values go to two separate throwing helpers. The ticks are summed as a non-negative
 * total and the sign is applied last.
 */
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/TimeSpan.h"
#include "platform/runtime/Throw.h"

#include <cstdint>
#include <limits>

namespace System
{
namespace
{
// A cursor over characters it does not own; at never passes length, as each read is preceded by a
// bounds test.
struct TimeSpanScanner
{
    const char16_t* chars;
    int32_t length;
    int32_t at = 0;

    bool AtDigit() const { return at < length && chars[at] >= u'0' && chars[at] <= u'9'; }
    bool Take(char16_t c)
    {
        if (at < length && chars[at] == c)
        {
            ++at;
            return true;
        }
        return false;
    }
    // Digits as a number; false when there are none. Overflow of the 64-bit value is reported.
    bool Number(int64_t& value, int32_t& digits)
    {
        value = 0;
        digits = 0;
        while (AtDigit())
        {
            // At or below this bound, value * 10 + 9 still fits, so the next digit cannot
            // overflow.
            if (value > (std::numeric_limits<int64_t>::max() - 9) / 10)
                Runtime::ThrowOverflow("The TimeSpan could not be parsed because at least one of the numeric components is out of range or contains too many digits.");
            value = value * 10 + (chars[at++] - u'0');
            ++digits;
        }
        return digits > 0;
    }
    void SkipBlanks()
    {
        while (at < length && (chars[at] == u' ' || chars[at] == u'\t' || chars[at] == u'\r' || chars[at] == u'\n'))
            ++at;
    }
};

[[noreturn]] void ThrowBadTimeSpan()
{
    Runtime::ThrowFormat("String was not recognized as a valid TimeSpan.");
}

[[noreturn]] void ThrowTimeSpanRange()
{
    Runtime::ThrowOverflow("The TimeSpan could not be parsed because at least one of the numeric components is out of range or contains too many digits.");
}
} // namespace

TimeSpan TimeSpan::Parse(const String* text)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("input");
    TimeSpanScanner scan{text->GetChars(), text->GetLength()};
    scan.SkipBlanks();
    // No blanks are skipped after the sign, so "- 5" is a format error.
    const bool negative = scan.Take(u'-');
    int64_t first = 0;
    int32_t digits = 0;
    if (!scan.Number(first, digits))
        ThrowBadTimeSpan();
    int64_t days = 0;
    int64_t hours = 0;
    int64_t minutes = 0;
    int64_t seconds = 0;
    int64_t fraction = 0;
    bool clock = false;
    // "5" is five days, "5:30" is five hours and thirty minutes, and "5.06:30" is five days plus a
    // clock part.
    if (scan.Take(u'.'))
    {
        days = first;
        if (!scan.Number(hours, digits) || !scan.Take(u':'))
            ThrowBadTimeSpan();
        clock = true;
    }
    else if (scan.Take(u':'))
    {
        hours = first;
        clock = true;
    }
    else
        days = first;
    if (clock)
    {
        if (!scan.Number(minutes, digits))
            ThrowBadTimeSpan();
        if (scan.Take(u':'))
        {
            if (!scan.Number(seconds, digits))
                ThrowBadTimeSpan();
            if (scan.Take(u'.'))
            {
                if (!scan.Number(fraction, digits) || digits > 7)
                    ThrowBadTimeSpan();
                // Scales the digits to ticks: ".5" is multiplied by ten six times to 5000000, and
                // ".05" five times to 500000. This is why Number counts leading zeros as digits.
                for (int32_t i = digits; i < 7; ++i)
                    fraction *= 10;
            }
        }
        if (hours > 23 || minutes > 59 || seconds > 59)
            ThrowTimeSpanRange();
    }
    scan.SkipBlanks();
    if (scan.at != scan.length)
        ThrowBadTimeSpan();
    // The bound keeps a full day in reserve. The clock part is below one day, so the sum cannot
    // overflow, and neither can its negation.
    if (days > std::numeric_limits<int64_t>::max() / kTicksPerDay - 1)
        ThrowTimeSpanRange();
    const int64_t ticks =
        days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond + fraction;
    return FromTicks(negative ? -ticks : ticks);
}
} // namespace System
