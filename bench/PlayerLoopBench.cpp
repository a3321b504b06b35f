// One player-loop frame: empty (no behaviours, no hooks or services), and with 10,000 engine
// behaviours whose Update does nothing but count, against a plain loop calling 10,000
// std::function objects. Also the bare list walk of an update pass over the same behaviours
// moving node by node (each node moved to the end of the list, then its Update called; no
// manager, no player loop), where the manager's pass walks in place and moves the nodes in one
// splice. Prints, after the table, the times relative to the loop.
#include "BenchmarkSupport.h"

#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/BehaviourListNode.h"
#include "engine/core/Objects/BehaviourManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/core/Objects/TimeManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace
{
constexpr int kBehaviourCount = 10000;
int gUpdates = 0;

// A behaviour in the update pass only.
class EmptyUpdateBehaviour : public Nuvra::Behaviour
{
public:
    static constexpr int32_t kClassID = 298;
    EmptyUpdateBehaviour(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode), node(this) {}
    int32_t GetClassID() const override { return kClassID; }
    __attribute__((noinline)) void Update() override { ++gUpdates; }
    void AddToManager() override { Nuvra::GetBehaviourManager().AddBehaviour(node, 0); }
    void RemoveFromManager() override { Nuvra::GetBehaviourManager().RemoveBehaviour(node); }

    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "EmptyUpdateBehaviour",
                              sizeof(EmptyUpdateBehaviour), &ProduceObjectOfClass<EmptyUpdateBehaviour>, false);
    }

    Nuvra::BehaviourListNode node;
};

std::vector<EmptyUpdateBehaviour*> gBehaviours;

void BM_EmptyFrame(benchmark::State& state)
{
    for (auto _ : state)
        PlayerLoop();
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameOf10000Behaviours(benchmark::State& state)
{
    for (EmptyUpdateBehaviour* behaviour : gBehaviours)
        behaviour->AddToManager();
    for (auto _ : state)
        PlayerLoop();
    for (EmptyUpdateBehaviour* behaviour : gBehaviours)
        behaviour->RemoveFromManager();
    benchmark::DoNotOptimize(gUpdates);
}
BENCHMARK(BM_FrameOf10000Behaviours);

// An update pass's list steps alone.
__attribute__((noinline)) void BareListPass(Nuvra::BehaviourListNode& active)
{
    Nuvra::BehaviourListNode iteration;
    iteration.MakeEmptyHead();
    iteration.SpliceAtEnd(active);
    while (!iteration.IsEmptyHead())
    {
        Nuvra::BehaviourListNode* node = iteration.GetNext();
        node->MoveToEndOf(active);
        node->GetOwner()->Update();
    }
}

void BM_BareListPass(benchmark::State& state)
{
    Nuvra::BehaviourListNode active;
    active.MakeEmptyHead();
    for (EmptyUpdateBehaviour* behaviour : gBehaviours)
        behaviour->node.AppendTo(active);
    for (auto _ : state)
        BareListPass(active);
    active.DetachAll();
}
BENCHMARK(BM_BareListPass);

__attribute__((noinline)) void PlainUpdate()
{
    ++gUpdates;
}

void BM_StdFunctionLoop(benchmark::State& state)
{
    std::vector<std::function<void()>> calls(kBehaviourCount, &PlainUpdate);
    for (auto _ : state)
        for (const std::function<void()>& call : calls)
            call();
    benchmark::DoNotOptimize(gUpdates);
}
BENCHMARK(BM_StdFunctionLoop);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    RegisterCoreClassCallbacks();
    RegisterClassCallback(EmptyUpdateBehaviour::kClassID, &EmptyUpdateBehaviour::RegisterClassRecord, nullptr,
                          nullptr, nullptr);
    InitializeClassRegistry();
    Nuvra::Behaviour::InitializeClass();

    Nuvra::TimeManager time(kMemBaseObject, kCreateObjectDefault);
    time.Reset();
    time.ResetTime(true);
    Nuvra::DelayedCallManager calls(kMemBaseObject, kCreateObjectDefault);
    SetManagerInContext(ManagerContext::kTimeManager, &time);
    SetManagerInContext(ManagerContext::kDelayedCallManager, &calls);

    for (int i = 0; i < kBehaviourCount; ++i)
        gBehaviours.push_back(static_cast<EmptyUpdateBehaviour*>(
            Nuvra::Object::Produce(EmptyUpdateBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("frame of " + std::to_string(kBehaviourCount) + " behaviours / std::function loop",
                        "BM_FrameOf10000Behaviours", "BM_StdFunctionLoop", "<= 1.5");
    reporter.PrintRatio("empty frame / std::function loop", "BM_EmptyFrame", "BM_StdFunctionLoop", "none");
    reporter.PrintRatio("bare list walk / std::function loop", "BM_BareListPass", "BM_StdFunctionLoop", "none");
    benchmark::Shutdown();
    // The behaviours and managers live until the process ends.
    std::fflush(stdout);
    std::_Exit(0);
}
