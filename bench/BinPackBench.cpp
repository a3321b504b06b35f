// The avatar atlas's rectangle bin packer against a named peer in the same run: 500 rectangles of
// 8 to 72 pixels a side (a fixed pseudo-random sequence) placed one by one into a 1024 x 1024 bin
// by MaxRectsPacker::Insert (best short side fit, the rule the atlas layouts use), against a plain
// shelf-packing loop over the same sizes (left to right, a new shelf above the tallest rectangle
// of the last one). Prints "ratio bin_pack: <ours / peer> (target 3)" after the table; the counters
// give each packer's occupancy of the bin. A third row, a plain integer loop of the same
// placements, is a like-for-like reference outside the ratio.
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
#include <limits>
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

// A like-for-like reference, not the ratio's peer: the same best-short-side-fit placements written
// as a plain loop over integer rectangles in a vector (split every overlapped free rectangle, then
// the full pairwise prune), so the table shows what the managed lists and float rectangles cost.
struct IntRect
{
    int x, y, w, h;
};

bool Inside(const IntRect& a, const IntRect& b)
{
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

void BM_PlainMaxRects(benchmark::State& state)
{
    std::vector<IntRect> free;
    std::vector<IntRect> used;
    for (auto _ : state)
    {
        free.assign(1, IntRect{0, 0, kBin, kBin});
        used.clear();
        for (const Size& size : g_Sizes)
        {
            int bestShort = std::numeric_limits<int>::max(), bestLong = bestShort;
            IntRect best{0, 0, 0, 0};
            for (const IntRect& f : free)
            {
                if (f.w < size.width || f.h < size.height)
                    continue;
                const int a = std::abs(f.w - size.width), b = std::abs(f.h - size.height);
                const int s = std::min(a, b), l = std::max(a, b);
                if (s < bestShort || (s == bestShort && l < bestLong))
                {
                    bestShort = s;
                    bestLong = l;
                    best = IntRect{f.x, f.y, size.width, size.height};
                }
            }
            if (best.h == 0)
                continue;
            const size_t n = free.size();
            std::vector<IntRect> kept;
            kept.reserve(n + 8);
            std::vector<IntRect> parts;
            for (size_t i = 0; i < n; ++i)
            {
                const IntRect f = free[i];
                const IntRect& u = best;
                if (u.x >= f.x + f.w || u.x + u.w <= f.x || u.y >= f.y + f.h || u.y + u.h <= f.y)
                {
                    kept.push_back(f);
                    continue;
                }
                if (u.y > f.y)
                    parts.push_back(IntRect{f.x, f.y, f.w, u.y - f.y});
                if (u.y + u.h < f.y + f.h)
                    parts.push_back(IntRect{f.x, u.y + u.h, f.w, f.y + f.h - (u.y + u.h)});
                if (u.x > f.x)
                    parts.push_back(IntRect{f.x, f.y, u.x - f.x, f.h});
                if (u.x + u.w < f.x + f.w)
                    parts.push_back(IntRect{u.x + u.w, f.y, f.x + f.w - (u.x + u.w), f.h});
            }
            kept.insert(kept.end(), parts.begin(), parts.end());
            for (size_t i = 0; i < kept.size(); ++i)
                for (size_t j = i + 1; j < kept.size(); ++j)
                {
                    if (Inside(kept[i], kept[j]))
                    {
                        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
                        --i;
                        break;
                    }
                    if (Inside(kept[j], kept[i]))
                    {
                        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(j));
                        --j;
                    }
                }
            free.swap(kept);
            used.push_back(best);
        }
        benchmark::DoNotOptimize(used.data());
    }
    state.counters["placed"] = static_cast<double>(used.size());
}
BENCHMARK(BM_PlainMaxRects);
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
