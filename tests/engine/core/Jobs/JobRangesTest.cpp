/*
 * Pins down how work is cut into jobs: how many jobs a range gets, how it splits into start and
 * size pairs, and how items from successive sources are packed into jobs of a fixed capacity. The
 * job count feeds the split, and one combined call does both. The packing keeps its state from
 * call to call, so the order of the sources shapes the result.
 */
#include "engine/core/Jobs/JobRanges.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "tests/engine/core/Jobs/JobTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

TEST(JobRangesTest, JobCountForRange)
{
    EXPECT_EQ(1, CalculateJobCountForRange(1000, 1)) << "without a scheduler";

    struct Case
    {
        int workers;
        int iterations;
        int minimum;
        int expected;
    };
    // Four workers and 5 iterations with a minimum of 2 give 3 jobs, 5 / 2 rounded up. Long ranges
    // level off at 10 jobs for 4 workers and 16 for 8. Without workers the answer is 1 even for an
    // empty range, while with workers zero iterations or a zero minimum give 0. The two billion
    // row sits near the top of int, where careless arithmetic would overflow.
    const Case cases[] = {
        {0, 1000, 1, 1},     {0, 0, 0, 1},       {4, 1000, 1, 10}, {4, 5, 2, 3},
        {1, 3, 1, 3},        {8, 100000, 1, 16}, {4, 10, 0, 0},    {4, 0, 1, 0},
        {4, 2000000000, 1, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.workers << " workers, " << c.iterations << " / " << c.minimum);
        ScopedJobScheduler scope(c.workers);
        EXPECT_EQ(c.expected, CalculateJobCountForRange(c.iterations, c.minimum));
    }
}

TEST(JobRangesTest, SplitRangeIntoJobs)
{
    struct Case
    {
        int iterations;
        int jobs;
        std::vector<std::pair<int, int>> ranges;
    };
    // The range size is iterations / jobs rounded up, and the last range takes the rest: 10 into 4
    // gives 3, 3, 3, 1. Rounding up can leave jobs unused, so 9 into 4 ends after three ranges.
    const Case cases[] = {
        {10, 4, {{0, 3}, {3, 3}, {6, 3}, {9, 1}}},
        {9, 4, {{0, 3}, {3, 3}, {6, 3}}},
        {3, 8, {{0, 1}, {1, 1}, {2, 1}}},
        {7, 1, {{0, 7}}},
        {0, 4, {}},
        {10, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.iterations << " into " << c.jobs);
        JobRange out[16] = {};
        const int count = SplitRangeIntoJobs(out, c.iterations, c.jobs);
        ASSERT_EQ(static_cast<int>(c.ranges.size()), count);
        for (int i = 0; i < count; ++i)
        {
            EXPECT_EQ(c.ranges[i].first, out[i].startIndex);
            EXPECT_EQ(c.ranges[i].second, out[i].rangeSize);
            // Each range carries the number of ranges produced, not the number asked for: 3 for 9
            // into 4.
            EXPECT_EQ(count, out[i].jobCount);
        }
    }
}

TEST(JobRangesTest, CalculateAndSplitWithFourWorkers)
{
    ScopedJobScheduler scope(4);
    JobRange out[kMaxJobsForRange] = {};
    ASSERT_EQ(10, CalculateJobCountAndSplitRange(out, 1000, 1));
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(i * 100, out[i].startIndex);
        EXPECT_EQ(100, out[i].rangeSize);
    }
}

TEST(JobRangesTest, DistributeItemsIntoJobsPacksSourcesIntoJobsOfTheCapacity)
{
    JobItemDistribution state(4);
    DynamicArray<JobItemRange> ranges;
    DynamicArray<int> sources;

    struct Step
    {
        int items;
        int firstRange;
        int rangeCount;
    };
    // Source 0 opens job 0; source 1 fills it, fills job 1 and opens job 2; source 2 is empty;
    // source 3 fits in what job 2 has left.
    const Step steps[] = {{3, 0, 1}, {6, 1, 3}, {0, 4, 0}, {2, 4, 1}};
    for (const Step& step : steps)
    {
        const JobItemRangeSpan added = DistributeItemsIntoJobs(state, step.items, ranges, sources);
        EXPECT_EQ(step.firstRange, added.firstRange);
        EXPECT_EQ(step.rangeCount, added.rangeCount);
    }

    // Starts count from the source's own first item. The 6 items of source 1 become {0, 1} in job
    // 0, {1, 4} in job 1 and {5, 1} in job 2.
    const std::vector<std::pair<int, int>> expectedRanges = {{0, 3}, {0, 1}, {1, 4}, {5, 1}, {0, 2}};
    // Runs parallel to the ranges. Source 2 is absent because an empty source adds no range, yet
    // sourceCounter still counts it.
    const std::vector<int> expectedSources = {0, 1, 1, 1, 3};
    ASSERT_EQ(expectedRanges.size(), ranges.size());
    for (size_t i = 0; i < ranges.size(); ++i)
    {
        EXPECT_EQ(expectedRanges[i].first, ranges[i].start);
        EXPECT_EQ(expectedRanges[i].second, ranges[i].length);
        EXPECT_EQ(expectedSources[i], sources[i]);
    }
    ASSERT_EQ(3u, state.jobs.size());
    EXPECT_EQ(2, state.currentJob);
    // One item of source 1 and two of source 3 use 3 of the 4 places in job 2.
    EXPECT_EQ(3, state.usedInCurrentJob);
    EXPECT_EQ(4, state.sourceCounter);
    const int jobRanges[3][2] = {{0, 2}, {2, 1}, {3, 2}};
    for (int j = 0; j < 3; ++j)
    {
        EXPECT_EQ(jobRanges[j][0], state.jobs[j].firstRange);
        EXPECT_EQ(jobRanges[j][1], state.jobs[j].rangeCount);
    }
}

TEST(JobRangesTest, DistributeItemsWithoutCapacityAddsNothing)
{
    JobItemDistribution state(0);
    DynamicArray<JobItemRange> ranges;
    DynamicArray<int> sources;
    const JobItemRangeSpan added = DistributeItemsIntoJobs(state, 5, ranges, sources);
    EXPECT_EQ(0, added.rangeCount);
    EXPECT_EQ(0u, ranges.size());
    // The source is counted even though none of its 5 items was placed.
    EXPECT_EQ(1, state.sourceCounter);
}
