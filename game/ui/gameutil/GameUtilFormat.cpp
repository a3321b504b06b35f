// GameUtil's number and time formatting.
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
constexpr const char* kAttributeFractionFormat = "{0}%";
constexpr const char* kDaysClockSeparator = " ";
constexpr uint32_t kDaysFormatText = 38057;

System::Object* BoxInt(int32_t value)
{
    return Runtime::Box<int32_t>(value);
}

// The signed span from one date to the other, negative when the end lies before the start. Callers
// have to deal with that case themselves.
System::TimeSpan Between(System::DateTime from, System::DateTime to)
{
    return System::TimeSpan::FromTicks(to.GetTicks() - from.GetTicks());
}

// Types whose values are shown as they are.
bool IsPlainAttribute(int32_t type)
{
    return (type >= 0 && type <= 28) || type == 56;
}

// Stored values count tenths. 125 becomes 12.5: with the fraction flag, one digit gives 12.5 and
// zero digits give 12 (half to even). Without the flag the digits are ignored and the result is
// 12; a negative -125 goes down to -13.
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
    // A remainder below 1000 would show as a tenth of 0, so the short form is used: 120500 gives
    // 12 with remainder 500, shown as "12万".
    if (r < 1000)
        return System::StringFormatter::Format(kTenThousandsFormat, {Runtime::Box<uint32_t>(q)});
    // The tenth is cut off, not rounded: 19999 gives 1 and 9999 / 1000 = 9, shown as "1.9万".
    return System::StringFormatter::Format(kTenThousandsTenthFormat,
                                           {Runtime::Box<uint32_t>(q), Runtime::Box<uint32_t>(r / 1000)});
}

System::String* GameUtil::FormatRemaining(System::DateTime from, System::DateTime to)
{
    // Equal dates are not caught here; they pass on and format as zero hours, minutes and seconds.
    if (to < from)
        return GameConst::TimeUpText();
    const System::TimeSpan d = Between(from, to);
    // The format has no place for days, so they are folded into the hours: 2 days and 3 hours show
    // as 51 hours.
    return System::StringFormatter::Format(GameConst::RemainingTimeFormat(),
                                           {BoxInt(d.GetDays() * 24 + d.GetHours()), BoxInt(d.GetMinutes()),
                                            BoxInt(d.GetSeconds())});
}

System::String* GameUtil::FormatDaysAndClock(System::DateTime from, System::DateTime to)
{
    // Duration drops the sign, so whether the end has passed must be asked of the two dates
    // themselves; the clock parts are then set to 0.
    const System::TimeSpan d = Between(from, to).Duration();
    const bool ended = to < from;
    System::String* clock = System::StringFormatter::Format(
        GameConst::RemainingTimeFormat(),
        {BoxInt(ended ? 0 : d.GetHours()), BoxInt(ended ? 0 : d.GetMinutes()), BoxInt(ended ? 0 : d.GetSeconds())});
    // Days have their own text here, so the clock's hours stay below 24, unlike in
    // FormatRemaining.
    System::String* days = System::StringFormatter::Format(TextUtil::GetText(kDaysFormatText),
                                                           {BoxInt(System::Math::Max(d.GetDays(), 0))});
    return System::StringFormatter::Concat({days, System::String::NewUtf8(kDaysClockSeparator), clock});
}

System::String* GameUtil::FormatDateTime(System::DateTime value)
{
    // The argument order is bound to the placeholders of the format: month, day, hour, minute.
    // Year and seconds are not passed.
    return System::StringFormatter::Format(GameConst::DateTimeFormat(),
                                           {BoxInt(value.GetMonth()), BoxInt(value.GetDay()), BoxInt(value.GetHour()),
                                            BoxInt(value.GetMinute())});
}

System::DateTime GameUtil::FromOADate(double days)
{
    const System::DateTime date = System::DateTime::FromOADate(days);
    // Rebuilding from the same ticks changes only the kind; the clock time is not shifted between
    // time zones.
    return System::DateTime::FromTicks(date.GetTicks(), DataMgr::get_Instance()->GetServerNow().GetKind());
}

System::String* GameUtil::FormatAttributeValue(int32_t type, int32_t value, bool fraction, int32_t digits)
{
    if (IsPlainAttribute(type))
        return System::Number::ToString(value);
    const double number = AttributeNumber(value, fraction, digits);
    return System::StringFormatter::Format(kAttributeFractionFormat, {Runtime::Box<double>(number)});
}

// Makes the same choice of type and uses the same rounding as FormatAttributeValue, so number and
// text agree. The narrowing to float comes after the rounding.
float GameUtil::GetAttributeDisplayValue(int32_t type, int32_t value, bool fraction, int32_t digits)
{
    if (IsPlainAttribute(type))
        return static_cast<float>(value);
    return static_cast<float>(AttributeNumber(value, fraction, digits));
}

System::String* GameUtil::FormatLevelPercent(int32_t kind, float percent)
{
    // Picks the column before the level row is read. An unlisted kind returns inside the switch,
    // so the pointer is set whenever it is called below.
    uint32_t (*figure)(const PlayerLevelRow&) = nullptr;
    switch (kind)
    {
    case 11: figure = [](const PlayerLevelRow& row) { return row.value4; }; break;
    case 12: figure = [](const PlayerLevelRow& row) { return row.value2; }; break;
    case 17: figure = [](const PlayerLevelRow& row) { return row.value3; }; break;
    default: return GameConst::TimeUpText();
    }
    const PlayerLevelRow row = DataMgr::get_Instance()->GetPlayerLevelRow(PlayerDataMgr::get_Instance()->GetLevel());
    // 15 percent of a figure of 250 is 37.5, which the rounding up below turns into 38.
    const float value = percent * 0.01f * static_cast<float>(figure(row));
    // The figure is an unsigned 32-bit number, so the result can exceed a signed 32-bit integer;
    // hence the 64-bit conversion.
    return System::String::NewUtf8(System::Number::FormatInt64(static_cast<int64_t>(std::ceil(value))).c_str());
}
