// The file time value the platform file systems report modification times in: a count of
// seconds split into bits 32-47 and bits 0-31, with a 16-bit field that stays 0. A plain value;
// any thread may use it.
#pragma once

#include <cstdint>

struct DateTime
{
    uint16_t highSeconds; // bits 32-47 of the seconds
    uint16_t reserved;    // always 0
    uint32_t lowSeconds;  // bits 0-31 of the seconds
};

// Sets all three fields to 0.
void ClearDateTime(DateTime& time);
// Fills the fields from a count of seconds (bits above 47 are dropped).
void DateTimeFromSeconds(int64_t seconds, DateTime& time);
