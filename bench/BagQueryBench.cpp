// Window 71's all-items list of a 1,000-item bag (the sections by kind, each in the standard
// order, then unheld items first: BagMgr::GetBagTabList) against the same filtering and sorting
// over a std::vector of plain structs with the same keys (std::stable_sort on the composite key,
// then on the holder). Prints the ratio of the medians (target 2).
#include "BenchmarkSupport.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/bag/BagMgr.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
// Used as the bag's capacity, the number of generated rows and the items counted per iteration, so
// changing it scales both benchmarks together.
constexpr int32_t kItems = 1000;
constexpr int32_t kRowIds = 200;

// One bag item flattened to its sort keys: quality, level and kind come from the item row (grade,
// value6, type), the rest from the player's row (pair[0], byteD, and byteC below 254 for held).
struct PlainItem
{
    uint8_t quality;
    uint16_t level;
    uint8_t kind;
    uint16_t mainValue;
    uint8_t enhance;
    bool held;
};

// Filled once by Setup, with element i mirroring bag row i; the timed loop only reads it and sorts
// copies.
std::vector<PlainItem> s_Plain;

uint8_t KindOf(int32_t id)
{
    // Kind 120 falls in none of the plain sections, so those items are filtered out: id 13 gives
    // index 13, kind 120, while id 14 wraps to index 0, kind 101.
    static constexpr uint8_t kKinds[] = {101, 104, 109, 110, 111, 112, 113, 114, 115, 116, 151, 160, 200, 120};
    return kKinds[id % 14];
}

void Setup()
{
    auto* rows = System::ArrayOf<ItemRow>::New(kRowIds);
    for (int32_t id = 1; id <= kRowIds; ++id)
    {
        // Row id sits at index id - 1; the lookup by row.id - 1 further down relies on this.
        ItemRow& row = rows->At(id - 1);
        row.Init(0);
        row.id = static_cast<uint16_t>(id);
        row.type = KindOf(id);
        row.grade = static_cast<uint8_t>(1 + id % 5);
        row.value6 = static_cast<uint16_t>(1 + (id * 7) % 60);
        row.value8 = 255;
    }
    DataMgr::get_Instance()->StoreItemRows(rows);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetBagCapacity(kItems);
    uint32_t seed = 12345;
    for (int32_t i = 0; i < kItems; ++i)
    {
        // The fixed start value and the unsigned wraparound give the same bag on every run.
        seed = seed * 1103515245u + 12345u;
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = static_cast<uint16_t>(1 + seed % kRowIds);
        row.byteA = 1;
        row.pair[0] = static_cast<uint16_t>((seed >> 8) % 300);
        row.byteD = static_cast<uint8_t>((seed >> 20) % 10);
        // One of the two values is below 254, so about one item in seven counts as held.
        row.byteC = (seed >> 4) % 7 == 0 ? 1 : 255;
        player->SetItemRow(i, row);
        const ItemRow& item = rows->At(row.id - 1);
        s_Plain.push_back(PlainItem{item.grade, item.value6, item.type, row.pair[0], row.byteD, row.byteC < 254});
    }
    // Runs after the last SetItemRow, so that the bag loads the complete set of rows.
    BagMgr::get_Instance()->LoadFromPlayerData();
}

// Quality, level, main value and enhance sort descending, kind ascending: quality 5 at level 10
// precedes quality 4 at level 60. Full ties answer false both ways, as std::stable_sort requires,
// and keep bag order.
bool StandardLess(const PlainItem& a, const PlainItem& b)
{
    if (a.quality != b.quality)
        return a.quality > b.quality;
    if (a.level != b.level)
        return a.level > b.level;
    if (a.kind != b.kind)
        return a.kind < b.kind;
    if (a.mainValue != b.mainValue)
        return a.mainValue > b.mainValue;
    return a.enhance > b.enhance;
}

void BM_BagQuery(benchmark::State& state)
{
    BagMgr* bag = BagMgr::get_Instance();
    for (auto _ : state)
    {
        EntryList* list = bag->GetBagTabList(BagTab::All);
        benchmark::DoNotOptimize(list->GetCount());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kItems);
}

void BM_PlainStableSort(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::vector<PlainItem> all;
        // Each call scans the whole bag, so the nine sections make 9,000 tests per iteration, and
        // the call order fixes the section order.
        auto section = [&](auto keep) {
            std::vector<PlainItem> part;
            for (const PlainItem& item : s_Plain)
                if (keep(item))
                    part.push_back(item);
            std::stable_sort(part.begin(), part.end(), &StandardLess);
            all.insert(all.end(), part.begin(), part.end());
        };
        section([](const PlainItem& i) { return i.kind >= 151 && i.kind <= 254; });
        section([](const PlainItem& i) { return i.kind >= 101 && i.kind <= 109; });
        for (uint8_t kind = 110; kind <= 115; ++kind)
            section([kind](const PlainItem& i) { return i.kind == kind; });
        section([](const PlainItem& i) { return i.kind == 116; });
        // Stability matters here: the comparison looks at the holder alone, so the section and key
        // order survives within the unheld and held groups.
        std::stable_sort(all.begin(), all.end(), [](const PlainItem& a, const PlainItem& b) { return !a.held && b.held; });
        benchmark::DoNotOptimize(all.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kItems);
}

BENCHMARK(BM_BagQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainStableSort)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameFeatures();
    // Needs the runtime and the registered classes, and must precede the benchmarks, which build
    // no data themselves.
    Setup();
    std::printf("bag: %d items, %d listed\n", kItems, BagMgr::get_Instance()->GetBagTabList(BagTab::All)->GetCount());
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Both names must match the functions passed to BENCHMARK, which registers them under those
    // names.
    reporter.PrintRatio("bag_query", "BM_BagQuery", "BM_PlainStableSort", "2");
    return 0;
}
