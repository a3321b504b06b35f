/*
 * Checks that a fence slot can gather several parallel loops, each with its own combine job, and
 * be waited on as one fence. The usual order is Begin with a capacity, AddForEach for each loop,
 * ScheduleWaitAll, then SyncFence; the tests also wait or begin again early, and add more loops
 * than fit. Loops count calls per index and record at combine time how many had run, which exposes
 * lost, repeated or late iterations.
 */
#include "engine/core/Jobs/JobFenceList.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Logging/LogAssert.h"
#include "tests/engine/core/Jobs/JobTestSupport.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace
{
struct Loop
{
    // Iterate indexes this without a check, so a loop may have at most 8 iterations.
    std::atomic<int> calls[8] = {};
    std::atomic<int> combines{0};
    int callsWhenCombined = -1;
};

void Iterate(void* userData, unsigned index)
{
    static_cast<Loop*>(userData)->calls[index].fetch_add(1);
}

void Combine(void* userData)
{
    Loop* loop = static_cast<Loop*>(userData);
    int calls = 0;
    for (const std::atomic<int>& c : loop->calls)
        calls += c.load();
    // A plain int is enough here: it is stored before the atomic increment, so a thread that reads
    // combines as 1 also sees this value.
    loop->callsWhenCombined = calls;
    loop->combines.fetch_add(1);
}

void ExpectRanOnce(const Loop& loop, int iterations)
{
    // Indices past the loop's end are checked too: after 5 iterations, indices 5 to 7 must still
    // read 0.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(i < iterations ? 1 : 0, loop.calls[i].load()) << "index " << i;
    EXPECT_EQ(1, loop.combines.load());
    EXPECT_EQ(iterations, loop.callsWhenCombined);
}
} // namespace

TEST(JobFenceListTest, TheSlotCompletesWhenEveryLoopAndCombineHas)
{
    for (int workers : {0, 3})
    {
        SCOPED_TRACE(workers);
        ScopedJobScheduler scope(workers);
        Loop loops[3];
        Loop dependency;
        JobFence dependencyFence;
        ScheduleJobForEach(dependencyFence, Iterate, &dependency, 2, Combine);

        JobFence slot;
        JobFenceList::Begin(slot, 3);
        JobFenceList::AddForEach(slot, Iterate, &loops[0], 8, dependencyFence, Combine);
        JobFenceList::AddForEach(slot, Iterate, &loops[1], 1, JobFence(), Combine, kJobFlagDispatchImmediately);
        JobFenceList::AddForEach(slot, Iterate, &loops[2], 5, dependencyFence, Combine);
        JobFenceList::ScheduleWaitAll(slot);
        EXPECT_FALSE(JobFenceList::IsHeldBy(slot));
        SyncFence(slot);
        EXPECT_FALSE(slot.HasGroup());
        ExpectRanOnce(loops[0], 8);
        ExpectRanOnce(loops[1], 1);
        ExpectRanOnce(loops[2], 5);
        ExpectRanOnce(dependency, 2);
        // This fence was never synced directly. Its loop is known to be done, as the checks above
        // show, so it is cleared without a wait.
        dependencyFence.Clear();
    }
}

TEST(JobFenceListTest, WaitingOnASlotBeforeScheduleWaitAllWaitsForItsLoops)
{
    // Without workers nothing runs in the background, so the loop's calls can only come from the
    // waits made on this thread.
    ScopedJobScheduler scope(0);
    Loop loop;
    JobFence slot;
    JobFenceList::Begin(slot, 2);
    JobFenceList::AddForEach(slot, Iterate, &loop, 4, JobFence(), Combine);
    EXPECT_TRUE(JobFenceList::IsHeldBy(slot));
    SyncFence(slot);
    EXPECT_FALSE(slot.HasGroup());
    ExpectRanOnce(loop, 4);

    // Beginning again over a slot that still holds a list does the same.
    Loop again;
    JobFenceList::Begin(slot, 1);
    JobFenceList::AddForEach(slot, Iterate, &again, 3, JobFence(), Combine);
    JobFenceList::Begin(slot, 1);
    ExpectRanOnce(again, 3);
    // Nothing was added since the last Begin, so this closes an empty list, and syncing it must
    // still return.
    JobFenceList::ScheduleWaitAll(slot);
    SyncFence(slot);
}

TEST(JobFenceListTest, AFullListReportsAndWaitsForTheExtraLoopAtOnce)
{
    ScopedJobScheduler scope(0);
    Loop kept;
    Loop extra;
    Loop withoutList;
    JobFence slot;
    // With a capacity of 1, `kept` fills the list and `extra` is one too many, while `plain` never
    // had a Begin. Both misuses must be logged and still run their loop before AddForEach returns,
    // since no sync comes before their checks.
    JobFenceList::Begin(slot, 1);
    JobFenceList::AddForEach(slot, Iterate, &kept, 2, JobFence(), Combine);
    JobFence plain;
    std::string console;
    {
        ConsoleCapture capture;
        JobFenceList::AddForEach(slot, Iterate, &extra, 3, JobFence(), Combine);
        JobFenceList::AddForEach(plain, Iterate, &withoutList, 1, JobFence(), Combine);
        console = capture.Text();
    }
    EXPECT_NE(std::string::npos, console.find("JobFenceList::AddForEach on a full list")) << console;
    EXPECT_NE(std::string::npos, console.find("JobFenceList::AddForEach on a fence slot without a list"))
        << console;
    ExpectRanOnce(extra, 3);
    ExpectRanOnce(withoutList, 1);
    EXPECT_FALSE(plain.HasGroup());

    JobFenceList::ScheduleWaitAll(slot);
    SyncFence(slot);
    ExpectRanOnce(kept, 2);
}
