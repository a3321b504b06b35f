// GameUtil's number, time and size formatting.
#include "game/data/DataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/Math.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/Throw.h"

#include <cmath>
#include <string>

namespace
{
// The fixed texts of the formatting helpers.
constexpr const char* kTenThousandsFormat = "{0}万";
constexpr const char* kTenThousandsTenthFormat = "{0}.{1}万";
constexpr const char* kSizeFormat = "{0}{1}";
constexpr const char* kSizeNumberFormat = "F1";
constexpr const char* kSizeUnits[4] = {"B", "KB", "MB", "GB"};
constexpr const char* kAttributeFractionFormat = "{0}%";
constexpr const char* kBytePairFormats[3] = {"{0}/{1}", "{0}-{1}", "{0}:{1}"};
constexpr const char16_t* kNumeralDigits[10] = {u"零", u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九"};
// Tens, hundreds, thousands, ten-thousands.
constexpr const char16_t* kNumeralUnits[5] = {u"", u"十", u"百", u"千", u"万"};
constexpr const char* kDaysClockSeparator = " ";
constexpr uint32_t kDaysFormatText = 38057;

System::Object* BoxInt(int32_t value)
{
    return Runtime::Box<int32_t>(value);
}

System::TimeSpan Between(System::DateTime from, System::DateTime to)
{
    return System::TimeSpan::FromTicks(to.GetTicks() - from.GetTicks());
}

// Types whose values are shown as they are.
bool IsPlainAttribute(int32_t type)
{
    return (type >= 0 && type <= 28) || type == 56;
}

double AttributeNumber(int32_t value, bool fraction, int32_t digits)
{
    const double tenth = value * 0.1;
    if (fraction)
        return System::Math::Round(tenth, digits);
    return System::Math::Floor(tenth);
}
} // namespace

System::String* GameUtil::FormatTenThousands(uint32_t n)
{
    if (n < 10000)
        return System::String::NewUtf8(System::Number::FormatUInt32(n).c_str());
    const uint32_t q = n / 10000;
    const uint32_t r = n % 10000;
    if (r < 1000)
        return System::StringFormatter::Format(kTenThousandsFormat, {Runtime::Box<uint32_t>(q)});
    return System::StringFormatter::Format(kTenThousandsTenthFormat,
                                           {Runtime::Box<uint32_t>(q), Runtime::Box<uint32_t>(r / 1000)});
}

System::String* GameUtil::FormatDuration(int32_t seconds)
{
    if (seconds < 0)
        return System::StringFormatter::Format(GameConst::SecondsFormat(), {BoxInt(0)});
    const int32_t s = seconds % 86400;
    if (s >= 3600)
        return System::StringFormatter::Format(GameConst::HoursMinutesSecondsFormat(),
                                               {BoxInt(s / 3600), BoxInt(s % 3600 / 60), BoxInt(s % 60)});
    if (s >= 60)
        return System::StringFormatter::Format(GameConst::MinutesSecondsFormat(), {BoxInt(s / 60), BoxInt(s % 60)});
    return System::StringFormatter::Format(GameConst::SecondsFormat(), {BoxInt(s)});
}

System::String* GameUtil::FormatRemaining(System::DateTime from, System::DateTime to)
{
    if (to < from)
        return GameConst::TimeUpText();
    const System::TimeSpan d = Between(from, to);
    return System::StringFormatter::Format(GameConst::RemainingTimeFormat(),
                                           {BoxInt(d.GetDays() * 24 + d.GetHours()), BoxInt(d.GetMinutes()),
                                            BoxInt(d.GetSeconds())});
}

System::String* GameUtil::FormatDaysAndClock(System::DateTime from, System::DateTime to)
{
    const System::TimeSpan d = Between(from, to).Duration();
    const bool ended = to < from;
    System::String* clock = System::StringFormatter::Format(
        GameConst::RemainingTimeFormat(),
        {BoxInt(ended ? 0 : d.GetHours()), BoxInt(ended ? 0 : d.GetMinutes()), BoxInt(ended ? 0 : d.GetSeconds())});
    System::String* days = System::StringFormatter::Format(TextUtil::GetText(kDaysFormatText),
                                                           {BoxInt(System::Math::Max(d.GetDays(), 0))});
    return System::StringFormatter::Concat({days, System::String::NewUtf8(kDaysClockSeparator), clock});
}

System::String* GameUtil::FormatDateTime(System::DateTime value)
{
    return System::StringFormatter::Format(GameConst::DateTimeFormat(),
                                           {BoxInt(value.GetMonth()), BoxInt(value.GetDay()), BoxInt(value.GetHour()),
                                            BoxInt(value.GetMinute())});
}

System::TimeSpan GameUtil::DurationBetween(System::DateTime a, System::DateTime b)
{
    return Between(a, b).Duration();
}

System::DateTime GameUtil::FromOADate(double days)
{
    const System::DateTime date = System::DateTime::FromOADate(days);
    return System::DateTime::FromTicks(date.GetTicks(), DataMgr::get_Instance()->GetServerNow().GetKind());
}

System::String* GameUtil::FormatByteSize(int64_t bytes)
{
    double running = static_cast<double>(bytes);
    int32_t unit = 0;
    for (int32_t step = 1; step <= 3; ++step)
    {
        const double divided = running / 1024.0;
        // A step divides only while the previous one did (or for the first one).
        if (divided > 1.0 && unit == step - 1)
        {
            running = divided;
            unit = step;
        }
    }
    System::String* number = System::Number::ToString(running, System::String::NewUtf8(kSizeNumberFormat));
    return System::StringFormatter::Format(kSizeFormat, {number, System::String::NewUtf8(kSizeUnits[unit])});
}

namespace
{
System::String* FormatBytePair(int32_t which, int32_t a, int32_t b)
{
    return System::StringFormatter::Format(kBytePairFormats[which], {Runtime::Box<uint8_t>(static_cast<uint8_t>(a)),
                                                                     Runtime::Box<uint8_t>(static_cast<uint8_t>(b))});
}
} // namespace

System::String* GameUtil::FormatBytePair1(int32_t a, int32_t b) { return FormatBytePair(0, a, b); }
System::String* GameUtil::FormatBytePair2(int32_t a, int32_t b) { return FormatBytePair(1, a, b); }
System::String* GameUtil::FormatBytePair3(int32_t a, int32_t b) { return FormatBytePair(2, a, b); }

System::String* GameUtil::FormatAttributeValue(int32_t type, int32_t value, bool fraction, int32_t digits)
{
    if (IsPlainAttribute(type))
        return System::Number::ToString(value);
    const double number = AttributeNumber(value, fraction, digits);
    return System::StringFormatter::Format(kAttributeFractionFormat, {Runtime::Box<double>(number)});
}

float GameUtil::GetAttributeDisplayValue(int32_t type, int32_t value, bool fraction, int32_t digits)
{
    if (IsPlainAttribute(type))
        return static_cast<float>(value);
    return static_cast<float>(AttributeNumber(value, fraction, digits));
}

System::String* GameUtil::ToNumeralText(int32_t n)
{
    if (n == 0)
        return System::String::NewUtf16(kNumeralDigits[0], 1);
    const int32_t width = n >= 10000 ? 5 : n >= 1000 ? 4 : n >= 100 ? 3 : n >= 10 ? 2 : 1;
    int32_t digits[5] = {};
    uint32_t rest = static_cast<uint32_t>(n);
    for (int32_t k = 0; k < 5; ++k, rest /= 10)
        digits[k] = static_cast<int32_t>(rest % 10);
    std::u16string text;
    for (int32_t k = 0; k < width; ++k)
    {
        std::u16string piece;
        if (digits[k] == 0)
        {
            if (k > 0 && digits[k - 1] != 0)
                piece = kNumeralDigits[0];
        }
        else if (k == 0)
        {
            piece = kNumeralDigits[digits[k]];
        }
        else if (width == 2 && k == 1 && digits[k] == 1)
        {
            piece = kNumeralUnits[1];
        }
        else
        {
            piece = std::u16string(kNumeralDigits[digits[k]]) + kNumeralUnits[k];
        }
        text.insert(0, piece);
    }
    return System::String::NewUtf16(text.data(), static_cast<int32_t>(text.size()));
}

int32_t GameUtil::PageCount(int32_t total, int32_t start, int32_t pageSize)
{
    const int32_t pages = static_cast<int32_t>(std::ceil(static_cast<double>(total) / pageSize));
    return System::Math::Max(0, pages - start / pageSize + 1);
}

int32_t GameUtil::ClampedIndex(int32_t count, float position, float step)
{
    const int32_t index = static_cast<int32_t>(std::floor(position / step));
    return index < 0 ? 0 : (index > count - 1 ? count - 1 : index);
}

int32_t GameUtil::ClampedCeiling(int32_t low, int32_t high, int32_t valueOnLow, float x)
{
    if (x >= static_cast<float>(high))
        return high;
    if (x <= static_cast<float>(low))
        return valueOnLow;
    return static_cast<int32_t>(std::ceil(x));
}

int32_t GameUtil::ParseAfterFirst(System::String* text, int32_t base)
{
    if (System::String::IsNullOrEmpty(text))
        return -1;
    int32_t number = 0;
    if (!System::Number::TryParseInt32(text->Substring(1, text->GetLength() - 1), number))
        return -1;
    return base + number;
}

System::String* GameUtil::FormatLevelPercent(int32_t kind, float percent)
{
    uint32_t (*figure)(const PlayerLevelRow&) = nullptr;
    switch (kind)
    {
    case 11: figure = [](const PlayerLevelRow& row) { return row.value4; }; break;
    case 12: figure = [](const PlayerLevelRow& row) { return row.value2; }; break;
    case 17: figure = [](const PlayerLevelRow& row) { return row.value3; }; break;
    default: return GameConst::TimeUpText();
    }
    const PlayerLevelRow row = DataMgr::get_Instance()->GetPlayerLevelRow(PlayerDataMgr::get_Instance()->GetLevel());
    const float value = percent * 0.01f * static_cast<float>(figure(row));
    return System::String::NewUtf8(System::Number::FormatInt64(static_cast<int64_t>(std::ceil(value))).c_str());
}
