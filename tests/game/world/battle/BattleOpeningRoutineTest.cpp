// The fight's opening stepped by hand: the states it runs (0, 1, 2, 7 without a result; 0, 3, 7
// for a pre-set result 2; 0, 4, 5, 6, 7 for any other), the play time it adds (0.8 x (0.5 +
// 1.15) = 1.32 in a normal opening), the controller's start action at its end, and a versus
// effect that never ends given up after 10 s of half-second polls, and a fight over before the
// opening's end keeping its state.
#include "game/world/battle/BattleOpeningRoutine.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/windows/battle/BattleFlowFixtures.h"

#include <vector>

namespace
{
std::vector<int> g_Effects;

bool EndAtOnce(int32_t kind, uint16_t id, int32_t layer, BattleOpeningEffectEnd* onEnd)
{
    g_Effects.push_back(kind * 1000 + id * 10 + layer);
    onEnd->Invoke();
    return true;
}
bool NeverEnd(int32_t, uint16_t, int32_t, BattleOpeningEffectEnd*)
{
    return true;
}

std::vector<int> Visited(BattleOpeningRoutine* routine)
{
    std::vector<int> states;
    for (int32_t i = 0; i < routine->GetVisited()->GetCount(); ++i)
        states.push_back((*routine->GetVisited())[i]);
    return states;
}

class BattleOpeningRoutineTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        g_Effects.clear();
        BattleOpeningRoutine::SetEffectPlayer(&EndAtOnce);
        mgr->ResetBattle();
        PlaceLineUp({{0, 0, 1, 100, 10, 1, 10}, {1, 0, 2, 100, 10, 1, 10}});
        turns->SetTimeFactor(0.8f);
    }
    void TearDown() override
    {
        BattleOpeningRoutine::SetEffectPlayer(nullptr);
        BattleFlowTest::TearDown();
    }
    // Runs the routine to its end; answers the polls it waited.
    int32_t Run(BattleOpeningRoutine* routine)
    {
        int32_t polls = 0;
        while (routine->MoveNext() && polls < 100)
            ++polls;
        return polls;
    }
};
} // namespace

TEST_F(BattleOpeningRoutineTest, TheStatesAndThePlayTimeByTheResultAlreadySet)
{
    struct Case
    {
        uint8_t result;
        std::vector<int> states;
        float elapsed;
        size_t effects;
    };
    const Case cases[] = {{0, {0, 1, 2, 7}, 1.32f, 1}, {2, {0, 3, 7}, 0.4f, 0}, {1, {0, 4, 5, 6, 7}, 0.4f, 0}};
    for (const Case& c : cases)
    {
        g_Effects.clear();
        mgr->SetBattleResult(c.result);
        turns->SetState(BattleTurnMgr::kBeforeOpening);
        auto* routine = Runtime::New<BattleOpeningRoutine>(turns);
        EXPECT_EQ(Run(routine), 0) << int(c.result);
        EXPECT_EQ(Visited(routine), c.states) << int(c.result);
        EXPECT_NEAR(mgr->GetElapsedSeconds(), c.elapsed, 1e-5f) << int(c.result);
        EXPECT_EQ(g_Effects, c.effects == 0 ? std::vector<int>{} : std::vector<int>{15})
            << "the versus effect, kind 0, id 1, UI layer";
        EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
        EXPECT_TRUE(turns->IsEndPending());
        EXPECT_FALSE(turns->GetPresenting());
    }
}

TEST_F(BattleOpeningRoutineTest, AVersusEffectThatNeverEndsIsGivenUpAfterTenSeconds)
{
    BattleOpeningRoutine::SetEffectPlayer(&NeverEnd);
    auto* routine = Runtime::New<BattleOpeningRoutine>(turns);
    int32_t polls = 0;
    while (routine->MoveNext() && polls < 100)
    {
        auto* wait = dynamic_cast<NuvraEngine::WaitForSeconds*>(routine->get_Current());
        ASSERT_NE(wait, nullptr);
        EXPECT_EQ(wait->GetSeconds(), 0.5f);
        ++polls;
        EXPECT_EQ(turns->GetState(), BattleTurnMgr::kOpening);
    }
    EXPECT_EQ(polls, 20);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);

    // A fight over before the opening's end keeps its state.
    auto* late = Runtime::New<BattleOpeningRoutine>(turns);
    EXPECT_TRUE(late->MoveNext());
    turns->SetState(BattleTurnMgr::kBattleOver);
    late->EndVersus();
    EXPECT_FALSE(late->MoveNext());
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kBattleOver);
}
