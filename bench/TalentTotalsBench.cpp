// The talent tree's sums over 200 talent entries of the leader's kind (40 slots in each of the
// five tabs, levels 0 to 10): the points the learned levels spent (SkillTreeMgr::GetSpentPoints
// over the player data's level tables) and the attribute totals panel's 26 sums
// (TalentTreeWindow::SumAttributeTotals over the talent table, the skill rows and their effect
// rows, each of four bonuses) against a plain std:: loop of the same sums over std::vector copies
// of the same data. Both sides must give the same points and totals, which the program checks
// before timing. Each side is a call of its own (never inlined), so that a profile counts its
// calls and instructions. Prints "ratio talent_totals: <x> (target 1.5)".
#include "bench/BenchmarkSupport.h"

#include "game/data/DataMgr.h"
#include "game/data/GameDataClasses.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/features/talents/SkillTreeMgr.h"
#include "game/features/talents/views/TalentTreeWindow.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <vector>

namespace
{
constexpr int32_t kEntries = 200;
constexpr int32_t kTabs = 5;
constexpr int32_t kSlots = kEntries / kTabs;
constexpr int32_t kBonuses = 4;
constexpr uint8_t kKind = 2;
constexpr int32_t kRows = TalentTreeWindow::kAttributeRows;

struct PlainBonus
{
    uint16_t kind;
    uint16_t base;
    uint16_t perLevel;
};

struct PlainEntry
{
    uint8_t tab;
    uint8_t slot;
    std::array<PlainBonus, kBonuses> bonuses;
};

std::vector<PlainEntry> s_Entries;
std::array<std::vector<uint8_t>, kTabs> s_Levels;
// The row of each attribute kind (the panel's table: the highest row of the kind, else 0).
std::array<uint8_t, 256> s_RowOfKind{};

struct Sums
{
    uint32_t spent = 0;
    std::array<uint32_t, kRows> totals{};

    bool operator==(const Sums&) const = default;
};

[[gnu::noinline]] Sums EngineSums()
{
    Sums sums;
    sums.spent = SkillTreeMgr::GetSpentPoints();
    TalentTreeWindow::SumAttributeTotals(kKind, sums.totals.data());
    return sums;
}

[[gnu::noinline]] Sums PlainSums()
{
    Sums sums;
    for (const std::vector<uint8_t>& levels : s_Levels)
        for (uint8_t level : levels)
            for (int32_t i = 0; i < level && i < SkillTreeMgr::kLevelCount; ++i)
                sums.spent += SkillTreeMgr::kPointCosts[i];
    for (const PlainEntry& entry : s_Entries)
    {
        const uint8_t level = s_Levels[entry.tab][entry.slot - 1];
        if (level == 0)
            continue;
        for (const PlainBonus& bonus : entry.bonuses)
            if (bonus.kind != 0)
                sums.totals[s_RowOfKind[bonus.kind & 0xFF]] += bonus.base + (level - 1u) * bonus.perLevel;
    }
    return sums;
}

template <Sums (*Sum)()>
void RunSums(benchmark::State& state)
{
    for (auto _ : state)
    {
        Sums sums = Sum();
        benchmark::DoNotOptimize(sums);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEntries);
}

void BM_TalentTotals(benchmark::State& state)
{
    RunSums<&EngineSums>(state);
}

void BM_PlainTotalsLoop(benchmark::State& state)
{
    RunSums<&PlainSums>(state);
}

BENCHMARK(BM_TalentTotals)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTotalsLoop)->Unit(benchmark::kMicrosecond);

// Entry i: tab i mod 5, slot i / 5 + 1, skill 1000 + i whose effect row 2000 + i holds four
// bonuses over the panel's kinds (one a kind no row sums), some past 65535 together.
void BuildTree()
{
    for (int32_t kind = 0; kind < 256; ++kind)
        s_RowOfKind[static_cast<size_t>(kind)] = TalentTreeWindow::AttributeRowOf(kind);
    std::vector<TalentEntry> talents;
    auto* skills = System::ArrayOf<SkillRow>::New(kEntries);
    auto* effects = System::ArrayOf<SkillEffectRow>::New(kEntries);
    for (int32_t i = 0; i < kEntries; ++i)
    {
        const uint8_t tab = static_cast<uint8_t>(i % kTabs);
        const uint8_t slot = static_cast<uint8_t>(i / kTabs + 1);
        talents.push_back(TalentEntry{static_cast<uint16_t>(1 + i), kKind, tab, 0, slot, 0,
                                      static_cast<uint16_t>(1000 + i), 10, {}, 0});
        SkillRow& skill = skills->At(i);
        skill.Init(0);
        skill.id = static_cast<uint16_t>(1000 + i);
        skill.effectId = static_cast<uint16_t>(2000 + i);
        SkillEffectRow& row = effects->At(i);
        row.Init(0);
        row.id = static_cast<uint16_t>(2000 + i);
        PlainEntry plain{tab, slot, {}};
        for (int32_t b = 0; b < kBonuses; ++b)
        {
            const uint16_t kind = b == 3 ? 50 : TalentTreeWindow::RowAttributeKind((i + 7 * b) % kRows);
            const PlainBonus bonus{kind, static_cast<uint16_t>(100 + 37 * ((i + b) % 50)),
                                   static_cast<uint16_t>(10 + (i * b) % 90)};
            SkillEffectEntry& effect = row.effects->At(b);
            effect.kind = 13;
            effect.param2 = bonus.kind;
            effect.param3 = bonus.base;
            effect.param4 = bonus.perLevel;
            plain.bonuses[static_cast<size_t>(b)] = bonus;
        }
        s_Entries.push_back(plain);
    }
    EntryRuleTables::get_Instance()->StoreTalentEntries(talents.data(), kEntries);
    DataMgr::get_Instance()->StoreSkillRows(skills);
    DataMgr::get_Instance()->StoreSkillEffectRows(effects);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t tab = 0; tab < kTabs; ++tab)
    {
        auto* levels = System::ArrayOf<uint8_t>::New(kSlots);
        s_Levels[static_cast<size_t>(tab)].resize(kSlots);
        for (int32_t slot = 0; slot < kSlots; ++slot)
        {
            const uint8_t level = static_cast<uint8_t>((slot * 7 + tab * 3) % 11);
            levels->At(slot) = level;
            s_Levels[static_cast<size_t>(tab)][static_cast<size_t>(slot)] = level;
        }
        player->SetTalentTable(tab, levels);
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameDataClasses();
    RegisterSkillTreeClasses();
    RegisterTalentTreeWindowClasses();
    BuildTree();
    // The leader's kind is the panel's argument here: both sides sum the same entries.
    const Sums engine = EngineSums();
    const Sums plain = PlainSums();
    if (!(engine == plain))
    {
        std::fprintf(stderr, "talent totals: the tree sums %u points where the plain loop sums %u, or the totals differ\n",
                     engine.spent, plain.spent);
        return 1;
    }
    uint32_t largest = 0;
    for (uint32_t total : engine.totals)
        largest = total > largest ? total : largest;
    std::printf("talent totals: %d entries, %u points spent, largest total %u\n", kEntries, engine.spent, largest);
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("talent_totals", "BM_TalentTotals", "BM_PlainTotalsLoop", "1.5");
    benchmark::Shutdown();
    return 0;
}
