// The update pass over 10,000 script behaviours whose script has an empty Update (update manager,
// per-behaviour start-step and activity checks, managed invocation) against a plain loop calling
// 10,000 std::function objects. Prints, after the table, the pass's time relative to the loop.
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

void BM_BehaviourUpdatePass(benchmark::State& state)
{
    for (auto _ : state)
        Nuvra::GetBehaviourManager().Update();
    benchmark::DoNotOptimize(gUpdates);
}
BENCHMARK(BM_BehaviourUpdatePass);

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
    for (int i = 0; i < kBehaviourCount; ++i)
    {
        Nuvra::GameObject* gameObject = CreateGameObject("bench", nullptr);
        auto* behaviour = static_cast<Nuvra::MonoBehaviour*>(
            Nuvra::Object::Produce(Nuvra::MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->AddComponentInternal(*behaviour);
        behaviour->AssignScriptForClass(klass);
        behaviour->OnAfterLoad(kLoadModeCreatedAtRunTime);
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
    benchmark::Shutdown();
    // The behaviours and game objects live until the process ends.
    std::fflush(stdout);
    std::_Exit(0);
}
