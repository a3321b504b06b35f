// Starting and completing 10,000 routines through the routine manager on a warm record pool (each
// routine ends in its first step, so start, step, end callback, unlisting and pooling all run)
// against 10,000 std::function calls. Prints the manager's time relative to the calls, and the
// records the pool had to make while measured (0: no allocation once warm).
#include "BenchmarkSupport.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/GameFrameworkClasses.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Collections/IEnumerator.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace
{
constexpr int kRoutineCount = 10000;
// Raised by both the routine's step and the plain function, so the two sides do the same work per
// call and differ only in how the call is reached.
int gSteps = 0;

// A routine that ends in its first step; one object serves every start.
class OneStepRoutine : public System::Object, public System::Collections::IEnumerator
{
public:
    // Returning false on the first call ends the routine. The object keeps no state between calls,
    // which is why the same one can be started again and again.
    bool MoveNext() override
    {
        ++gSteps;
        return false;
    }
    System::Object* get_Current() override { return nullptr; }
    static void RegisterClass(Runtime::ClassBuilder<OneStepRoutine>& builder)
    {
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&OneStepRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&OneStepRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }
};

OneStepRoutine* s_Routine = nullptr;
// A clock moved by hand: only main advances it, once, so time stands still while the benchmarks
// run.
double s_Now = 10.0;
double BenchNow()
{
    return s_Now;
}

// Kept out of line so that each std::function call ends in a real function call and the increments
// can't be merged into one addition.
__attribute__((noinline)) void PlainStep()
{
    ++gSteps;
}

// One iteration is 10,000 starts. Since a routine finishes inside its start, its record is back in
// the pool before the next start, and a warm pool needs no more records.
void BM_RoutineStartAndComplete(benchmark::State& state)
{
    for (auto _ : state)
        for (int i = 0; i < kRoutineCount; ++i)
            CoroutineMgr::StartRoutine(s_Routine);
    benchmark::DoNotOptimize(gSteps);
}
BENCHMARK(BM_RoutineStartAndComplete);

void BM_StdFunctionCalls(benchmark::State& state)
{
    // One std::function per call, built before the timed loop so that only the calls are measured.
    std::vector<std::function<void()>> calls(kRoutineCount, &PlainStep);
    for (auto _ : state)
        for (const std::function<void()>& call : calls)
            call();
    benchmark::DoNotOptimize(gSteps);
}
BENCHMARK(BM_StdFunctionCalls);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    InitializeEngineMainThread();
    System::RegisterClassLibrary();
    // The core callbacks are registered only if the class isn't known yet, so they aren't
    // registered twice. All class callbacks must be in place before the registry is initialized
    // below.
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    InitializeClassRegistry();
    CallClassInitializationHooks();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterCoreInternalCalls();
    InstallScriptBehaviourHooks();
    InstallScriptComponentRules();
    RegisterGameFrameworkClasses();
    Runtime::RegisterClass<OneStepRoutine, System::Object>(Runtime::MetadataRegistry::CreateImage("Bench.dll"), "Bench",
                                                           "OneStepRoutine");

    // These managers live on main's stack and are handed out by address below, so they must
    // outlast all use of the engine. The exit at the end of main leaves without destroying them.
    ScriptingManager scripting;
    Nuvra::TimeManager time(kMemBaseObject, kCreateObjectDefault);
    Nuvra::DelayedCallManager calls(kMemBaseObject, kCreateObjectDefault);
    Nuvra::TagManager tags(kMemBaseObject, kCreateObjectDefault);
    SetScriptingManager(&scripting);
    scripting.FillCommonTable();
    scripting.RebuildClassTables();
    tags.Reset();
    // The source goes in before the resets, so the time manager starts from the bench clock at
    // 10.0 and not from real time.
    time.SetRealTimeSource(&BenchNow);
    time.Reset();
    time.ResetTime(true);
    SetManagerInContext(ManagerContext::kTimeManager, &time);
    SetManagerInContext(ManagerContext::kDelayedCallManager, &calls);
    SetManagerInContext(ManagerContext::kTagManager, &tags);
    // Moves the clock to 10.02 and runs one update, so the routines start after a first frame of
    // 0.02 seconds.
    s_Now += 0.02;
    time.Update();

    s_Routine = Runtime::New<OneStepRoutine>();
    // The handle keeps the routine from being collected while only a plain static points to it. It
    // is never freed, so it holds for the life of the process.
    Runtime::GCHandle::New(s_Routine);
    // Warm: the manager exists and the pool holds a record.
    for (int i = 0; i < 16; ++i)
        CoroutineMgr::StartRoutine(s_Routine);
    // Read after the warm-up starts, so the records made there aren't counted in the figure
    // printed at the end.
    const int64_t madeBefore = CoroutineMgr::GetCreatedRecordCount();

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("10,000 routines started and completed / 10,000 std::function calls",
                        "BM_RoutineStartAndComplete", "BM_StdFunctionCalls", "none set; allocation-free once warm");
    std::printf("routine records made while measured: %lld\n",
                static_cast<long long>(CoroutineMgr::GetCreatedRecordCount() - madeBefore));
    benchmark::Shutdown();
    // _Exit doesn't flush stdio buffers, so without this the results could be lost when the output
    // goes to a pipe or a file. _Exit also runs no destructors, neither for the managers on the
    // stack nor for statics.
    std::fflush(stdout);
    std::_Exit(0);
}
