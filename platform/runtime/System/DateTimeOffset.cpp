#include "platform/runtime/System/DateTimeOffset.h"

#include "platform/runtime/Boxing.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/TimeZoneInfo.h"

#include <cstdio>
#include <string>

namespace System
{
namespace
{
constexpr int64_t kMaxOffsetMinutes = 14 * 60;

// Reads count digits at pos; false when they are not all digits.
bool ReadDigits(const std::u16string& text, size_t& pos, int count, int32_t& value)
{
    value = 0;
    for (int i = 0; i < count; ++i, ++pos)
    {
        if (pos >= text.size() || text[pos] < u'0' || text[pos] > u'9')
            return false;
        value = value * 10 + (text[pos] - u'0');
    }
    return true;
}

bool ReadOffset(const std::u16string& text, size_t& pos, int64_t& minutes)
{
    const bool negative = text[pos] == u'-';
    ++pos;
    int32_t hours = 0, mins = 0;
    if (!ReadDigits(text, pos, 2, hours))
        return false;
    if (pos < text.size() && text[pos] == u':')
        ++pos;
    if (pos < text.size() && !ReadDigits(text, pos, 2, mins))
        return false;
    minutes = hours * 60 + mins;
    if (negative)
        minutes = -minutes;
    return true;
}

// The ISO form and the invariant default form.
bool ParseText(const std::u16string& text, DateTimeOffset& result)
{
    size_t pos = 0;
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    bool iso = text.size() >= 10 && text[4] == u'-';
    if (iso)
    {
        if (!ReadDigits(text, pos, 4, year) || text[pos++] != u'-' || !ReadDigits(text, pos, 2, month) ||
            text[pos++] != u'-' || !ReadDigits(text, pos, 2, day))
            return false;
    }
    else
    {
        // M/d/yyyy with one or two digits for month and day.
        auto readNumber = [&](int32_t& value, int maxDigits) {
            value = 0;
            int digits = 0;
            while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9' && digits < maxDigits)
                value = value * 10 + (text[pos++] - u'0'), ++digits;
            return digits > 0;
        };
        if (!readNumber(month, 2) || pos >= text.size() || text[pos++] != u'/' || !readNumber(day, 2) ||
            pos >= text.size() || text[pos++] != u'/' || !readNumber(year, 4))
            return false;
    }
    if (pos < text.size() && (text[pos] == u'T' || text[pos] == u' '))
    {
        ++pos;
        if (!ReadDigits(text, pos, 2, hour) || pos >= text.size() || text[pos++] != u':' ||
            !ReadDigits(text, pos, 2, minute))
            return false;
        if (pos < text.size() && text[pos] == u':')
        {
            ++pos;
            if (!ReadDigits(text, pos, 2, second))
                return false;
            if (pos < text.size() && text[pos] == u'.')
            {
                ++pos;
                int digits = 0;
                while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9')
                {
                    if (digits < 7)
                        fraction = fraction * 10 + (text[pos] - u'0'), ++digits;
                    ++pos;
                }
                if (digits == 0)
                    return false;
                while (digits++ < 7)
                    fraction *= 10;
            }
        }
    }
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    bool hasOffset = false;
    int64_t offsetMinutes = 0;
    if (pos < text.size() && text[pos] == u'Z')
        hasOffset = true, ++pos;
    else if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
    {
        if (!ReadOffset(text, pos, offsetMinutes))
            return false;
        hasOffset = true;
    }
    if (pos != text.size())
        return false;
    if (month < 1 || month > 12 || day < 1 || year < 1 || day > DateTime::DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59 || offsetMinutes < -kMaxOffsetMinutes || offsetMinutes > kMaxOffsetMinutes)
        return false;
    const DateTime clock = DateTime::Create(year, month, day, hour, minute, second).AddTicks(fraction);
    const TimeSpan offset =
        hasOffset ? TimeSpan::FromTicks(offsetMinutes * TimeSpan::kTicksPerMinute) : TimeZoneInfo::GetLocalUtcOffset(clock);
    const int64_t utc = clock.GetTicks() - offset.GetTicks();
    if (utc < 0 || utc > DateTime::kMaxTicks)
        return false;
    result = DateTimeOffset::Create(clock, offset);
    return true;
}
} // namespace

DateTimeOffset DateTimeOffset::Create(DateTime clock, TimeSpan offset)
{
    const int64_t ticks = offset.GetTicks();
    if (ticks % TimeSpan::kTicksPerMinute != 0)
        Runtime::ThrowArgument("Offset must be specified in whole minutes.", "offset");
    const int64_t minutes = ticks / TimeSpan::kTicksPerMinute;
    if (minutes < -kMaxOffsetMinutes || minutes > kMaxOffsetMinutes)
        Runtime::ThrowArgumentOutOfRange("offset", "Offset must be within plus or minus 14 hours.");
    DateTimeOffset result{};
    result.m_dateTime = DateTime::FromTicks(clock.GetTicks() - ticks);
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
    return DateTime::FromTicks(GetUtcTicks() + m_offsetMinutes * TimeSpan::kTicksPerMinute);
}

bool DateTimeOffset::TryParse(const String* text, Globalization::CultureInfo*, DateTimeOffset& result)
{
    result = DateTimeOffset{};
    if (text == nullptr)
        return false;
    std::u16string units(text->GetChars(), static_cast<size_t>(text->GetLength()));
    while (!units.empty() && (units.back() == u' ' || units.back() == u'\t'))
        units.pop_back();
    size_t start = units.find_first_not_of(u" \t");
    if (start == std::u16string::npos)
        return false;
    return ParseText(units.substr(start), result);
}

DateTimeOffset DateTimeOffset::Parse(const String* text, Globalization::CultureInfo* culture)
{
    if (text == nullptr)
        Runtime::ThrowArgumentNull("input");
    DateTimeOffset result{};
    if (!TryParse(text, culture, result))
        Runtime::ThrowFormat("String was not recognized as a valid DateTime.");
    return result;
}

String* DateTimeOffset::ToString() const
{
    const std::string clock = GetDateTime().ToUtf8();
    const int32_t minutes = m_offsetMinutes < 0 ? -m_offsetMinutes : m_offsetMinutes;
    char offset[16];
    std::snprintf(offset, sizeof offset, " %c%02d:%02d", m_offsetMinutes < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return String::NewUtf8((clock + offset).c_str());
}

String* DateTimeOffset::FormatBoxed(Object* box, const String*)
{
    if (box == nullptr || Runtime::GetObjectClass(box) != Runtime::ClassOf<DateTimeOffset>())
        return nullptr;
    return static_cast<DateTimeOffset*>(Runtime::Unbox(box))->ToString();
}
} // namespace System
