// Shadow-caster culling of 10,000 nodes (layer and LOD, the light's caster planes, the caster and
// shadow-distance tests) through the per-light jobs, with one job worker against four: for one
// directional light (ceil(10000 / 4096) = three ranges of 3334 nodes, with one worker as with
// four) and for four shadowed lights (a directional light and three spot lights, twelve ranges).
// The same ranges with the same tests also run on a helping four-thread pool (workers spin, then
// sleep; the waiting thread takes ranges too), every light's ranges in one batch and each light's
// slices packed afterwards as its join does. Prints the machine's core count, the speed-ups of
// four workers over one (no target: they follow the processors the run gets) and the
// scheduler's four workers against the pool (target at most 1.2).
#include "BenchmarkSupport.h"
#include "PlainThreadPool.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Geometry/AABB.h"
#include "engine/core/Geometry/FrustumUtility.h"
#include "engine/core/Jobs/JobRanges.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/gfx/camera/SceneCulling.h"
#include "engine/gfx/shadows/ShadowCulling.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/renderers/SceneNode.h"
#include "engine/gfx/renderers/BaseRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

namespace
{
constexpr int kCasterNodeCount = 10000;

// A casting renderer for the nodes; culling reads only its casting mode and lightmap index.
class BenchCaster : public BaseRenderer
{
public:
    BenchCaster() : BaseRenderer(kRendererMesh) {}
    void Render(int, const ChannelMap&) override {}
    int32_t GetLayer() const override { return 0; }
    int32_t GetMaterialCount() const override { return 0; }
    int32_t GetMaterial(int) const override { return 0; }
    void UpdateTransformInfo() override {}
};

struct CasterScene
{
    BenchCaster caster;
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
    SceneCullingParameters parameters;
    ShadowCullData cullData;

    CasterScene()
    {
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1 << 24);
        };
        for (int i = 0; i < kCasterNodeCount; ++i)
        {
            SceneNode node;
            node.renderer = &caster;
            node.layer = i % 4;
            nodes.push_back(node);
            bounds.emplace_back(Vector3f(next() * 400 - 200, next() * 60 - 30, next() * 300 - 50), Vector3f(1, 1, 1));
        }
        // A camera at the origin looking down +z: 60 degrees, near 0.3, far 200, shadows to 150.
        Matrix4x4f projection;
        projection.SetPerspective(60.0f, 1.0f, 0.3f, 200.0f);
        Matrix4x4f view;
        view.SetScale(Vector3f(1, 1, -1));
        MultiplyMatrices4x4(projection, view, cullData.cameraWorldToClip);
        cullData.shadowWorldToClip = cullData.cameraWorldToClip;
        InvertMatrix4x4Full(cullData.shadowWorldToClip, cullData.shadowClipToWorld);
        cullData.viewDirection = Vector3f(0, 0, 1);
        cullData.projectionNear = 0.3f;
        cullData.projectionFar = 200.0f;
        cullData.shadowDistance = 150.0f;
        cullData.shadowRangeFraction = 0.75f;
        ExtractProjectionPlanes(cullData.shadowWorldToClip, cullData.shadowFrustumPlanes);
        cullData.shadowFrustumPlanes[kPlaneNear] = Plane(Vector3f(0, 0, 1), -0.3f);
        cullData.shadowFrustumPlanes[kPlaneFar] = Plane(Vector3f(0, 0, -1), 150.0f);
        for (int i = 0; i < 6; ++i)
            cullData.cullingPlanes[i] = cullData.shadowFrustumPlanes[i];
        parameters.cullingMask = 0x7;
        cullData.cullingParameters = &parameters;
    }
};

CasterScene* g_Casters = nullptr;
// What the per-light jobs kept with four workers, by light count, for checking that the pool did
// the same work.
size_t g_SchedulerCasters[5] = {};

std::vector<ShadowCasterLight> Lights(int count)
{
    std::vector<ShadowCasterLight> lights;
    ShadowCasterLight sun;
    sun.type = kLightDirectional;
    sun.forward = Vector3f(0.5f, -0.7f, 0.5f);
    lights.push_back(sun);
    for (int i = 1; i < count; ++i)
    {
        ShadowCasterLight spot;
        spot.type = kLightSpot;
        spot.position = Vector3f(-60.0f + 60.0f * float(i - 1), 10.0f, 60.0f);
        spot.range = 80.0f;
        spot.spotAngle = 70.0f;
        Matrix4x4f toLocal;
        // Looking straight down.
        toLocal.SetBasisTransposed(Vector3f(1, 0, 0), Vector3f(0, 0, 1), Vector3f(0, -1, 0));
        toLocal.Translate(-spot.position);
        spot.worldToLocal = toLocal;
        lights.push_back(spot);
    }
    return lights;
}

void CullCasters(benchmark::State& state, int workers, int lightCount)
{
    CreateJobScheduler(workers);
    SceneCullingInput input;
    input.lists[kCullingListDynamic] =
        CullingNodeList{g_Casters->nodes.data(), g_Casters->bounds.data(), kCasterNodeCount};
    const std::vector<ShadowCasterLight> lights = Lights(lightCount);
    size_t casters = 0;
    for (auto _ : state)
    {
        ShadowCullingState culling;
        culling.cullData = g_Casters->cullData;
        for (size_t l = 0; l < lights.size(); ++l)
            ScheduleShadowCasterCullingForLight(culling, input, lights[l], int32_t(l), ~0u);
        culling.SyncJobs();
        casters = 0;
        for (const auto& record : culling.records)
            casters += size_t(record->casters[kCullingListDynamic].size);
        benchmark::DoNotOptimize(casters);
    }
    state.counters["casters"] = double(casters);
    if (workers == 4)
        g_SchedulerCasters[lightCount] = casters;
    DestroyJobScheduler();
}

void BM_ShadowCull10000OneLightOneWorker(benchmark::State& state)
{
    CullCasters(state, 1, 1);
}
BENCHMARK(BM_ShadowCull10000OneLightOneWorker)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

void BM_ShadowCull10000OneLightFourWorkers(benchmark::State& state)
{
    CullCasters(state, 4, 1);
}
BENCHMARK(BM_ShadowCull10000OneLightFourWorkers)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

void BM_ShadowCull10000FourLightsOneWorker(benchmark::State& state)
{
    CullCasters(state, 1, 4);
}
BENCHMARK(BM_ShadowCull10000FourLightsOneWorker)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

void BM_ShadowCull10000FourLightsFourWorkers(benchmark::State& state)
{
    CullCasters(state, 4, 4);
}
BENCHMARK(BM_ShadowCull10000FourLightsFourWorkers)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

// The pool's share of the work: each light's record as the jobs made it (planes, mask, spot
// matrix), its copy of the split and its slices.
struct PoolLight
{
    const LightShadowCullingRecord* record;
    JobRange ranges[kMaxJobsForRange];
    std::vector<int32_t> indices;
};

struct PoolShadowCulling
{
    const ShadowCullData* cullData;
    JobRange split[kMaxJobsForRange];
    int rangesPerLight;
    std::vector<PoolLight> lights;
};

// Item i is range i % rangesPerLight of light i / rangesPerLight: the range job's tests.
void CullCasterRangeOnPool(void* userData, unsigned index)
{
    PoolShadowCulling& work = *static_cast<PoolShadowCulling*>(userData);
    PoolLight& light = work.lights[index / unsigned(work.rangesPerLight)];
    JobRange& range = light.ranges[index % unsigned(work.rangesPerLight)];
    const LightShadowCullingRecord& record = *light.record;
    const SceneCullingParameters& parameters = record.parameters;
    const SceneNode* nodes = g_Casters->nodes.data();
    const AABB* bounds = g_Casters->bounds.data();
    IndexList slice;
    slice.indices = light.indices.data() + range.startIndex;
    slice.reservedSize = range.rangeSize;
    CullNodesByLayerAndLOD(parameters, nodes, range.startIndex, range.startIndex + range.rangeSize, slice);
    CullNodesByFrustum(parameters, bounds, slice);
    CullShadowCastersOfLight(*work.cullData, record, nodes, bounds, slice);
    range.rangeSize = slice.size;
}

void CullCastersOnPool(benchmark::State& state, int lightCount)
{
    const std::vector<ShadowCasterLight> lights = Lights(lightCount);
    SceneCullingInput input;
    input.lists[kCullingListDynamic] =
        CullingNodeList{g_Casters->nodes.data(), g_Casters->bounds.data(), kCasterNodeCount};
    // The lights' records and the split, as the jobs make them with four workers.
    ShadowCullingState prepared;
    prepared.cullData = g_Casters->cullData;
    PoolShadowCulling work;
    work.cullData = &prepared.cullData;
    CreateJobScheduler(4);
    for (size_t l = 0; l < lights.size(); ++l)
        ScheduleShadowCasterCullingForLight(prepared, input, lights[l], int32_t(l), ~0u);
    prepared.SyncJobs();
    work.rangesPerLight = CalculateJobCountAndSplitRange(work.split, kCasterNodeCount, kMinimumNodesPerShadowCullingJob);
    DestroyJobScheduler();
    for (const auto& record : prepared.records)
        work.lights.push_back(PoolLight{record.get(), {}, std::vector<int32_t>(kCasterNodeCount)});

    HelpingThreadPool pool(4);
    const unsigned items = unsigned(work.rangesPerLight) * unsigned(work.lights.size());
    size_t casters = 0;
    for (auto _ : state)
    {
        for (PoolLight& light : work.lights)
            std::copy(work.split, work.split + work.rangesPerLight, light.ranges);
        pool.RunAndWait(CullCasterRangeOnPool, &work, items);
        casters = 0;
        for (PoolLight& light : work.lights)
            casters += size_t(PackRangeSlices(light.indices.data(), light.ranges, work.rangesPerLight));
        benchmark::DoNotOptimize(casters);
    }
    state.counters["casters"] = double(casters);
    if (g_SchedulerCasters[lightCount] != 0 && casters != g_SchedulerCasters[lightCount])
    {
        std::fprintf(stderr, "the pool kept %zu casters, the per-light jobs %zu\n", casters,
                     g_SchedulerCasters[lightCount]);
        std::abort();
    }
}

void BM_ShadowCull10000OneLightHelpingPoolFourWorkers(benchmark::State& state)
{
    CullCastersOnPool(state, 1);
}
BENCHMARK(BM_ShadowCull10000OneLightHelpingPoolFourWorkers)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5);

void BM_ShadowCull10000FourLightsHelpingPoolFourWorkers(benchmark::State& state)
{
    CullCastersOnPool(state, 4);
}
BENCHMARK(BM_ShadowCull10000FourLightsHelpingPoolFourWorkers)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    g_Casters = new CasterScene();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printf("cores: %u\n", std::thread::hardware_concurrency());
    if (const std::optional<double> ratio =
            reporter.Ratio("BM_ShadowCull10000OneLightOneWorker", "BM_ShadowCull10000OneLightFourWorkers"))
        printf("ratio shadow-caster culling 10000 nodes, one light, 1 worker / 4 workers: %.2f\n", *ratio);
    if (const std::optional<double> ratio =
            reporter.Ratio("BM_ShadowCull10000FourLightsOneWorker", "BM_ShadowCull10000FourLightsFourWorkers"))
        printf("ratio shadow-caster culling 10000 nodes, four lights, 1 worker / 4 workers: %.2f\n", *ratio);
    reporter.PrintRatio("shadow-caster culling 10000 nodes, one light, job scheduler / helping pool (spin, then "
                        "sleep; the caller takes ranges), 4 workers",
                        "BM_ShadowCull10000OneLightFourWorkers", "BM_ShadowCull10000OneLightHelpingPoolFourWorkers",
                        "at most 1.2");
    reporter.PrintRatio("shadow-caster culling 10000 nodes, four lights, job scheduler / helping pool (spin, then "
                        "sleep; the caller takes ranges), 4 workers",
                        "BM_ShadowCull10000FourLightsFourWorkers", "BM_ShadowCull10000FourLightsHelpingPoolFourWorkers",
                        "at most 1.2");
    benchmark::Shutdown();
    delete g_Casters;
    GetMemoryManager().ThreadCleanup();
    return 0;
}
