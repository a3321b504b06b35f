// One full realtime GI update: 64 systems of 64 x 64 texels (16 form factors each) lit by four
// point lights, solved by the GI kit's update manager on 4 "EnlightenWorker" threads, against a
// plain single-threaded std:: loop doing the same direct-light and one-bounce sums over the same
// data. Prints "ratio gi_update_vs_plain_loop: <x> (target 0.5)".
#include "BenchmarkSupport.h"

#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/lighting/gi/HLRTThreadGroup.h"
#include "platform/kits/gi/EnlightenUpdateManager.h"
#include "platform/kits/gi/GeoMemoryStream.h"
#include "tools/gi/GIDataWriter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace
{
// One update covers 64 * 4,096 = 262,144 texels, which makes 1,048,576 texel and light pairs and
// 4,194,304 form factors.
constexpr int kSystems = 64;
constexpr int kSide = 64;
constexpr int kFormFactors = 16;
constexpr int kLights = 4;

// The three objects read back for one system. Every manager BM_GIUpdate creates uses the same
// ones, so main frees them only after the last run.
struct Loaded
{
    Enlighten::RadSystemCore* core = nullptr;
    Enlighten::InputWorkspace* workspace = nullptr;
    Enlighten::VisibilityData* visibility = nullptr;
};

// Source for both sides: Prepare serializes it for the update manager, and BM_PlainLoop reads it
// directly. Index s means the same system here and in g_Loaded.
std::vector<GIDataWriter::SystemData> g_Data;
std::vector<Loaded> g_Loaded;
std::vector<Enlighten::InputLight> g_Lights;
// Each light in g_Lights points to this table, so it has to live as long as they do.
Enlighten::EnlightenLightFalloffTable g_Falloff;

// System s: a plane of texels at height s * 0.1, each gathering from 16 texels of its row band.
GIDataWriter::SystemData MakeSystem(int s)
{
    // The first byte runs from 1 to 64, so every system has its own guid. The red albedo runs from
    // 100 to 163 and fits its byte.
    uint8_t guid[16] = {uint8_t(s + 1), 0x61};
    const uint8_t albedo[3] = {uint8_t(100 + s), 180, 90};
    GIDataWriter::SystemData d = GIDataWriter::MakePlaneSystem(guid, kSide, 8.0f, albedo);
    for (size_t i = 0; i < d.texels.size(); ++i)
    {
        d.texels[i].position[1] = float(s) * 0.1f;
        for (int k = 0; k < kFormFactors; ++k)
            d.formFactors[i].push_back(Enlighten::FormFactor{uint32_t((i * 7 + size_t(k) * 131 + 1) % d.texels.size()),
                                                             0.02f + 0.001f * float(k)});
    }
    return d;
}

// First index: 0 for the system core, 1 for the input workspace, 2 for the visibility data.
std::vector<uint8_t> g_Bytes[3][kSystems];

void Prepare()
{
    for (int i = 2; i < 15; ++i)
    {
        const float d = Enlighten::EnlightenLightFalloffTable::kSampleDistance[i];
        // Fills entries 2 to 14 only. The curve is 1 at distance 0, 0.5 at 0.2 and about 0.04 at
        // 1, where 1 stands for the light's full range.
        g_Falloff.SetWord(i, 1.0f / (1.0f + 25.0f * d * d));
    }
    for (int l = 0; l < kLights; ++l)
    {
        Enlighten::InputLight light;
        light.m_Type = Enlighten::kInputLightPoint;
        // The lights stand at x = -3, -1, 1 and 3, with z alternating between -1 and 1.
        light.m_Position[0] = -3.0f + 2.0f * float(l);
        light.m_Position[1] = 2.0f;
        light.m_Position[2] = float(l % 2) * 2.0f - 1.0f;
        light.m_Colour[0] = 1.0f + 0.2f * float(l);
        light.m_Colour[1] = 0.8f;
        light.m_Colour[2] = 0.6f;
        light.m_Range = 12.0f;
        light.m_FalloffTable = &g_Falloff;
        g_Lights.push_back(light);
    }
    for (int s = 0; s < kSystems; ++s)
    {
        g_Data.push_back(MakeSystem(s));
        g_Bytes[0][s] = GIDataWriter::SystemCoreBytes(g_Data.back());
        g_Bytes[1][s] = GIDataWriter::InputWorkspaceBytes(g_Data.back());
        g_Bytes[2][s] = GIDataWriter::VisibilityBytes(g_Data.back());
        Geo::GeoMemoryStream core(g_Bytes[0][s].data(), g_Bytes[0][s].size()),
            ws(g_Bytes[1][s].data(), g_Bytes[1][s].size()), vis(g_Bytes[2][s].data(), g_Bytes[2][s].size());
        g_Loaded.push_back(Loaded{Enlighten::ReadRadSystemCore(core, 0), Enlighten::ReadInputWorkspace(ws, 4),
                                  Enlighten::ReadVisibilityData(vis)});
    }
}

void BM_GIUpdate(benchmark::State& state)
{
    Enlighten::UpdateManagerProperties properties;
    // The benchmark argument is the thread count, 1 or 4.
    properties.m_ThreadGroup = HLRTThreadGroup::Create(int32_t(state.range(0)));
    auto* manager = Geo::GeoNew<Enlighten::MultithreadCpuUpdateManager>("bench", properties);
    for (int s = 0; s < kSystems; ++s)
    {
        Enlighten::CpuSystem* system = manager->AllocateSystem(g_Loaded[size_t(s)].core, g_Loaded[size_t(s)].workspace,
                                                               g_Loaded[size_t(s)].visibility, 1);
        manager->AddSystem(system);
        Enlighten::SystemAlbedoData albedo;
        // Points into g_Data, which outlives the manager.
        albedo.m_Albedo = g_Data[size_t(s)].albedo.data();
        manager->EnqueueCommand(Geo::GeoNew<Enlighten::SetParameterCommand<Enlighten::BaseSystem, Enlighten::SystemAlbedoData>>(
            "bench", system->GetGuid(), &Enlighten::BaseSystem::SetAlbedoData, albedo));
    }
    for (int l = 0; l < kLights; ++l)
        manager->SetLight(Geo::GeoGuid{uint64_t(l + 1), 7}, g_Lights[size_t(l)], 1, nullptr, 0, 1);
    // An untimed update takes in the systems, albedo commands and lights set up above, so the
    // first measured iteration does not carry that work.
    manager->Update();
    for (auto _ : state)
    {
        // Nothing in the scene changes between iterations, so the full solve is requested anew
        // each time.
        manager->ScheduleFullUpdate(-1);
        manager->Update();
    }
    benchmark::DoNotOptimize(manager->GetSolveCount());
    manager->Release();
}
// Wall time is needed because the solving happens on worker threads, which the main thread's CPU
// time would not include.
BENCHMARK(BM_GIUpdate)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->Iterations(5);

// The same sums in one plain loop: direct light per texel, then one bounce from the form factors.
void BM_PlainLoop(benchmark::State& state)
{
    // Declared outside the loop so that assign reuses the memory after the first system, and
    // allocation hardly counts.
    std::vector<float> direct, out;
    for (auto _ : state)
    {
        float total = 0.0f;
        for (const GIDataWriter::SystemData& d : g_Data)
        {
            const size_t n = d.texels.size();
            // Both sums add onto what is there, so direct must return to zero for every system.
            direct.assign(n * 3, 0.0f);
            out.assign(n * 3, 0.0f);
            for (size_t i = 0; i < n; ++i)
                for (const Enlighten::InputLight& light : g_Lights)
                {
                    const Enlighten::SystemTexel& t = d.texels[i];
                    float v[3] = {light.m_Position[0] - t.position[0], light.m_Position[1] - t.position[1],
                                  light.m_Position[2] - t.position[2]};
                    const float dist = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
                    const float ndl = (t.normal[0] * v[0] + t.normal[1] * v[1] + t.normal[2] * v[2]) / dist;
                    // The table takes distance as a fraction of the range: 6 units from a light of
                    // range 12 is looked up at 0.5. The lookup is done even for lights behind the
                    // texel.
                    const float att = g_Falloff.Evaluate(dist / light.m_Range);
                    if (ndl > 0.0f)
                        for (int k = 0; k < 3; ++k)
                            direct[i * 3 + size_t(k)] += light.m_Colour[k] * att * ndl;
                }
            // A second pass, because a form factor may name any texel of the system and needs its
            // finished direct light.
            for (size_t i = 0; i < n; ++i)
            {
                float bounce[3] = {0, 0, 0};
                for (const Enlighten::FormFactor& ff : d.formFactors[i])
                    for (int k = 0; k < 3; ++k)
                        bounce[k] += ff.weight * d.albedo[size_t(ff.source) * 4 + size_t(k)] / 255.0f *
                                     direct[size_t(ff.source) * 3 + size_t(k)];
                for (int k = 0; k < 3; ++k)
                    out[i * 3 + size_t(k)] = direct[i * 3 + size_t(k)] + 0.9f * bounce[k];
            }
            // One value per system feeds the total handed to DoNotOptimize, so the compiler cannot
            // drop the sums as unused.
            total += out[n / 2];
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->Iterations(5);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    InitializeRuntimeStatics();
    Prepare();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printf("systems %d of %d texels, %d form factors each, %d lights\n", kSystems, kSide * kSide, kFormFactors, kLights);
    // The name must match the Arg(4) registration. If a filter left out either benchmark there is
    // no ratio, and the line is not printed.
    if (const std::optional<double> ratio = reporter.Ratio("BM_GIUpdate/4", "BM_PlainLoop"))
        printf("ratio gi_update_vs_plain_loop: %.4f (target 0.5)\n", *ratio);
    benchmark::Shutdown();
    // By now every BM_GIUpdate run has released its manager, so nothing in this program's
    // benchmarks still uses these objects.
    for (Loaded& l : g_Loaded)
    {
        Enlighten::FreeRadSystemCore(l.core);
        Enlighten::FreeInputWorkspace(l.workspace);
        Enlighten::FreeVisibilityData(l.visibility);
    }
    return 0;
}
