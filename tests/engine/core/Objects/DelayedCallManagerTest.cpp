/*
 * Tests a manager that runs callbacks after a delay: which passes run which calls, the order of
 * due calls, repetition, cancelling, clearing and delayed destruction. A fixture drives a
 * TimeManager from a fake clock, so time moves only through Frame. Tests queue calls for one
 * target object by its instance ID, run Update with a pass mask and compare the shared log. A
 * cleanup entry shows when the manager gave up the user data, which happens after the last run, on
 * cancelling and on clearing.
 */
#include "engine/core/Objects/DelayedCallManager.h"

#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TimeManager.h"
#include "tests/engine/core/Objects/FakeRealTime.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using Nuvra::DelayedCallManager;
using Nuvra::TimeManager;

namespace
{
// What the callbacks saw, as "name" or "cleanup:name" entries; a callback's user data is its name.
std::vector<std::string> g_CallLog;
// Callbacks are plain function pointers and cannot capture the fixture, so the ones that add or
// cancel calls reach the manager through this pointer. It is valid while a fixture exists.
DelayedCallManager* g_Manager = nullptr;

void Record(Nuvra::Object*, void* userData)
{
    g_CallLog.push_back(static_cast<const char*>(userData));
}
void Other(Nuvra::Object*, void* userData)
{
    g_CallLog.push_back(std::string("other:") + static_cast<const char*>(userData));
}
void RecordCleanup(void* userData)
{
    g_CallLog.push_back(std::string("cleanup:") + static_cast<const char*>(userData));
}
// Compares the text, not the pointers, so two copies of the same name match. Neither argument may
// be null.
bool SameName(void* userData, void* matchData)
{
    return std::string(static_cast<const char*>(userData)) == static_cast<const char*>(matchData);
}

// Owns a time manager, a call manager and one target object for each test. The time manager is
// declared first and so is destroyed after the call manager.
class DelayedCallManagerTest : public testing::Test
{
protected:
    DelayedCallManagerTest() : time(kMemBaseObject, kCreateObjectDefault), calls(kMemBaseObject, kCreateObjectDefault)
    {
        // The fake clock gets its start value before the time manager is reset, and the time
        // manager is put into the context before the first frame runs.
        g_Now = 10.0;
        g_CallLog.clear();
        time.SetRealTimeSource(&FakeNow);
        time.Reset();
        time.ResetTime(true);
        SetManagerInContext(ManagerContext::kTimeManager, &time);
        g_Manager = &calls;
        target = CreateTestObject<TestThing>();
        id = target->GetInstanceID();
        // Past the skip and nominal frames: the clocks are running.
        Frame(0.02);
        Frame(0.02);
    }
    ~DelayedCallManagerTest() override
    {
        // Clearing comes first, while the target, the time manager and the global pointer still
        // exist, because it runs cleanups and flagged calls. The target is then looked up by ID,
        // since some tests have already destroyed it and the stored pointer would dangle.
        calls.ClearAll();
        if (Nuvra::Object::IDToPointer(id) != nullptr)
            DestroySingleObject(target);
        SetManagerInContext(ManagerContext::kTimeManager, nullptr);
        g_Manager = nullptr;
    }
    void Frame(double seconds)
    {
        g_Now += seconds;
        time.Update();
    }
    // Passes the name itself as user data, so it must stay alive until the cleanup has run; string
    // literals do. The defaults mean due at once and not repeated.
    void Add(const char* name, int mode, float delay = 0.0f, float repeatRate = 0.0f)
    {
        calls.CallDelayed(&Record, id, const_cast<char*>(name), &RecordCleanup, mode, delay, repeatRate);
    }
    // Swapping empties the shared log, so the next check sees just the entries made after this
    // one.
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log;
        log.swap(g_CallLog);
        return log;
    }
    using Log = std::vector<std::string>;

    TimeManager time;
    DelayedCallManager calls;
    TestThing* target = nullptr;
    int32_t id = 0;
};
} // namespace

TEST_F(DelayedCallManagerTest, PassesRunOnlyTheirModes)
{
    // A call runs when its mode shares a bit with the mask. "start" has mode 7 = 1 + 2 + 4 and so
    // runs under the masks 1, 2 and 4, but not under 16 or 32.
    struct Case
    {
        int mask;
        Log ran;
    };
    const Case cases[] = {
        {1, {"start", "cleanup:start", "fixed", "cleanup:fixed"}},
        {2, {"start", "cleanup:start", "update", "cleanup:update"}},
        {4, {"start", "cleanup:start"}},
        {16, {"load", "cleanup:load"}},
        {32, {"end", "cleanup:end"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mask);
        calls.ClearAll();
        Add("fixed", 1);
        Add("update", 2);
        Add("start", 7, -10.0f);
        Add("load", 16);
        Add("end", 32, -1.0f);
        // Drops the cleanup entries that ClearAll logged for the calls left over from the previous
        // case.
        TakeLog();
        calls.Update(c.mask);
        EXPECT_EQ(TakeLog(), c.ran); // the start step is due 10 s early, so it sorts first
    }
}

TEST_F(DelayedCallManagerTest, DueInTimeOrderThenAddedOrder)
{
    // Queued first but due last, so it shows that time decides before the order of adding. The two
    // frames of 0.03 s bring the clock to 0.03, too early for 0.05, and then to 0.06.
    Add("late", 2, 0.05f);
    Add("first", 2);
    Add("second", 2);
    calls.Update(2);
    EXPECT_EQ(TakeLog(), (Log{"first", "cleanup:first", "second", "cleanup:second"}));
    Frame(0.03);
    calls.Update(2);
    EXPECT_TRUE(TakeLog().empty());
    Frame(0.03);
    calls.Update(2);
    EXPECT_EQ(TakeLog(), (Log{"late", "cleanup:late"}));
    EXPECT_EQ(calls.GetEntryCount(), 0u);
}

TEST_F(DelayedCallManagerTest, CallAddedDuringUpdateWaitsForNextUpdate)
{
    // The added call has no delay and is due at once, so the time alone would not hold it back.
    // Neither call has a cleanup function, hence no cleanup entries for them.
    calls.CallDelayed(
        [](Nuvra::Object* object, void*) {
            g_CallLog.push_back("adder");
            g_Manager->CallDelayed(&Record, object->GetInstanceID(), const_cast<char*>("added"), nullptr, 2, 0.0f,
                                   0.0f);
        },
        id, nullptr, nullptr, 2, 0.0f, 0.0f);
    Add("queued", 2); // keeps the pass walking past the point where the new call lands
    calls.Update(2);
    EXPECT_EQ(TakeLog(), (Log{"adder", "queued", "cleanup:queued"}));
    calls.Update(2); // e.g. the second after-update pass of the same frame
    EXPECT_EQ(TakeLog(), (Log{"added"}));
}

TEST_F(DelayedCallManagerTest, RepeatEveryFrameUntilCancelled)
{
    // Unlike the mode 2 calls above, this one, with mode 10 and a repeat rate of -1, does not run
    // in the frame in which it was added.
    Add("poll", 10, 0.0f, -1.0f);
    calls.Update(2); // not before the next frame
    EXPECT_TRUE(TakeLog().empty());
    for (int frame = 0; frame < 3; ++frame)
    {
        Frame(0.02);
        calls.Update(2);
        calls.Update(2);
        EXPECT_EQ(TakeLog(), (Log{"poll"})); // once per frame, no cleanup
    }
    EXPECT_TRUE(calls.HasDelayedCall(id, &Record, &SameName, const_cast<char*>("poll")));
    // Without a match function, the calls of this callback for the object are cancelled whatever
    // their user data. For a repeating call this is the moment its cleanup runs.
    calls.CancelCallDelayed(id, &Record, nullptr, nullptr);
    EXPECT_EQ(TakeLog(), (Log{"cleanup:poll"}));
    EXPECT_FALSE(calls.HasDelayedCall(id, &Record, nullptr, nullptr));
}

TEST_F(DelayedCallManagerTest, GoneObjectOnlyCleansUp)
{
    Add("orphan", 2);
    // The queue holds an ID, not a pointer, so the manager can tell that the object is gone. It
    // skips the callback but still runs the cleanup, or the user data would leak.
    DestroySingleObject(target);
    calls.Update(2);
    EXPECT_EQ(TakeLog(), (Log{"cleanup:orphan"}));
    EXPECT_EQ(calls.GetEntryCount(), 0u);
}

TEST_F(DelayedCallManagerTest, CancellingTheNextEntryFromACallbackKeepsThePass)
{
    calls.CallDelayed(
        [](Nuvra::Object* object, void*) {
            g_CallLog.push_back("canceller");
            // Removes the entry the pass would visit next. The cleanup runs inside the cancel
            // call, so it is logged before the pass moves on to "survivor".
            g_Manager->CancelCallDelayed(object->GetInstanceID(), &Record, &SameName, const_cast<char*>("victim"));
        },
        id, nullptr, nullptr, 2, 0.0f, 0.0f);
    Add("victim", 2);
    Add("survivor", 2);
    calls.Update(2);
    EXPECT_EQ(TakeLog(), (Log{"canceller", "cleanup:victim", "survivor", "cleanup:survivor"}));
}

TEST_F(DelayedCallManagerTest, CancelByMatchAndEither)
{
    // The delay of 5 s keeps these calls from becoming due; they can leave the queue only by being
    // cancelled.
    Add("a", 3, 5.0f);
    Add("b", 3, 5.0f);
    calls.CallDelayed(&Other, id, const_cast<char*>("c"), &RecordCleanup, 3, 5.0f, 0.0f);
    calls.CancelCallDelayed(id, &Record, &SameName, const_cast<char*>("b"));
    EXPECT_EQ(TakeLog(), (Log{"cleanup:b"}));
    calls.CancelCallDelayed(id + 1000, &Record, nullptr, nullptr); // nothing scheduled: no effect
    EXPECT_EQ(calls.GetEntryCount(), 2u);
    // Takes both callbacks in one call and ignores the user data, so "a" and "c" go together.
    calls.CancelCallDelayedEither(id, &Record, &Other);
    EXPECT_EQ(TakeLog(), (Log{"cleanup:a", "cleanup:c"}));
    EXPECT_EQ(calls.GetEntryCount(), 0u);
}

TEST_F(DelayedCallManagerTest, ClearAllRunsOnlyFlaggedCalls)
{
    Add("plain", 2, 5.0f);
    // Bit 64 makes clearing run the call before its cleanup, even though its 5 s have not passed.
    // "plain" lacks the bit and is just cleaned up.
    Add("flagged", 2 | 64, 5.0f);
    calls.ClearAll();
    EXPECT_EQ(TakeLog(), (Log{"cleanup:plain", "flagged", "cleanup:flagged"}));
    EXPECT_EQ(calls.GetEntryCount(), 0u);
}

TEST_F(DelayedCallManagerTest, DestroyObjectDelayed)
{
    calls.DestroyObjectDelayed(target, 0.0f);
    calls.Update(4); // not a pass the destruction runs in
    ASSERT_NE(Nuvra::Object::IDToPointer(id), nullptr);
    calls.Update(2);
    EXPECT_EQ(Nuvra::Object::IDToPointer(id), nullptr);

    TestThing* other = CreateTestObject<TestThing>();
    const int32_t otherID = other->GetInstanceID();
    // Not due for 100 s, so it is the clearing that destroys the object here.
    calls.DestroyObjectDelayed(other, 100.0f);
    calls.ClearAll(); // cleared first: the destruction still happens
    EXPECT_EQ(Nuvra::Object::IDToPointer(otherID), nullptr);
}

TEST_F(DelayedCallManagerTest, TimeBaseFollowsTheModeClock)
{
    // Inside a fixed step the fixed clock is behind the frame clock: a fixed-mode call is due by
    // the fixed clock, a frame-mode call by the frame clock.
    Frame(0.1);
    ASSERT_TRUE(time.StepFixedTime());
    Add("fixed", 1, 0.05f);
    Add("frame", 2, 0.05f);
    while (time.StepFixedTime())
        calls.Update(1);
    EXPECT_EQ(TakeLog(), (Log{"fixed", "cleanup:fixed"}));
    calls.Update(2);
    EXPECT_TRUE(TakeLog().empty());
    Frame(0.06);
    calls.Update(2);
    EXPECT_EQ(TakeLog(), (Log{"frame", "cleanup:frame"}));
}

TEST(DelayedCallManagerRegistrationTest, RegisteredAsGlobalManagerInSlot8)
{
    // Exit codes tell the failures apart: 1 a wrong class record, 2 no object or one of the wrong
    // class, 3 a context that returns another object, 4 a context entry that is still set after
    // the object was destroyed.
    EXPECT_EXIT(
        {
            if (FindClassByID(DelayedCallManager::kClassID) == nullptr)
            {
                // Skipped when the class is already known, because registering an ID twice is
                // reported as an error.
                RegisterCoreClassCallbacks();
                InitializeClassRegistry();
            }
            InitializeManagerContext();
            const ClassRecord* record = FindClassByID(DelayedCallManager::kClassID);
            if (record == nullptr || std::string(record->name) != "DelayedCallManager" || record->isAbstract ||
                GetBaseClassID(98) != 6)
                exit(1);
            Nuvra::Object* object = Nuvra::Object::Produce(98, 0, kMemBaseObject, kCreateObjectDefault);
            if (object == nullptr || object->GetClassID() != 98)
                exit(2);
            SetManagerInContext(ManagerContext::kDelayedCallManager, object);
            if (&Nuvra::GetDelayedCallManager() != object)
                exit(3);
            DestroySingleObject(object);
            exit(Nuvra::GetDelayedCallManagerPtr() == nullptr ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}
