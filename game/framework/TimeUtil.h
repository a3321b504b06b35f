// TimeUtil: the game's time texts. GetDayName names a day of the week by its number: 1 to 7 give
// texts 21416 to 21422, any other number the empty text. Static; main thread.
#pragma once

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
};
