#include "engine/core/Utilities/DateTime.h"

static_assert(sizeof(DateTime) == 8, "the file time is 8 bytes");

void ClearDateTime(DateTime& time)
{
    time.highSeconds = 0;
    time.reserved = 0;
    time.lowSeconds = 0;
}

void DateTimeFromSeconds(int64_t seconds, DateTime& time)
{
    const uint64_t bits = static_cast<uint64_t>(seconds);
    time.highSeconds = static_cast<uint16_t>(bits >> 32);
    time.reserved = 0;
    time.lowSeconds = static_cast<uint32_t>(bits);
}
