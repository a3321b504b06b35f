// The world cell streamer's key work against a named peer in the same run: a walk of 200 cell
// changes (a fixed zigzag over the 18 x 18 grid, one border crossed each step) where each step
// takes the position's key (WorldCellMgr::KeyAt), the keys around it (WorldCellMgr::AroundKeys)
// and updates the held cells in the streamer's managed dictionary as LoadAround and
// UnloadFarCells do (new keys added; the keys no longer around, from WorldCellMgr::CollectFarKeys,
// removed; the cells' objects themselves are not built), against a plain loop that
// computes the same nine-key sets into fixed arrays and compares them with the last. Prints
// "ratio cell_stream: <ours / peer> (target 3)" after the table; the counters give the keys
// loaded and released over the walk (equal on both sides).
#include "BenchmarkSupport.h"

#include "game/world/scene/WorldCellMgr.h"
#include "game/world/scene/WorldCellTemplates.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int kSteps = 200;

struct Point
{
    float x;
    float z;
};

// A zigzag: along x to the grid's edge, one row up, back along x.
std::vector<Point> MakeWalk()
{
    std::vector<Point> walk;
    int i = 1;
    int j = 1;
    int dir = 1;
    for (int s = 0; s < kSteps; ++s)
    {
        if ((dir > 0 && i == 18) || (dir < 0 && i == 1))
        {
            dir = -dir;
            j = j % 18 + 1;
        }
        else
            i += dir;
        walk.push_back({(i - 1) * 45.0f + 10.0f + static_cast<float>(s % 7), (j - 1) * 45.0f + 30.0f});
    }
    return walk;
}

const std::vector<Point> g_Walk = MakeWalk();
using Held = System::Collections::Generic::Dictionary<uint16_t, WorldCellMesh*>;
Held* g_Held = nullptr;
std::vector<uint16_t> g_Far;

void BM_CellStream(benchmark::State& state)
{
    long loaded = 0;
    long released = 0;
    for (auto _ : state)
    {
        g_Held->Clear();
        loaded = 0;
        released = 0;
        for (const Point& p : g_Walk)
        {
            const uint16_t key = WorldCellMgr::KeyAt(p.x, p.z);
            const CellKeySet around = WorldCellMgr::AroundKeys(key);
            for (uint16_t k : around)
                if (!g_Held->ContainsKey(k))
                {
                    g_Held->Set(k, nullptr);
                    ++loaded;
                }
            // As UnloadFarCells.
            WorldCellMgr::CollectFarKeys(g_Held, around, g_Far);
            for (uint16_t far : g_Far)
            {
                g_Held->Remove(far);
                ++released;
            }
        }
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["loaded"] = static_cast<double>(loaded);
    state.counters["released"] = static_cast<double>(released);
}
BENCHMARK(BM_CellStream);

void BM_PlainKeySets(benchmark::State& state)
{
    long loaded = 0;
    long released = 0;
    for (auto _ : state)
    {
        uint16_t last[9];
        int lastCount = 0;
        loaded = 0;
        released = 0;
        for (const Point& p : g_Walk)
        {
            const int ci = static_cast<int>(p.x / 45.0f + 1.0f);
            const int cj = static_cast<int>(p.z / 45.0f + 1.0f);
            uint16_t now[9];
            int count = 0;
            for (int i = ci - 1; i <= ci + 1; ++i)
                for (int j = cj - 1; j <= cj + 1; ++j)
                    if (i >= 1 && i <= 18 && j >= 1 && j <= 18)
                        now[count++] = static_cast<uint16_t>(i * 100 + j);
            for (int a = 0; a < count; ++a)
                loaded += std::find(last, last + lastCount, now[a]) == last + lastCount ? 1 : 0;
            for (int a = 0; a < lastCount; ++a)
                released += std::find(now, now + count, last[a]) == now + count ? 1 : 0;
            std::copy(now, now + count, last);
            lastCount = count;
        }
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["loaded"] = static_cast<double>(loaded);
    state.counters["released"] = static_cast<double>(released);
}
BENCHMARK(BM_PlainKeySets);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    InitializeEngineMainThread();
    System::RegisterClassLibrary();
    g_Held = Runtime::New<Held>();
    Runtime::GCHandle::New(g_Held);

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("cell_stream", "BM_CellStream", "BM_PlainKeySets", "3");
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0);
}
