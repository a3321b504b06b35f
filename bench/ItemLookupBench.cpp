// The data manager's item lookup by id (a copy of the stored row, a zeroed row for an absent id)
// against std::unordered_map returning a copy of an equal struct, over the same ids, present and
// absent. Prints the ratio of medians (target: under 3).
#include "bench/BenchmarkSupport.h"
#include "game/data/DataMgr.h"
#include "game/data/GameDataClasses.h"
#include "game/data/tables/ItemRow.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int32_t kRows = 4000;
DataMgr* s_Data = nullptr;
std::unordered_map<uint16_t, ItemRow> s_Peer;
std::vector<uint16_t> s_Keys;

void BM_GetItem(benchmark::State& state)
{
    for (auto _ : state)
    {
        uint32_t sum = 0;
        for (uint16_t key : s_Keys)
            sum += s_Data->GetItem(key).nameText;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s_Keys.size()));
}

void BM_UnorderedMapCopy(benchmark::State& state)
{
    for (auto _ : state)
    {
        uint32_t sum = 0;
        for (uint16_t key : s_Keys)
        {
            ItemRow row{};
            const auto found = s_Peer.find(key);
            if (found != s_Peer.end())
                row = found->second;
            sum += row.nameText;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s_Keys.size()));
}

BENCHMARK(BM_GetItem)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnorderedMapCopy)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameDataClasses();
    auto* rows = System::ArrayOf<ItemRow>::New(kRows);
    for (int32_t i = 0; i < kRows; ++i)
    {
        ItemRow& row = rows->At(i);
        row.Init(0);
        row.id = static_cast<uint16_t>(1 + i * 7);
        row.nameText = static_cast<uint32_t>(100000 + i);
        s_Peer.emplace(row.id, row);
    }
    s_Data = Runtime::New<DataMgr>();
    s_Data->StoreItemRows(rows);
    // Every stored id and as many absent ones, interleaved.
    for (int32_t i = 0; i < kRows; ++i)
    {
        s_Keys.push_back(static_cast<uint16_t>(1 + i * 7));
        s_Keys.push_back(static_cast<uint16_t>(2 + i * 7));
    }
    std::printf("items: %d stored, %zu lookups a run\n", kRows, s_Keys.size());
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("GetItem / std::unordered_map copy", "BM_GetItem", "BM_UnorderedMapCopy", "under 3");
    return 0;
}
