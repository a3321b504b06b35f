// The game-event hub's delivery against a plain loop: 100,000 scene events raised on the hub to
// 20 listeners (delegates bound to 20 listener objects), against the same 100,000 events handed
// to 20 std::function objects bound to the same objects in a std::vector, called as the channel
// calls its listeners (by index, the count read again before every step, an empty entry
// skipped). Each listener adds the event's kind to a sum. Target: within 1.5x. Prints the ratio
// of the medians after the table.
#include "BenchmarkSupport.h"

#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/features/events/GameEventHub.h"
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
constexpr int kListenerCount = 20;
constexpr int kEventCount = 100000;

int64_t g_Sum = 0;

class BenchSceneListener final : public System::Object
{
public:
    int64_t heard = 0;
    __attribute__((noinline)) void OnSceneEvent(int32_t kind)
    {
        heard += kind;
        g_Sum += kind;
    }
};

BenchSceneListener* g_Listeners[kListenerCount];

void BM_HubDispatch(benchmark::State& state)
{
    GameEventHub* hub = GameEventHub::get_Instance();
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kEventCount; ++i)
            hub->RaiseSceneEvent(i & 7);
    }
    benchmark::DoNotOptimize(g_Sum);
}
BENCHMARK(BM_HubDispatch)->Unit(benchmark::kMillisecond);

void BM_StdFunctionLoop(benchmark::State& state)
{
    std::vector<std::function<void(int32_t)>> listeners;
    for (BenchSceneListener* listener : g_Listeners)
        listeners.emplace_back([listener](int32_t kind) { listener->OnSceneEvent(kind); });
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kEventCount; ++i)
        {
            // As the channel delivers: by index, the count read again before every step (a
            // listener may add listeners), an emptied entry skipped.
            for (size_t k = 0; k < listeners.size(); ++k)
            {
                if (listeners[k])
                    listeners[k](i & 7);
            }
        }
    }
    benchmark::DoNotOptimize(g_Sum);
}
BENCHMARK(BM_StdFunctionLoop)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    InitializeEngineMainThread();
    System::RegisterClassLibrary();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterGameEventHubClasses();
    Runtime::RegisterClass<BenchSceneListener, System::Object>(Runtime::MetadataRegistry::CreateImage("Bench.dll"),
                                                               "Bench", "BenchSceneListener");
    GameEventHub* hub = GameEventHub::get_Instance();
    for (BenchSceneListener*& listener : g_Listeners)
    {
        listener = Runtime::New<BenchSceneListener>();
        Runtime::GCHandle::New(listener);
        hub->AddSceneListener(static_cast<SceneEventCallback*>(System::Delegate::Of<&BenchSceneListener::OnSceneEvent>(
            Runtime::ClassOf<SceneEventCallback>(), listener)));
    }
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("event_hub", "BM_HubDispatch", "BM_StdFunctionLoop", "1.5");
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0);
}
