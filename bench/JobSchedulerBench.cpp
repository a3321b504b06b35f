// The job scheduler against a helping thread pool with the same number of workers (workers spin,
// then sleep; the waiting thread takes items too): one job scheduled and waited for (the round
// trip), and a parallel loop of 1000 small items. Prints, after the table, each scheduler time
// relative to the pool's (below 1 is faster).
#include "BenchmarkSupport.h"
#include "PlainThreadPool.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Jobs/JobScheduler.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace
{
constexpr int kLoopItems = 1000;

// A few dozen dependent multiply-adds: small enough that scheduling costs show.
void WorkItem(void* userData, unsigned index)
{
    uint32_t* out = static_cast<uint32_t*>(userData);
    uint32_t x = index + 1;
    for (int i = 0; i < 48; ++i)
        x = x * 1664525u + 1013904223u;
    out[index] = x;
}

void EmptyJob(void* userData)
{
    benchmark::DoNotOptimize(userData);
}

void EmptyItem(void* userData, unsigned)
{
    benchmark::DoNotOptimize(userData);
}

// Made in `main` next to the scheduler, with as many workers (at least one).
HelpingThreadPool* g_Pool = nullptr;

HelpingThreadPool& Pool()
{
    return *g_Pool;
}

void BM_SchedulerRoundTrip(benchmark::State& state)
{
    int value = 0;
    for (auto _ : state)
    {
        JobFence fence;
        ScheduleJob(fence, EmptyJob, &value);
        SyncFence(fence);
    }
}

void BM_PoolRoundTrip(benchmark::State& state)
{
    HelpingThreadPool& pool = Pool();
    int value = 0;
    for (auto _ : state)
        pool.RunAndWait(EmptyItem, &value, 1);
}

void BM_SchedulerForEach1000(benchmark::State& state)
{
    std::vector<uint32_t> out(kLoopItems);
    for (auto _ : state)
    {
        JobFence fence;
        ScheduleJobForEach(fence, WorkItem, out.data(), kLoopItems);
        SyncFence(fence);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kLoopItems);
}

void BM_PoolForEach1000(benchmark::State& state)
{
    HelpingThreadPool& pool = Pool();
    std::vector<uint32_t> out(kLoopItems);
    for (auto _ : state)
    {
        pool.RunAndWait(WorkItem, out.data(), kLoopItems);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kLoopItems);
}

BENCHMARK(BM_SchedulerRoundTrip)->UseRealTime();
BENCHMARK(BM_PoolRoundTrip)->UseRealTime();
BENCHMARK(BM_SchedulerForEach1000)->UseRealTime();
BENCHMARK(BM_PoolForEach1000)->UseRealTime();

void PrintRatio(const RunTimeReporter& reporter, const char* label, const char* engine, const char* peer)
{
    if (const std::optional<double> ratio = reporter.Ratio(engine, peer))
        printf("ratio %s, job scheduler / helping pool (spin, then sleep; the caller takes items), %d worker(s): "
               "%.2f\n",
               label,
               GetJobScheduler()->GetWorkerCount(), *ratio);
}
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    CreateJobScheduler();
    g_Pool = new HelpingThreadPool(std::max(GetJobScheduler()->GetWorkerCount(), 1));
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatio(reporter, "round trip", "BM_SchedulerRoundTrip", "BM_PoolRoundTrip");
    PrintRatio(reporter, "for-each 1000", "BM_SchedulerForEach1000", "BM_PoolForEach1000");
    benchmark::Shutdown();
    delete g_Pool;
    DestroyJobScheduler();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
