/*
 * Turns iteration counts into job ranges, packs items from several sources into bounded jobs, and
 * closes the gaps after range jobs have filtered their slices. Splitting rounds sizes up, so fewer
 * ranges than requested may result.
 */
#include "engine/core/Jobs/JobRanges.h"

#include "engine/core/Jobs/JobScheduler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
int DivideRoundingUp(int value, int divisor)
{
    // Widened to 64 bits so the sum cannot overflow; 7 by 3 gives 9 / 3 = 3.
    return static_cast<int>((static_cast<int64_t>(value) + divisor - 1) / divisor);
}
} // namespace

int CalculateJobCountForRange(int iterationCount, int minimumIterationsPerJob)
{
    const JobScheduler* scheduler = GetJobScheduler();
    const int workers = scheduler != nullptr ? scheduler->GetWorkerCount() : 0;
    // Tested before the empty range, so without workers even zero iterations answer 1.
    if (workers == 0)
        return 1;
    if (minimumIterationsPerJob <= 0 || iterationCount <= 0)
        return 0;
    // With 4 workers, 100 iterations and a minimum of 8: min(10, 13) = 10 jobs.
    const int jobs = std::min(2 * workers + 2, DivideRoundingUp(iterationCount, minimumIterationsPerJob));
    return std::min(jobs, static_cast<int>(kMaxJobsForRange));
}

int SplitRangeIntoJobs(JobRange* out, int iterationCount, int jobCount)
{
    if (iterationCount <= 0 || jobCount <= 0)
        return 0;
    const int size = DivideRoundingUp(iterationCount, jobCount);
    // Recomputed because rounding can leave jobs empty: 9 iterations over 6 jobs give size 2,
    // hence 5 ranges, the last holding 1.
    const int count = DivideRoundingUp(iterationCount, size);
    for (int i = 0; i < count; ++i)
    {
        const int start = i * size;
        out[i].startIndex = start;
        out[i].rangeSize = i == count - 1 ? iterationCount - start : size;
        out[i].jobCount = count;
    }
    return count;
}

int CalculateJobCountAndSplitRange(JobRange* out, int iterationCount, int minimumIterationsPerJob)
{
    return SplitRangeIntoJobs(out, iterationCount, CalculateJobCountForRange(iterationCount, minimumIterationsPerJob));
}

// With capacity 4, sources of 3 and 6 items fill job 0 with 3 + 1, job 1 with 4 and job 2 with 1.
JobItemRangeSpan DistributeItemsIntoJobs(JobItemDistribution& state, int itemCount, DynamicArray<JobItemRange>& ranges,
                                         DynamicArray<int>& sources)
{
    JobItemRangeSpan added = {static_cast<int>(ranges.size()), 0};
    int start = 0;
    // A capacity below 1 would never reduce `remaining`, so the loop is skipped.
    int remaining = state.capacity >= 1 ? itemCount : 0;
    while (remaining > 0)
    {
        if (state.usedInCurrentJob >= state.capacity)
        {
            ++state.currentJob;
            state.jobs.PushBack(JobItemBatch{static_cast<int>(ranges.size()), 0});
            state.usedInCurrentJob = 0;
        }
        const int length = std::min(state.capacity - state.usedInCurrentJob, remaining);
        ranges.PushBack(JobItemRange{start, length});
        sources.PushBack(state.sourceCounter);
        ++state.jobs[state.currentJob].rangeCount;
        state.usedInCurrentJob += length;
        start += length;
        remaining -= length;
        ++added.rangeCount;
    }
    // Advances even for an empty source, keeping source numbers equal to call order.
    ++state.sourceCounter;
    return added;
}

int PackRangeSlices(int32_t* items, const JobRange* ranges, int rangeCount)
{
    int total = 0;
    for (int r = 0; r < rangeCount; ++r)
    {
        const JobRange& range = ranges[r];
        // Source and target may overlap, hence `memmove`: slices at 0 and 4 keeping 2 and 3 items
        // move items 4 to 6 down to 2 to 4.
        if (range.startIndex != total && range.rangeSize > 0)
            std::memmove(items + total, items + range.startIndex, sizeof(int32_t) * size_t(range.rangeSize));
        total += range.rangeSize;
    }
    return total;
}
