/*
 * Checks that GetTimeSinceStartup counts seconds from its first reading, never runs backwards and
 * is shared by all threads. The zero reading can be seen only once per process, so that test runs
 * in a child process and reports through its exit code.
 */
#include "engine/core/Utilities/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
// Exit code 0 means success. The first reading must be exactly 0.0; the second may be equal, but
// must stay below one second.
void ExitWithFirstReadingZero()
{
    const double first = GetTimeSinceStartup();
    const double second = GetTimeSinceStartup();
    std::exit(first == 0.0 && second >= first && second < 1.0 ? 0 : 1);
}
} // namespace

TEST(ClockTest, FirstReadingIsZero)
{
    // A fresh process (not a fork of this one, whose clock may have been read already).
    const std::string previousStyle = GTEST_FLAG_GET(death_test_style);
    // In this style the child starts the test program anew and runs only this test. The flag is
    // global, so the earlier style is put back for the tests that follow.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithFirstReadingZero(), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, previousStyle);
}

TEST(ClockTest, TimeSinceStartupNeverDecreases)
{
    double previous = GetTimeSinceStartup();
    EXPECT_GE(previous, 0.0);
    for (int i = 0; i < 10000; ++i)
    {
        const double now = GetTimeSinceStartup();
        // A fatal check ends the test at the first step backwards instead of repeating the failure
        // thousands of times.
        ASSERT_GE(now, previous);
        previous = now;
    }

    const double before = GetTimeSinceStartup();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double elapsed = GetTimeSinceStartup() - before;
    // sleep_for waits at least the requested time, so 20 ms is a firm lower bound.
    EXPECT_GE(elapsed, 0.020);
    EXPECT_LT(elapsed, 5.0) << "a guard against a clock that runs wild, not a measure of the sleep";
}

TEST(ClockTest, OtherThreadsReadTheSameClock)
{
    // Read before any thread is created, so no thread may see a smaller value. A separate clock
    // per thread would start again near zero and fail this comparison.
    const double start = GetTimeSinceStartup();
    std::atomic<bool> ordered{true};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&] {
            double previous = GetTimeSinceStartup();
            if (previous < start)
                ordered = false;
            for (int i = 0; i < 1000; ++i)
            {
                const double now = GetTimeSinceStartup();
                if (now < previous)
                    ordered = false;
                previous = now;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(ordered);
    EXPECT_GE(GetTimeSinceStartup(), start);
}
