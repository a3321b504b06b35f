// The reward list's grouped entries of 1,000 rewards (RewardListMgr::BuildGroupedEntries: ids
// never shown dropped, character grants, the three groups each by kind and quality) against a
// plain std::map accumulation of the same (id, amount) pairs. Prints the ratio of the medians
// (target 2).
#include "BenchmarkSupport.h"

#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

namespace
{
constexpr int32_t kRewards = 1000;
constexpr int32_t kRowIds = 200;

System::ArrayOf<ItemAmount>* s_Amounts = nullptr;
std::vector<ItemAmount> s_Plain;

// Fills the item and character tables the grouping reads and the two reward lists. It allocates
// managed arrays, so main calls it after the runtime is up and the classes are registered.
void Setup()
{
    auto* rows = System::ArrayOf<ItemRow>::New(kRowIds);
    static constexpr uint8_t kKinds[] = {1, 3, 5, 101, 105, 115, 151, 200};
    for (int32_t id = 1; id <= kRowIds; ++id)
    {
        // Row id sits at index id - 1. Kind and grade cycle with different periods (8 and 5),
        // which mixes them: id 8 gets kind 1 and grade 4, id 15 gets kind 200 and grade 1.
        ItemRow& row = rows->At(id - 1);
        row.Init(0);
        row.id = static_cast<uint16_t>(id);
        row.type = kKinds[id % 8];
        row.grade = static_cast<uint8_t>(1 + id % 5);
        row.nameText = 0;
    }
    DataMgr::get_Instance()->StoreItemRows(rows);
    auto* characters = System::ArrayOf<CharacterRow>::New(1);
    characters->At(0).Init(0);
    characters->At(0).id = 7;
    characters->At(0).grade = 2;
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    s_Amounts = System::ArrayOf<ItemAmount>::New(kRewards);
    // A fixed seed gives the same rewards in each run, so ratios can be compared. The unsigned
    // product wraps by definition.
    uint32_t seed = 4321;
    for (int32_t i = 0; i < kRewards; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        // Each 97th reward (i = 0, 97, ... 970) is forced to id 15, and random draws can hit it
        // too. Its amount is then 7, the id of the one character row stored above; other ids get 1
        // to 50.
        const uint16_t id = i % 97 == 0 ? 15 : static_cast<uint16_t>(1 + seed % kRowIds);
        const ItemAmount amount{id, id == 15 ? 7u : 1 + (seed >> 12) % 50};
        s_Amounts->At(i) = amount;
        s_Plain.push_back(amount);
    }
}

void BM_RewardGroup(benchmark::State& state)
{
    RewardListMgr* rewards = RewardListMgr::get_Instance();
    for (auto _ : state)
    {
        System::ArrayOf<ItemEntry>* entries = rewards->BuildGroupedEntries(s_Amounts);
        benchmark::DoNotOptimize(entries->GetLength());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRewards);
}

void BM_PlainMap(benchmark::State& state)
{
    for (auto _ : state)
    {
        // Built anew in each iteration, so node allocation and freeing are part of the measured
        // time. The 64-bit totals leave ample room for the sums.
        std::map<uint16_t, uint64_t> totals;
        for (const ItemAmount& amount : s_Plain)
            totals[amount.itemId] += amount.amount;
        // The map iterates in ascending id, so the copy is sorted by id only. No row is looked up
        // and nothing is dropped here, so the ratio includes that extra work of the manager.
        std::vector<std::pair<uint16_t, uint64_t>> listed(totals.begin(), totals.end());
        benchmark::DoNotOptimize(listed.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRewards);
}

BENCHMARK(BM_RewardGroup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainMap)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameFeatures();
    Setup();
    // This first build runs before the benchmarks, outside the timing, and shows how many entries
    // the 1,000 rewards shrink to.
    std::printf("rewards: %d, %d listed\n", kRewards,
                RewardListMgr::get_Instance()->BuildGroupedEntries(s_Amounts)->GetLength());
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("reward_group", "BM_RewardGroup", "BM_PlainMap", "2");
    return 0;
}
