// The script tween player: a callback with nothing to play runs at once; a sequence runs the
// callback at its end; a waited-for window hidden resumes the sequence inside a battle and kills
// it outside one; other windows and events change nothing; Cancel while idle does nothing, while
// playing it kills the sequence without its callback; the battle's clean-up and a forced end
// cancel.
#include "game/features/battle/ScriptTweenPlayer.h"

#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"

namespace
{
int g_ScriptTweenDone = 0;
void ScriptTweenDone()
{
    ++g_ScriptTweenDone;
}

DG::Tweening::TweenCallback* DoneCallback()
{
    return static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&ScriptTweenDone>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), nullptr));
}

class ScriptTweenPlayerTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        DG::Tweening::DOTween::KillAll();
        g_ScriptTweenDone = 0;
        player = ScriptTweenPlayer::get_Instance();
    }
    void TearDown() override
    {
        ScriptTweenPlayer::DestroyInstance();
        DG::Tweening::DOTween::KillAll();
        BattleFlowTest::TearDown();
    }
    // A half-second step.
    void AddStep() { player->AddObjectStep(DG::Tweening::DOTween::Sequence()->AppendInterval(0.5f)); }
    static void Seconds(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.125f)
            DG::Tweening::DOTween::ManualUpdate(0.125f);
    }

    ScriptTweenPlayer* player = nullptr;
};
} // namespace

TEST_F(ScriptTweenPlayerTest, TheCallbackRunsAtOnceWithoutASequenceElseAtItsEnd)
{
    EXPECT_EQ(player->GetAwaitedWindowId(), ScriptTweenPlayer::kNoWindow);
    player->Play(DoneCallback());
    EXPECT_EQ(g_ScriptTweenDone, 1);
    EXPECT_FALSE(player->IsPlaying());

    AddStep();
    AddStep();
    player->Play(DoneCallback());
    EXPECT_TRUE(player->IsPlaying());
    Seconds(0.875f);
    EXPECT_EQ(g_ScriptTweenDone, 1);
    Seconds(0.125f);
    EXPECT_EQ(g_ScriptTweenDone, 2);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->HasSequence());
}

TEST_F(ScriptTweenPlayerTest, AWaitedWindowHiddenResumesInABattleAndKillsOutsideOne)
{
    struct Case
    {
        int32_t windowId;
        int32_t kind;
        bool inBattle;
        bool resumed;
        bool killed;
    };
    const Case cases[] = {
        {60, 2, true, true, false}, {60, 2, false, false, true}, {61, 2, true, false, false}, {60, 1, true, false, false}};
    for (const Case& c : cases)
    {
        g_ScriptTweenDone = 0;
        AddStep();
        player->Play(DoneCallback());
        player->Pause();
        player->SetAwaitedWindowId(60);
        mgr->SetBattleStarted(c.inBattle);
        player->OnWindowEvent(c.windowId, c.kind);
        EXPECT_EQ(player->GetAwaitedWindowId(), c.resumed || c.killed ? ScriptTweenPlayer::kNoWindow : 60) << c.windowId;
        EXPECT_EQ(player->HasSequence(), !c.killed) << c.windowId;
        Seconds(0.5f);
        EXPECT_EQ(g_ScriptTweenDone, c.resumed ? 1 : 0) << c.windowId << " " << c.kind;
        player->SetAwaitedWindowId(ScriptTweenPlayer::kNoWindow);
        player->Stop();
    }
    mgr->SetBattleStarted(false);
}

TEST_F(ScriptTweenPlayerTest, CancelKillsOnlyAPlayingSequenceWithoutItsCallback)
{
    // Idle: a built sequence and the waited window stay.
    AddStep();
    player->SetAwaitedWindowId(60);
    player->Cancel();
    EXPECT_TRUE(player->HasSequence());
    EXPECT_EQ(player->GetAwaitedWindowId(), 60);

    player->Play(DoneCallback());
    player->Cancel();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->HasSequence());
    EXPECT_EQ(player->GetAwaitedWindowId(), ScriptTweenPlayer::kNoWindow);
    Seconds(1.0f);
    EXPECT_EQ(g_ScriptTweenDone, 0);

    // The battle's clean-up cancels too, and so does the end a script forces.
    AddStep();
    player->Play(DoneCallback());
    mgr->CleanUpBattle();
    EXPECT_FALSE(player->IsPlaying());
    Seconds(1.0f);
    EXPECT_EQ(g_ScriptTweenDone, 0);

    AddStep();
    player->Play(DoneCallback());
    mgr->ForceEnd(3, 1);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(player->HasSequence());
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kBattleOver);
    EXPECT_EQ(mgr->GetBattleResult(), 3);
    EXPECT_EQ(mgr->GetResultState(), 1);
    Seconds(1.0f);
    EXPECT_EQ(g_ScriptTweenDone, 0);
}
