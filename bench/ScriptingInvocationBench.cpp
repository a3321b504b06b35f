// Calling a registered managed method through the scripting invocation (argument list, runtime
// invoke, boxed result) against calling the same C++ member function directly. Prints, after the
// table, the invocation's time relative to the direct call.
#include "BenchmarkSupport.h"

#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>

namespace
{
// Managed class whose one method is the workload of both benchmarks: they call Add on the same
// instance, so the gap between their times is the cost of the call path.
class Counter : public System::Object
{
public:
    // Kept out of line so that the direct benchmark pays for a real call; inlined, its body could
    // merge into the timing loop.
    __attribute__((noinline)) int32_t Add(int32_t amount)
    {
        m_Total += amount;
        return m_Total;
    }
    static void RegisterClass(Runtime::ClassBuilder<Counter>& builder)
    {
        builder.Field("m_Total", &Counter::m_Total);
        // The invocation benchmark looks the method up by this string and an argument count of 1,
        // so a change here must be matched there.
        builder.Method<&Counter::Add>("Add");
    }
    int32_t m_Total;
};

Counter* gCounter = nullptr;

void BM_DirectCall(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(gCounter->Add(1));
}
BENCHMARK(BM_DirectCall);

void BM_ScriptingInvocation(benchmark::State& state)
{
    // Looked up once, before the timed loop, so the search by name is not measured.
    ScriptingMethodPtr method = Runtime::ClassOf<Counter>()->FindMethod("Add", 1);
    for (auto _ : state)
    {
        // Built afresh each iteration, so the timing includes filling the argument list, which
        // holds just the one integer.
        ScriptingInvocation invocation(method);
        invocation.object = gCounter;
        invocation.AddInt(1);
        ScriptingExceptionPtr exception = nullptr;
        benchmark::DoNotOptimize(invocation.Invoke(&exception));
    }
}
BENCHMARK(BM_ScriptingInvocation);

} // namespace

int main(int argc, char** argv)
{
    Runtime::ManagedRuntime::Initialize();
    InitializeEngineMainThread();
    RegisterScriptingBridgeClasses();
    Runtime::RegisterClass<Counter, System::Object>(Runtime::MetadataRegistry::CreateImage("Bench.dll"), "", "Counter");
    Runtime::MetadataRegistry::Freeze();
    // Must precede the benchmark run, since both loops dereference the pointer without a null
    // check.
    gCounter = Runtime::New<Counter>();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Without a ratio the line is skipped; 2.00 would mean the invocation took twice as long.
    if (const std::optional<double> ratio = reporter.Ratio("BM_ScriptingInvocation", "BM_DirectCall"))
        std::printf("ratio scripting invocation / direct call: %.2f\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
