// The avatar atlas's rectangle bin packer against a named peer in the same run: 500 rectangles of
// 8 to 72 pixels a side (a fixed pseudo-random sequence) placed one by one into a 1024 x 1024 bin
// by MaxRectsPacker::Insert (best short side fit, the rule the atlas layouts use), against a plain
// shelf-packing loop over the same sizes (left to right, a new shelf above the tallest rectangle
// of the last one). Prints "ratio bin_pack: <ours / peer> (target 3)" after the table; the counters
// give each packer's occupancy of the bin.
#include "BenchmarkSupport.h"

#include "engine/scripting/api/math/Quaternion.h"
#include "game/lib/misc/avatar/MaxRectsPacker.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int kCount = 500;
constexpr int kBin = 1024;

struct Size
{
    int width;
    int height;
};

std::vector<Size> MakeSizes()
{
    std::vector<Size> sizes;
    uint32_t seed = 12345;
    for (int i = 0; i < kCount; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        const int w = 8 + static_cast<int>(seed >> 24) % 65;
        seed = seed * 1664525u + 1013904223u;
        const int h = 8 + static_cast<int>(seed >> 24) % 65;
        sizes.push_back({w, h});
    }
    return sizes;
}

const std::vector<Size> g_Sizes = MakeSizes();
MaxRectsPacker* g_Packer = nullptr;

void BM_MaxRectsInsert(benchmark::State& state)
{
    int placed = 0;
    for (auto _ : state)
    {
        g_Packer->Init(kBin, kBin, false);
        placed = 0;
        for (const Size& size : g_Sizes)
            placed += g_Packer->Insert(size.width, size.height, FreeRectChoice::BestShortSideFit).height > 0 ? 1 : 0;
        benchmark::DoNotOptimize(placed);
    }
    state.counters["placed"] = placed;
    state.counters["occupancy"] = g_Packer->Occupancy();
}
BENCHMARK(BM_MaxRectsInsert);

void BM_ShelfPack(benchmark::State& state)
{
    std::vector<int> xs(kCount);
    std::vector<int> ys(kCount);
    int placed = 0;
    long area = 0;
    for (auto _ : state)
    {
        int x = 0;
        int y = 0;
        int shelf = 0;
        placed = 0;
        area = 0;
        for (int i = 0; i < kCount; ++i)
        {
            const Size& size = g_Sizes[i];
            if (x + size.width > kBin)
            {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            if (y + size.height > kBin)
                continue;
            xs[i] = x;
            ys[i] = y;
            x += size.width;
            shelf = std::max(shelf, size.height);
            area += static_cast<long>(size.width) * size.height;
            ++placed;
        }
        benchmark::DoNotOptimize(xs.data());
        benchmark::DoNotOptimize(ys.data());
    }
    state.counters["placed"] = placed;
    state.counters["occupancy"] = static_cast<double>(area) / (static_cast<double>(kBin) * kBin);
}
BENCHMARK(BM_ShelfPack);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    InitializeEngineMainThread();
    System::RegisterClassLibrary();
    RegisterNuvraEngineMathTypes();
    RegisterAvatarMiscClasses();
    g_Packer = Runtime::New<MaxRectsPacker>(kBin, kBin, false);
    Runtime::GCHandle::New(g_Packer);

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("bin_pack", "BM_MaxRectsInsert", "BM_ShelfPack", "3");
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0);
}
