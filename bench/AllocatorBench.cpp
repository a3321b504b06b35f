// The engine's default heap, temporary (stack) and job linear allocators against glibc
// malloc/free on one size mix, on 1, 4, 13 and all threads. Prints, after the table, the blocks
// each delivers a second at every thread count and each allocator's time relative to
// malloc/free at the same thread count (below 1 is faster).
#include "BenchmarkSupport.h"

#include "engine/core/Allocator/MemoryManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kBatch = 64;
// A power of two, so that stepping through the mix is a mask rather than a division that would
// weigh on every allocator alike.
constexpr size_t kMixSize = 1024;

// A fixed mix: mostly small blocks, some medium, a few large.
const std::vector<size_t>& SizeMix()
{
    static const std::vector<size_t> sizes = [] {
        std::vector<size_t> s;
        uint32_t x = 12345;
        for (size_t i = 0; i < kMixSize; ++i)
        {
            x = x * 1664525u + 1013904223u;
            const uint32_t r = x >> 8;
            if (r % 16 < 11)
                s.push_back(16 + r % 240);
            else if (r % 16 < 15)
                s.push_back(256 + r % 1792);
            else
                s.push_back(2048 + r % 6144);
        }
        return s;
    }();
    return sizes;
}

struct EngineThreadScope
{
    explicit EngineThreadScope(const benchmark::State& state) : worker(state.thread_index() != 0)
    {
        if (worker)
            GetMemoryManager().ThreadInitialize(0);
    }
    ~EngineThreadScope()
    {
        if (worker)
            GetMemoryManager().ThreadCleanup();
    }
    bool worker;
};

template <class Alloc, class Free>
void RunMix(benchmark::State& state, Alloc alloc, Free release)
{
    const std::vector<size_t>& sizes = SizeMix();
    void* blocks[kBatch];
    size_t next = size_t(state.thread_index()) * 97;
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
        {
            blocks[i] = alloc(sizes[next++ & (kMixSize - 1)]);
            static_cast<char*>(blocks[i])[0] = char(i);
        }
        benchmark::ClobberMemory();
        for (int i = kBatch - 1; i >= 0; --i)
            release(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_Malloc(benchmark::State& state)
{
    EngineThreadScope scope(state);
    RunMix(state, [](size_t n) { return malloc(n); }, [](void* p) { free(p); });
}

// Inlined into each allocator's benchmark below (a tail call would leave the function that
// callgrind counts before the work begins).
template <MemLabel Label>
[[gnu::always_inline]] inline void BM_Engine(benchmark::State& state)
{
    EngineThreadScope scope(state);
    RunMix(state, [](size_t n) { return AllocateMemory(n, 16, Label); }, [](void* p) { FreeMemory(p, Label); });
}

// 1, 4 and 13 threads, and every processor when that is another count.
void ThreadCounts(benchmark::internal::Benchmark* b)
{
    const int all = int(std::max(2u, std::thread::hardware_concurrency()));
    for (int threads : {1, 4, 13})
        b->Threads(threads);
    if (all != 1 && all != 4 && all != 13)
        b->Threads(all);
    b->UseRealTime();
}

// Keeps each run's blocks a second (all threads together) next to the times.
class BlockRateReporter : public RunTimeReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        RunTimeReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const auto rate = run.counters.find("items_per_second");
            if (!run.error_occurred && run.run_type == Run::RT_Iteration && rate != run.counters.end())
                m_Rates[run.run_name.function_name][int(run.threads)].push_back(rate->second.value);
        }
    }

    // One line per allocator: the median blocks a second at each thread count, in millions.
    void PrintRates() const
    {
        std::printf("blocks a second (millions, all threads together):\n");
        for (const auto& [name, byThreads] : m_Rates)
        {
            std::printf("  %-18s", name.c_str());
            for (const auto& [threads, rates] : byThreads)
            {
                std::vector<double> sorted = rates;
                std::sort(sorted.begin(), sorted.end());
                std::printf("  %2d: %8.2f", threads, sorted[sorted.size() / 2] / 1e6);
            }
            std::printf("\n");
        }
    }

private:
    std::map<std::string, std::map<int, std::vector<double>>> m_Rates;
};

BENCHMARK(BM_Malloc)->Apply(ThreadCounts);
// Each allocator's benchmark is a function of its own name, the one scripts/bench.sh --instructions
// counts under callgrind.
void BM_DefaultHeap(benchmark::State& state)
{
    BM_Engine<kMemDefault>(state);
}
void BM_TempStack(benchmark::State& state)
{
    BM_Engine<kMemTempAlloc>(state);
}
void BM_TempJobLinear(benchmark::State& state)
{
    BM_Engine<kMemTempJobAlloc>(state);
}
BENCHMARK(BM_DefaultHeap)->Apply(ThreadCounts);
BENCHMARK(BM_TempStack)->Apply(ThreadCounts);
BENCHMARK(BM_TempJobLinear)->Apply(ThreadCounts);

} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    benchmark::Initialize(&argc, argv);
    BlockRateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRates();
    // Time per batch per thread, each allocator against malloc/free at the same thread count.
    for (const auto& [threads, byName] : reporter.Times())
    {
        for (const auto& entry : byName)
        {
            const std::string& name = entry.first;
            if (name == "BM_Malloc")
                continue;
            const bool temporary = name != "BM_DefaultHeap";
            const char* target = temporary ? (threads == 1 ? "<= 0.33" : "<= 1") : (threads == 1 ? "<= 2" : "<= 10");
            reporter.PrintRatio(name + " / malloc-free, " + std::to_string(threads) + " thread(s)", name, "BM_Malloc",
                                target, threads);
        }
    }
    benchmark::Shutdown();
    GetMemoryManager().ThreadCleanup();
    return 0;
}
