// A 30-round automatic battle of 18 units (nine a side) presented frame by frame: the turn
// controller hands each action to the presentation (the unit views' action queues with their
// popups and timed steps, no unit models, no graphics device), as fast as frames can be stepped.
// Each frame runs, in this order: the clock and the frame's delayed calls (the routines' steps
// and the destructions requested), the turn controller's step, and the engine's behaviour update
// pass over the enabled behaviours, as the player runs its behaviours' updates: the battle
// manager's loaders, the routine manager's frame hook, the scene effects (whose step destroys the
// effects that ended) and the live action queues. The turn controller's component is disabled so
// that the pass leaves it out: the bench steps it ahead of the pass, and a queue it starts plays
// its first step in the same frame (a behaviour added during the pass joins the next one, which
// would give every action one frame more). The peer is the same 30 rounds resolved by the battle
// rules in a plain loop (rules only). Prints the ratio of medians (target 20) and the time of one
// presented frame.
#include "bench/BattleBenchSupport.h"
#include "bench/BenchmarkSupport.h"
#include "engine/core/Objects/BehaviourManager.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/battle/rules/FightInfo.h"
#include "game/features/battle/rules/StatusModifierTable.h"
#include "game/world/battle/BattleActionPresenter.h"
#include "game/world/battle/BattlePresentationClasses.h"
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
constexpr float kFrameSeconds = 0.1f;
constexpr BattleSeedState kSeed{1, 5, 3};

class PresentHost final : public ApiTest
{
public:
    void TestBody() override {}
    using ApiTest::Frame;
    using ApiTest::NewObject;
};

PresentHost* s_Host = nullptr;
BattleUnitStateList s_Records;
int64_t s_Frames = 0;
int64_t s_PresentedActions = 0;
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
        for (uint8_t slot = 0; slot < BattleMgr::kSlotCount; ++slot)
        {
            BattleUnitWriter writer(side, slot, static_cast<uint16_t>(1 + side * 9 + slot));
            writer.Hp(50000000).Attribute(6, 400 + 10 * slot).Attribute(10, 120).Attribute(11, 60 + 7 * slot + side);
            writer.Skill(BattleUnitWriter::Slot::Basic, 10).Skill(BattleUnitWriter::Slot::Fallback, 128);
            s_Records.push_back(writer.Record());
        }
}

void BM_BattlePresent(benchmark::State& state)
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
        int64_t frames = 0;
        while (turns->GetRound() <= kRounds && mgr->IsBattleStarted())
        {
            s_Host->Frame(kFrameSeconds);
            turns->Tick(kFrameSeconds);
            Nuvra::GetBehaviourManager().Update();
            ++frames;
        }
        s_Frames = frames;
        s_PresentedActions = turns->GetPresentedCount();
        mgr->CleanUpBattle();
        // The last queues end with the battle's clean-up; their objects go at the frame's end.
        s_Host->Frame(kFrameSeconds);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRounds);
}

void BM_PlainRounds(benchmark::State& state)
{
    s_PlainActions = BattleBenchPlainRounds(state, s_Records, kRounds, kSeed);
}

BENCHMARK(BM_BattlePresent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRounds)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (!InitializeBattleProcess("Battle Present Bench Domain"))
        return 1;
    RegisterBattleViewClasses();
    RegisterBattlePresentationClasses();
    BattleActionPresenter::Install();
    s_Host = new PresentHost();
    BattleMgr::Attach(s_Host->NewObject("battle"));
    BattleTurnMgr::Attach(s_Host->NewObject("turns"))->set_enabled(false);
    StoreTables();

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("30 rounds of 18 units: presented %lld actions in %lld frames, plain loop %lld actions\n",
                static_cast<long long>(s_PresentedActions), static_cast<long long>(s_Frames),
                static_cast<long long>(s_PlainActions));
    // The medians are in milliseconds (the runs' unit).
    const auto single = reporter.Times().find(1);
    if (single != reporter.Times().end() && single->second.count("BM_BattlePresent") != 0 && s_Frames > 0)
        std::printf("time per presented frame: %.1f us\n",
                    single->second.at("BM_BattlePresent") * 1000.0 / static_cast<double>(s_Frames));
    reporter.PrintRatio("battle_present", "BM_BattlePresent", "BM_PlainRounds", "20");
    benchmark::Shutdown();
    // The host, its objects and the managers live until the process ends.
    std::fflush(stdout);
    std::_Exit(0);
}
