// The game's generic classes on their hot paths, each against a named peer in the same run:
// - 1,000 objects taken from a warm ObjectPool<T> and released again, against 1,000 objects
//   allocated on the collector (Runtime::New, the allocation the pool saves); target: the pool
//   is faster (ratio below 1);
// - one raise of a GameEvent<T> with eight listeners, against a loop over eight
//   std::function objects; target: within 2x.
// Prints the ratios of the medians after the table.
#include "BenchmarkSupport.h"

#include "game/lib/generic/GameEvent.h"
#include "game/lib/generic/GenericClasses.h"
#include "game/lib/generic/ObjectPool.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Delegate.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
constexpr int kObjectCount = 1000;
constexpr int kListenerCount = 8;

// A pooled record of a few fields, as the routine and cache records are.
class BenchRecord final : public System::Object
{
public:
    int32_t a;
    int32_t b;
    System::Object* owner;
    System::Object* value;
};

int64_t g_Sum = 0;
__attribute__((noinline)) void Listen(int32_t value)
{
    g_Sum += value;
}

BenchRecord* g_Held[kObjectCount];

void BM_ObjectPoolGetRelease(benchmark::State& state)
{
    ObjectPool<BenchRecord> pool(kObjectCount, 2 * kObjectCount, nullptr, nullptr);
    for (int i = 0; i < kObjectCount; ++i)
        g_Held[i] = pool.Get();
    for (int i = 0; i < kObjectCount; ++i)
        pool.Release(g_Held[i]);
    for (auto _ : state)
    {
        for (int i = 0; i < kObjectCount; ++i)
            g_Held[i] = pool.Get();
        for (int i = 0; i < kObjectCount; ++i)
            pool.Release(g_Held[i]);
    }
    state.counters["made"] = static_cast<double>(pool.GetCreatedCount() - kObjectCount);
}
BENCHMARK(BM_ObjectPoolGetRelease);

void BM_CollectorAllocation(benchmark::State& state)
{
    for (auto _ : state)
        for (int i = 0; i < kObjectCount; ++i)
            g_Held[i] = Runtime::New<BenchRecord>();
    benchmark::DoNotOptimize(g_Held[0]);
}
BENCHMARK(BM_CollectorAllocation);

GameEvent<int32_t>* g_Event = nullptr;

void BM_GameEventInvoke(benchmark::State& state)
{
    int32_t value = 0;
    for (auto _ : state)
        g_Event->Invoke(++value);
    benchmark::DoNotOptimize(g_Sum);
}
BENCHMARK(BM_GameEventInvoke);

void BM_StdFunctionLoop(benchmark::State& state)
{
    std::vector<std::function<void(int32_t)>> listeners(kListenerCount, &Listen);
    int32_t value = 0;
    for (auto _ : state)
    {
        ++value;
        for (const std::function<void(int32_t)>& listener : listeners)
            listener(value);
    }
    benchmark::DoNotOptimize(g_Sum);
}
BENCHMARK(BM_StdFunctionLoop);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    InitializeEngineMainThread();
    System::RegisterClassLibrary();
    RegisterGenericClasses();
    Runtime::RegisterClass<BenchRecord, System::Object>(Runtime::MetadataRegistry::CreateImage("Bench.dll"), "Bench",
                                                        "BenchRecord");

    g_Event = Runtime::New<GameEvent<int32_t>>();
    Runtime::GCHandle::New(g_Event);
    using Handler = GameEventHandler<int32_t>;
    for (int i = 0; i < kListenerCount; ++i)
        g_Event->AddListener(static_cast<Handler*>(System::Delegate::Of<&Listen>(Runtime::ClassOf<Handler>(), nullptr)));

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("1,000 pooled gets and releases / 1,000 collector allocations", "BM_ObjectPoolGetRelease",
                        "BM_CollectorAllocation", "below 1");
    reporter.PrintRatio("GameEvent raise to 8 listeners / loop over 8 std::function", "BM_GameEventInvoke",
                        "BM_StdFunctionLoop", "at most 2");
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0);
}
