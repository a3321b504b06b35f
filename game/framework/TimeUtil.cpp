/*
 * Both methods check the range before converting, so bad input never reaches the lookup or
 * conversion.
 */
#include "game/framework/TimeUtil.h"

#include "game/framework/TextUtil.h"
#include "platform/runtime/System/String.h"

System::String* TimeUtil::GetDayName(int32_t day)
{
    if (day < 1 || day > 7)
        return System::String::GetEmpty();
    // Day 3 gives 21416 + 2 = 21418.
    return TextUtil::GetText(kFirstDayText + static_cast<uint32_t>(day - 1));
}

System::DateTime TimeUtil::ToDateTime(double days)
{
    if (!System::DateTime::IsOADateInRange(days))
        return System::DateTime{};
    return System::DateTime::FromOADate(days);
}
