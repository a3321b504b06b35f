// Progress reports of the 28 condition kinds (AchievementMgr::SetFeatureState, one report per
// kind per pass, each checking its kind's rows by the kind's rule) over 500 achievement rows,
// against a plain loop over a std::vector of the same rows by kind making the same comparisons
// and flag tests over a plain flag table. Both hand their reports to one counting function and
// take the counts of kinds 17-23 and 28 from one count function, through function pointers.
// Prints the ratio of the medians (target 2).
#include "BenchmarkSupport.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/features/achievements/AchievementMgr.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
constexpr int32_t kRows = 500;
constexpr int32_t kKinds = AchievementMgr::kKindCount;

struct PlainRow
{
    uint16_t id;
    uint16_t reachedFlag;
    uint32_t value1;
    uint32_t value2;
    uint32_t value3;
    uint32_t values[5];
};

std::vector<PlainRow> s_ByKind[kKinds + 1];
std::vector<uint8_t> s_Flags(1024);
int64_t s_Reports = 0;

void CountReport(uint16_t)
{
    ++s_Reports;
}

uint32_t CountOf(uint8_t, uint32_t value1)
{
    return value1;
}

// Read through a volatile pointer so that the plain loop calls them as the manager does.
void (*volatile s_Report)(uint16_t) = &CountReport;
uint32_t (*volatile s_Count)(uint8_t, uint32_t) = &CountOf;

// The value each kind is reported with: most rows pass, so every row is looked at.
uint32_t ValueOf(int32_t kind)
{
    switch (kind)
    {
    case 7:
    case 8:
    case 14: return 5;
    case 10: return 1;
    case 16: return 3;
    case 24: return 4100;
    default: return 100000;
    }
}

bool PlainFlag(uint32_t n)
{
    return n >= 1 && (n - 1) / 8 < s_Flags.size() && (s_Flags[(n - 1) / 8] >> ((n - 1) % 8) & 1) != 0;
}

void Setup()
{
    auto* rows = System::ArrayOf<AchievementRow>::New(kRows);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < kRows; ++i)
    {
        AchievementRow& row = rows->At(i);
        row = AchievementRow{};
        row.id = static_cast<uint16_t>(1 + i);
        row.kind = static_cast<uint8_t>(1 + i % kKinds);
        row.value1 = static_cast<uint32_t>(i % kKinds == 9 ? 500 - i : 1 + i % 9);
        row.value2 = static_cast<uint32_t>(i % 4);
        row.value3 = static_cast<uint32_t>(i % 6);
        row.reachedFlag = static_cast<uint16_t>(6000 + i);
        row.mode = 1;
        // A tenth of the rows are reached already.
        if (i % 10 == 0)
        {
            player->SetFlag(row.reachedFlag, true);
            s_Flags[(row.reachedFlag - 1) / 8] |= static_cast<uint8_t>(1 << ((row.reachedFlag - 1) % 8));
        }
        s_ByKind[row.kind].push_back(
            PlainRow{row.id, row.reachedFlag, row.value1, row.value2, row.value3,
                     {row.value1, row.value2, row.value3, row.value4, row.value5}});
    }
    ActivityTables::get_Instance()->StoreAchievementRows(rows);
    AchievementMgr::SetReportSink(&CountReport);
    AchievementMgr::SetQuerySink([](int32_t, uint8_t) {});
    AchievementMgr::SetCountSource(&CountOf);
}

void BM_AchievementReports(benchmark::State& state)
{
    AchievementMgr* mgr = AchievementMgr::get_Instance();
    for (auto _ : state)
    {
        for (int32_t kind = 1; kind <= kKinds; ++kind)
            mgr->SetFeatureState(kind, ValueOf(kind));
        benchmark::DoNotOptimize(s_Reports);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

void PlainCheck(int32_t kind, uint32_t value)
{
    const std::vector<PlainRow>& rows = s_ByKind[kind];
    switch (kind)
    {
    case 3: case 6: case 11: case 12: case 15: case 25: case 26:
        for (const PlainRow& row : rows)
        {
            if (PlainFlag(row.reachedFlag))
                continue;
            if (row.value1 > value)
                return;
            s_Report(row.id);
        }
        return;
    case 7: case 8: case 14:
        for (const PlainRow& row : rows)
            if (!PlainFlag(row.reachedFlag) && row.value1 == value)
                s_Report(row.id);
        return;
    case 10:
        for (const PlainRow& row : rows)
        {
            if (PlainFlag(row.reachedFlag))
                continue;
            if (row.value1 < value)
                return;
            s_Report(row.id);
        }
        return;
    case 1: case 4: case 5:
        for (const PlainRow& row : rows)
        {
            if (PlainFlag(row.reachedFlag))
                continue;
            bool all = true;
            for (uint32_t v : row.values)
                all = all && (v == 0 || (kind == 1 && PlainFlag(v)));
            if (all)
                s_Report(row.id);
        }
        return;
    case 17: case 18: case 19: case 20: case 21: case 22: case 23: case 28:
        for (const PlainRow& row : rows)
            if (!PlainFlag(row.reachedFlag) && s_Count(static_cast<uint8_t>(kind), row.value1) >= row.value2)
                s_Report(row.id);
        return;
    case 16:
        for (const PlainRow& row : rows)
            benchmark::DoNotOptimize(row.value2 == (value & 0xFF));
        return;
    case 24:
    {
        if (rows.empty())
            return;
        uint32_t count = 0;
        for (uint32_t flag = 4001; flag <= 4254 && count < rows.back().value1; ++flag)
            count += PlainFlag(flag) ? 1 : 0;
        for (const PlainRow& row : rows)
            if (!PlainFlag(row.reachedFlag) && row.value1 <= count)
                s_Report(row.id);
        return;
    }
    default: return;
    }
}

void BM_PlainLoop(benchmark::State& state)
{
    for (auto _ : state)
    {
        for (int32_t kind = 1; kind <= kKinds; ++kind)
        {
            PlainCheck(kind, ValueOf(kind));
            // The follow-up kinds of kinds 4, 5, 19 and 22, as the manager runs them.
            if (kind == 4)
                for (int32_t next : {18, 20, 22})
                    PlainCheck(next, 0);
            else if (kind == 5)
                for (int32_t next : {23, 28})
                    PlainCheck(next, 0);
            else if (kind == 19 || kind == 22)
                PlainCheck(16, kind == 19 ? 75 : 76);
        }
        benchmark::DoNotOptimize(s_Reports);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRows);
}

BENCHMARK(BM_AchievementReports)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameFeatures();
    Setup();
    std::printf("achievements: %d rows, %d in the kinds' lists\n", kRows,
                AchievementMgr::get_Instance()->GetAllRows()->GetCount());
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("achievements", "BM_AchievementReports", "BM_PlainLoop", "2");
    return 0;
}
