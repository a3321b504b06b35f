// The turn controller with the null view: the command countdown, the end of a battle (result
// byte 3, a simultaneous wipe-out), pausing, an automatic battle played to its end in frames and
// the in-battle flag around it.
#include "game/windows/battle/rules/BattlePlayerEntry.h"
#include "game/windows/battle/rules/FightInfo.h"
#include "game/windows/battle/rules/RoundCommandList.h"
#include "platform/runtime/GarbageCollector.h"
#include "game/windows/scene/SceneMgr.h"
#include "tests/game/windows/battle/BattleFlowFixtures.h"

#include <string>

namespace
{
std::vector<std::string> g_Actions;

void KeepAction(const sFightInfo& info)
{
    g_Actions.push_back(std::to_string(info.actions[0].actorSide) + ":" + std::to_string(info.actions[0].actorSlot) +
                        " " + std::to_string(info.actions[0].skill.id));
}

const std::vector<LineUpUnit> kThreeAgainstThree = {
    {0, 0, 1, 2400, 120, 3, 420}, {0, 1, 2, 2000, 90, 2, 380}, {0, 4, 3, 2600, 70, 2, 350},
    {1, 0, 4, 2200, 110, 3, 400}, {1, 2, 5, 2100, 95, 2, 390}, {1, 4, 6, 2500, 60, 2, 360},
};

class BattleTurnMgrTest : public BattleFlowTest
{
protected:
    void StartAutoBattle(const std::vector<LineUpUnit>& units)
    {
        StoreFightTables();
        uint8_t kind[BattleMgr::kBattleKindBytes] = {};
        kind[6] = 2;
        mgr->SetBattleKind(kind);
        mgr->ResetBattle();
        AddFormations(units);
        mgr->StartBattleRoutine();
        mgr->FinishStartInPlace();
    }
};

TEST_F(BattleTurnMgrTest, TheManagersResetClearsTheRoundAndThePreviousStateOnly)
{
    StartAutoBattle(kThreeAgainstThree);
    turns->Tick(1.0f);
    ASSERT_EQ(turns->GetRound(), 1);
    ASSERT_EQ(turns->GetState(), BattleTurnMgr::kCommandPhase);
    ASSERT_NE(turns->GetPreviousState(), 0);
    mgr->ResetBattle();
    EXPECT_EQ(turns->GetRound(), 0);
    EXPECT_EQ(turns->GetPreviousState(), 0);
    EXPECT_EQ(mgr->GetRoundNumber(), 0);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kCommandPhase);
}

TEST_F(BattleTurnMgrTest, TheCountdownFrom16Shows15To1AndEndsTheInput)
{
    StoreFightTables();
    mgr->ResetBattle();
    AddFormations(kThreeAgainstThree);
    mgr->StartBattleRoutine();
    mgr->FinishStartInPlace();
    ASSERT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    turns->Tick(1.0f);
    ASSERT_EQ(turns->GetState(), BattleTurnMgr::kCommandPhase);
    EXPECT_EQ(turns->GetRound(), 1);
    std::vector<int32_t> shown;
    while (turns->GetState() == BattleTurnMgr::kCommandPhase && shown.size() < 40)
    {
        turns->Tick(1.0f);
        if (turns->GetState() == BattleTurnMgr::kCommandPhase)
            shown.push_back(turns->GetCountdownShown());
    }
    const std::vector<int32_t> expected = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(shown, expected);
    // The player gave no command: the round is resolved on the rules' own choice.
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    EXPECT_EQ(turns->GetPreviousState(), BattleTurnMgr::kCommandPhase);
}

TEST_F(BattleTurnMgrTest, ResultByte3EndsOnTheNextFrameWithoutTheVictoryWait)
{
    struct Case
    {
        uint8_t result;
        float factor;
        int32_t frames;
    };
    // Frame 1 arms the countdown, frame 2 starts it (result 3: at 0), the last one finishes.
    const Case cases[] = {{3, 0.8f, 3}, {1, 0.8f, 2 + 20 + 1}, {2, 1.0f, 2 + 25 + 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.result));
        StartAutoBattle(kThreeAgainstThree);
        mgr->SetScripted(true);
        turns->SetTimeFactor(c.factor);
        mgr->ForceEnd(c.result, 0);
        ASSERT_EQ(turns->GetState(), BattleTurnMgr::kBattleOver);
        int32_t frames = 0;
        while (mgr->IsBattleStarted() && frames < 100)
        {
            turns->Tick(0.1f);
            ++frames;
        }
        // A few hundredths either way: the countdown is a float.
        EXPECT_NEAR(frames, c.frames, 1);
        EXPECT_FALSE(mgr->IsInBattle());
    }
}

TEST_F(BattleTurnMgrTest, BothSidesEmptiedInOneActionStillEndWithTheResultUnchanged)
{
    StartAutoBattle(kThreeAgainstThree);
    mgr->SetBattleResult(0);
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t slot = 0; slot < 9; ++slot)
            mgr->GetFormationSlot(side, slot)->SetHp(0);
    turns->Step();
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kBattleOver);
    EXPECT_EQ(mgr->GetBattleResult(), 0);

    // One side left: its result.
    StartAutoBattle(kThreeAgainstThree);
    for (int32_t slot = 0; slot < 9; ++slot)
        mgr->GetFormationSlot(1, slot)->SetHp(0);
    EXPECT_TRUE(BattleTurnMgr::CheckBattleOver());
    EXPECT_EQ(mgr->GetBattleResult(), 1);
}

TEST_F(BattleTurnMgrTest, PausingHoldsTheFightUnlessTheServerPacesIt)
{
    StartAutoBattle(kThreeAgainstThree);
    turns->Pause();
    turns->Tick(0.1f);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    EXPECT_EQ(turns->GetRound(), 0);
    // A server-paced battle steps on: its empty first queue asks the server for the round.
    mgr->SetServerPaced(true);
    turns->Tick(0.1f);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kWaitingForServer);
    turns->Resume();
    EXPECT_FALSE(turns->GetPaused());
}

TEST_F(BattleTurnMgrTest, TheInBattleFlagHoldsFromTheStartToTheCleanUpAlsoWhenTheSceneIsLeft)
{
    EXPECT_FALSE(mgr->IsInBattle());
    StartAutoBattle(kThreeAgainstThree);
    EXPECT_TRUE(mgr->IsInBattle());
    // Leaving for the main screen runs the battle's clean-up.
    SceneMgr::ReturnToMainScreen();
    EXPECT_FALSE(mgr->IsInBattle());
    EXPECT_FALSE(mgr->IsBattleStarted());
    EXPECT_EQ(mgr->GetFormationSlot(0, 0)->GetUnitId(), 0);
    StartAutoBattle(kThreeAgainstThree);
    EXPECT_TRUE(mgr->IsInBattle());
    mgr->CleanUpBattle();
    EXPECT_FALSE(mgr->IsInBattle());
    EXPECT_EQ(turns->GetTurnQueue()->GetCount(), 0);
}

TEST_F(BattleTurnMgrTest, AnAutomaticBattleRunsToItsEndInFramesTheSameWayTwice)
{
    std::vector<std::string> runs[2];
    uint8_t results[2] = {};
    for (int32_t run = 0; run < 2; ++run)
    {
        g_Actions.clear();
        BattleTurnMgr::SetActionSink(&KeepAction);
        StartAutoBattle(kThreeAgainstThree);
        EXPECT_TRUE(mgr->IsInBattle());
        mgr->SetScripted(true);
        const int32_t frames = RunToEnd();
        EXPECT_LT(frames, 20000);
        EXPECT_FALSE(mgr->IsBattleStarted());
        EXPECT_FALSE(mgr->IsInBattle());
        results[run] = mgr->GetBattleResult();
        runs[run] = g_Actions;
        EXPECT_GT(turns->GetPresentedCount(), 0);
        // The next run starts from the same seed and the same records.
        PlayerDataMgr::get_Instance()->SetBattleSeed({1, 5, 3});
    }
    EXPECT_TRUE(results[0] == 1 || results[0] == 2);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(runs[0], runs[1]);
    ASSERT_GE(runs[0].size(), 6u);
    // The first round in speed order: 120, 110, 95, 90, 70, 60.
    EXPECT_EQ(runs[0][0].substr(0, 3), "0:0");
    EXPECT_EQ(runs[0][1].substr(0, 3), "1:0");
    EXPECT_EQ(runs[0][2].substr(0, 3), "1:2");
    BattleTurnMgr::SetActionSink(nullptr);
}
} // namespace

namespace
{
TEST(BattleValueTypes, ThoseHoldingReferencesAreScannedByTheCollector)
{
    // An array of a value type the collector takes for pointer-free is not scanned: the lists
    // and texts its elements hold would be collected while they are still in use.
    EXPECT_FALSE(Runtime::ClassOf<FightTargetResult>()->IsPointerFree());
    EXPECT_FALSE(Runtime::ClassOf<EffectLine>()->IsPointerFree());
    EXPECT_FALSE(Runtime::ClassOf<StoredUnitRecord>()->IsPointerFree());
    EXPECT_FALSE(Runtime::ClassOf<BattlePlayerEntry>()->IsPointerFree());
    EXPECT_TRUE(Runtime::ClassOf<RoundCommand>()->IsPointerFree());
}

TEST_F(BattleTurnMgrTest, ResolvedActionsSurviveACollectionWhileTheyWait)
{
    StoreFightTables();
    PlaceLineUp(kThreeAgainstThree);
    turns->BuildTurnOrder();
    turns->ResolveNext();
    ASSERT_EQ(turns->GetResults()->GetCount(), 1);
    Runtime::GarbageCollector::Collect();
    // Fresh allocations that would reuse collected lists.
    for (int32_t i = 0; i < 1000; ++i)
        Runtime::New<BattleTurnMgr::List<FightTargetResult>>()->Add(FightTargetResult{});
    const sFightInfo& info = (*turns->GetResults())[0]->info;
    ASSERT_NE(info.actions[0].targets, nullptr);
    ASSERT_EQ(info.actions[0].targets->GetCount(), 1);
    EXPECT_EQ((*info.actions[0].targets)[0].side, 1);
    EXPECT_GT((*info.actions[0].targets)[0].damage, 0u);
}
} // namespace
