// The training window's automatic plan over a unit of star 6 (every slot open) at level 300 whose
// four training slots start at levels 1, 40, 90 and 150, with enough of the training currency for
// every step: the plan evens the slots out and raises them to the unit's level, 300 x 100 per
// slot level at most, against a plain std:: loop of the same greedy steps (the lowest slots
// together, then every slot, each step taken only when the amount covers all of its slots) over a
// table of the level costs. Both sides reach the same levels and the same amount left, which the
// program checks before timing. Prints "ratio auto_train: <x> (target 1.5)".
#include "bench/BenchmarkSupport.h"

#include "game/features/entries/views/UnitTrainingWindow.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
constexpr uint16_t kUnitLevel = 300;
constexpr uint32_t kAmount = 200000000;
constexpr uint16_t kStart[UnitTrainingWindow::kSlotCount] = {1, 40, 90, 150};

PlayerRow BenchUnit()
{
    PlayerRow row{};
    row.dataId = 301;
    row.status = 6;
    row.valueA = kUnitLevel;
    for (int32_t i = 0; i < UnitTrainingWindow::kSlotCount; ++i)
        row.pairs[i] = PlayerRowPair{static_cast<uint16_t>(11 + i), kStart[i]};
    return row;
}

struct PlainPlan
{
    std::vector<uint16_t> levels;
    int64_t left = 0;
};

// The same steps over a cost table: phase 1 raises the slots at the lowest level together until
// they meet the next, phase 2 raises every slot to the unit's level.
PlainPlan PlainGreedy(const std::vector<uint32_t>& costs, const uint16_t* start, int n, uint16_t unitLevel, int64_t amount)
{
    PlainPlan plan;
    std::vector<uint16_t> level(start, start + n);
    const auto step = [&](uint16_t upTo) {
        int64_t cost = 0;
        for (int i = 0; i < n; ++i)
            if (level[i] <= upTo)
                cost += costs[level[i]];
        if (cost > amount)
            return false;
        amount -= cost;
        for (int i = 0; i < n; ++i)
            if (level[i] <= upTo)
                ++level[i];
        return true;
    };
    const uint16_t top = *std::max_element(level.begin(), level.end());
    bool ok = true;
    for (uint16_t u = *std::min_element(level.begin(), level.end()); ok && u < top; ++u)
        ok = step(u);
    while (ok && level[0] < unitLevel)
        ok = step(unitLevel);
    plan.levels.resize(n);
    for (int i = 0; i < n; ++i)
        plan.levels[i] = static_cast<uint16_t>(level[i] - start[i]);
    plan.left = amount;
    return plan;
}

std::vector<uint32_t> CostTable()
{
    std::vector<uint32_t> costs(UnitTrainingWindow::kMaxSlotLevel + 1);
    for (size_t level = 0; level < costs.size(); ++level)
        costs[level] = static_cast<uint32_t>(level) * UnitTrainingWindow::kSlotLevelCost;
    return costs;
}

void BM_AutoTrainPlan(benchmark::State& state)
{
    const PlayerRow unit = BenchUnit();
    for (auto _ : state)
    {
        TrainingPlan plan = UnitTrainingWindow::PlanTraining(unit, kUnitLevel, kAmount, 0, 0);
        benchmark::DoNotOptimize(plan.resourceBAfter);
    }
}
BENCHMARK(BM_AutoTrainPlan);

void BM_PlainGreedyLoop(benchmark::State& state)
{
    const std::vector<uint32_t> costs = CostTable();
    for (auto _ : state)
    {
        PlainPlan plan = PlainGreedy(costs, kStart, UnitTrainingWindow::kSlotCount, kUnitLevel, kAmount);
        benchmark::DoNotOptimize(plan.left);
    }
}
BENCHMARK(BM_PlainGreedyLoop);
} // namespace

int main(int argc, char** argv)
{
    const TrainingPlan plan = UnitTrainingWindow::PlanTraining(BenchUnit(), kUnitLevel, kAmount, 0, 0);
    const PlainPlan plain = PlainGreedy(CostTable(), kStart, UnitTrainingWindow::kSlotCount, kUnitLevel, kAmount);
    if (plan.levels != plain.levels || static_cast<int64_t>(plan.resourceBAfter) != plain.left)
    {
        std::fprintf(stderr, "auto train: the plan and the plain loop disagree (%u left against %lld)\n",
                     plan.resourceBAfter, static_cast<long long>(plain.left));
        return 1;
    }
    std::printf("auto train: %u spent over %zu slots\n", kAmount - plan.resourceBAfter, plan.levels.size());
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("auto_train", "BM_AutoTrainPlan", "BM_PlainGreedyLoop", "1.5");
    benchmark::Shutdown();
    return 0;
}
