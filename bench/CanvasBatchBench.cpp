// A canvas rebatch of 10,000 quads (three materials, scattered over 1920 x 1080 so that many
// overlap): elements built in jobs, depths from the overlap grid, the sort, material batches and
// sub-batches, and the geometry of 40,000 vertices, through the batch jobs with one worker
// against four. The peer is the floor of any rebatch: std::sort of the 10,000 elements by
// (material, texture, index) plus a memcpy of their 40,000 vertices. Prints the ratios (targets:
// four workers at most 0.6 of one; the rebatch at most 4x the peer) and whether 1,000 elements
// are one job range. Then the rebatch of 10,000, 20,000 and 40,000 quads of 40 x 30 at random
// places on one 1920 x 1080 screen (six kinds: three materials, two textures), one worker: a quad
// overlaps about 24 others at 10,000 and 97 at 40,000, and the bench prints the exponent of the
// cost's growth from 10,000 to 40,000 against that of n log n. Last the scaling rows: 10,000 and
// 100,000 such quads on a canvas grown with the count (about 24 overlaps each), with 1, 2, 4 and
// 8 workers; prints the table and its "4 workers ÷ 1 worker" rows (target at most 0.6 at 100,000
// elements, on four free processors). The batch jobs are the canvas's own, so no pool runs them.
// Every rebatch row counts the page faults a rebatch after its first ("faults"): the memory a
// canvas's rebatch uses is kept from one rebatch to the next. A row's canvas lives across its
// runs, as a game's canvas across frames.
#include "BenchmarkSupport.h"

#include "engine/core/Jobs/JobRanges.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/ui/text/UIVertex.h"
#include "engine/ui/canvas/CanvasBatcher.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <tuple>
#include <vector>

namespace
{
constexpr int kElementCount = 10000;

bool AnyPositiveIsLive(int32_t id)
{
    return id > 0;
}

struct Scene
{
    std::vector<Mesh*> meshes;
    std::vector<UI::CanvasInstruction> instructions;
    std::vector<UI::UIVertex> vertices;
    std::vector<uint16_t> indices;

    Scene()
    {
        const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
        for (int i = 0; i < kElementCount; ++i)
        {
            const float x = float((i * 37) % 1900), y = float((i * 53) % 1050);
            auto* mesh =
                static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
            const Vector3f positions[4] = {Vector3f(x, y, 0), Vector3f(x, y + 30, 0), Vector3f(x + 40, y, 0),
                                           Vector3f(x + 40, y + 30, 0)};
            const ColorRGBAf colours[4] = {ColorRGBAf(1, 1, 1, 1), ColorRGBAf(1, 1, 1, 1), ColorRGBAf(1, 1, 1, 1),
                                           ColorRGBAf(1, 1, 1, 1)};
            mesh->SetVertices(positions, 4);
            mesh->SetColors(colours, 4);
            mesh->SetSubMeshIndices16(quad, 6, 0, kPrimitiveTriangles);
            mesh->RecalculateBounds();
            meshes.push_back(mesh);

            UI::CanvasInstruction in;
            in.mesh = mesh->TakeSharedDataReference();
            in.materials[0] = 1 + i % 3;
            const SubMesh& sub = mesh->GetSubMesh(0);
            in.submeshes[0] = UI::CanvasSubmesh{sub.firstByte, sub.indexCount, sub.firstVertex, sub.vertexCount};
            in.slotCount = 1;
            in.texture = 100 + i % 2;
            in.color.g = float(i % 7) / 7.0f;
            const AABB& b = mesh->GetBounds();
            in.localBounds = MinMaxAABB(b.m_Center - b.m_Extent, b.m_Center + b.m_Extent);
            in.instructionIndex = i;
            in.UpdateCanvasBounds();
            instructions.push_back(in);
        }
    }
    ~Scene()
    {
        for (UI::CanvasInstruction& in : instructions)
            in.mesh->Release(kMemVertexData);
        for (Mesh* mesh : meshes)
            DestroySingleObject(mesh);
    }
};

Scene* g_Scene = nullptr;

// `count` quads of one shared 40 x 30 mesh placed by their matrices at random on one screen, or
// on a canvas `scale` times as wide and high.
struct DenseScene
{
    Mesh* mesh = nullptr;
    std::vector<UI::CanvasInstruction> instructions;

    explicit DenseScene(int count, float scale = 1.0f)
    {
        const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
        mesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        const Vector3f positions[4] = {Vector3f(0, 0, 0), Vector3f(0, 30, 0), Vector3f(40, 0, 0), Vector3f(40, 30, 0)};
        mesh->SetVertices(positions, 4);
        mesh->SetSubMeshIndices16(quad, 6, 0, kPrimitiveTriangles);
        mesh->RecalculateBounds();
        const SubMesh& sub = mesh->GetSubMesh(0);
        const AABB& b = mesh->GetBounds();
        uint32_t seed = 2024u;
        auto next = [&seed](uint32_t range) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % range;
        };
        for (int i = 0; i < count; ++i)
        {
            UI::CanvasInstruction in;
            in.mesh = mesh->TakeSharedDataReference();
            in.materials[0] = 1 + int32_t(next(3));
            in.submeshes[0] = UI::CanvasSubmesh{sub.firstByte, sub.indexCount, sub.firstVertex, sub.vertexCount};
            in.slotCount = 1;
            in.texture = 100 + int32_t(next(2));
            in.matrix.SetTranslate(
                Vector3f(float(next(uint32_t(1880 * scale))), float(next(uint32_t(1050 * scale))), 0.0f));
            in.localBounds = MinMaxAABB(b.m_Center - b.m_Extent, b.m_Center + b.m_Extent);
            in.instructionIndex = i;
            in.UpdateCanvasBounds();
            instructions.push_back(in);
        }
    }
    ~DenseScene()
    {
        for (UI::CanvasInstruction& in : instructions)
            in.mesh->Release(kMemVertexData);
        DestroySingleObject(mesh);
    }
};

// The process's minor page faults so far.
long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The canvas of each row (its scene, instruction and worker counts), kept across the row's runs as a
// game's canvas lives across frames: its memory and its measured choice of way carry over from
// one run to the next, and only the row's first rebatch is the canvas's first.
std::map<std::tuple<std::string, int, int>, std::unique_ptr<UI::CanvasBatchData>> g_RowCanvases;

UI::CanvasBatchData& RowCanvas(const char* scene, int count, int workers)
{
    std::unique_ptr<UI::CanvasBatchData>& data = g_RowCanvases[{scene, count, workers}];
    if (data == nullptr)
    {
        data = std::make_unique<UI::CanvasBatchData>();
        data->SetLiveObjectQuery(&AnyPositiveIsLive);
    }
    return *data;
}

// Rebatches the quads once per iteration with `workers` job workers.
void RebatchWithWorkers(benchmark::State& state, const char* scene, const std::vector<UI::CanvasInstruction>& in,
                        int workers)
{
    const int count = int(in.size());
    CreateJobScheduler(workers);
    {
        UI::CanvasBatchData& data = RowCanvas(scene, count, workers);
        // The page faults of the rebatches after the first (which grows the memory they keep).
        long faultsAfterFirst = -1;
        for (auto _ : state)
        {
            data.Schedule(in.data(), int32_t(count), count * 4, count * 6, 1.0f, true);
            data.Wait();
            benchmark::DoNotOptimize(data.GetResult().usedSubBatches);
            if (faultsAfterFirst < 0)
                faultsAfterFirst = MinorFaults();
        }
        state.counters["draws"] = double(data.GetResult().usedSubBatches);
        if (state.iterations() > 1)
            state.counters["faults"] = double(MinorFaults() - faultsAfterFirst) / double(state.iterations() - 1);
    }
    DestroyJobScheduler();
}

void BM_RebatchOneScreen(benchmark::State& state)
{
    const int count = int(state.range(0));
    DenseScene scene(count);
    RebatchWithWorkers(state, "one screen", scene.instructions, 1);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RebatchOneScreen)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(5);

void BM_Rebatch10000OneWorker(benchmark::State& state)
{
    RebatchWithWorkers(state, "scattered", g_Scene->instructions, 1);
}
BENCHMARK(BM_Rebatch10000OneWorker)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

void BM_Rebatch10000FourWorkers(benchmark::State& state)
{
    RebatchWithWorkers(state, "scattered", g_Scene->instructions, 4);
}
BENCHMARK(BM_Rebatch10000FourWorkers)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

struct SortKey
{
    int32_t material;
    int32_t texture;
    int32_t index;
};

void BM_SortAndCopy10000(benchmark::State& state)
{
    std::vector<SortKey> keys;
    for (const UI::CanvasInstruction& in : g_Scene->instructions)
        keys.push_back(SortKey{in.materials[0], in.texture, in.instructionIndex});
    std::vector<UI::UIVertex> source(size_t(kElementCount) * 4), target(source.size());
    std::vector<SortKey> work;
    for (auto _ : state)
    {
        work = keys;
        std::sort(work.begin(), work.end(), [](const SortKey& a, const SortKey& b) {
            if (a.material != b.material)
                return a.material < b.material;
            if (a.texture != b.texture)
                return a.texture < b.texture;
            return a.index < b.index;
        });
        std::memcpy(target.data(), source.data(), source.size() * sizeof(UI::UIVertex));
        benchmark::DoNotOptimize(work.data());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SortAndCopy10000)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

// Elements, workers.
void BM_RebatchScaling(benchmark::State& state)
{
    const ScalingLoad load;
    const int count = int(state.range(0));
    DenseScene scene(count, std::sqrt(float(count) / 10000.0f));
    RebatchWithWorkers(state, "grown", scene.instructions, int(state.range(1)));
}
BENCHMARK(BM_RebatchScaling)
    ->ArgsProduct({kScalingItems, kScalingWorkers})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(3);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    UI::InitializeCanvasBatchProperties();
    g_Scene = new Scene();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printf("cores: %u\n", std::thread::hardware_concurrency());
    CreateJobScheduler(4);
    JobRange ranges[kMaxJobsForRange];
    printf("1000 elements in job ranges of at least 1024: %d range(s)\n",
           CalculateJobCountAndSplitRange(ranges, 1000, 1024));
    DestroyJobScheduler();
    if (const std::optional<double> ratio =
            reporter.Ratio("BM_Rebatch10000FourWorkers", "BM_Rebatch10000OneWorker"))
        printf("ratio rebatch of 10000 elements, 4 workers / 1 worker: %.2f (target at most 0.6)\n", *ratio);
    if (const std::optional<double> ratio = reporter.Ratio("BM_Rebatch10000OneWorker", "BM_SortAndCopy10000"))
        printf("ratio rebatch of 10000 elements (1 worker) / std::sort + memcpy of their vertices: %.2f (target at "
               "most 4)\n",
               *ratio);
    if (const std::optional<double> ratio = reporter.Ratio("BM_Rebatch10000FourWorkers", "BM_SortAndCopy10000"))
        printf("ratio rebatch of 10000 elements (4 workers) / std::sort + memcpy of their vertices: %.2f (target at "
               "most 4)\n",
               *ratio);
    const auto& times = reporter.Times();
    if (const auto one = times.find(1); one != times.end())
    {
        const auto at10k = one->second.find("BM_RebatchOneScreen/10000");
        const auto at40k = one->second.find("BM_RebatchOneScreen/40000");
        if (at10k != one->second.end() && at40k != one->second.end() && at10k->second > 0)
        {
            // n log n from 10,000 to 40,000 grows as 4^1.10.
            const double nLogN = 1.0 + std::log(std::log(40000.0) / std::log(10000.0)) / std::log(4.0);
            printf("ratio canvas rebatch growth exponent, 10000 to 40000 quads on one screen: %.2f (target at most "
                   "%.2f)\n",
                   std::log(at40k->second / at10k->second) / std::log(4.0), nLogN);
        }
    }
    PrintScalingTable(reporter, "canvas rebatch", "BM_RebatchScaling", "elements");
    benchmark::Shutdown();
    g_RowCanvases.clear();
    delete g_Scene;
    GetMemoryManager().ThreadCleanup();
    return 0;
}
