// Light-probe lookups of moving renderers: 1,000 renderers drifting through a 25 x 20 x 10 grid of
// 5,000 probes (the lighting-data writer's tetrahedralisation), 100 frames each, every renderer
// walking from the tetrahedron it found in its previous frame, against a brute-force search of
// every tetrahedron's barycentric weights for the same 100,000 points. Prints
// "ratio probe_lookup_vs_brute_force: <x> (target 0.05)".
#include "BenchmarkSupport.h"

#include "engine/core/Math/SphericalHarmonicsL2.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/lighting/LightProbes.h"
#include "tools/lighting/LightingDataWriter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace
{
// Builds a grid of light probes and a fixed table of moving points, then times two ways of finding
// each point's tetrahedron and blending its four probes. The engine lookup keeps one cached
// tetrahedron per renderer and starts from it in the next frame, while the brute-force side scans
// the tetrahedra from the start for each point. Both read the global probes and points, which main
// fills before any benchmark runs.
constexpr int kRenderers = 1000;
constexpr int kFrames = 100;

LightProbes* g_Probes = nullptr;
std::vector<Vector3f> g_Points;

// Renderer r at frame f: a slow drift on a circle of its own inside the hull.
void MakePoints()
{
    g_Points.resize(size_t(kRenderers) * kFrames);
    for (int r = 0; r < kRenderers; ++r)
    {
        // Keeps each path inside the probe grid, which spans 24 x 19 x 9: with the unit circle
        // added, x stays within 2 to 22, y within 1.5 to 17.5 and z within 1.7 to 7.3.
        const float cx = 3.0f + float(r % 37) * 0.5f, cy = 2.5f + float(r % 29) * 0.5f, cz = 2.0f + float(r % 11) * 0.5f;
        for (int f = 0; f < kFrames; ++f)
        {
            // A turn of 0.02 radians on a unit circle moves a renderer about 0.02 units a frame
            // against a probe spacing of 1, so it usually stays in its tetrahedron or enters a
            // nearby one.
            const float a = 0.02f * float(f) + float(r);
            // Stored frame by frame: renderer 7 at frame 3 is at 3007. The lookup has to use the
            // same formula.
            g_Points[size_t(f) * kRenderers + size_t(r)] = Vector3f(cx + std::cos(a), cy + std::sin(a), cz + 0.3f * std::sin(2.0f * a));
        }
    }
}

void BM_ProbeLookup(benchmark::State& state)
{
    // -1 means no tetrahedron is known yet. The cache outlives an iteration, so later ones start
    // from where the last frame ended instead of from nothing.
    std::vector<int32_t> cached(kRenderers, -1);
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int f = 0; f < kFrames; ++f)
            for (int r = 0; r < kRenderers; ++r)
            {
                float w[4];
                float s = 0.0f;
                SphericalHarmonicsL2 sh;
                g_Probes->GetInterpolatedLightProbe(g_Points[size_t(f) * kRenderers + size_t(r)], cached[size_t(r)], w, s,
                                                    sh, 1.0f);
                sum += sh[0];
            }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ProbeLookup)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->Iterations(3);

// The first tetrahedron whose four weights are all at least 0, tried in order, then the same sum.
void BM_BruteForce(benchmark::State& state)
{
    const std::vector<Tetrahedron>& cells = g_Probes->m_Data.m_Tetrahedralization.m_Tetrahedra;
    const std::vector<Vector3f>& positions = g_Probes->m_Data.m_Positions;
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (const Vector3f& p : g_Points)
        {
            for (const Tetrahedron& cell : cells)
            {
                // A negative fourth index marks a cell without a fourth probe; using it below
                // would read outside the positions.
                if (cell.indices[3] < 0)
                    continue;
                // The matrix turns the offset from the fourth probe into the first three weights,
                // and the fourth is what remains of 1. A point exactly on the fourth probe has
                // offset 0 and weights 0, 0, 0, 1.
                const Vector3f d = p - positions[size_t(cell.indices[3])];
                const Matrix3x4f& e = cell.matrix;
                const float w0 = e.At(0, 0) * d.x + e.At(0, 1) * d.y + e.At(0, 2) * d.z;
                const float w1 = e.At(1, 0) * d.x + e.At(1, 1) * d.y + e.At(1, 2) * d.z;
                const float w2 = e.At(2, 0) * d.x + e.At(2, 1) * d.y + e.At(2, 2) * d.z;
                const float w3 = 1.0f - w0 - w1 - w2;
                // A point on a shared face can pass in more than one cell; the first in the list
                // is taken.
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f || w3 < 0.0f)
                    continue;
                SphericalHarmonicsL2 sh;
                // AddWeighted accumulates, so the sum has to start from zero for each point.
                sh.Clear();
                const float w[4] = {w0, w1, w2, w3};
                for (int i = 0; i < 4; ++i)
                    sh.AddWeighted(g_Probes->m_BakedCoefficients[size_t(cell.indices[i])], w[i]);
                sum += sh[0];
                break;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
// One iteration here against three above: both times are per iteration of 100,000 points, so they
// still compare directly.
BENCHMARK(BM_BruteForce)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    g_Probes = static_cast<LightProbes*>(Nuvra::Object::Produce(LightProbes::kClassID, 0, kMemDefault, kCreateObjectDefault));
    // 25 x 20 x 10 probes over 24 x 19 x 9 units puts neighbours 1 unit apart on each axis.
    Nuvra::Tools::BuildGridLightProbes(*g_Probes, Vector3f(0, 0, 0), Vector3f(24, 19, 9), 25, 20, 10,
                                       Nuvra::Tools::RedToBlueField(0, 24));
    MakePoints();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printf("probes %d, tetrahedra %d, lookups %zu\n", g_Probes->GetProbeCount(), g_Probes->GetTetrahedraCount(),
           g_Points.size());
    if (const std::optional<double> ratio = reporter.Ratio("BM_ProbeLookup", "BM_BruteForce"))
        printf("ratio probe_lookup_vs_brute_force: %.4f (target 0.05)\n", *ratio);
    benchmark::Shutdown();
    // The benchmarks and the counts printed above use the probes, so they are destroyed only at
    // the end.
    DestroySingleObject(g_Probes);
    return 0;
}
