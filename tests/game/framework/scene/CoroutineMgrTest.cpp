// The routine manager on the engine's coroutines: timing of nested routines, limits, stops,
// signals, failures, the frame budget and the record pool.
#include "game/framework/CoroutineMgr.h"

#include "engine/scripting/api/core/Coroutine.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/framework/scene/RoutineTestSupport.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

using Log = std::vector<std::string>;

namespace
{
// Empties the shared routine log and notes the current frame for each test, so expected entries do
// not depend on how many frames earlier tests ran.
class RoutineTest : public SceneTest
{
protected:
    RoutineTest()
    {
        RoutineLog().clear();
        m_StartFrame = NuvraEngine::Time::get_frameCount();
    }
    // "label.step@frame" with frames counted from the test's start.
    std::string At(const char* label, int step, int frame)
    {
        // With a start frame of 100, At("child", 2, 3) is "child.2@103".
        return std::string(label) + "." + std::to_string(step) + "@" + std::to_string(m_StartFrame + frame);
    }

    int m_StartFrame = 0;
};
} // namespace

TEST_F(RoutineTest, ARoutineEndingInItsFirstStepReportsInsideTheStart)
{
    EndRecorder* recorder = nullptr;
    CoroutineEx* record = CoroutineMgr::StartRoutine(Plan("once", ""), EndLogger("once", &recorder));
    // The number after "end" tells how a routine ended. In these tests 1 is a normal end, 2 the
    // time limit, 3 a stop and 4 a thrown error.
    EXPECT_EQ(RoutineLog(), Log({At("once", 0, 0), "once end 1"}));
    EXPECT_EQ(record->get_Coroutine(), nullptr);
    EXPECT_FALSE(record->get_IsRunning());
    EXPECT_EQ(CoroutineMgr::get_Count(), 0);
    // The callback still saw it listed; then it went back to the pool and is handed out again.
    EXPECT_TRUE(recorder->m_SawListed);
    // Getting the same pointer back shows that a record kept after its routine's end may come to
    // describe another routine.
    EXPECT_EQ(CoroutineMgr::StartRoutine(Plan("again", "n")), record);
    EXPECT_NE(record->get_Coroutine(), nullptr);
    EXPECT_TRUE(record->get_IsRunning());
}

TEST_F(RoutineTest, NestedRoutinesCostAFrameToEnterAndToLeave)
{
    PlanRoutine* child = Plan("child", "nn");
    CoroutineMgr::StartRoutine(Plan("parent", "gn", child), EndLogger("parent"));
    for (int i = 0; i < 7; ++i)
        Frame();
    // The parent yields the child in frame 0, but the child first steps in frame 1. The child's
    // last step is in frame 3 and the parent goes on in frame 4, so each crossing costs one frame.
    // The parent ends in frame 5, within the seven pumped.
    EXPECT_EQ(RoutineLog(), Log({At("parent", 0, 0), At("child", 0, 1), At("child", 1, 2), At("child", 2, 3),
                                 At("parent", 1, 4), At("parent", 2, 5), "parent end 1"}));
}

TEST_F(RoutineTest, ATimeLimitEndsTheRoutineAfterItsWaitBeforeTheNextStep)
{
    EndRecorder* recorder = nullptr;
    CoroutineEx* record = CoroutineMgr::StartRoutine(Plan("slow", "gn", Runtime::New<NuvraEngine::WaitForSeconds>(10.0f)),
                                                     EndLogger("slow", &recorder), 2.5f);
    // Frames of a quarter second (the engine caps a frame's game time).
    for (int i = 0; i < 36; ++i)
        Frame(0.25);
    // Not ended during the engine's wait, though the limit passed long ago.
    EXPECT_TRUE(record->get_IsRunning());
    // 36 frames of 0.25 s make 9 s, well past the limit of 2.5 s but short of the 10 s wait. The
    // bound of 8.9 leaves room for rounding.
    EXPECT_GT(record->get_ElapsedTime(), 8.9f);
    // Six more frames bring the time to 10.5 s, so the wait ends and the limit is applied. Step 1
    // is missing from the log because the check comes before it.
    for (int i = 0; i < 6; ++i)
        Frame(0.25);
    EXPECT_EQ(RoutineLog(), Log({At("slow", 0, 0), "slow end 2"}));
    EXPECT_EQ(CoroutineMgr::get_Count(), 0);
}

TEST_F(RoutineTest, StopsByContextAndAllTakeEffectAtTheNextStep)
{
    System::Object* tag = Runtime::New<System::Object>();
    CoroutineMgr::StartRoutine(Plan("a", "nnnn"), EndLogger("a"), tag);
    CoroutineMgr::StartRoutine(Plan("b", "nnnn"), EndLogger("b"), Runtime::New<System::Object>());
    CoroutineMgr::StartRoutine(Plan("c", "nnnn"), EndLogger("c"), tag);
    // Only marks the two routines that share the tag. The count stays at 3 until their next step,
    // so a caller cannot take them as gone on return.
    CoroutineMgr::StopByContext(tag);
    EXPECT_EQ(CoroutineMgr::get_Count(), 3);
    RoutineLog().clear();
    Frame();
    // Stopped routines report in their turn among the running ones, in the order they were
    // started.
    EXPECT_EQ(RoutineLog(), Log({"a end 3", At("b", 1, 1), "c end 3"}));
    EXPECT_EQ(CoroutineMgr::get_Count(), 1);
    CoroutineMgr::StopAll();
    // StopAll needs a further frame for the same reason.
    Frame();
    EXPECT_EQ(RoutineLog().back(), "b end 3");
    EXPECT_EQ(CoroutineMgr::get_Count(), 0);
}

TEST_F(RoutineTest, SignalsResumeTheirWaitersInArrivalOrder)
{
    RoutineSignal* signal = Runtime::New<RoutineSignal>();
    CoroutineEx* first = CoroutineMgr::StartRoutine(Plan("w1", "gn", signal), EndLogger("w1"));
    CoroutineMgr::StartRoutine(Plan("w2", "gn", signal), EndLogger("w2"));
    CoroutineEx* third = CoroutineMgr::StartRoutine(Plan("w3", "gn", signal), EndLogger("w3"));
    Frame();
    Frame();
    // Parked: still counted, no driver, nothing stepped.
    EXPECT_EQ(CoroutineMgr::get_Count(), 3);
    // A parked routine has no engine coroutine, so a null here does not mean that it has ended.
    EXPECT_EQ(first->get_Coroutine(), nullptr);
    EXPECT_EQ(signal->GetWaitingCount(), 3);
    // Nothing steps a parked routine, so this stop shows only once the signal resumes it.
    third->Stop();
    RoutineLog().clear();
    // Asking for more than the three waiters is allowed and wakes them all. The steps run inside
    // this call, which is why their entries carry frame 2 with no further Frame.
    signal->Resume(5);
    // Each resumed driver steps at once; the waiter stopped while parked ends as it resumes.
    EXPECT_EQ(RoutineLog(), Log({At("w1", 1, 2), At("w2", 1, 2), "w3 end 3"}));
    EXPECT_EQ(signal->GetWaitingCount(), 0);
    Frame();
    EXPECT_EQ(CoroutineMgr::get_Count(), 0);

    // Resume(1) takes the first only; Clear leaves the rest parked for good.
    CoroutineMgr::StartRoutine(Plan("x", "g", signal));
    CoroutineMgr::StartRoutine(Plan("y", "g", signal));
    signal->Resume(1);
    signal->Clear();
    Frame();
    // The one still counted is the waiter that Clear took off the signal.
    EXPECT_EQ(CoroutineMgr::get_Count(), 1);
}

TEST_F(RoutineTest, AThrowingStepEndsTheRoutineFailedWithTheMessage)
{
    LogCapture log;
    EndRecorder* recorder = nullptr;
    // The child is yielded in frame 1 and throws at its first step in frame 2, so the outer
    // routine's step 2 is never logged.
    PlanRoutine* child = Plan("inner", "x");
    CoroutineEx* record = CoroutineMgr::StartRoutine(Plan("outer", "ngn", child), EndLogger("outer", &recorder));
    for (int i = 0; i < 5; ++i)
        Frame();
    // The third step throws; the parent is abandoned.
    EXPECT_EQ(RoutineLog(), Log({At("outer", 0, 0), At("outer", 1, 1), At("inner", 0, 2), "outer end 4"}));
    EXPECT_EQ(recorder->m_SawRecord, record);
    EXPECT_EQ(recorder->m_SawError, "boom");
    EXPECT_TRUE(recorder->m_SawListed);
    // One more record is pooled now than the callback saw, so the record goes back after the
    // callback, which can still read it.
    EXPECT_EQ(CoroutineMgr::GetPooledCount(), recorder->m_SawPooled + 1);
    EXPECT_FALSE(log.Messages().empty());

    // A callback that throws is dropped; other routines go on.
    CoroutineMgr* manager = CoroutineMgr::get_Instance();
    // The "plain" routine has no callback of its own, so its end is reported through this one.
    manager->set_CompletionCallback(EndLogger("all"));
    CoroutineMgr::StartRoutine(Plan("plain", "n"));
    EndRecorder* throwing = nullptr;
    RoutineCallback* bad = EndLogger("bad", &throwing);
    // The recorder logs before it throws, so "bad end 1" is still expected once.
    throwing->m_Throw = true;
    CoroutineMgr::StartRoutine(Plan("bad", "n"), bad);
    Frame();
    EXPECT_EQ(std::count(RoutineLog().begin(), RoutineLog().end(), "all end 1"), 1);
    EXPECT_EQ(std::count(RoutineLog().begin(), RoutineLog().end(), "bad end 1"), 1);
    // Taken off again so that routines started later do not report here.
    manager->set_CompletionCallback(nullptr);
}

TEST_F(RoutineTest, TheFrameBudgetPutsStepsOffAtMostThreeFramesInARow)
{
    // Runs the same two routines with and without the budget and returns the frames, from 1 to 60,
    // in which the light one stepped. Both have 200 steps, so neither runs out within the 60
    // frames.
    auto stepFrames = [&](bool budget) {
        CoroutineMgr::SetFrameBudget(budget ? 30 : 0, budget ? 0.01f : 0.0f);
        // The heavy routine steps first each frame and uses up the budget.
        CoroutineEx* heavy = CoroutineMgr::StartRoutine(Plan("heavy", std::string(200, 's').c_str()));
        CoroutineEx* light = CoroutineMgr::StartRoutine(Plan("light", std::string(200, 'n').c_str()));
        // Drops the entries of the first steps, which ran inside the two starts.
        RoutineLog().clear();
        std::vector<int> frames;
        for (int frame = 1; frame <= 60; ++frame)
        {
            // Entries added past this mark belong to the frame about to run. The prefix test with
            // the dot matches steps but not an end entry.
            const size_t before = RoutineLog().size();
            Frame(0.05); // slower than 1/30 s
            for (size_t i = before; i < RoutineLog().size(); ++i)
                if (RoutineLog()[i].rfind("light.", 0) == 0)
                    frames.push_back(frame);
        }
        heavy->Stop();
        light->Stop();
        Frame();
        return frames;
    };
    const std::vector<int> free = stepFrames(false);
    // Without a budget the light routine steps once in every frame.
    EXPECT_EQ(free.size(), 60u);
    const std::vector<int> throttled = stepFrames(true);
    ASSERT_FALSE(throttled.empty());
    EXPECT_LT(throttled.size(), 60u);
    // A gap counts the frames skipped between steps: steps in frames 4 and 8 skip 5, 6 and 7, a
    // gap of 3. The frames before the first step count as well.
    int longestGap = throttled.front() - 1;
    for (size_t i = 1; i < throttled.size(); ++i)
        longestGap = std::max(longestGap, throttled[i] - throttled[i - 1] - 1);
    EXPECT_LE(longestGap, 3);
    // A gap of at least one shows that the budget did put steps off; without it the upper bound
    // would also hold for a budget that did nothing.
    EXPECT_GE(longestGap, 1);
    // Switches the budget off so that it does not slow routines in later tests.
    CoroutineMgr::SetFrameBudget(0, 0.0f);
}

TEST_F(RoutineTest, ThreeHundredWaitersGrowTheListByStepsOf128AndThePoolKeeps256)
{
    RoutineSignal* signal = Runtime::New<RoutineSignal>();
    for (int i = 0; i < 300; ++i)
        CoroutineMgr::StartRoutine(Plan("many", "g", signal));
    EXPECT_EQ(CoroutineMgr::get_Count(), 300);
    // 300 entries need three steps of 128, which is 384.
    EXPECT_EQ(CoroutineMgr::get_Instance()->GetListCapacity(), 384);
    // Each plan holds just the wait for the signal, so all 300 end inside this call and no frame
    // is needed. The pool takes 256 of their records and the other 44 are let go.
    signal->ResumeAll();
    EXPECT_EQ(CoroutineMgr::get_Count(), 0);
    EXPECT_EQ(CoroutineMgr::GetPooledCount(), 256);
    // A warm pool makes no new records.
    const int64_t made = CoroutineMgr::GetCreatedRecordCount();
    // Each of these ends inside its start and gives its record back before the next begins, so the
    // pool cannot run dry.
    for (int i = 0; i < 200; ++i)
        CoroutineMgr::StartRoutine(Plan("warm", ""));
    EXPECT_EQ(CoroutineMgr::GetCreatedRecordCount(), made);
}
