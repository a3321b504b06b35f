// Collected allocation of small managed objects (Runtime::New of a 32-byte object) against
// malloc/free of the same size, on the main thread. Prints the time per object of each and the
// ratio managed / malloc after the table (below 1 is faster). The collector runs as it would
// in the game: objects are dropped and reclaimed by collection, not freed one by one.
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Object.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace
{
constexpr int kBatch = 64;

class SmallObject : public System::Object
{
public:
    int64_t m_A;
    int64_t m_B;
};

void BM_ManagedNew(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
        {
            SmallObject* object = Runtime::New<SmallObject>();
            benchmark::DoNotOptimize(object);
        }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_ManagedNew);

void BM_Malloc(benchmark::State& state)
{
    void* blocks[kBatch];
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
        {
            blocks[i] = std::malloc(sizeof(SmallObject));
            benchmark::DoNotOptimize(blocks[i]);
        }
        for (int i = 0; i < kBatch; ++i)
            std::free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_Malloc);

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            m_Times[run.benchmark_name()] = run.GetAdjustedRealTime() / kBatch;
        }
    }
    std::map<std::string, double> m_Times;
};
} // namespace

int main(int argc, char** argv)
{
    // The collector first, as in the game's main.
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("Bench.dll");
    Runtime::RegisterClass<SmallObject, System::Object>(image, "Bench", "SmallObject");
    Runtime::MetadataRegistry::Freeze();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto managed = reporter.m_Times.find("BM_ManagedNew");
    const auto malloced = reporter.m_Times.find("BM_Malloc");
    if (managed != reporter.m_Times.end() && malloced != reporter.m_Times.end() && malloced->second > 0)
        std::printf("ratio managed New / malloc-free: %.2f\n", managed->second / malloced->second);
    return 0;
}
