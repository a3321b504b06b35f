// The terrain patches of a 1,025 x 1,025 heightmap (6 levels, hills) seen by a camera flying
// across it for 100 frames: through the terrain renderer (level of detail from the patch errors,
// neighbour levels, the drawing bookkeeping, and the vertex data of every patch that comes into
// view filled by the heightmap) against a plain std:: loop that samples, for the same patches of
// every frame, the heights, the Sobel normals and the uvs into the same 32-byte vertex arrays.
// The frames' patch lists are taken before the timing. Prints "ratio
// terrain_patches_vs_plain_loop: <x> (target 1.5)". Run pinned to one processor.
#include "bench/BenchmarkSupport.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "engine/modules/terrain/TerrainRenderer.h"
#include "tools/terrain/TerrainFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr int kLevels = 6;
constexpr int kFrames = 100;
constexpr int kResolution = 16 * (1 << kLevels) + 1;
Nuvra::TerrainData* g_Data = nullptr;

struct Patch
{
    int x, z, level;
};
std::vector<std::vector<Patch>> g_FramePatches;

Nuvra::TerrainLODCamera CameraAt(int frame)
{
    Nuvra::TerrainLODCamera camera;
    camera.position = Vector3f(-50.0f + 11.0f * float(frame), 60.0f, 300.0f + 3.0f * float(frame));
    camera.fieldOfView = 60;
    camera.nearClip = 0.3f;
    camera.viewportHeight = 640;
    return camera;
}

// One vertex buffer's worth of bytes per patch index, as a device buffer would hold them.
std::vector<uint8_t> g_Vertices;

uint8_t* VerticesOf(int x, int z, int level)
{
    const size_t index = size_t(Nuvra::Heightmap::PatchIndex(x, z, level, kLevels));
    return g_Vertices.data() + index * Nuvra::TerrainRenderer::kPatchVertexCount * Nuvra::TerrainRenderer::kVertexStride;
}

void BM_TerrainRenderer(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        Nuvra::TerrainRenderer renderer(*g_Data, Vector3f(0, 0, 0));
        const std::vector<Nuvra::QuadTreeNode>& patches = renderer.GetPatches();
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame)
        {
            renderer.ComputeLOD(CameraAt(frame), 0, 5, 1000);
            renderer.EnforceNeighbourLevels();
            renderer.Render(nullptr, 0, false, 0, 0, {}, nullptr);
            // What the patch renderers do when they draw: refill the patches that came into view.
            for (const Nuvra::QuadTreeNode& node : patches)
                if (node.state == Nuvra::kPatchDrawn && (node.flags & Nuvra::kPatchVerticesDirty) != 0)
                {
                    renderer.FillPatchVertices(node.x, node.z, node.level, VerticesOf(node.x, node.z, node.level));
                    const_cast<Nuvra::QuadTreeNode&>(node).flags &= uint8_t(~Nuvra::kPatchVerticesDirty);
                }
        }
        benchmark::DoNotOptimize(g_Vertices.data());
    }
}

void BM_PlainLoop(benchmark::State& state)
{
    const std::vector<int16_t>& heights = g_Data->GetHeightmap().GetHeights();
    const Vector3f scale = g_Data->GetHeightmap().GetScale();
    const int n = kResolution;
    auto height = [&](int x, int z) {
        x = std::clamp(x, 0, n - 1);
        z = std::clamp(z, 0, n - 1);
        return float(heights[size_t(x) * size_t(n) + size_t(z)]) * (scale.y / 32766.0f);
    };
    for (auto _ : state)
    {
        for (int frame = 0; frame < kFrames; ++frame)
            for (const Patch& patch : g_FramePatches[size_t(frame)])
            {
                float* out = reinterpret_cast<float*>(VerticesOf(patch.x, patch.z, patch.level));
                const int step = 1 << patch.level;
                for (int i = 0; i <= 16; ++i)
                    for (int j = 0; j <= 16; ++j, out += 8)
                    {
                        const int x = (16 * patch.x + i) * step, z = (16 * patch.z + j) * step;
                        out[0] = float(x) * scale.x;
                        out[1] = height(x, z);
                        out[2] = float(z) * scale.z;
                        const float dx = (height(x + 1, z - 1) + 2 * height(x + 1, z) + height(x + 1, z + 1) -
                                          height(x - 1, z - 1) - 2 * height(x - 1, z) - height(x - 1, z + 1)) /
                                         scale.x;
                        const float dz = (height(x - 1, z + 1) + 2 * height(x, z + 1) + height(x + 1, z + 1) -
                                          height(x - 1, z - 1) - 2 * height(x, z - 1) - height(x + 1, z - 1)) /
                                         scale.z;
                        const float length = std::sqrt(dx * dx + 64 + dz * dz);
                        out[3] = -dx / length;
                        out[4] = 8 / length;
                        out[5] = -dz / length;
                        out[6] = float(x) / float(n - 1);
                        out[7] = float(z) / float(n - 1);
                    }
            }
        benchmark::DoNotOptimize(g_Vertices.data());
    }
}

BENCHMARK(BM_TerrainRenderer)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    Nuvra::RegisterTerrainClassCallbacks();
    InitializeClassRegistry();
    g_Data = Nuvra::Tools::CreateTerrainData("Bench", kLevels, Vector3f(1, 120, 1), Nuvra::Tools::HillsHeight);
    g_Vertices.resize(size_t(g_Data->GetHeightmap().GetPatchCount()) * Nuvra::TerrainRenderer::kPatchVertexCount *
                      Nuvra::TerrainRenderer::kVertexStride);
    {
        Nuvra::TerrainRenderer renderer(*g_Data, Vector3f(0, 0, 0));
        size_t total = 0;
        for (int frame = 0; frame < kFrames; ++frame)
        {
            renderer.ComputeLOD(CameraAt(frame), 0, 5, 1000);
            renderer.EnforceNeighbourLevels();
            std::vector<Patch>& list = g_FramePatches.emplace_back();
            for (const Nuvra::QuadTreeNode& node : renderer.GetPatches())
                if (node.state == Nuvra::kPatchDrawn)
                    list.push_back({node.x, node.z, node.level});
            total += list.size();
        }
        std::printf("patches drawn per frame: %.1f\n", double(total) / kFrames);
    }

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("terrain_patches_vs_plain_loop", "BM_TerrainRenderer", "BM_PlainLoop", "1.5");
    benchmark::Shutdown();
    return 0;
}
