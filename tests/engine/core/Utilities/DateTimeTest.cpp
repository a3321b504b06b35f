/*
 * Checks that a count of seconds is stored as 48 bits, the upper 16 in one field and the lower 32
 * in another, and that clearing zeroes every field.
 */
#include "engine/core/Utilities/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(DateTimeTest, SecondsSplitIntoHighAndLowFields)
{
    struct Case
    {
        int64_t seconds;
        uint16_t high;
        uint32_t low;
    };
    const Case cases[] = {
        {0, 0, 0},
        {1700000000, 0, 1700000000u},
        {0x123456789ALL, 0x12, 0x3456789Au},
        {0xABCD00000001LL, 0xABCD, 1},
        {0x7FFF123400000005LL, 0x1234, 5}, // bits above 47 are dropped
    };
    for (const Case& c : cases)
    {
        // Starts with all bits set, so a field left unwritten would show.
        DateTime time{0xFFFF, 0xFFFF, 0xFFFFFFFFu};
        DateTimeFromSeconds(c.seconds, time);
        EXPECT_EQ(c.high, time.highSeconds) << c.seconds;
        EXPECT_EQ(0, time.reserved) << c.seconds;
        EXPECT_EQ(c.low, time.lowSeconds) << c.seconds;
    }

    DateTime time{1, 2, 3};
    ClearDateTime(time);
    EXPECT_EQ(0, time.highSeconds);
    EXPECT_EQ(0, time.reserved);
    EXPECT_EQ(0u, time.lowSeconds);
}
