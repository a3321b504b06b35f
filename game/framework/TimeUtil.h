// TimeUtil: the game's time texts and server dates. GetDayName names a day of the week by its
// number: 1 to 7 give texts 21416 to 21422, any other number the empty text. ToDateTime turns an
// OLE Automation day count from the server into a date; a count no date can hold reads as the
// zero date, as the message records read theirs. Static; main thread.
#pragma once

#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace System
{
class String;
}

class TimeUtil final
{
public:
    static constexpr uint32_t kFirstDayText = 21416;

    static System::String* GetDayName(int32_t day);
    static System::DateTime ToDateTime(double days);
};
