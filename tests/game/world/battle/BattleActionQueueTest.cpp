// The action queue frame by frame (frames of 1/8 s): steps of 0.5, 0 and 1.2 s start on the
// first frame after each wait and the object goes once the last wait has passed; an empty queue
// goes on its first update; a paused queue does nothing; a null step or one that throws is
// skipped and the next starts the frame after; countsTime adds the steps' durations to the
// battle's play time; every step sees the queue's action.
#include "game/world/battle/BattleActionQueue.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/features/battle/rules/FightInfo.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/Throw.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"

#include <vector>

namespace
{
constexpr double kFrame = 0.125;

struct StepLog
{
    std::vector<int> frames;
    std::vector<uint16_t> skills;
    int frame = 0;
};
StepLog g_Log;

float Record(float seconds, const sFightInfo& info)
{
    g_Log.frames.push_back(g_Log.frame);
    g_Log.skills.push_back(info.actions[0].skill.id);
    return seconds;
}
float HalfSecond(sFightInfo info) { return Record(0.5f, info); }
float NoTime(sFightInfo info) { return Record(0.0f, info); }
float LongWait(sFightInfo info) { return Record(1.2f, info); }
float Backwards(sFightInfo info) { return Record(-1.0f, info); }
float Throws(sFightInfo)
{
    Runtime::ThrowInvalidOperation("the step broke");
}

template <float (*F)(sFightInfo)>
BattleActionStep* Step()
{
    return static_cast<BattleActionStep*>(
        System::Delegate::Of<F>(Runtime::ClassOf<BattleActionStep>(), nullptr));
}

class BattleActionQueueTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        g_Log = StepLog{};
        object = NewObject("action");
        queue = object->AddComponent<BattleActionQueue>();
    }
    // One frame: the clock, then the queue's update.
    void Tick()
    {
        ++g_Log.frame;
        Frame(kFrame);
        if (Alive())
            queue->Update();
    }
    bool Alive() { return NuvraEngine::Object::op_Implicit(object); }
    // Frames until the object is gone (at most limit); answers the frame it went in.
    int RunOut(int limit = 60)
    {
        while (g_Log.frame < limit)
        {
            Tick();
            Frame(0);
            if (!Alive())
                return g_Log.frame;
        }
        return -1;
    }

    NuvraEngine::GameObject* object = nullptr;
    BattleActionQueue* queue = nullptr;
};
} // namespace

TEST_F(BattleActionQueueTest, StepsStartOnTheFirstFrameAfterEachWaitAndTheObjectGoesAfterTheLast)
{
    sFightInfo info{};
    info.Reset();
    info.actions[0].skill.id = 77;
    queue->SetFightInfo(info);
    queue->Enqueue(Step<&HalfSecond>());
    queue->Enqueue(Step<&NoTime>());
    queue->Enqueue(Step<&LongWait>());
    EXPECT_TRUE(queue->IsPaused());
    queue->Play();
    // Frame 1 starts the first step; 0.5 s are four frames, so the second starts on frame 6 and
    // the third on the frame after; 1.2 s take ten frames before the empty list is found.
    const int gone = RunOut();
    EXPECT_EQ(g_Log.frames, (std::vector<int>{1, 6, 7}));
    EXPECT_EQ(g_Log.skills, (std::vector<uint16_t>{77, 77, 77}));
    EXPECT_EQ(gone, 18);
}

TEST_F(BattleActionQueueTest, AnEmptyQueueGoesOnItsFirstUpdateAndAPausedOneStays)
{
    for (int i = 0; i < 5; ++i)
        Tick();
    Frame(0);
    EXPECT_TRUE(Alive());
    queue->Play();
    EXPECT_EQ(RunOut(), 6);
}

TEST_F(BattleActionQueueTest, BrokenStepsAreSkippedAndTheQueueGoesOn)
{
    sFightInfo info{};
    info.Reset();
    queue->SetFightInfo(info);
    queue->Enqueue(nullptr);
    queue->Enqueue(Step<&Throws>());
    queue->Enqueue(Step<&Backwards>());
    queue->Enqueue(Step<&NoTime>());
    queue->Play();
    const int gone = RunOut();
    EXPECT_EQ(g_Log.frames, (std::vector<int>{3, 4}));
    EXPECT_EQ(gone, 5);
}

TEST_F(BattleActionQueueTest, CountingQueuesAddTheirStepsToThePlayTime)
{
    mgr->StartTimer();
    queue->SetCountsTime(true);
    for (int i = 0; i < 3; ++i)
        queue->Enqueue(Step<&HalfSecond>());
    queue->Play();
    RunOut();
    EXPECT_FLOAT_EQ(mgr->GetElapsedSeconds(), 1.5f);

    // Without the flag nothing is added.
    NuvraEngine::GameObject* other = NewObject("other");
    auto* plain = other->AddComponent<BattleActionQueue>();
    plain->Enqueue(Step<&HalfSecond>());
    plain->Play();
    for (int i = 0; i < 8; ++i)
    {
        Frame(kFrame);
        if (NuvraEngine::Object::op_Implicit(other))
            plain->Update();
    }
    EXPECT_FLOAT_EQ(mgr->GetElapsedSeconds(), 1.5f);
}
