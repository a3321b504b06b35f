// A 30-round automatic battle played by the battle's flow with the null view (the start sequence
// played in place, as a driver without frames starts a battle, then the turn controller's
// frames: the round's turn order, the command phase ending at once, one action a frame through
// the battle rules, the end checks) against the same 30 rounds resolved by calling the battle
// rules in a plain loop (BattleRounds). Three against three with HP that lasts past the rounds.
// Prints the ratio of medians (target 1.5).
#include "bench/BattleBenchSupport.h"
#include "bench/BenchmarkSupport.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/battle/rules/FightInfo.h"
#include "game/features/battle/rules/StatusModifierTable.h"
#include "platform/runtime/New.h"
#include "tests/game/features/battle/rules/BattleProcess.h"
#include "tools/battle/BattleRounds.h"
#include "tools/battle/BattleTableWriter.h"
#include "tools/battle/BattleUnitWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
constexpr int32_t kRounds = 30;
constexpr BattleSeedState kSeed{1, 5, 3};

BattleUnitStateList s_Records;
int64_t s_FlowActions = 0;
int64_t s_PlainActions = 0;

void StoreTables()
{
    BattleRules::InitHandlers();
    StatusModifierTable::Init();
    BattleTableWriter::StoreAutomaticFight();
    uint8_t kind[BattleMgr::kBattleKindBytes] = {};
    kind[6] = 2;
    BattleMgr::get_Instance()->SetBattleKind(kind);
    for (uint8_t side = 0; side < 2; ++side)
        for (uint8_t slot : {0, 4, 8})
        {
            BattleUnitWriter writer(side, slot, static_cast<uint16_t>(1 + side * 9 + slot));
            writer.Hp(50000000).Attribute(6, 400 + 10 * slot).Attribute(10, 120).Attribute(11, 60 + 7 * slot + side);
            writer.Skill(BattleUnitWriter::Slot::Basic, 10).Skill(BattleUnitWriter::Slot::Fallback, 128);
            s_Records.push_back(writer.Record());
        }
}

void BM_BattleFlow(benchmark::State& state)
{
    BattleMgr* mgr = BattleMgr::get_Instance();
    BattleTurnMgr* turns = BattleTurnMgr::get_Instance();
    for (auto _ : state)
    {
        PlayerDataMgr::get_Instance()->SetBattleSeed(kSeed);
        mgr->ResetBattle();
        mgr->AddFormation(false, BattleBenchFormation(s_Records, 0));
        mgr->AddFormation(true, BattleBenchFormation(s_Records, 1));
        mgr->StartBattleInPlace();
        while (turns->GetRound() <= kRounds && mgr->IsBattleStarted())
            turns->Tick(0.1f);
        s_FlowActions = turns->GetPresentedCount();
        mgr->CleanUpBattle();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRounds);
}

void BM_PlainRounds(benchmark::State& state)
{
    s_PlainActions = BattleBenchPlainRounds(state, s_Records, kRounds, kSeed);
}

BENCHMARK(BM_BattleFlow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRounds)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (!InitializeBattleProcess("Battle Flow Bench Domain"))
        return 1;
    RegisterBattleViewClasses();
    auto* host = new BattleHost();
    BattleMgr::Attach(host->NewObject("battle"));
    BattleTurnMgr::Attach(host->NewObject("turns"));
    StoreTables();

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("actions in 30 rounds: flow %lld, plain loop %lld\n", static_cast<long long>(s_FlowActions),
                static_cast<long long>(s_PlainActions));
    reporter.PrintRatio("battle_flow", "BM_BattleFlow", "BM_PlainRounds", "1.5");
    benchmark::Shutdown();
    // The host, its objects and the managers live until the process ends.
    std::fflush(stdout);
    std::_Exit(0);
}
