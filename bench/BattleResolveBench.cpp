// 10,000 resolved battle actions (BattleRules::ResolveAction: the order's skill row, the hit and
// critical rolls over the seeded random tables, the damage handler, energy, the fight record with
// its lists) against a plain loop computing the same damage formula over the same attribute
// arrays. Before timing, the golden ten-round fight is played and compared with the stored log,
// so that the release build's numbers are checked to be the ci build's. Prints the ratio of
// medians (target 4).
#include "bench/BenchmarkSupport.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleRecordStore.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/battle/rules/FightInfo.h"
#include "tests/game/features/battle/rules/BattleProcess.h"
#include "tools/battle/BattleGoldenFight.h"
#include "tools/battle/BattleTableWriter.h"
#include "tools/battle/BattleUnitWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kActions = 10000;
constexpr int32_t kPairs = 8;

struct Attributes
{
    uint32_t attack;
    uint32_t defence;
    uint32_t critical;
    uint32_t toughness;
};

std::vector<Attributes> s_Pairs;
std::vector<BattleManData*> s_Attackers;
std::vector<BattleManData*> s_Defenders;
BattleTacticRow s_Tactic{};
std::vector<uint8_t> s_Draws;

void BM_ResolveActions(benchmark::State& state)
{
    uint64_t sum = 0;
    for (auto _ : state)
    {
        for (int32_t k = 0; k < kActions; ++k)
        {
            BattleManData* attacker = s_Attackers[k % kPairs];
            BattleManData* defender = s_Defenders[k % kPairs];
            const sFightInfo info =
                BattleRules::ResolveAction(s_Tactic, attacker, defender, attacker->GetRecord().effects.effectA);
            sum += (*info.actions[0].targets)[0].damage;
            defender->SetHp(defender->GetMaxHp());
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kActions);
}

// The same formula as a plain loop: the attack value, the hit and critical rolls against table
// digits, the damage floors.
void BM_PlainDamageLoop(benchmark::State& state)
{
    uint64_t sum = 0;
    size_t draw = 0;
    for (auto _ : state)
    {
        for (int32_t k = 0; k < kActions; ++k)
        {
            const Attributes& p = s_Pairs[k % kPairs];
            const float a = static_cast<float>(p.attack);
            const float d = static_cast<float>(p.defence);
            const int32_t base = a > d ? static_cast<int32_t>(std::floor((a - d) + 0.4f * (a - 0.4f * d)))
                                       : std::max(1, static_cast<int32_t>(std::floor(0.4f * (a - 0.4f * d))));
            const uint32_t attack = std::max<uint32_t>(1, static_cast<uint32_t>(std::floor(base * 1.0 * 1.0)));
            const bool hit = s_Draws[draw++ % s_Draws.size()] < 100;
            const double c = p.critical;
            const double t = p.toughness;
            const int32_t chance = static_cast<int32_t>(std::floor((1.0 - t / c) * 100.0));
            const double crit = s_Draws[draw++ % s_Draws.size()] < chance ? 1.2 : 1.0;
            const double first = std::floor(attack * 1.3);
            const uint32_t damage = static_cast<uint32_t>(std::floor(1.0 * std::floor(crit * first)));
            sum += hit ? std::max<uint32_t>(1, damage) : 0;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kActions);
}

BENCHMARK(BM_ResolveActions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainDamageLoop)->Unit(benchmark::kMillisecond);

bool GoldenFightMatches(BattleRecordStore* store)
{
    std::string played;
    for (const std::string& line : BattleGoldenFight::Play(store))
        played += line + "\n";
    std::ifstream file(NUVRA_BATTLE_GOLDEN_PATH, std::ios::binary);
    std::ostringstream golden;
    golden << file.rdbuf();
    const bool same = file.good() && played == golden.str();
    std::printf("golden fight: %s\n", same ? "same as the stored log" : "DIFFERS from the stored log");
    return same;
}

void SetUpUnits(BattleMgr* mgr)
{
    mgr->ResetBattle();
    BattleTableWriter::StoreSkills({{.id = 10, .effectId = 5}});
    BattleTableWriter::StoreEffectLists({{5, {{1, 12000, 500, 0, 0, 0}}}});
    std::vector<uint8_t> page(100);
    for (size_t i = 0; i < page.size(); ++i)
        page[i] = static_cast<uint8_t>((i * 37 + 11) % 100);
    s_Draws = page;
    BattleTableWriter::StoreRandomPages({page});
    PlayerDataMgr::get_Instance()->SetBattleSeed({1, 0, 1});
    s_Tactic.Init(0);
    s_Tactic.flags->Data()[0] = 1;
    for (int32_t i = 0; i < kPairs; ++i)
    {
        const Attributes p{static_cast<uint32_t>(400 + 20 * i), static_cast<uint32_t>(150 + 10 * i),
                           static_cast<uint32_t>(300 - 10 * i), static_cast<uint32_t>(100 + 5 * i)};
        s_Pairs.push_back(p);
        BattleUnitWriter attacker(0, static_cast<uint8_t>(i), static_cast<uint16_t>(1 + i));
        attacker.Hp(100000).Attribute(6, p.attack).Attribute(21, p.critical).Skill(BattleUnitWriter::Slot::Basic, 10, 3);
        BattleUnitWriter defender(1, static_cast<uint8_t>(i), static_cast<uint16_t>(20 + i));
        defender.Hp(100000000).Attribute(10, p.defence).Attribute(23, p.toughness);
        for (const BattleUnitWriter* writer : {&attacker, &defender})
        {
            BattleManData* unit = mgr->GetFormationSlot(writer->Record().indexA, writer->Record().indexB);
            unit->FillFromRecord(writer->Record(), 0);
            (writer == &attacker ? s_Attackers : s_Defenders).push_back(unit);
        }
    }
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
    {
        mgr->CountLiving(side);
        mgr->SumLivingMaxHp(side);
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (!InitializeBattleProcess("Battle Bench Domain"))
        return 1;
    auto* host = new BattleHost();
    BattleMgr* mgr = BattleMgr::Attach(host->NewObject("battle"));
    BattleRecordStore* store = BattleRecordStore::Attach(host->NewObject("records"));
    if (!GoldenFightMatches(store))
        return 1;
    SetUpUnits(mgr);

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("battle_resolve", "BM_ResolveActions", "BM_PlainDamageLoop", "4");
    benchmark::Shutdown();
    // The host, its objects and the managers live until the process ends.
    std::fflush(stdout);
    std::_Exit(0);
}
