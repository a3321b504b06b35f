// Window 18's affordable maximum of whole-level passes for ten selected units at levels 1 to 10
// under a main unit at level 300, with amounts that cover every level up to the main level: each
// pass raises every unit by one level for its level's costs (amount A the level record's, amount
// B the level times the per-level price), the first pass a unit cannot take ending them, against
// a plain std:: loop of the same sums over arrays of the costs. Both sides count the same passes
// and the same totals, which the program checks before timing. Prints "ratio recycle_passes: <x>
// (target 1.5)".
#include "bench/BenchmarkSupport.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "tools/tables/CountedRowFile.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
constexpr int32_t kUnits = 10;
constexpr uint16_t kMainLevel = 300;
constexpr uint32_t kPerLevelPrice = 7;
uint8_t g_Units[kUnits] = {};

uint32_t LevelAmount(uint16_t level)
{
    return 50 + 3u * level;
}

bool Setup()
{
    std::vector<LevelRecord> levels;
    for (uint16_t level = 1; level <= kMainLevel; ++level)
    {
        LevelRecord record{};
        record.level = level;
        record.requiredAmount = LevelAmount(level);
        levels.push_back(record);
    }
    const std::vector<uint8_t> file = CountedRowFile(levels);
    if (!EntryRuleTables::get_Instance()->LoadTable(EntryRuleTable::Levels, file.data(), file.size()))
        return false;
    EntryListMgr::get_Instance()->SetPerLevelPrice(kPerLevelPrice);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow main{};
    main.dataId = 1;
    main.valueA = kMainLevel;
    player->StoreUnit(0, main);
    for (int32_t i = 0; i < kUnits; ++i)
    {
        PlayerRow row{};
        row.dataId = 1;
        row.valueA = static_cast<uint32_t>(1 + i);
        player->StoreUnit(1 + i, row);
        g_Units[i] = static_cast<uint8_t>(1 + i);
    }
    player->SetUnitCount(kUnits + 1);
    player->SetMainLevel(kMainLevel);
    player->SetResourceAmount(1, 2000000000u);
    player->SetResourceAmount(3, 2000000000u);
    return true;
}

struct PlainCount
{
    int32_t passes = 0;
    int64_t a = 0;
    int64_t b = 0;
};

// The same passes over arrays of the level costs.
PlainCount PlainPasses(const std::vector<int64_t>& costA, const std::vector<int64_t>& costB, const int32_t* levels,
                       int32_t count, int32_t cap, int64_t heldA, int64_t heldB)
{
    PlainCount result;
    int64_t runA = 0;
    int64_t runB = 0;
    for (int32_t tried = 0; tried <= RecycleWindow::kMaxPassLoops; ++tried)
    {
        bool failed = false;
        for (int32_t i = 0; i < count; ++i)
        {
            const int32_t next = levels[i] + result.passes;
            const bool known = next < static_cast<int32_t>(costA.size());
            const int64_t a = known ? costA[static_cast<size_t>(next)] : 0;
            const int64_t b = known ? costB[static_cast<size_t>(next)] : 0;
            if (next >= cap || heldB < runB + b || heldA < runA + a)
            {
                failed = true;
                continue;
            }
            runA += a;
            runB += b;
        }
        if (failed)
            break;
        ++result.passes;
        result.a = runA;
        result.b = runB;
    }
    return result;
}

struct PlainInput
{
    std::vector<int64_t> costA;
    std::vector<int64_t> costB;
    int32_t levels[kUnits] = {};
};

PlainInput MakePlainInput()
{
    PlainInput input;
    input.costA.assign(kMainLevel + 1, 0);
    input.costB.assign(kMainLevel + 1, 0);
    for (uint16_t level = 1; level <= kMainLevel; ++level)
    {
        input.costA[level] = LevelAmount(level);
        input.costB[level] = static_cast<int64_t>(level) * kPerLevelPrice;
    }
    for (int32_t i = 0; i < kUnits; ++i)
        input.levels[i] = 1 + i;
    return input;
}

void BM_RecyclePasses(benchmark::State& state)
{
    for (auto _ : state)
    {
        int64_t a = 0;
        int64_t b = 0;
        benchmark::DoNotOptimize(RecycleWindow::CountAffordablePasses(g_Units, kUnits, a, b));
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_RecyclePasses);

void BM_PlainPassLoop(benchmark::State& state)
{
    const PlainInput input = MakePlainInput();
    for (auto _ : state)
    {
        PlainCount count = PlainPasses(input.costA, input.costB, input.levels, kUnits, kMainLevel, 2000000000, 2000000000);
        benchmark::DoNotOptimize(count.a);
    }
}
BENCHMARK(BM_PlainPassLoop);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameFeatures();
    if (!Setup())
    {
        std::fprintf(stderr, "recycle passes: the level table was refused\n");
        return 1;
    }
    int64_t a = 0;
    int64_t b = 0;
    const int32_t passes = RecycleWindow::CountAffordablePasses(g_Units, kUnits, a, b);
    const PlainInput input = MakePlainInput();
    const PlainCount plain = PlainPasses(input.costA, input.costB, input.levels, kUnits, kMainLevel, 2000000000, 2000000000);
    if (passes != plain.passes || a != plain.a || b != plain.b || passes == 0)
    {
        std::fprintf(stderr, "recycle passes: the window and the plain loop disagree (%d passes against %d)\n", passes,
                     plain.passes);
        return 1;
    }
    std::printf("recycle passes: %d passes of %d units, %lld and %lld spent\n", passes, kUnits, static_cast<long long>(a),
                static_cast<long long>(b));
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("recycle_passes", "BM_RecyclePasses", "BM_PlainPassLoop", "1.5");
    benchmark::Shutdown();
    return 0;
}
