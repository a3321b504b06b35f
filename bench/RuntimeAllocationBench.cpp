// Collected allocation of small managed objects (Runtime::New of a 32-byte object) against
// malloc/free of the same size, on the main thread. Prints the time per object of each and the
// ratio managed / malloc after the table (below 1 is faster). The collector runs as it would
// in the game: objects are dropped and reclaimed by collection, not freed one by one.
#include "BenchmarkSupport.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Object.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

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
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Both runs handle kBatch objects per iteration, so this is also the ratio per object.
    if (const std::optional<double> ratio = reporter.Ratio("BM_ManagedNew", "BM_Malloc"))
        std::printf("ratio managed New / malloc-free: %.2f\n", *ratio);
    return 0;
}
