// A 2-second humanoid clip of 120 streamed Hermite curves evaluated into a value array at 1,000
// random times per run: the runtime's `EvaluateClip` (the streamed cache walks forward from the
// cached block, and restarts from the first block when a time lies before the cached one) then
// `SetValuesFromClip` through a binding table, against a plain loop that finds each curve's
// segment in a std::vector of keys by binary search and evaluates the same Hermite segment into
// a std::vector. Prints, after the table, the runtime's time relative to the plain loop's
// (target at most 1.5), and checks that both give the same values.
#include "BenchmarkSupport.h"

#include "engine/modules/animation/runtime/AnimationSet.h"
#include "tools/animation/AnimationFixtures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>

using namespace quorvin;
using namespace animationfixtures;

namespace
{
constexpr uint32_t kCurves = 120;
constexpr uint32_t kTimes = 1000;
constexpr float kLength = 2.0f;

struct Scene
{
    memory::ChainedAllocator allocator{1 << 20};
    std::vector<std::vector<HermiteKey>> keys;
    std::vector<float> times;
    Clip* clip = nullptr;
    ClipMemory* memory = nullptr;
    ClipOutput* output = nullptr;
    ValueArrayConstant* layout = nullptr;
    ValueArray* source = nullptr;
    ValueArray* values = nullptr;
    ValueArrayMask* mask = nullptr;
    std::vector<int16_t> floatIndices;
    ClipBindingTable table;
    std::vector<float> plain;

    Scene()
    {
        // Keys every 1/15 s with per-curve values and slopes: 31 keys per curve.
        std::mt19937 random(12345);
        std::uniform_real_distribution<float> value(-1.0f, 1.0f);
        keys.resize(kCurves);
        for (uint32_t c = 0; c < kCurves; ++c)
            for (uint32_t k = 0; k <= 30; ++k)
                keys[c].push_back(HermiteKey{kLength * float(k) / 30.0f, value(random), value(random), value(random)});
        for (auto& curve : keys)
            for (size_t k = 1; k < curve.size(); ++k)
                curve[k].inSlope = curve[k].outSlope; // smooth curves
        std::uniform_real_distribution<float> time(0.0f, kLength);
        for (uint32_t i = 0; i < kTimes; ++i)
            times.push_back(time(random));

        clip = BuildStreamedHermiteClip(keys, allocator);
        memory = CreateClipMemory(*clip, kCurves, allocator);
        output = CreateClipOutput(*clip, allocator);
        layout = CreateValueArrayConstant(kFloatType, kCurves, allocator);
        source = CreateValueArray(layout, allocator);
        values = CreateValueArray(layout, allocator);
        mask = CreateValueArrayMask(layout, allocator);
        for (uint32_t c = 0; c < kCurves; ++c)
            floatIndices.push_back(int16_t(c));
        table.m_FloatIndices = floatIndices.data();
        plain.resize(kCurves);
    }

    void EvaluateRuntime(float time)
    {
        EvaluateClip(*clip, time, *memory, *output);
        SetValuesFromClip(*source, *output, table, 4, *values, *mask, false);
    }

    void EvaluatePlain(float time)
    {
        for (uint32_t c = 0; c < kCurves; ++c)
        {
            const std::vector<HermiteKey>& curve = keys[c];
            auto next = std::upper_bound(curve.begin(), curve.end(), time,
                                         [](float t, const HermiteKey& key) { return t < key.time; });
            if (next == curve.begin())
                next = curve.begin() + 1;
            if (next == curve.end())
            {
                plain[c] = curve.back().value;
                continue;
            }
            const HermiteKey& k0 = *(next - 1);
            const HermiteKey& k1 = *next;
            const float dt = k1.time - k0.time;
            const float u = (time - k0.time) / dt;
            const float u2 = u * u, u3 = u2 * u;
            plain[c] = (2.0f * u3 - 3.0f * u2 + 1.0f) * k0.value + (u3 - 2.0f * u2 + u) * dt * k0.outSlope +
                       (-2.0f * u3 + 3.0f * u2) * k1.value + (u3 - u2) * dt * k1.inSlope;
        }
    }
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void BM_ClipEvaluateIntoValues(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        for (float time : scene.times)
        {
            scene.EvaluateRuntime(time);
            benchmark::DoNotOptimize(scene.values->m_FloatValues[kCurves - 1]);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kTimes) * kCurves);
}

void BM_PlainHermiteLoop(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        for (float time : scene.times)
        {
            scene.EvaluatePlain(time);
            benchmark::DoNotOptimize(scene.plain[kCurves - 1]);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kTimes) * kCurves);
}

BENCHMARK(BM_ClipEvaluateIntoValues);
BENCHMARK(BM_PlainHermiteLoop);

bool SameValues()
{
    Scene& scene = GetScene();
    for (uint32_t i = 0; i < kTimes; i += 37)
    {
        scene.EvaluateRuntime(scene.times[i]);
        scene.EvaluatePlain(scene.times[i]);
        for (uint32_t c = 0; c < kCurves; ++c)
            if (std::fabs(scene.values->m_FloatValues[c] - scene.plain[c]) > 1e-4f)
                return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    if (!SameValues())
    {
        fprintf(stderr, "the runtime's and the plain loop's values differ\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_ClipEvaluateIntoValues", "BM_PlainHermiteLoop"))
        printf("ratio clip_eval_vs_plain_loop: %.2f (target 1.5)\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
