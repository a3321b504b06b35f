#include "engine/core/Utilities/PlatformInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <sched.h>
#include <unistd.h>

// The processors the process may run on, not all of the machine's: run pinned (taskset -c 0,1)
// it is 2 however many the machine has.
TEST(PlatformInfoTest, ProcessorCountIsTheProcessorsThisProcessMayRunOn)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    EXPECT_GE(GetProcessorCount(), 1);
    EXPECT_EQ(CPU_COUNT(&allowed), GetProcessorCount());
    EXPECT_LE(GetProcessorCount(), sysconf(_SC_NPROCESSORS_ONLN));
    EXPECT_EQ(GetProcessorCount(), GetProcessorCount());
}

TEST(PlatformInfoTest, TicksToNanosecondsScalesByTheTimebase)
{
    struct Case
    {
        uint64_t ticks;
        uint32_t numerator, denominator;
        uint64_t nanoseconds;
    };
    const Case cases[] = {
        {1000, 1, 1, 1000},
        {24, 125, 3, 1000},                  // a 24 MHz tick
        {10, 1, 3, 3},                       // truncated
        {1000, 125, 0, 0},                   // zero denominator
        {UINT64_MAX / 2, 125, 125, UINT64_MAX / 2}, // no overflow of the product
        {UINT64_MAX, 1, 1, UINT64_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nanoseconds, TicksToNanoseconds(c.ticks, c.numerator, c.denominator))
            << c.ticks << " x " << c.numerator << " / " << c.denominator;
    // This platform's ticks are nanoseconds.
    EXPECT_EQ(123456789u, TicksToNanoseconds(123456789u));
}

TEST(PlatformInfoTest, PlatformTicksAreMonotonicNanoseconds)
{
    const uint64_t first = GetPlatformTicks();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const uint64_t second = GetPlatformTicks();
    EXPECT_GE(second - first, 5000000u);
    EXPECT_LT(second - first, 5000000000u) << "a guard against ticks of another unit, not a measure of the sleep";
}
