// Director players and the director manager: replacing a playing graph, clocks by update mode and
// stage, shared stage callbacks, topology changes, and binding a null root.
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/animation/director/DirectorPlayer.h"
#include "tests/engine/modules/animation/clips/AnimationTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Test players are added to one scene object and given graphs of playables, and the tests then
// drive the shared director manager by hand: clock advances move graph time, stage runs call the
// players' callbacks and drop replaced graphs. Because the manager outlives each test, the
// destructor runs one more stage after destroying the object, so that the next test does not start
// with entries left here.
struct DirectorScene
{
    Nuvra::GameObject* go = CreateGameObjectWithHideFlags("Director", true, 0, nullptr);
    DirectorScene() { AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr); }
    ~DirectorScene()
    {
        DestroyObjectHighLevel(go, true);
        GetDirectorManager()->RunStage(kDirectorStageUpdate);
    }
    // Each call adds another component to the same object, which owns it; the reference is good
    // only while the scene lives.
    TestDirectorPlayer& Player()
    {
        return *static_cast<TestDirectorPlayer*>(
            AddComponentWithClassID(*go, TestDirectorPlayer::kClassID, nullptr, nullptr, nullptr));
    }
};
} // namespace

TEST(DirectorTest, PlayReplacesTheGraphAndStagesRunTheCallbacks)
{
    ASSERT_NE(GetDirectorManager(), nullptr);
    DirectorManager& manager = *GetDirectorManager();
    DirectorScene scene;
    TestDirectorPlayer& first = scene.Player();
    TestDirectorPlayer& second = scene.Player();
    // Declared after the scene, so destroyed before it: the players have to be stopped by the end
    // of the test, while their roots still exist.
    Playable rootA, rootB, rootC;
    first.Play(&rootA, nullptr);
    second.Play(&rootB, nullptr);
    DirectorGraph* old = first.GetGraph();
    ASSERT_TRUE(manager.IsFrameClockGraph(*old));
    EXPECT_EQ(manager.GetStageList(kDirectorStageUpdate, true).size(), 2u);
    // Both players name the same callback at stage 2: one callback, both entries.
    TestDirectorPlayer::Calls() = 0;
    manager.RunStage(kDirectorStageUpdate);
    EXPECT_EQ(TestDirectorPlayer::Calls(), 1);
    EXPECT_EQ(TestDirectorPlayer::LastEntries(), 2u);

    // Play on a playing player: the old graph still advances until the next stage run removes it.
    first.Play(&rootC, nullptr);
    EXPECT_NE(first.GetGraph(), old);
    manager.AdvanceFrameClockGraphs();
    // A run of a different stage is enough to clear the replaced graph out of the Update list: 2
    // entries remain, not 3.
    manager.RunStage(kDirectorStageBeforeAnimation);
    EXPECT_TRUE(manager.IsFrameClockGraph(*first.GetGraph()));
    EXPECT_EQ(manager.GetStageList(kDirectorStageUpdate, true).size(), 2u) << "the old graph's entry is gone";

    // Connecting an input below a bound root: flag bit 0 and one topology notice in the next run,
    // nothing the frame after.
    Playable input;
    Playable::Connect(&input, &rootC, -1, -1);
    manager.RunStage(kDirectorStageUpdate);
    EXPECT_EQ(first.topologyChanges, 1);
    EXPECT_EQ(first.GetGraph()->frameData.flags & 1u, 1u);
    manager.AdvanceFrameClockGraphs();
    // The connections are unchanged since the last run, so the count stays at 1 and the flag,
    // which holds for one frame, drops back to 0.
    manager.RunStage(kDirectorStageUpdate);
    EXPECT_EQ(first.topologyChanges, 1);
    EXPECT_EQ(first.GetGraph()->frameData.flags & 1u, 0u);
    first.Stop();
    second.Stop();
}

TEST(DirectorTest, ClocksByUpdateModeAndStage)
{
    DirectorManager& manager = *GetDirectorManager();
    Nuvra::TimeManager time(kMemBaseObject, kCreateObjectDefault);
    // Static, so that the lambda can read it without a capture.
    static double now = 0.0;
    time.SetRealTimeSource([] { return now; });
    time.Reset();
    time.ResetTime(true);
    SetManagerInContext(ManagerContext::kTimeManager, &time);
    // Any scale but 1 keeps the scaled and unscaled deltas apart; at 1 the check that the two
    // players' times differ would fail.
    time.SetTimeScale(0.5f);
    for (int i = 0; i < 3; ++i)
    {
        now += 0.1;
        time.Update();
    }

    DirectorScene scene;
    TestDirectorPlayer& scaled = scene.Player();
    TestDirectorPlayer& unscaled = scene.Player();
    // Mode and stage are set before Play, because the graph already has its clock when Play
    // returns.
    unscaled.timeUpdateMode = kTimeUpdateUnscaled;
    TestDirectorPlayer& manual = scene.Player();
    manual.timeUpdateMode = kTimeUpdateManual;
    TestDirectorPlayer& fixed = scene.Player();
    fixed.stage = kDirectorStageFixedUpdate;
    Playable roots[4];
    scaled.Play(&roots[0], nullptr);
    unscaled.Play(&roots[1], nullptr);
    manual.Play(&roots[2], nullptr);
    fixed.Play(&roots[3], nullptr);
    EXPECT_FALSE(manager.IsFrameClockGraph(*manual.GetGraph()));
    EXPECT_FALSE(manager.IsFixedClockGraph(*manual.GetGraph()));
    EXPECT_TRUE(manager.IsFixedClockGraph(*fixed.GetGraph()));

    // The graphs were started after the three updates, so one advance gives them one delta, not
    // the sum of three.
    manager.AdvanceFrameClockGraphs();
    EXPECT_DOUBLE_EQ(scaled.GetTime(), double(time.GetDeltaTime()));
    EXPECT_NEAR(unscaled.GetTime(), time.GetUnscaledDeltaTime(), 1e-6);
    EXPECT_NE(scaled.GetTime(), unscaled.GetTime());
    EXPECT_DOUBLE_EQ(manual.GetTime(), 0.0);
    EXPECT_DOUBLE_EQ(fixed.GetTime(), 0.0) << "stage 0 moves only in fixed steps";
    manager.AdvanceFixedClockGraphs();
    EXPECT_FLOAT_EQ(float(fixed.GetTime()), time.GetFixedDeltaTime());
    // Neither manager advance touched this graph, so its first update is this one: time 0 + 0.25,
    // update id 1.
    manual.GetGraph()->Advance(0.25f);
    EXPECT_DOUBLE_EQ(manual.GetTime(), 0.25);
    EXPECT_EQ(manual.GetGraph()->frameData.updateId, 1u);

    for (TestDirectorPlayer* player : {&scaled, &unscaled, &manual, &fixed})
        player->Stop();
    // The time manager is a local of this test; left in the context, it would be a dangling
    // pointer for later tests.
    SetManagerInContext(ManagerContext::kTimeManager, nullptr);
}

TEST(DirectorTest, BindingANullRootLeavesAStartedEmptyGraph)
{
    DirectorScene scene;
    TestDirectorPlayer& player = scene.Player();
    LogCapture log;
    // A null root is reported once but does not stop Play: the player still gets a started graph,
    // only with no roots, and Stop must cope with it.
    player.Play(nullptr, nullptr);
    EXPECT_EQ(CountMessages(log, "The playable you are trying to bind is null."), 1u);
    ASSERT_NE(player.GetGraph(), nullptr);
    EXPECT_TRUE(player.GetGraph()->started);
    EXPECT_TRUE(player.GetGraph()->roots.empty());
    player.Stop();
}
