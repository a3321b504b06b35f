// Renderer-scene culling of 10,000 nodes (layer and LOD, six frustum planes, spherical layer
// distances) through the culling jobs, with one job worker against four, and the same work split
// into the same ranges over a helping four-thread pool (workers spin, then sleep; the waiting
// thread takes ranges too), its slices packed afterwards as the list's join does. Then the
// scaling rows: 10,000 and 100,000 nodes with 1, 2, 4 and 8 workers, and the pool at four
// workers on both. Prints the machine's core count, the speed-up of four workers over one at
// 10,000 (no target), the scheduler's four workers against the pool (target at most 1.2), the
// scaling table and its "4 workers ÷ 1 worker" rows (target at most 0.6 at 100,000 nodes, on
// four free processors).
#include "BenchmarkSupport.h"
#include "PlainThreadPool.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Geometry/AABB.h"
#include "engine/core/Jobs/JobFence.h"
#include "engine/core/Jobs/JobRanges.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/gfx/camera/CullingJobs.h"
#include "engine/gfx/camera/SceneCulling.h"
#include "engine/gfx/renderers/SceneNode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

namespace
{
constexpr int kNodeCount = 10000;
// The scene holds the largest scaling row's nodes; the 10,000-node rows cull its first 10,000.
constexpr int kSceneNodeCount = 100000;

// Culling only tests renderer pointers for null.
alignas(16) unsigned char gRendererStandIn[64];

struct Scene
{
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
    SceneCullingParameters parameters;

    Scene()
    {
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1 << 24);
        };
        for (int i = 0; i < kSceneNodeCount; ++i)
        {
            SceneNode node;
            node.renderer = reinterpret_cast<BaseRenderer*>(gRendererStandIn);
            node.layer = i % 4;
            nodes.push_back(node);
            bounds.emplace_back(Vector3f(next() * 400 - 200, next() * 400 - 200, next() * 400 - 200),
                                Vector3f(1, 1, 1));
        }
        const float half = 120.0f;
        parameters.cullingPlanes[0] = Plane(1, 0, 0, half);
        parameters.cullingPlanes[1] = Plane(-1, 0, 0, half);
        parameters.cullingPlanes[2] = Plane(0, 1, 0, half);
        parameters.cullingPlanes[3] = Plane(0, -1, 0, half);
        parameters.cullingPlanes[4] = Plane(0, 0, 1, half);
        parameters.cullingPlanes[5] = Plane(0, 0, -1, half);
        parameters.cullingPlaneCount = 6;
        parameters.cullingMask = 0x7;
        parameters.layerCullMode = kLayerCullSpherical;
        parameters.layerCullDistances[1] = 150.0f;
    }
};

Scene* g_Scene = nullptr;
// What the culling jobs kept, for checking that the pool did the same work.
int g_SchedulerVisible = -1;

void CullWithWorkers(benchmark::State& state, int workers, int nodeCount = kNodeCount)
{
    CreateJobScheduler(workers);
    SceneCullingInput input;
    input.parameters = &g_Scene->parameters;
    input.lists[kCullingListDynamic] = CullingNodeList{g_Scene->nodes.data(), g_Scene->bounds.data(), nodeCount};
    SceneCullingOutput output;
    for (auto _ : state)
    {
        JobFence fence;
        ScheduleVisibleListCullingJobs(fence, JobFence(), input, output);
        SyncFence(fence);
        benchmark::DoNotOptimize(output.visible[kCullingListDynamic].size);
    }
    state.counters["visible"] = double(output.visible[kCullingListDynamic].size);
    if (nodeCount == kNodeCount)
        g_SchedulerVisible = output.visible[kCullingListDynamic].size;
    DestroyJobScheduler();
}

void BM_Cull10000OneWorker(benchmark::State& state)
{
    CullWithWorkers(state, 1);
}
BENCHMARK(BM_Cull10000OneWorker)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

void BM_Cull10000FourWorkers(benchmark::State& state)
{
    CullWithWorkers(state, 4);
}
BENCHMARK(BM_Cull10000FourWorkers)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

// The pool's share of the work: the range jobs' tests over the list's ranges, in place.
struct PoolCulling
{
    const Scene* scene;
    JobRange split[kMaxJobsForRange];
    JobRange ranges[kMaxJobsForRange];
    int rangeCount;
    std::vector<int32_t> indices;
};

void CullRangeOnPool(void* userData, unsigned index)
{
    PoolCulling& work = *static_cast<PoolCulling*>(userData);
    JobRange& range = work.ranges[index];
    const SceneCullingParameters& parameters = work.scene->parameters;
    IndexList slice;
    slice.indices = work.indices.data() + range.startIndex;
    slice.reservedSize = range.rangeSize;
    CullNodesByLayerAndLOD(parameters, work.scene->nodes.data(), range.startIndex, range.startIndex + range.rangeSize,
                           slice);
    CullNodesByFrustum(parameters, work.scene->bounds.data(), slice);
    CullNodesByLayerDistance(parameters, work.scene->nodes.data(), work.scene->bounds.data(), slice);
    range.rangeSize = slice.size;
}

int CullOnHelpingPool(benchmark::State& state, int nodeCount)
{
    PoolCulling work;
    work.scene = g_Scene;
    work.indices.resize(size_t(nodeCount));
    // The split the culling jobs make with four workers.
    CreateJobScheduler(4);
    work.rangeCount = CalculateJobCountAndSplitRange(work.split, nodeCount, kMinimumNodesPerCullingJob);
    DestroyJobScheduler();
    HelpingThreadPool pool(4);
    int visible = 0;
    for (auto _ : state)
    {
        std::copy(work.split, work.split + work.rangeCount, work.ranges);
        pool.RunAndWait(CullRangeOnPool, &work, unsigned(work.rangeCount));
        visible = PackRangeSlices(work.indices.data(), work.ranges, work.rangeCount);
        benchmark::DoNotOptimize(visible);
    }
    state.counters["visible"] = double(visible);
    return visible;
}

void BM_Cull10000HelpingPoolFourWorkers(benchmark::State& state)
{
    const int visible = CullOnHelpingPool(state, kNodeCount);
    if (g_SchedulerVisible >= 0 && visible != g_SchedulerVisible)
    {
        std::fprintf(stderr, "the pool kept %d nodes, the culling jobs %d\n", visible, g_SchedulerVisible);
        std::abort();
    }
}
BENCHMARK(BM_Cull10000HelpingPoolFourWorkers)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

// Nodes, workers.
void BM_CullScaling(benchmark::State& state)
{
    const ScalingLoad load;
    CullWithWorkers(state, int(state.range(1)), int(state.range(0)));
}
BENCHMARK(BM_CullScaling)
    ->ArgsProduct({kScalingItems, kScalingWorkers})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(3);

// Nodes, on the helping pool with four workers.
void BM_CullScalingHelpingPool(benchmark::State& state)
{
    CullOnHelpingPool(state, int(state.range(0)));
}
BENCHMARK(BM_CullScalingHelpingPool)
    ->ArgsProduct({kScalingItems})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(3);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    g_Scene = new Scene();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printf("cores: %u\n", std::thread::hardware_concurrency());
    if (const std::optional<double> ratio = reporter.Ratio("BM_Cull10000OneWorker", "BM_Cull10000FourWorkers"))
        printf("ratio culling 10000 nodes, 1 worker / 4 workers: %.2f\n", *ratio);
    reporter.PrintRatio("culling 10000 nodes, job scheduler / helping pool (spin, then sleep; the caller takes "
                        "ranges), 4 workers",
                        "BM_Cull10000FourWorkers", "BM_Cull10000HelpingPoolFourWorkers", "at most 1.2");
    PrintScalingTable(reporter, "culling", "BM_CullScaling", "nodes");
    reporter.PrintRatio("culling 100000 nodes, job scheduler / helping pool (spin, then sleep; the caller takes "
                        "ranges), 4 workers",
                        "BM_CullScaling/100000/4", "BM_CullScalingHelpingPool/100000", "at most 1.2");
    benchmark::Shutdown();
    delete g_Scene;
    GetMemoryManager().ThreadCleanup();
    return 0;
}
