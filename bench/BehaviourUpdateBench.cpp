// The update pass over 10,000 script behaviours whose script has an empty Update (update manager,
// per-behaviour start-step and activity checks, managed invocation) against a plain loop calling
// 10,000 std::function objects. Prints, after the table, the pass's time relative to the loop, and
// the pass's time per behaviour over 10,000, 30,000 and 100,000 behaviours (the first of each
// count created, in creation order), which shows how the pass scales once its behaviours no longer
// fit the processor's caches.
#include "BenchmarkSupport.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/BehaviourManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/FixedBehaviourManager.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/LateBehaviourManager.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/ScriptingManager.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace
{
constexpr int kBehaviourCount = 10000;
constexpr int kPassCounts[] = {10000, 30000, 100000};
constexpr int kMaxBehaviourCount = 100000;

// Managed bases of script classes for this program (the engine assembly has no others here).
class BenchComponent : public NuvraEngine::Object
{
};
class BenchBehaviour : public BenchComponent
{
};
class BenchMonoBehaviour : public BenchBehaviour
{
};

int gUpdates = 0;

class EmptyUpdateScript : public BenchMonoBehaviour
{
public:
    __attribute__((noinline)) void Update() { ++gUpdates; }
    static void RegisterClass(Runtime::ClassBuilder<EmptyUpdateScript>& builder)
    {
        builder.Method<&EmptyUpdateScript::Update>("Update");
    }
};

__attribute__((noinline)) void PlainUpdate()
{
    ++gUpdates;
}

std::vector<Nuvra::MonoBehaviour*> gBehaviours;

// Leaves the first `count` behaviours in the update pass, in creation order, then runs one pass.
void KeepBehaviours(int count)
{
    for (Nuvra::MonoBehaviour* behaviour : gBehaviours)
        behaviour->SetEnabled(false);
    for (int i = 0; i < count; ++i)
        gBehaviours[size_t(i)]->SetEnabled(true);
    Nuvra::GetBehaviourManager().Update();
}

void BM_BehaviourUpdatePass(benchmark::State& state)
{
    KeepBehaviours(kBehaviourCount);
    for (auto _ : state)
        Nuvra::GetBehaviourManager().Update();
    benchmark::DoNotOptimize(gUpdates);
}
BENCHMARK(BM_BehaviourUpdatePass);

void BM_UpdatePassOf(benchmark::State& state)
{
    KeepBehaviours(int(state.range(0)));
    for (auto _ : state)
        Nuvra::GetBehaviourManager().Update();
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    benchmark::DoNotOptimize(gUpdates);
}
BENCHMARK(BM_UpdatePassOf)->Arg(kPassCounts[0])->Arg(kPassCounts[1])->Arg(kPassCounts[2]);

void BM_StdFunctionLoop(benchmark::State& state)
{
    std::vector<std::function<void()>> calls(kBehaviourCount, &PlainUpdate);
    for (auto _ : state)
        for (const std::function<void()>& call : calls)
            call();
    benchmark::DoNotOptimize(gUpdates);
}
BENCHMARK(BM_StdFunctionLoop);

void RegisterManagedClasses()
{
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Component") == nullptr)
        Runtime::RegisterClass<BenchComponent, NuvraEngine::Object>(engine, "NuvraEngine", "Component");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "Behaviour") == nullptr)
        Runtime::RegisterClass<BenchBehaviour, BenchComponent>(engine, "NuvraEngine", "Behaviour");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "MonoBehaviour") == nullptr)
        Runtime::RegisterClass<BenchMonoBehaviour, BenchBehaviour>(engine, "NuvraEngine", "MonoBehaviour");
    Runtime::RegisterClass<EmptyUpdateScript, BenchMonoBehaviour>(Runtime::MetadataRegistry::CreateImage("Bench.dll"),
                                                                  "Bench", "EmptyUpdateScript");
}

void CreateBehaviours()
{
    auto* klass = const_cast<ScriptingClassPtr>(Runtime::ClassOf<EmptyUpdateScript>());
    for (int i = 0; i < kMaxBehaviourCount; ++i)
    {
        Nuvra::GameObject* gameObject = CreateGameObject("bench", nullptr);
        auto* behaviour = static_cast<Nuvra::MonoBehaviour*>(
            Nuvra::Object::Produce(Nuvra::MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->AddComponentInternal(*behaviour);
        behaviour->AssignScriptForClass(klass);
        behaviour->OnAfterLoad(kLoadModeCreatedAtRunTime);
        gBehaviours.push_back(behaviour);
    }
    // The first pass runs the one-time start steps; measure the steady state.
    Nuvra::GetBehaviourManager().Update();
}
} // namespace

int main(int argc, char** argv)
{
    Runtime::ManagedRuntime::Initialize();
    InitializeEngineMainThread();
    RegisterScriptingBridgeClasses();
    RegisterManagedClasses();
    Runtime::MetadataRegistry::Freeze();

    RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    InitializeClassRegistry();
    Nuvra::BehaviourManager updates;
    Nuvra::FixedBehaviourManager fixedUpdates;
    Nuvra::LateBehaviourManager lateUpdates;
    Nuvra::SetBehaviourManager(&updates);
    Nuvra::SetFixedBehaviourManager(&fixedUpdates);
    Nuvra::SetLateBehaviourManager(&lateUpdates);
    ScriptingManager manager;
    SetScriptingManager(&manager);
    manager.FillCommonTable();
    InstallScriptBehaviourHooks();
    CreateBehaviours();

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("behaviour update pass / std::function loop (" + std::to_string(kBehaviourCount) + " calls)",
                        "BM_BehaviourUpdatePass", "BM_StdFunctionLoop", "<= 2");
    std::printf("update pass, ns per behaviour:");
    const auto single = reporter.Times().find(1);
    for (int count : kPassCounts)
    {
        if (single == reporter.Times().end())
            break;
        const auto time = single->second.find("BM_UpdatePassOf/" + std::to_string(count));
        if (time != single->second.end())
            std::printf(" %d: %.1f", count, time->second / count);
    }
    std::printf("\n");
    benchmark::Shutdown();
    // The behaviours and game objects live until the process ends.
    std::fflush(stdout);
    std::_Exit(0);
}
