// The bag's selection of several kinds (BagMgr::GetEntriesOfKinds: kinds 116, 101, 151 and 110
// over a 2,000-item bag, each kind's records in the store's order) against a plain loop over a
// std::vector of the same records in the same order collecting the same pointers into a
// std::vector. One run is 10,000 selections. Prints the ratio of the medians (target 1.5).
#include "BenchmarkSupport.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
constexpr int32_t kItems = 2000;
constexpr int32_t kRowIds = 200;
constexpr int32_t kSelections = 10000;
constexpr int32_t kKinds[] = {116, 101, 151, 110};

std::vector<const TableEntryRecord*> s_Records;
System::Collections::Generic::List<int32_t>* s_KindList = nullptr;

uint8_t KindOf(int32_t id)
{
    static constexpr uint8_t kRowKinds[] = {101, 104, 109, 110, 111, 112, 113, 114, 115, 116, 151, 160, 200, 120};
    return kRowKinds[id % 14];
}

void Setup()
{
    auto* rows = System::ArrayOf<ItemRow>::New(kRowIds);
    for (int32_t id = 1; id <= kRowIds; ++id)
    {
        ItemRow& row = rows->At(id - 1);
        row.Init(0);
        row.id = static_cast<uint16_t>(id);
        row.type = KindOf(id);
        row.value8 = 255;
    }
    DataMgr::get_Instance()->StoreItemRows(rows);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetBagCapacity(kItems);
    uint32_t seed = 4321;
    for (int32_t i = 0; i < kItems; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = static_cast<uint16_t>(1 + seed % kRowIds);
        row.byteA = 1;
        player->SetItemRow(i, row);
    }
    BagMgr* bag = BagMgr::get_Instance();
    bag->LoadFromPlayerData();
    s_KindList = Runtime::New<System::Collections::Generic::List<int32_t>>();
    for (int32_t kind : kKinds)
        s_KindList->Add(kind);
    // The plain side holds the store's records grouped by kind, each kind in the store's order:
    // a selection of the kinds in any order gives the same result from it.
    auto* all = Runtime::New<System::Collections::Generic::List<int32_t>>();
    for (int32_t kind = 0; kind < 256; ++kind)
        all->Add(kind);
    EntryList* everything = bag->GetEntriesOfKinds(all);
    for (int32_t i = 0; i < everything->GetCount(); ++i)
        s_Records.push_back((*everything)[i]);
}

void BM_GetEntriesOfKinds(benchmark::State& state)
{
    BagMgr* bag = BagMgr::get_Instance();
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kSelections; ++i)
        {
            EntryList* list = bag->GetEntriesOfKinds(s_KindList);
            benchmark::DoNotOptimize(list->GetCount());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSelections);
}

void BM_PlainKindLoop(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kSelections; ++i)
        {
            std::vector<const TableEntryRecord*> result;
            for (int32_t kind : kKinds)
                for (const TableEntryRecord* record : s_Records)
                    if (record->get_Kind() == kind)
                        result.push_back(record);
            benchmark::DoNotOptimize(result.data());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSelections);
}

BENCHMARK(BM_GetEntriesOfKinds)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PlainKindLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameFeatures();
    Setup();
    // Both sides select the same records in the same order.
    EntryList* selected = BagMgr::get_Instance()->GetEntriesOfKinds(s_KindList);
    size_t plain = 0;
    for (int32_t kind : kKinds)
        for (const TableEntryRecord* record : s_Records)
            if (record->get_Kind() == kind && (plain >= static_cast<size_t>(selected->GetCount()) || (*selected)[static_cast<int32_t>(plain++)] != record))
                return 1;
    std::printf("entry kinds: %d items, %d selected\n", static_cast<int32_t>(s_Records.size()), selected->GetCount());
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("entry_kinds", "BM_GetEntriesOfKinds", "BM_PlainKindLoop", "1.5");
    return 0;
}
