/*
 * Stores an instant as UTC ticks beside its offset and derives the clock value back whenever it is
 * read or formatted. Values made from a clock and an offset pass through Create, the one place
 * here that checks the offset and subtracts it. The parse entry points reject null text, then let
 * DateTimeParse read the fields and resolve the offset; Parse and ParseExact raise where TryParse
 * returns false.
 */
#include "platform/runtime/System/DateTimeOffset.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/DateTimeParse.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/TimeZoneInfo.h"

#include <cstdio>
#include <string>

namespace System
{
namespace
{
constexpr int64_t kMaxOffsetMinutes = 14 * 60;
} // namespace

DateTimeOffset DateTimeOffset::Create(DateTime clock, TimeSpan offset)
{
    const int64_t ticks = offset.GetTicks();
    // Tested before the division below, which would silently drop the seconds of an offset such as
    // 01:00:30.
    if (ticks % TimeSpan::kTicksPerMinute != 0)
        Runtime::ThrowArgument("Offset must be specified in whole minutes.", "offset");
    const int64_t minutes = ticks / TimeSpan::kTicksPerMinute;
    if (minutes < -kMaxOffsetMinutes || minutes > kMaxOffsetMinutes)
        Runtime::ThrowArgumentOutOfRange("offset", "Offset must be within plus or minus 14 hours.");
    DateTimeOffset result{};
    // A clock of 10:00 at +02:00 is stored as 08:00. FromTicks raises when the subtraction leaves
    // the tick range, as for 0001-01-01 00:00 at +01:00.
    result.m_dateTime = DateTime::FromTicks(clock.GetTicks() - ticks);
    // At most 840 either way after the range test, so the narrowing loses nothing.
    result.m_offsetMinutes = static_cast<int16_t>(minutes);
    return result;
}

DateTimeOffset DateTimeOffset::FromDateTime(DateTime value)
{
    if (value.GetKind() == DateTimeKind::Utc)
        return Create(value, TimeSpan::FromTicks(0));
    return Create(value, TimeZoneInfo::GetLocalUtcOffset(value));
}

DateTime DateTimeOffset::GetDateTime() const
{
    // Undoes the subtraction made in Create: 08:00 stored with 120 minutes reads as 10:00 again.
    return DateTime::FromTicks(GetUtcTicks() + m_offsetMinutes * TimeSpan::kTicksPerMinute);
}

bool DateTimeOffset::TryParse(const String* text, Globalization::CultureInfo*, DateTimeOffset& result)
{
    // Cleared first, so the caller gets a default value on every false return, null text included.
    result = DateTimeOffset{};
    if (text == nullptr)
        return false;
    ParsedDateText parsed;
    return DateTimeParse::ParseFree(DateTimeParse::UnitsOf(text), 0, parsed) && DateTimeParse::ToDateTimeOffset(parsed, 0, result);
}

DateTimeOffset DateTimeOffset::Parse(const String* text, Globalization::CultureInfo* culture)
{
    return Parse(text, culture, 0);
}

DateTimeOffset DateTimeOffset::Parse(const String* text, Globalization::CultureInfo*, int32_t styles)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("input");
    ParsedDateText parsed;
    DateTimeOffset result{};
    if (!DateTimeParse::ParseFree(DateTimeParse::UnitsOf(text), styles, parsed) ||
        !DateTimeParse::ToDateTimeOffset(parsed, styles, result))
        Runtime::ThrowFormat("String was not recognized as a valid DateTime.");
    return result;
}

DateTimeOffset DateTimeOffset::ParseExact(const String* text, const String* format, Globalization::CultureInfo*,
                                          int32_t styles)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("input");
    if (format == nullptr)
        Runtime::ThrowArgumentNull("format");
    ParsedDateText parsed;
    DateTimeOffset result{};
    if (!DateTimeParse::ParseExact(DateTimeParse::UnitsOf(text), DateTimeParse::UnitsOf(format), styles, parsed) ||
        !DateTimeParse::ToDateTimeOffset(parsed, styles, result))
        Runtime::ThrowFormat("String was not recognized as a valid DateTime.");
    return result;
}

std::string DateTimeOffset::ToUtf8(const char* format) const
{
    return GetDateTime().ToUtf8WithOffset(format, m_offsetMinutes);
}

String* DateTimeOffset::ToString() const
{
    const std::string clock = GetDateTime().ToUtf8();
    // The sign is printed apart from the digits, so -30 minutes gives " -00:30"; dividing the
    // signed value would lose the minus in the zero hours.
    const int32_t minutes = m_offsetMinutes < 0 ? -m_offsetMinutes : m_offsetMinutes;
    char offset[16];
    std::snprintf(offset, sizeof offset, " %c%02d:%02d", m_offsetMinutes < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return String::NewUtf8((clock + offset).c_str());
}

String* DateTimeOffset::FormatBoxed(Object* box, const String* format)
{
    // The class test must come before the unboxing cast, which does not check the type itself.
    if (box == nullptr || Runtime::GetObjectClass(box) != Runtime::ClassOf<DateTimeOffset>())
        return nullptr;
    const auto* value = static_cast<DateTimeOffset*>(Runtime::Unbox(box));
    // An empty format counts as none and goes to ToString, which appends the offset after the
    // default clock text.
    if (format == nullptr || format->GetLength() == 0)
        return value->ToString();
    return String::NewUtf8(value->ToUtf8(format->ToUtf8().c_str()).c_str());
}
} // namespace System
