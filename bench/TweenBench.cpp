// 1,000 running tweens stepped by the tweening stand-in's manager (DOTween::ManualUpdate: delay
// check, loop position, ease, setter call per tween) against a plain loop that computes the same
// eased values (the same curves, the same loop wrap) and writes them to the same objects. Prints
// the time per frame of each and the ratio manager / plain loop after the table (target: at most
// 3).
#include "BenchmarkSupport.h"

#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Ease.h"
#include "platform/kits/tween/Tween.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>

using namespace DG::Tweening;

namespace
{
// main fills one managed array of Animated objects, and both benchmarks write to those same
// objects. Each benchmark sets up its tweens or its arrays before its timed loop, taking the
// objects' present values as starting points, so what an earlier run left behind changes the range
// of the values but not the number of steps. Durations and eases are picked from the index in the
// same way on both sides, which keeps the two workloads comparable.
constexpr int kTweens = 1000;
// A fixed step, independent of real time, so both sides advance by the same amount each pass.
constexpr float kFrame = 1.0f / 60.0f;
constexpr Ease kEases[] = {Ease::Linear, Ease::OutQuad, Ease::OutExpo, Ease::InOutBack};

class Animated final : public System::Object
{
public:
    float value = 0.0f;

    static void Get(System::Object* target, float* values) { values[0] = static_cast<Animated*>(target)->value; }
    static void Set(System::Object* target, const float* values) { static_cast<Animated*>(target)->value = values[0]; }
};

// The array keeps the animated objects reachable, and the handle made in main keeps the array
// itself alive.
System::ArrayOf<Animated*>* g_Targets = nullptr;

// Gives 0.5 to 2 seconds in steps of 0.25: index 6 gives 2.0 and index 7 starts again at 0.5. At
// kFrame a loop thus lasts about 30 to 120 passes.
float DurationOf(int i)
{
    return 0.5f + 0.25f * static_cast<float>(i % 7);
}

void BM_TweenManager(benchmark::State& state)
{
    // The library may call this function several times while it looks for a good iteration count,
    // so tweens of an earlier call must go before new ones are added.
    DOTween::KillAll();
    for (int i = 0; i < kTweens; ++i)
    {
        const float end = 100.0f + static_cast<float>(i);
        // With -1 the tweens loop without end, so all of them are still running however many
        // passes are timed. The 4 in the index is the length of kEases and is repeated in the
        // plain loop.
        DOTween::To(g_Targets->At(i), &Animated::Get, &Animated::Set, &end, 1, DurationOf(i))
            ->SetLoops(-1)
            ->SetEase(kEases[i % 4]);
    }
    for (auto _ : state)
    {
        DOTween::ManualUpdate(kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    DOTween::KillAll();
    DOTween::ManualUpdate(0.0f);
}
BENCHMARK(BM_TweenManager);

void BM_PlainEasedLoop(benchmark::State& state)
{
    static float elapsed[kTweens];
    static float starts[kTweens];
    static float changes[kTweens];
    static float durations[kTweens];
    for (int i = 0; i < kTweens; ++i)
    {
        elapsed[i] = 0.0f;
        starts[i] = g_Targets->At(i)->value;
        // Each object moves to 100 + i from wherever it stands: object 3 starting at 40 gets a
        // change of 63.
        changes[i] = 100.0f + static_cast<float>(i) - starts[i];
        durations[i] = DurationOf(i);
    }
    for (auto _ : state)
    {
        for (int i = 0; i < kTweens; ++i)
        {
            float t = elapsed[i] + kFrame;
            // One subtraction is enough because a frame is far shorter than the shortest duration.
            // With a duration of 0.5, an elapsed 0.49 becomes about 0.507 and wraps to about
            // 0.007, so t stays below the duration.
            if (t >= durations[i])
                t -= durations[i];
            elapsed[i] = t;
            g_Targets->At(i)->value = starts[i] + changes[i] * EaseManager::Evaluate(kEases[i % 4], t, durations[i]);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_PlainEasedLoop);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterTweeningClasses();
    Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("Bench.dll");
    // The class is registered before the array and the objects of that type are made.
    Runtime::RegisterClass<Animated, System::Object>(image, "Bench", "Animated");
    g_Targets = System::ArrayOf<Animated*>::New(kTweens);
    Runtime::GCHandle::New(g_Targets);
    for (int i = 0; i < kTweens; ++i)
        g_Targets->At(i) = Runtime::New<Animated>();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_TweenManager", "BM_PlainEasedLoop"))
        std::printf("ratio tween manager / plain eased loop (1,000 tweens a frame): %.2f (target at most 3)\n",
                    *ratio);
    return 0;
}
