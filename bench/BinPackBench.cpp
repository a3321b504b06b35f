// The avatar atlas's rectangle bin packer against a named peer in the same run: 500 rectangles of
// 8 to 72 pixels a side (a fixed pseudo-random sequence) placed one by one into a 1024 x 1024 bin
// by MaxRectsPacker::Insert (best short side fit, the rule the atlas layouts use), against a plain
// packer of the same rules over integer rectangles in vectors (the same placements and free list,
// checked before the benchmarks run). Prints "ratio bin_pack: <ours / peer> (target 3)" after the
// table; the counters give the placed count and the engine packer's occupancy of the bin.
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

// The peer: the same packer written as a plain loop over integer rectangles in vectors, with the
// engine packer's rules and order: best short side fit over the free list in order (a tie keeps
// the earlier candidate); placing keeps the free rectangles the new one misses in order, appends
// the parts around it of those it overlaps in the order they arise, and drops each part that lies
// inside a kept rectangle touching the placed one or inside another part (of two equal parts the
// earlier goes). Its placements and free list are compared with the engine packer's before the
// benchmarks run.
struct IntRect
{
    int x, y, w, h;
    bool operator==(const IntRect&) const = default;
};

bool Inside(const IntRect& a, const IntRect& b)
{
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

struct PlainMaxRects
{
    std::vector<IntRect> free;
    std::vector<IntRect> used;
    std::vector<IntRect> parts;
    std::vector<IntRect> touching;
    std::vector<unsigned char> dropped;

    void Init()
    {
        free.assign(1, IntRect{0, 0, kBin, kBin});
        used.clear();
    }

    bool Insert(int width, int height)
    {
        int bestShort = std::numeric_limits<int>::max(), bestLong = bestShort;
        IntRect best{0, 0, 0, 0};
        for (const IntRect& f : free)
        {
            if (f.w < width || f.h < height)
                continue;
            const int a = f.w - width, b = f.h - height;
            const int s = std::min(a, b), l = std::max(a, b);
            if (s < bestShort || (s == bestShort && l < bestLong))
            {
                bestShort = s;
                bestLong = l;
                best = IntRect{f.x, f.y, width, height};
            }
        }
        if (best.h == 0)
            return false;
        Place(best);
        return true;
    }

    void Place(const IntRect& u)
    {
        parts.clear();
        touching.clear();
        size_t kept = 0;
        for (size_t i = 0; i < free.size(); ++i)
        {
            const IntRect f = free[i];
            if (f.x > u.x + u.w || f.x + f.w < u.x || f.y > u.y + u.h || f.y + f.h < u.y)
            {
                free[kept++] = f;
                continue;
            }
            if (u.x >= f.x + f.w || u.x + u.w <= f.x || u.y >= f.y + f.h || u.y + u.h <= f.y)
            {
                free[kept++] = f;
                touching.push_back(f);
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
        free.resize(kept);
        dropped.assign(parts.size(), 0);
        for (size_t p = 0; p < parts.size(); ++p)
        {
            for (const IntRect& k : touching)
                if (Inside(parts[p], k))
                {
                    dropped[p] = 1;
                    break;
                }
            for (size_t q = 0; q < parts.size() && dropped[p] == 0; ++q)
                if (q != p && Inside(parts[p], parts[q]) && (q > p || !Inside(parts[q], parts[p])))
                    dropped[p] = 1;
        }
        for (size_t p = 0; p < parts.size(); ++p)
            if (dropped[p] == 0)
                free.push_back(parts[p]);
        used.push_back(u);
    }
};

PlainMaxRects g_Plain;

void BM_PlainMaxRects(benchmark::State& state)
{
    int placed = 0;
    for (auto _ : state)
    {
        g_Plain.Init();
        placed = 0;
        for (const Size& size : g_Sizes)
            placed += g_Plain.Insert(size.width, size.height) ? 1 : 0;
        benchmark::DoNotOptimize(g_Plain.used.data());
        benchmark::DoNotOptimize(placed);
    }
    state.counters["placed"] = placed;
}
BENCHMARK(BM_PlainMaxRects);

IntRect IntOf(const NuvraEngine::Rect& r)
{
    return IntRect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
}

// Packs the sizes once with each packer; true when both placed the same rectangles and left the
// same free list, in the same order.
bool SameOutputs()
{
    g_Packer->Init(kBin, kBin, false);
    g_Plain.Init();
    for (const Size& size : g_Sizes)
    {
        const NuvraEngine::Rect placed = g_Packer->Insert(size.width, size.height, FreeRectChoice::BestShortSideFit);
        if ((placed.height > 0) != g_Plain.Insert(size.width, size.height))
            return false;
    }
    const auto same = [](MaxRectsPacker::RectList* ours, const std::vector<IntRect>& theirs) {
        if (ours->GetCount() != static_cast<int32_t>(theirs.size()))
            return false;
        for (int32_t i = 0; i < ours->GetCount(); ++i)
            if (!(IntOf(ours->Get(i)) == theirs[static_cast<size_t>(i)]))
                return false;
        return true;
    };
    return same(g_Packer->GetUsedRectangles(), g_Plain.used) && same(g_Packer->GetFreeRectangles(), g_Plain.free);
}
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

    if (!SameOutputs())
    {
        std::fprintf(stderr, "the plain packer's placements differ from the engine packer's\n");
        return 1;
    }
    std::fprintf(stderr, "both packers: %d placed, %d free rectangles left\n", g_Packer->GetUsedRectangles()->GetCount(),
                g_Packer->GetFreeRectangles()->GetCount());

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("bin_pack", "BM_MaxRectsInsert", "BM_PlainMaxRects", "3");
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0);
}
