// The auto-run behaviour: a target of 0 leaves the machine alone, the per-frame choice of the
// waiting states, a battle (state 8) kept until it ends, the script states 4 and 5, the notices
// that stop a run or leave it going, the stage states after a scene reset, and the stop of the
// activity flag.
#include "game/features/activities/AutoRunMgr.h"
#include "game/features/battle/BattlePrepMgr.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/framework/WorldStateCheck.h"
#include "game/script/EventScriptMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/scene/SceneMgr.h"
#include "game/ui/Group19Mgr.h"
#include "game/world/startup/ActivityWiring.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Facts
{
    bool flagged = true;
    bool stopped = false;
    int32_t phase = 0;
    bool locked = false;
    bool busy = false;
    bool running = false;
    bool holding = false;
    bool moving = false;
    bool free = true;
    bool cleared = false;
    bool window51 = true;
    bool window11 = true;
    int32_t nextSteps = 0;
    int32_t battles = 0;
    std::vector<int32_t> targets;
};

Facts& Now()
{
    static Facts facts;
    return facts;
}

AutoRunWorld FactWorld()
{
    AutoRunWorld world;
    world.isFlagged = [] { return Now().flagged; };
    world.isStopped = [] { return Now().stopped; };
    world.battlePhase = [] { return Now().phase; };
    world.battleStartLocked = [] { return Now().locked; };
    world.battleBusy = [] { return Now().busy; };
    world.scriptRunning = [] { return Now().running; };
    world.scriptHolding = [] { return Now().holding; };
    world.mainActorMoving = [] { return Now().moving; };
    world.playerFree = [] { return Now().free; };
    world.stageCleared = [] { return Now().cleared; };
    world.window51Ready = [] { return Now().window51; };
    world.pushTarget = [](int32_t target) { Now().targets.push_back(target); };
    world.nextStep = [] { ++Now().nextSteps; };
    world.window11Shown = [] { return Now().window11; };
    world.startBattle = [] { ++Now().battles; };
    return world;
}

class AutoRunMgrTest : public ApiTest
{
protected:
    AutoRunMgrTest()
    {
        Now() = Facts{};
        AutoRunMgr::SetWorld(FactWorld());
        run = AutoRunMgr::Attach(NewObject("AutoRun"));
    }
    ~AutoRunMgrTest() override
    {
        AutoRunMgr::SetWorld(AutoRunWorld{});
        AutoRunMgr::ResetStatics();
    }

    AutoRunMgr* run = nullptr;
};
} // namespace

TEST_F(AutoRunMgrTest, WithoutATargetTheMachineIsNotStepped)
{
    run->Update();
    EXPECT_EQ(run->GetUpdateCount(), 0);
    EXPECT_EQ(run->GetStateNumber(), -1);
    // A target set while the activity flag is down is dropped and the machine reset.
    Now().flagged = false;
    run->SetTarget(7);
    EXPECT_EQ(run->GetTarget(), 0);
    EXPECT_EQ(run->GetStateNumber(), 0);
    EXPECT_TRUE(Now().targets.empty());
}

TEST_F(AutoRunMgrTest, TheRunCyclesThroughItsStepsAndKeepsABattleUntilItEnds)
{
    run->SetTarget(7);
    EXPECT_EQ(Now().targets, (std::vector<int32_t>{7}));
    // Free: the next step starts, then the machine waits for movement (chosen every frame).
    run->Update();
    EXPECT_EQ(Now().nextSteps, 1);
    EXPECT_EQ(run->GetStateNumber(), 3);
    Now().moving = true;
    run->Update();
    EXPECT_EQ(run->GetStateNumber(), 3);
    EXPECT_EQ(Now().nextSteps, 1);
    // A battle ready: window 11's start, then state 8 stays while the battle runs.
    Now().moving = false;
    Now().phase = 2;
    Now().busy = true;
    run->Update();
    EXPECT_EQ(Now().battles, 1);
    EXPECT_EQ(run->GetStateNumber(), 8);
    for (int32_t i = 0; i < 3; ++i)
        run->Update();
    EXPECT_EQ(run->GetStateNumber(), 8);
    EXPECT_EQ(Now().battles, 1);
    Now().busy = false;
    Now().phase = 0;
    run->Update();
    EXPECT_EQ(run->GetStateNumber(), 2);
    // A script that holds: 4, then 5 until the script has ended.
    Now().running = true;
    Now().holding = true;
    run->Update();
    EXPECT_EQ(run->GetStateNumber(), 5);
    run->Update();
    EXPECT_EQ(run->GetStateNumber(), 5);
    Now().running = false;
    Now().holding = false;
    run->Update();
    EXPECT_EQ(run->GetStateNumber(), 2);
}

TEST_F(AutoRunMgrTest, NoticesStopTheRunExceptCode3AndASceneResetWaitsForTheStage)
{
    run->SetTarget(7);
    run->OnHubNotice(3);
    EXPECT_EQ(run->GetTarget(), 7);
    // Scene event 5: state 9; the next frame's choice replaces it (9 is not kept), while state 10
    // is kept until the stage is cleared.
    run->OnSceneNotice(5);
    EXPECT_EQ(run->GetStateNumber(), 9);
    run->ChangeState(10);
    Now().free = false;
    run->Update();
    EXPECT_EQ(run->GetStateNumber(), 10);
    Now().cleared = true;
    run->Update();
    EXPECT_EQ(run->GetStateNumber(), 2);
    run->OnHubNotice(4);
    EXPECT_EQ(run->GetTarget(), 0);
    // The activity's stop ends a run from the frame: window 51 gets the target 0.
    run->SetTarget(5);
    Now().stopped = true;
    const int32_t steps = run->GetUpdateCount();
    run->Update();
    EXPECT_EQ(run->GetTarget(), 0);
    EXPECT_EQ(Now().targets.back(), 0);
    EXPECT_EQ(run->GetUpdateCount(), steps);
}

// From its start to its end the behaviour hears the hub's scene events: the world reset (5) of a
// run waits for the stage; after its end nothing reaches it.
TEST_F(AutoRunMgrTest, TheHubsSceneEventsReachTheRunBetweenStartAndEnd)
{
    GameEventHub* hub = GameEventHub::get_Instance();
    run->RegisterListeners();
    run->RegisterListeners();
    run->SetTarget(7);
    run->ChangeState(2);
    hub->RaiseSceneEvent(4);
    EXPECT_EQ(run->GetStateNumber(), 2);
    hub->RaiseSceneEvent(5);
    EXPECT_EQ(run->GetStateNumber(), 9);
    run->ChangeState(2);
    run->UnregisterListeners();
    hub->RaiseSceneEvent(5);
    EXPECT_EQ(run->GetStateNumber(), 2);
}

TEST_F(AutoRunMgrTest, TheInstalledWorldReadsTheGamesOwnState)
{
    InstallAutoRunWorld();
    const AutoRunWorld& world = AutoRunMgr::World();
    ASSERT_NE(world.isFlagged, nullptr);
    // Nothing made yet: not flagged, no battle, no script, no walk, no cleared stage.
    EXPECT_FALSE(world.isFlagged());
    EXPECT_FALSE(world.battleBusy());
    EXPECT_FALSE(world.scriptRunning());
    EXPECT_FALSE(world.mainActorMoving());
    EXPECT_FALSE(world.stageCleared());
    // The facts the game keeps elsewhere stay as they were.
    EXPECT_NE(world.window51Ready, nullptr);
    Group19Mgr* group19 = Group19Mgr::Attach(NewObject("Group19"));
    group19->SetStateWord(4);
    EXPECT_TRUE(world.isFlagged());
    group19->SetStateWord(0);
    EXPECT_FALSE(world.isFlagged());
    BattleMgr* battle = BattleMgr::Attach(NewObject("Battle"));
    battle->SetInBattle(true);
    EXPECT_FALSE(world.battleBusy()) << "the busy byte, not the in-battle flag";
    battle->SetBusy(true);
    EXPECT_TRUE(world.battleBusy());
    SceneMgr::get_Instance()->SetStageCleared(true);
    EXPECT_TRUE(world.stageCleared());
    SceneMgr::DestroyInstance();
    // The battle preparation's bytes: phase 2 chooses the start state, a lock holds it there.
    EXPECT_EQ(world.battlePhase(), 0);
    EXPECT_FALSE(world.battleStartLocked());
    BattlePrepMgr* prep = BattlePrepMgr::Attach(NewObject("BattlePrep"));
    prep->SetPhase(BattlePrepMgr::kReadyPhase);
    prep->SetStartLock(3);
    EXPECT_EQ(world.battlePhase(), 2);
    EXPECT_TRUE(world.battleStartLocked());
    // The scripts' hold is their pause; the player's readiness the world's blocking states,
    // without the party rule of moving.
    EXPECT_FALSE(world.scriptHolding());
    EventScriptMgr::get_Instance()->Pause();
    EXPECT_TRUE(world.scriptHolding());
    EventScriptMgr::get_Instance()->Unpause();
    WorldStateCheck::Clear();
    WorldStateCheck::SetPartyRule([] { return true; }, [] { return false; });
    EXPECT_TRUE(world.playerFree());
    EXPECT_FALSE(WorldStateCheck::IsFreeToMove());
    WorldStateCheck::StateTest blocking = [] { return BattleMgr::get_Instance()->IsBusy(); };
    WorldStateCheck::AddBlockingState(blocking);
    EXPECT_FALSE(world.playerFree()) << "the battle is busy";
    battle->SetBusy(false);
    EXPECT_TRUE(world.playerFree());
    WorldStateCheck::Clear();
    BattlePrepMgr::ResetStatics();
    // A run stops when the flag word clears.
    group19->SetStateWord(1);
    run->SetTarget(7);
    EXPECT_EQ(run->GetTarget(), 7);
    group19->SetStateWord(0);
    run->Update();
    EXPECT_EQ(run->GetTarget(), 0);
    // The stop flag ends a run while the flag word stays set; cleared, a new run goes on.
    group19->SetStateWord(1);
    run->SetTarget(7);
    run->Update();
    EXPECT_EQ(run->GetTarget(), 7);
    EXPECT_FALSE(world.isStopped());
    group19->SetStopped(true);
    EXPECT_TRUE(world.isStopped());
    run->Update();
    EXPECT_EQ(run->GetTarget(), 0);
    group19->SetStopped(false);
    run->SetTarget(7);
    run->Update();
    EXPECT_EQ(run->GetTarget(), 7);
    Group19Mgr::ResetStatics();
    BattleMgr::ResetStatics();
}
