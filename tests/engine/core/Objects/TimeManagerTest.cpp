/*
 * Drives a TimeManager with a hand-moved real-time clock and checks the clocks it derives from it.
 * The fixture installs FakeNow, whose reading the tests move through the shared g_Now, and resets
 * the manager; Frame then moves the clock and calls Update, and CountFixedSteps drains the fixed
 * steps that have become due. A full reset is followed by one skipped and one nominal frame, so
 * tests that want measured time spend two frames first. Settings pass through a tape of recorded
 * events, and the registration test runs in a process of its own.
 */
#include "engine/core/Objects/TimeManager.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/core/Objects/FakeRealTime.h"
#include "tests/engine/core/Objects/TapeTransfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

using Nuvra::TimeManager;

namespace
{
class TimeManagerTest : public testing::Test
{
protected:
    TimeManagerTest() : manager(kMemBaseObject, kCreateObjectDefault)
    {
        // g_Now outlives the fixture, so it is put back for each test. The source goes in before
        // the resets so that the clocks start from its reading of 100: after a frame of 0.016 the
        // real time since the reset is 0.016, not 100.016.
        g_Now = 100.0;
        manager.SetRealTimeSource(&FakeNow);
        manager.Reset();
        manager.ResetTime(true);
    }
    // One frame that took `seconds` of real time.
    void Frame(double seconds)
    {
        // The clock has to move before Update measures the frame; the other way round, each
        // duration would show up one frame late.
        g_Now += seconds;
        manager.Update();
    }
    int CountFixedSteps()
    {
        // The StepFixedTime call that returns false also leaves the fixed step, so the getters
        // answer from the dynamic clock again. The bound of 1000 keeps a manager that never
        // catches up from hanging the test.
        int steps = 0;
        while (manager.StepFixedTime() && steps < 1000)
            ++steps;
        return steps;
    }
    TimeManager manager;
};

Tape StoredSettings(float fixedTimestep, float maximumTimestep, float timeScale)
{
    // Names, order and the flag value 2048 have to match what TransferFields uses:
    // WritesThreeFloatsInOrder compares the two event lists for equality, and the load tests read
    // this tape back.
    TapeTransfer w(TapeTransfer::kWrite);
    TransferField(w, "Fixed Timestep", fixedTimestep, 2048);
    TransferField(w, "Maximum Allowed Timestep", maximumTimestep, 2048);
    TransferField(w, "m_TimeScale", timeScale, 2048);
    return w.events;
}
} // namespace

TEST_F(TimeManagerTest, FirstDeltasAfterResetThenMeasured)
{
    for (float scale : {1.0f, 0.5f, 2.0f})
    {
        SCOPED_TRACE(scale);
        manager.SetTimeScale(scale);
        // Starts the sequence anew on each pass: the frame counts begin at zero and the next two
        // frames are again the skipped and the nominal one. The scale set just before survives it.
        manager.ResetTime(true);

        Frame(0.016); // skipped: counted, no clock change
        EXPECT_EQ(manager.GetFrameCount(), 1);
        EXPECT_EQ(manager.GetCurTime(), 0.0);
        // The skipped frame leaves the delta at 0.02 whatever the scale; scaling shows from the
        // next frame on.
        EXPECT_FLOAT_EQ(manager.GetDeltaTime(), 0.02f);
        EXPECT_NEAR(manager.GetRealtimeSinceReset(), 0.016, 1e-9);

        Frame(0.5); // nominal delta, whatever the real time
        EXPECT_EQ(manager.GetFrameCount(), 2);
        EXPECT_NEAR(manager.GetCurTime(), 0.02 * scale, 1e-6);
        EXPECT_NEAR(manager.GetDeltaTime(), 0.02f * scale, 1e-6);
        // The unscaled clock measures the real 0.5 s even in the frame where the game clock takes
        // its nominal step.
        EXPECT_NEAR(manager.GetUnscaledDeltaTime(), 0.5, 1e-9);

        Frame(0.03); // measured; the first measured frame is not smoothed
        EXPECT_NEAR(manager.GetCurTime(), (0.02 + 0.03) * scale, 1e-6);
        EXPECT_NEAR(manager.GetDeltaTime(), 0.03 * scale, 1e-6);
        EXPECT_FLOAT_EQ(manager.GetSmoothDeltaTime(), manager.GetDeltaTime());
        EXPECT_FLOAT_EQ(manager.GetInvDeltaTime(), 1.0f / manager.GetDeltaTime());

        Frame(0.01); // smoothed from now on: weight 0.36, f = 0.2 / 0.36
        // At scale 1, f is about 0.556 and the smoothed delta is 0.444 * 0.03 + 0.556 * 0.01,
        // about 0.0189. Both samples carry the same scale, so it multiplies the result.
        const float f = 0.2f / 0.36f;
        EXPECT_NEAR(manager.GetSmoothDeltaTime(), (1 - f) * 0.03f * scale + f * 0.01f * scale, 1e-6);
        EXPECT_EQ(manager.GetRenderFrameCount(), 4);
    }
}

TEST_F(TimeManagerTest, ScaleOneFollowsRealTimeExactly)
{
    // Uses up the skipped and the nominal frame. The game clock then stands at 0.02 with real time
    // at 100, so zero starts as 99.98.
    Frame(0.0);
    Frame(0.0);
    double zero = g_Now - manager.GetCurTime();
    for (double seconds : {0.013, 0.021, 0.0333})
    {
        Frame(seconds);
        // Compared without a tolerance: at scale 1 the time has to equal the real clock less an
        // offset to the last bit, which adding up rounded deltas would not ensure.
        EXPECT_EQ(manager.GetCurTime(), g_Now - zero);
        zero = g_Now - manager.GetCurTime();
    }
}

TEST_F(TimeManagerTest, FrameAdvanceIsCappedAndFloored)
{
    Frame(0.0);
    Frame(0.0);
    const double before = manager.GetCurTime();
    Frame(2.0); // a two-second frame advances by the maximum
    EXPECT_NEAR(manager.GetCurTime() - before, 1.0 / 3.0, 1e-6);
    Frame(0.0); // no real time: the minimum step
    EXPECT_NEAR(manager.GetDeltaTime(), 0.00001f, 1e-9);

    manager.SetTimeScale(2.0f);
    const double scaled = manager.GetCurTime();
    // The cap applies to real time before the scale does: 5 s are cut to 1/3 s and then doubled.
    // Capping after scaling would give 1/3 s.
    Frame(5.0);
    EXPECT_NEAR(manager.GetCurTime() - scaled, 2.0 / 3.0, 1e-6);
}

namespace
{
// A second source: a clock that only moves when the test steps it (as a fixed frame time does).
double g_Ticks = 0.0;
double TickNow()
{
    return g_Ticks;
}
} // namespace

// A source installed after the reset (the player's fixed frame time once the engine has started)
// takes over where the clocks were: unscaled time counts the new source's steps from the reset
// whatever real time the start took, and a later switch carries on without a jump.
TEST_F(TimeManagerTest, AnotherRealTimeSourceCarriesTheClocksOn)
{
    for (double startSeconds : {0.01, 2.5})
    {
        SCOPED_TRACE(startSeconds);
        manager.SetRealTimeSource(&FakeNow);
        manager.ResetTime(true);
        g_Now += startSeconds;
        // 40 lies below g_Now, so a clock that mixed the readings of both sources would run
        // backwards.
        g_Ticks = 40.0;
        manager.SetRealTimeSource(&TickNow);
        // No frame has run since the reset, and the time spent before the switch, 0.01 or 2.5 s,
        // counts for nothing.
        EXPECT_EQ(manager.GetRealtimeSinceStartup(), 0.0);
        for (int frame = 1; frame <= 10; ++frame)
        {
            g_Ticks += 0.05;
            manager.Update();
            EXPECT_NEAR(manager.GetUnscaledDeltaTime(), 0.05, 1e-9) << frame;
        }
        EXPECT_NEAR(manager.GetRealtimeSinceReset(), 0.5, 1e-9);
        // The skipped frame, the nominal one, then eight measured ones.
        EXPECT_NEAR(manager.GetCurTime(), 0.02 + 8 * 0.05, 1e-9);

        // Back to the first source, which moved on meanwhile: the next frame measures its own step.
        g_Now += 7.0;
        // The switch takes the source's present reading as its base, so the 7 s are left out: the
        // total goes from 0.5 to 0.53, not to 7.53.
        manager.SetRealTimeSource(&FakeNow);
        Frame(0.03);
        EXPECT_NEAR(manager.GetUnscaledDeltaTime(), 0.03, 1e-9);
        EXPECT_NEAR(manager.GetRealtimeSinceReset(), 0.53, 1e-9);
        EXPECT_NEAR(manager.GetCurTime(), 0.45, 1e-6);
    }
}

TEST_F(TimeManagerTest, FixedStepsAfterResetAndCatchUp)
{
    Frame(0.0);
    Frame(0.0); // dynamic time 0.02

    EXPECT_TRUE(manager.StepFixedTime()); // first step: the fixed clock does not advance
    EXPECT_TRUE(manager.IsInFixedStep());
    EXPECT_EQ(manager.GetCurTime(), 0.0);
    EXPECT_FLOAT_EQ(manager.GetDeltaTime(), 0.02f);
    EXPECT_TRUE(manager.StepFixedTime()); // 0 + 0.02 <= 0.02
    EXPECT_NEAR(manager.GetCurTime(), 0.02, 1e-9);
    EXPECT_FALSE(manager.StepFixedTime());
    EXPECT_FALSE(manager.IsInFixedStep());
    EXPECT_EQ(manager.GetCurTime(), manager.GetDynamicTime().m_CurFrameTime);

    // A long frame runs at most the capped advance worth of steps.
    Frame(2.0);
    // Steps fall on multiples of 0.02 up to 0.3533, which are numbers 1 to 17. The one at 0.02 has
    // already run, which leaves 16.
    EXPECT_EQ(CountFixedSteps(), 16); // (0.02 + 1/3) / 0.02, less the step already run
    EXPECT_EQ(CountFixedSteps(), 0);
}

TEST_F(TimeManagerTest, TimeScaleZeroStopsTime)
{
    manager.SetTimeScale(0.0f);
    for (int i = 0; i < 4; ++i)
        Frame(0.05);
    EXPECT_EQ(manager.GetCurTime(), 0.0);
    EXPECT_EQ(manager.GetDeltaTime(), 0.0f);
    // A zero delta has no inverse, so 1 is reported instead of a division by zero.
    EXPECT_EQ(manager.GetInvDeltaTime(), 1.0f);
    // The first step after a reset does not advance the fixed clock, so it runs even in stopped
    // time. The next would need 0 + 0.02 <= 0.
    EXPECT_TRUE(manager.StepFixedTime());
    EXPECT_FALSE(manager.StepFixedTime());
    EXPECT_NEAR(manager.GetRealtimeSinceStartup(), 0.2, 1e-9);
}

TEST_F(TimeManagerTest, TimeSinceLevelLoadRestartsAtLoad)
{
    // One skipped, one nominal and three measured frames give 0.02 + 3 * 0.03 = 0.11, so the zero
    // expected after the load cannot come from a clock that never moved.
    for (int i = 0; i < 5; ++i)
        Frame(0.03);
    ASSERT_GT(manager.GetCurTime(), 0.05);
    manager.DidFinishLoadingLevel();
    Frame(0.03); // skip frame
    EXPECT_NEAR(manager.GetTimeSinceLevelLoad(), 0.0, 1e-9);
    Frame(0.5); // nominal step
    EXPECT_NEAR(manager.GetTimeSinceLevelLoad(), 0.02, 1e-6);

    // Unlike a level load, this leads straight to the nominal step with no skipped frame before
    // it: 3 s of real time move the clock by 0.02.
    manager.ResetDeltaAfterPause();
    const double before = manager.GetCurTime();
    Frame(3.0);
    EXPECT_NEAR(manager.GetCurTime() - before, 0.02, 1e-6);
}

TEST_F(TimeManagerTest, SetTimeScaleRange)
{
    struct Case
    {
        float value;
        bool accepted;
    };
    const Case cases[] = {{100.0f, true}, {0.0f, true}, {3.5f, true}, {100.5f, false},
                          {-0.1f, false}, {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        // A refused value has to leave this 1 in place. It is set before the capture starts, so
        // the capture holds reports from the tested call alone.
        manager.SetTimeScale(1.0f);
        ConsoleCapture capture;
        manager.SetTimeScale(c.value);
        bool reported = false;
        for (const CapturedScriptLog& log : capture.scriptLogs)
            reported |= log.message.find("Time.timeScale is out of range. Needs to be between 0 and 100.") == 0;
        // The report may come as a script log, which starts with the message, or as a console
        // line, where other text may stand before it. Either one counts.
        for (const CapturedConsoleLine& line : capture.lines)
            reported |= line.text.find("Time.timeScale is out of range. Needs to be between 0 and 100.") !=
                        std::string::npos;
        EXPECT_EQ(reported, !c.accepted);
        EXPECT_EQ(manager.GetTimeScale(), c.accepted ? c.value : 1.0f);
    }
}

TEST_F(TimeManagerTest, LoadedSettingsAreClamped)
{
    struct Case
    {
        float fixed, maximum;
        float wantFixed, wantMaximum;
    };
    // The fixed step is kept within 0.0001 to 10, and the maximum is then raised to at least that
    // step: a stored 20 becomes 10 and lifts the maximum from 0.5 to 10.
    const Case cases[] = {{0.0f, 0.5f, 0.0001f, 0.5f},
                          {20.0f, 0.5f, 10.0f, 10.0f},
                          {0.02f, 0.01f, 0.02f, 0.02f},
                          {0.05f, 0.2f, 0.05f, 0.2f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fixed);
        const Tape stored = StoredSettings(c.fixed, c.maximum, 0.75f);
        TapeTransfer r(TapeTransfer::kRead, 0, &stored);
        manager.TransferFields(r);
        EXPECT_FALSE(r.mismatch);
        manager.CheckConsistency();
        manager.OnAfterLoad(kLoadModeFromFile);
        EXPECT_FLOAT_EQ(manager.GetFixedDeltaTime(), c.wantFixed);
        EXPECT_FLOAT_EQ(manager.GetMaximumTimestep(), c.wantMaximum);
        EXPECT_FLOAT_EQ(manager.GetTimeScale(), 0.75f);
        // The fixed clock holds values derived from its step, and these have to follow the clamped
        // one: a stored 0 becomes 0.0001, with an inverse of 10000.
        EXPECT_FLOAT_EQ(manager.GetFixedTime().m_SmoothDeltaTime, c.wantFixed);
        EXPECT_FLOAT_EQ(manager.GetFixedTime().m_InvDeltaTime, 1.0f / c.wantFixed);
    }
}

// A damaged file's time scale is brought into the range the setter accepts, so one frame can
// never ask for billions of fixed steps.
TEST_F(TimeManagerTest, LoadedTimeScaleIsKeptInItsRange)
{
    // Values outside 0 to 100 go to the nearer bound, infinity included. NaN has no nearer bound
    // and becomes 1.
    const float cases[][2] = {{5.9e20f, 100.0f},
                              {std::numeric_limits<float>::infinity(), 100.0f},
                              {-1.0f, 0.0f},
                              {std::numeric_limits<float>::quiet_NaN(), 1.0f},
                              {100.0f, 100.0f},
                              {0.5f, 0.5f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c[0]);
        const Tape stored = StoredSettings(0.02f, 0.25f, c[0]);
        TapeTransfer r(TapeTransfer::kRead, 0, &stored);
        manager.TransferFields(r);
        manager.CheckConsistency();
        EXPECT_FLOAT_EQ(manager.GetTimeScale(), c[1]);
    }
    manager.ResetTime(true);
    Frame(0.0);
    Frame(0.25);
    EXPECT_LE(CountFixedSteps(), 1000);
}

TEST_F(TimeManagerTest, WritesThreeFloatsInOrder)
{
    TapeTransfer w(TapeTransfer::kWrite);
    manager.TransferFields(w);
    EXPECT_EQ(w.events, StoredSettings(0.02f, 1.0f / 3.0f, 1.0f));

    // A stored tape without the scale keeps the current one.
    TapeTransfer partial(TapeTransfer::kWrite);
    float fixed = 0.04f;
    TransferField(partial, "Fixed Timestep", fixed, 2048);
    // 4 differs from the default of 1, so a scale that was kept can be told from one that fell
    // back to the default.
    manager.SetTimeScale(4.0f);
    TapeTransfer r(TapeTransfer::kRead, 0, &partial.events);
    r.safeRead = true;
    manager.TransferFields(r);
    EXPECT_FLOAT_EQ(manager.GetFixedDeltaTime(), 0.04f);
    EXPECT_FLOAT_EQ(manager.GetTimeScale(), 4.0f);
}

TEST(TimeManagerRegistrationTest, RegisteredAsGlobalManagerInSlot7)
{
    // EXPECT_EXIT runs the block in a child process, so the registry and manager context it fills
    // do not reach other tests. The exit code tells which check failed first, from 1 for the class
    // record to 5 for a manager pointer that outlives its object.
    EXPECT_EXIT(
        {
            if (FindClassByID(TimeManager::kClassID) == nullptr)
            {
                // Runs only when the registry does not know the class yet, so the callbacks are
                // not registered a second time.
                RegisterCoreClassCallbacks();
                InitializeClassRegistry();
            }
            InitializeManagerContext();
            const ClassRecord* record = FindClassByID(TimeManager::kClassID);
            if (record == nullptr || std::string(record->name) != "TimeManager" || record->isAbstract ||
                GetBaseClassID(5) != 6)
                exit(1);
            Nuvra::Object* object = Nuvra::Object::Produce(5, 0, kMemBaseObject, kCreateObjectDefault);
            if (object == nullptr || object->GetClassID() != 5 || std::string(object->GetName()) != "TimeManager")
                exit(2);
            TimeManager* time = static_cast<TimeManager*>(object);
            if (time->GetFrameCount() != 0 || time->GetFixedDeltaTime() != 0.02f ||
                time->GetSyncFrameInterval() != -1 || time->GetDeltaTime() != 0.02f)
                exit(3);
            SetManagerInContext(ManagerContext::kTimeManager, object);
            if (&Nuvra::GetTimeManager() != time)
                exit(4);
            DestroySingleObject(object);
            exit(Nuvra::GetTimeManagerPtr() == nullptr ? 0 : 5);
        },
        testing::ExitedWithCode(0), "");
}
