// Splitting loops into jobs: how many jobs a range of iterations deserves with the current
// workers, the ranges of those jobs, and the packing of several item sources into jobs of a
// bounded size. Pure helpers: any thread may call them; the job count reads the process-wide
// scheduler's worker count (none without a scheduler).
#pragma once

#include "engine/core/Containers/DynamicArray.h"

#include <climits>
#include <cstdint>

enum
{
    // The most jobs `CalculateJobCountForRange` answers.
    kMaxJobsForRange = 16,
};

struct JobRange
{
    int startIndex;
    int rangeSize;
    // The number of ranges the split produced.
    int jobCount;
};

// 1 without workers; otherwise min(2 x workers + 2, ceil(iterations / minimum), 16). A minimum
// of 0 or less, or no iterations, gives 0.
int CalculateJobCountForRange(int iterationCount, int minimumIterationsPerJob);
// Splits [0, iterationCount) into at most `jobCount` ranges of ceil(iterations / jobs), the last
// one holding what remains; `out` holds at least `jobCount` entries. Answers the number written,
// 0 for no iterations or no jobs.
int SplitRangeIntoJobs(JobRange* out, int iterationCount, int jobCount);
// Both at once; `out` holds at least kMaxJobsForRange entries.
int CalculateJobCountAndSplitRange(JobRange* out, int iterationCount, int minimumIterationsPerJob);

// After range jobs each kept `rangeSize` of their items at the front of their own slice of
// `items` (from `startIndex`), moves the kept items behind each other in range order; answers
// their total.
int PackRangeSlices(int32_t* items, const JobRange* ranges, int rangeCount);

// A run of items of one source.
struct JobItemRange
{
    int start;
    int length;
};

// One job of a distribution: its ranges, consecutive in the range array.
struct JobItemBatch
{
    int firstRange;
    int rangeCount;
};

// The packing state shared by the calls of one distribution: jobs take at most `capacity` items.
struct JobItemDistribution
{
    explicit JobItemDistribution(int itemsPerJob) : capacity(itemsPerJob) {}

    int currentJob = -1;
    // Starts full, so that the first call opens a job.
    int usedInCurrentJob = INT_MAX;
    int sourceCounter = 0;
    DynamicArray<JobItemBatch> jobs;
    int capacity;
};

struct JobItemRangeSpan
{
    int firstRange;
    int rangeCount;
};

// Packs `itemCount` items of the next source into the distribution's jobs, appending their
// ranges to `ranges` and the source number of each range to `sources`; the source counter then
// moves on. Answers the ranges added. A capacity below 1 adds nothing.
JobItemRangeSpan DistributeItemsIntoJobs(JobItemDistribution& state, int itemCount, DynamicArray<JobItemRange>& ranges,
                                         DynamicArray<int>& sources);
