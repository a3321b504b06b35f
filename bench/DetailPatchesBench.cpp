// The detail patch meshes of a 1,025 x 1,025 terrain (6 levels, hills) with a waving-grass quad
// layer of density 1 (32 x 32 patches of 8 x 8 cells, 3 objects a cell): every patch mesh built by
// the detail database (the dither, the placement draws, heights, normals and colour noise, the
// expanded quads and the mesh channels) against a plain std:: loop placing the same dithered
// objects with the same generator and expanding the same quads into plain arrays. Prints "ratio
// detail_patches_vs_plain_loop: <x> (target 1.5)". Run pinned to one processor.
#include "bench/BenchmarkSupport.h"

#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/modules/terrain/DetailDatabase.h"
#include "engine/modules/terrain/TerrainData.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "engine/modules/terrain/wind/PerlinNoise.h"
#include "tools/terrain/TerrainFixtures.h"

#include <cmath>
#include <vector>

namespace
{
// Both benchmarks fill all 32 x 32 patches of one shared terrain, g_Data, which main builds before
// any benchmark runs. The database side asks for a finished mesh per patch and destroys it; the
// plain side reads the same patch counts and prototype straight from the database and writes into
// reusable vectors. Seeds, draw order and density in the plain loop have to stay in step with the
// database's placement, or the ratio printed at the end compares different work.
constexpr int kLevels = 6;
constexpr int kPatches = 32;
constexpr int kSamples = 8;
constexpr int kPerCell = 3;
// Set once in main before the benchmarks run; both of them dereference it without a null check.
Nuvra::TerrainData* g_Data = nullptr;

void BM_DetailDatabase(benchmark::State& state)
{
    Nuvra::DetailDatabase& details = g_Data->GetDetailDatabase();
    const Vector3f size = g_Data->GetHeightmap().GetTerrainSize();
    size_t vertices = 0;
    for (auto _ : state)
        for (int row = 0; row < kPatches; ++row)
            for (int column = 0; column < kPatches; ++column)
            {
                Mesh* mesh = details.BuildPatchMesh(column, row, Nuvra::kDetailGrass, size, 1.0f);
                // A null mesh adds no vertices to the sum.
                vertices += mesh != nullptr ? mesh->GetVertexCount() : 0;
                // Destruction sits inside the timed loop, so its cost counts towards the database
                // side, and the 1,024 meshes of an iteration do not pile up.
                DestroySingleObject(mesh);
            }
    benchmark::DoNotOptimize(vertices);
}

struct PlainPatch
{
    std::vector<Vector3f> positions, normals;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector2f> uv0, uv1;
    std::vector<uint16_t> indices;
};

void BM_PlainLoop(benchmark::State& state)
{
    const Nuvra::DetailDatabase& details = g_Data->GetDetailDatabase();
    // Index 0 is the grass, the one prototype main adds.
    const Nuvra::DetailPrototype& p = details.m_DetailPrototypes[0];
    const Nuvra::Heightmap& heightmap = g_Data->GetHeightmap();
    const Vector3f size = heightmap.GetTerrainSize();
    // Cells along one side of the terrain: 32 * 8 = 256, so 1 / CS is one cell's width in
    // normalised terrain coordinates.
    const float CS = float(kPatches) * float(kSamples);
    // Declared outside the loops because clear() keeps a vector's capacity: after the largest
    // patch has been seen, refilling allocates nothing.
    PlainPatch out;
    size_t vertices = 0;
    for (auto _ : state)
        for (int row = 0; row < kPatches; ++row)
            for (int column = 0; column < kPatches; ++column)
            {
                out.positions.clear();
                out.normals.clear();
                out.colors.clear();
                out.uv0.clear();
                out.uv1.clear();
                out.indices.clear();
                const Nuvra::DetailPatch& patch = details.m_Patches[size_t(column + row * kPatches)];
                Nuvra::DetailRand rand;
                for (int j = 0; j < kSamples; ++j)
                    for (int k = 0; k < kSamples; ++k)
                    {
                        // Reseeding per cell makes a cell's objects independent of how many its
                        // neighbours hold. A patch has 64 cells, fewer than the step of 1013, so
                        // no two cells share a seed. Column 1, row 2 gives 34 * 1013 = 34442, and
                        // cell j = 1, k = 3 adds 11. The patch lookup above weights row instead,
                        // giving index 65.
                        rand.SetSeed(uint32_t((column * kPatches + row) * 1013 + j * kSamples + k));
                        const int count =
                            Nuvra::DetailObjectCount(patch.numberOfObjects[size_t(j * kSamples + k)], 1.0f, j, k);
                        for (int o = 0; o < count; ++o)
                        {
                            // Patch origin, cell origin, then a random offset scaled to a cell.
                            // Column 2, k = 3 and a draw of 0.5 give 0.0625 + 0.01171875 +
                            // 0.001953125 = 0.076171875. The draws for u, w and the angle stay in
                            // separate statements so that their order is fixed.
                            const float u = float(column) / kPatches + float(k) / CS + rand.GetFloat() / CS;
                            const float w = float(row) / kPatches + float(j) / CS + rand.GetFloat() / CS;
                            const Vector3f anchor(size.x * u, heightmap.SampleHeightInterpolated(u, w), size.z * w);
                            // Maps noise of -0.69 to 0, fully dry, and 0.793 to 1, fully healthy.
                            const float t = (PerlinNoise2D(p.noiseSpread * anchor.x, p.noiseSpread * anchor.z) + 0.69f) / 1.483f;
                            const ColorRGBA32 tint(p.healthyColor * t + p.dryColor * (1.0f - t));
                            const float angle = rand.GetFloat() * 6.283185f;
                            Matrix4x4f m;
                            // A turn about the vertical axis, hence the half angle in y and w. The
                            // scale equals the four 1.5 values main gives the prototype, so no
                            // size is worked out per object.
                            m.SetTRS(anchor, Quaternionf(0, std::sin(angle / 2), 0, std::cos(angle / 2)),
                                     Vector3f(1.5f, 1.5f, 1.5f));
                            // Sampled once at the anchor and shared by all the object's vertices,
                            // as is the u, w pair in uv1.
                            const Vector3f normal = heightmap.SampleNormalInterpolated(u, w);
                            // Taken before the object's vertices are appended, since the
                            // prototype's triangles count from 0. A patch has to stay within
                            // 65,536 vertices for the 16-bit indices to reach them.
                            const uint16_t base = uint16_t(out.positions.size());
                            for (size_t a = 0; a < p.vertices.size(); ++a)
                            {
                                out.positions.push_back(m.MultiplyPoint3(p.vertices[a]));
                                out.normals.push_back(normal);
                                const ColorRGBA32 q = p.colors[a];
                                // Adding 1 to the tint lets a shift stand in for a division by
                                // 255: tint 255 leaves q unchanged, and tint 127 with q = 200
                                // gives 128 * 200 >> 8 = 100.
                                out.colors.push_back(ColorRGBA32(uint8_t(((tint.r + 1) * q.r) >> 8),
                                                                 uint8_t(((tint.g + 1) * q.g) >> 8),
                                                                 uint8_t(((tint.b + 1) * q.b) >> 8),
                                                                 uint8_t(((tint.a + 1) * q.a) >> 8)));
                                out.uv0.push_back(p.uvs[a]);
                                out.uv1.push_back(Vector2f(u, w));
                            }
                            for (uint16_t index : p.triangles)
                                out.indices.push_back(uint16_t(base + index));
                        }
                    }
                vertices += out.positions.size();
            }
    benchmark::DoNotOptimize(vertices);
}

BENCHMARK(BM_DetailDatabase)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);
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
    Nuvra::Texture2D* grass = Nuvra::Tools::CreateTestTexture(8, 8, ColorRGBA32(40, 200, 40, 255));
    const int layer = Nuvra::Tools::AddDetailTexturePrototype(*g_Data, grass, Nuvra::kDetailGrass, 1.5f, 1.5f, 1.5f, 1.5f);
    Nuvra::Tools::SetDetailLayer(*g_Data, kPatches, kSamples, layer, [](int, int) { return kPerCell; });
    // Comes after the prototype and layer are added and before any benchmark, because the plain
    // loop reads the prototype's vertices, colours and triangles directly.
    g_Data->GetDetailDatabase().RefreshPrototypes();

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("detail_patches_vs_plain_loop", "BM_DetailDatabase", "BM_PlainLoop", "1.5");
    benchmark::Shutdown();
    return 0;
}
