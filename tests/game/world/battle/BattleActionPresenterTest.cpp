// The presenter over the turn controller: the steps a result binds, in order (with and without a
// follow-up and a triggered action, the batch end on the last result only, which alone counts its
// time), and an automatic fight presented through model-less unit views frame by frame, its
// opening included: every
// action, target HP and energy equal to the same fight without a presentation, and the fight
// ends.
#include "game/world/battle/BattleActionPresenter.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/FightInfo.h"
#include "game/world/battle/BattleActionQueue.h"
#include "game/world/battle/BattleOpeningRoutine.h"
#include "game/world/battle/BattleUnitView.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"

#include <string>
#include <vector>

namespace
{
std::vector<std::string> g_Actions;

std::string Describe(const sFightInfo& info)
{
    std::string text;
    for (const FightAction& action : info.actions)
    {
        if (!action.IsPresent())
            continue;
        text += std::to_string(action.actorSide) + ":" + std::to_string(action.actorSlot) + " skill " +
                std::to_string(action.skill.id) + " hp " + std::to_string(action.actorHp) + " en " +
                std::to_string(action.actorEnergy);
        for (int32_t i = 0; action.targets != nullptr && i < action.targets->GetCount(); ++i)
        {
            const FightTargetResult& t = (*action.targets)[i];
            text += " [" + std::to_string(t.side) + ":" + std::to_string(t.slot) + " " + std::to_string(t.outcome) +
                    " hp " + std::to_string(t.hp) + " en " + std::to_string(t.energy) + "]";
        }
        text += "; ";
    }
    return text;
}

void KeepAction(const sFightInfo& info)
{
    g_Actions.push_back(Describe(info));
}

void KeepAndPresent(System::Collections::Generic::List<FightInfoBox*>* results)
{
    for (int32_t i = 0; i < results->GetCount(); ++i)
        g_Actions.push_back(Describe((*results)[i]->info));
    BattleActionPresenter::Present(results);
}

int g_Openings = 0;
void OpenAtOnce(BattleTurnMgr* turns)
{
    ++g_Openings;
    auto* opening = Runtime::New<BattleOpeningRoutine>(turns);
    for (int i = 0; i < 100 && opening->MoveNext(); ++i)
    {
    }
}

const std::vector<LineUpUnit> kThreeAgainstThree = {
    {0, 0, 1, 2400, 120, 3, 420}, {0, 1, 2, 2000, 90, 2, 380}, {0, 4, 3, 2600, 70, 2, 350},
    {1, 0, 4, 2200, 110, 3, 400}, {1, 2, 5, 2100, 95, 2, 390}, {1, 4, 6, 2500, 60, 2, 360},
};

class BattleActionPresenterTest : public BattleFlowTest
{
protected:
    void TearDown() override
    {
        BattleTurnMgr::SetPresenter(nullptr);
        BattleTurnMgr::SetOpeningStarter(nullptr);
        BattleFlowTest::TearDown();
    }
    void StartAutoBattle()
    {
        StoreFightTables();
        uint8_t kind[BattleMgr::kBattleKindBytes] = {};
        kind[6] = 2;
        mgr->SetBattleKind(kind);
        mgr->ResetBattle();
        AddFormations(kThreeAgainstThree);
        ASSERT_TRUE(mgr->StartBattleInPlace());
        mgr->SetScripted(true);
    }
    // Frames of 0.1 s: the clock, the turn controller, then every live action queue.
    int32_t PresentToEnd(int32_t limit = 20000)
    {
        int32_t frames = 0;
        while (mgr->IsBattleStarted() && frames < limit)
        {
            Frame(0.1);
            turns->Tick(0.1f);
            StepQueues();
            ++frames;
        }
        return frames;
    }
    static int32_t StepQueues()
    {
        System::ArrayOf<NuvraEngine::Object*>* queues =
            NuvraEngine::Object::FindObjectsOfType(NuvraEngine::TypeOf<BattleActionQueue>());
        for (int32_t i = 0; i < queues->GetLength(); ++i)
            static_cast<BattleActionQueue*>((*queues)[i])->Update();
        return queues->GetLength();
    }
    FightInfoBox* Result(uint8_t side, uint8_t slot)
    {
        auto* box = Runtime::New<FightInfoBox>();
        box->info.Reset();
        box->info.actions[0].actorSide = side;
        box->info.actions[0].actorSlot = slot;
        box->info.actions[0].skill.id = 10;
        return box;
    }
    // The names of the steps' methods as the queue holds them, by the views they are bound to.
    std::vector<std::string> Bound(BattleActionQueue* queue, const std::vector<std::pair<BattleUnitView*, std::string>>& names)
    {
        std::vector<std::string> steps;
        BattleActionQueue::StepList* list = queue->GetSteps();
        for (int32_t i = 0; i < list->GetCount(); ++i)
        {
            System::Object* target = (*list)[i]->GetTarget();
            std::string who = "?";
            for (const auto& [view, name] : names)
                if (view == target)
                    who = name;
            steps.push_back(who);
        }
        return steps;
    }
};
} // namespace

TEST_F(BattleActionPresenterTest, AResultBindsItsViewsStepsAndOnlyTheLastEndsTheBatch)
{
    StoreFightTables();
    mgr->ResetBattle();
    PlaceLineUp(kThreeAgainstThree);
    BattleUnitView* actor = BattleUnitView::At(0, 0);
    BattleUnitView* ally = BattleUnitView::At(0, 1);
    BattleUnitView* replier = BattleUnitView::At(1, 2);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(BattleUnitView::At(0, 2), nullptr);
    const std::vector<std::pair<BattleUnitView*, std::string>> names = {{actor, "A"}, {ally, "F"}, {replier, "R"}};

    // Plain: approach, cast, effects, close, turn end; the last adds the batch end.
    FightInfoBox* plain = Result(0, 0);
    BattleActionQueue* queue = BattleActionPresenter::Build(plain, false);
    EXPECT_EQ(Bound(queue, names), (std::vector<std::string>{"A", "A", "A", "A", "A"}));
    EXPECT_FALSE(queue->GetCountsTime());
    EXPECT_FALSE(turns->GetComboActive());
    queue = BattleActionPresenter::Build(plain, true);
    EXPECT_EQ(queue->GetSteps()->GetCount(), 6);
    EXPECT_TRUE(queue->GetCountsTime());

    // A follow-up and a triggered reply with end-of-turn lines.
    FightInfoBox* full = Result(0, 0);
    full->info.actions[1].actorSide = 0;
    full->info.actions[1].actorSlot = 1;
    full->info.actions[1].skill.id = 11;
    full->info.actions[2].actorSide = 1;
    full->info.actions[2].actorSlot = 2;
    full->info.actions[2].skill.id = 12;
    full->info.actions[0].endOfTurnLines->Add(EffectLine{0, 1, 5, nullptr});
    queue = BattleActionPresenter::Build(full, true);
    EXPECT_TRUE(turns->GetComboActive());
    EXPECT_EQ(Bound(queue, names), (std::vector<std::string>{"F", "A", "F", "A", "F", "A", "F", "R", "R", "R", "A", "A",
                                                             "F", "A", "A"}));

    // A follow-up whose cell is empty binds none of its steps and leaves the combo clear.
    FightInfoBox* lonely = Result(0, 0);
    lonely->info.actions[1].actorSide = 0;
    lonely->info.actions[1].actorSlot = 2;
    lonely->info.actions[1].skill.id = 11;
    queue = BattleActionPresenter::Build(lonely, false);
    EXPECT_EQ(queue->GetSteps()->GetCount(), 5);
    EXPECT_FALSE(turns->GetComboActive());
}

TEST_F(BattleActionPresenterTest, AnActionWithoutItsActorStillEndsTheBatchAndViewsFollowTheirUnit)
{
    StoreFightTables();
    mgr->ResetBattle();
    PlaceLineUp(kThreeAgainstThree);
    // A damaged record naming an empty cell: nothing to show, the batch still ends.
    turns->SetPresenting(true);
    BattleActionQueue* queue = BattleActionPresenter::Build(Result(0, 2), true);
    EXPECT_EQ(queue->GetSteps()->GetCount(), 0);
    EXPECT_FALSE(turns->GetPresenting());
    EXPECT_EQ(BattleUnitView::At(0, 9), nullptr);
    EXPECT_EQ(BattleUnitView::At(2, 0), nullptr);

    // A cell's view is its unit's: the same while the unit stands, filled anew for a later unit.
    BattleUnitView* first = BattleUnitView::At(0, 0);
    EXPECT_EQ(BattleUnitView::At(0, 0), first);
    BattleManData* cell = mgr->GetFormationSlot(0, 0);
    const int32_t earlier = cell->GetSerial();
    const BattleUnitState record = cell->GetRecord();
    cell->FillFromRecord(record, 0);
    BattleUnitView* later = BattleUnitView::At(0, 0);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later, first);
    EXPECT_NE(later->GetSerial(), earlier);
    EXPECT_EQ(later->GetSerial(), cell->GetSerial());
}

TEST_F(BattleActionPresenterTest, APresentedFightChangesNoBattleValue)
{
    std::vector<std::string> runs[2];
    uint8_t results[2] = {};
    float elapsed[2] = {};
    int32_t frameCounts[2] = {};
    for (int32_t run = 0; run < 2; ++run)
    {
        g_Actions.clear();
        BattleTurnMgr::SetActionSink(run == 0 ? &KeepAction : nullptr);
        // The opening run at once (the host steps no routines; the model-less views never wait).
        BattleTurnMgr::SetOpeningStarter(run == 0 ? nullptr : &OpenAtOnce);
        BattleTurnMgr::SetPresenter(run == 0 ? nullptr : &KeepAndPresent);
        StartAutoBattle();
        const int32_t frames = PresentToEnd();
        EXPECT_LT(frames, 20000);
        frameCounts[run] = frames;
        EXPECT_FALSE(mgr->IsBattleStarted());
        results[run] = mgr->GetBattleResult();
        elapsed[run] = mgr->GetElapsedSeconds();
        runs[run] = g_Actions;
        PlayerDataMgr::get_Instance()->SetBattleSeed({1, 5, 3});
        Frame(0.1);
        StepQueues();
    }
    EXPECT_GE(g_Openings, 1);
    ASSERT_GE(runs[0].size(), 6u);
    EXPECT_EQ(runs[1], runs[0]);
    EXPECT_EQ(results[1], results[0]);
    // The presented fight took time: the approach of every action at least.
    EXPECT_GT(frameCounts[1], frameCounts[0]) << elapsed[0] << " " << elapsed[1];
}
