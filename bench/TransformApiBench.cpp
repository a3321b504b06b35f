// transform.position read and written through the scripting API's wrapper (cached internal-call
// slot, wrapper to native object, value types by address) against the same get and set on the
// engine's Transform directly. Prints, after the table, the API's time relative to the engine's.
#include "BenchmarkSupport.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Transform.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace
{
NuvraEngine::Transform* gApiTransform = nullptr;

Nuvra::Transform& NativeTransform()
{
    return *static_cast<Nuvra::Transform*>(static_cast<Nuvra::Object*>(gApiTransform->GetCachedPtr()));
}

void BM_ApiPositionGetSet(benchmark::State& state)
{
    NuvraEngine::Transform* transform = gApiTransform;
    for (auto _ : state)
    {
        NuvraEngine::Vector3 position = transform->get_position();
        position.x += 0.001f;
        transform->set_position(position);
    }
    benchmark::DoNotOptimize(transform->get_position());
}
BENCHMARK(BM_ApiPositionGetSet);

void BM_EnginePositionGetSet(benchmark::State& state)
{
    Nuvra::Transform& transform = NativeTransform();
    for (auto _ : state)
    {
        Vector3f position = transform.GetPosition();
        position.x += 0.001f;
        transform.SetPosition(position);
    }
    benchmark::DoNotOptimize(transform.GetPosition());
}
BENCHMARK(BM_EnginePositionGetSet);
} // namespace

int main(int argc, char** argv)
{
    Runtime::ManagedRuntime::Initialize();
    InitializeEngineMainThread();
    RegisterScriptingBridgeClasses();
    RegisterScriptingAPI();
    RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    InitializeClassRegistry();
    CallClassInitializationHooks();
    ScriptingManager manager;
    SetScriptingManager(&manager);
    manager.FillCommonTable();
    manager.RebuildClassTables();
    InstallScriptBehaviourHooks();
    // A child of a parent: the position goes through the parent's space both ways.
    auto* parent = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Parent"));
    auto* child = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Child"));
    gApiTransform = child->get_transform();
    gApiTransform->SetParent(parent->get_transform(), false);
    parent->get_transform()->set_position(NuvraEngine::Vector3{1.0f, 2.0f, 3.0f});

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_ApiPositionGetSet", "BM_EnginePositionGetSet"))
        std::printf("ratio transform.position get and set, API wrapper / engine Transform: %.2f (target at most 2)\n",
                    *ratio);
    benchmark::Shutdown();
    // The game objects live until the process ends.
    std::fflush(stdout);
    std::_Exit(0);
}
