// The owned-entry lists (EntryListMgr::RebuildEntryList over the player's 100 unit rows, the most
// the row table holds, joined with their entry records: kinds 1 to 5 and "all", free rows only,
// the head row left out, kind ascending or not) against a plain loop over a std::vector of the
// same rows with their record fields, applying the same filters and sorting by the same keys with
// std::sort. One run is 2,000 rebuilds over twelve filter sets. Prints the ratio of the medians
// (target 2).
#include "BenchmarkSupport.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

namespace
{
constexpr int32_t kRows = 100;
constexpr int32_t kRecords = 100;
constexpr int32_t kRebuilds = 2000;

struct Filter
{
    int32_t kind, excludeBusy, excludeFirstRow, kindAscending;
};
constexpr Filter kFilters[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 1, 0, 0}, {3, 0, 1, 1}, {4, 1, 1, 0}, {5, 0, 0, 1},
                               {0, 1, 1, 1}, {1, 1, 0, 1}, {2, 0, 1, 0}, {3, 1, 1, 1}, {4, 0, 0, 1}, {5, 1, 0, 0}};

// The plain side's copy of a row with what its keys read.
struct PlainRow
{
    uint8_t row;
    uint8_t inFormation;
    uint8_t kind;
    uint16_t level;
    uint8_t star;
    uint16_t id;
};
std::vector<PlainRow> s_Rows;

int32_t PlainStateOrder(uint8_t state)
{
    switch (state)
    {
    case 1: return 0;
    case 2: return 1;
    case 7: return 2;
    case 0: return 3;
    default: return 4;
    }
}

void Setup()
{
    std::vector<EntryRecord> records(kRecords);
    for (int32_t i = 0; i < kRecords; ++i)
    {
        records[i].id = static_cast<uint16_t>(i + 1);
        records[i].classId = static_cast<uint16_t>(i + 1);
        records[i].kind = static_cast<uint8_t>(i % 5);
    }
    LineupTables::get_Instance()->StoreEntries(records.data(), kRecords);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetUnitCount(kRows);
    uint32_t seed = 977;
    for (int32_t i = 0; i < kRows; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        PlayerRow row{};
        // Every row holds another entry: no two rows tie on the sort keys.
        row.dataId = static_cast<uint16_t>(1 + (i * 37) % kRecords);
        row.inFormation = static_cast<uint8_t>(seed % 7 == 0 ? 1 : seed % 11 == 0 ? 7 : 0);
        row.valueA = static_cast<int32_t>(1 + (seed >> 8) % 60);
        row.status = static_cast<uint8_t>((seed >> 16) % 6);
        player->StoreUnit(i, row);
        const EntryRecord record = records[row.dataId - 1];
        s_Rows.push_back(PlainRow{static_cast<uint8_t>(i), row.inFormation, record.kind, row.Level(), row.StarRank(), record.id});
    }
}

std::vector<uint8_t> PlainRebuild(const Filter& filter)
{
    std::vector<const PlainRow*> kept;
    for (const PlainRow& row : s_Rows)
    {
        if (filter.excludeFirstRow == 1 && row.row == 0)
            continue;
        if (filter.excludeBusy == 1 && row.inFormation != 0)
            continue;
        if (filter.kind >= 1 && filter.kind <= 5 && row.kind != filter.kind - 1)
            continue;
        kept.push_back(&row);
    }
    const bool kindUp = filter.kindAscending == 1;
    std::sort(kept.begin(), kept.end(), [kindUp](const PlainRow* x, const PlainRow* y) {
        const auto key = [kindUp](const PlainRow* r) {
            return std::make_tuple(r->row == 0 ? 0 : 1, PlainStateOrder(r->inFormation), kindUp ? r->kind : -r->kind,
                                   -static_cast<int32_t>(r->level), -static_cast<int32_t>(r->star), r->id);
        };
        return key(x) < key(y);
    });
    std::vector<uint8_t> rows;
    for (const PlainRow* row : kept)
        rows.push_back(row->row);
    return rows;
}

std::vector<uint8_t> ListRows(const EntryListMgr* lists)
{
    std::vector<uint8_t> rows;
    for (int32_t i = 0; i < lists->GetEntryCount(); ++i)
        rows.push_back(lists->GetEntryAt(i));
    return rows;
}

void BM_RebuildEntryList(benchmark::State& state)
{
    EntryListMgr* lists = EntryListMgr::get_Instance();
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kRebuilds; ++i)
        {
            const Filter& f = kFilters[i % std::size(kFilters)];
            lists->RebuildEntryList(f.kind, f.excludeBusy, f.excludeFirstRow, f.kindAscending);
            benchmark::DoNotOptimize(lists->GetEntryCount());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRebuilds);
}

void BM_PlainEntryLoop(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kRebuilds; ++i)
        {
            std::vector<uint8_t> rows = PlainRebuild(kFilters[i % std::size(kFilters)]);
            benchmark::DoNotOptimize(rows.data());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRebuilds);
}

BENCHMARK(BM_RebuildEntryList)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PlainEntryLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameFeatures();
    Setup();
    // Both sides list the same rows in the same order for every filter set.
    EntryListMgr* lists = EntryListMgr::get_Instance();
    for (const Filter& f : kFilters)
    {
        lists->RebuildEntryList(f.kind, f.excludeBusy, f.excludeFirstRow, f.kindAscending);
        if (ListRows(lists) != PlainRebuild(f))
        {
            std::printf("owned entries: the lists differ for kind %d\n", f.kind);
            return 1;
        }
    }
    std::printf("owned entries: %d rows, %d records, %zu filter sets\n", kRows, kRecords, std::size(kFilters));
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("owned_entries", "BM_RebuildEntryList", "BM_PlainEntryLoop", "2");
    return 0;
}
