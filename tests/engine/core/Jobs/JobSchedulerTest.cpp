#include "engine/core/Jobs/JobScheduler.h"

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Jobs/JobBatchDispatcher.h"
#include "engine/core/Jobs/JobFenceList.h"
#include "engine/core/Jobs/internal/JobGroup.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/PlatformInfo.h"
#include "tests/engine/core/Jobs/JobTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <pthread.h>
#include <thread>
#include <vector>

namespace
{
struct Counter
{
    std::atomic<int> calls{0};
    std::atomic<bool> onCallingThread{true};
    pthread_t caller = pthread_self();
};

void CountCall(void* userData)
{
    Counter* counter = static_cast<Counter*>(userData);
    if (!pthread_equal(pthread_self(), counter->caller))
        counter->onCallingThread = false;
    counter->calls.fetch_add(1);
}

void CountIteration(void* userData, unsigned)
{
    CountCall(userData);
}

struct ForEachRecord
{
    std::atomic<int> calls[5] = {};
    std::atomic<int> combines{0};
    int doneWhenCombined = -1;
};

void RecordIteration(void* userData, unsigned index)
{
    static_cast<ForEachRecord*>(userData)->calls[index].fetch_add(1);
}

void RecordCombine(void* userData)
{
    ForEachRecord* record = static_cast<ForEachRecord*>(userData);
    int done = 0;
    for (const std::atomic<int>& calls : record->calls)
        done += calls.load();
    record->doneWhenCombined = done;
    record->combines.fetch_add(1);
}

// Jobs that write their name into an order log.
struct OrderLog
{
    std::atomic<int> next{0};
    char entries[16] = {};
};

struct OrderedJob
{
    OrderLog* log;
    char name;
};

void LogOrder(void* userData)
{
    OrderedJob* job = static_cast<OrderedJob*>(userData);
    job->log->entries[job->log->next.fetch_add(1)] = job->name;
}

void LogOrderIteration(void* userData, unsigned)
{
    LogOrder(userData);
}

// Jobs that run until released, and a job that checks they are all done when it runs.
struct HeldJobs
{
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    std::atomic<bool> onMainThread{false};
    std::atomic<bool> release{false};
    int finishedWhenDependentRan = -1;
};

void RunUntilReleased(void* userData, unsigned)
{
    HeldJobs* held = static_cast<HeldJobs*>(userData);
    if (Thread::CurrentThreadIsMainThread())
        held->onMainThread = true;
    held->started.fetch_add(1);
    while (!held->release.load())
        std::this_thread::yield();
    held->finished.fetch_add(1);
}

void RecordHeldFinished(void* userData)
{
    HeldJobs* held = static_cast<HeldJobs*>(userData);
    held->finishedWhenDependentRan = held->finished.load();
}

// Starts `count` jobs that run until `held` releases them; true once they all run.
bool HoldWorkers(HeldJobs& held, JobFence& fence, int count)
{
    ScheduleJobForEach(fence, RunUntilReleased, &held, count, nullptr, kJobFlagDispatchImmediately);
    return WaitUntil([&] { return held.started.load() == count; });
}

// A thread that releases `held` once a thread sleeps on `group` (or the wait gives up), noting in
// `sawSleeper` whether one did.
std::thread ReleaseOnceSleeping(HeldJobs& held, JobGroup* group, bool& sawSleeper)
{
    return std::thread([&held, group, &sawSleeper] {
        sawSleeper = WaitUntil([group] { return group->sleepers.load() > 0; });
        held.release = true;
    });
}

int ThreadAllocatorAllocations()
{
    return GetMemoryManager().GetAllocator(kMemThread)->GetNumberOfAllocations();
}
} // namespace

TEST(JobSchedulerTest, DefaultWorkersFollowTheProcessorCountAndAreNamed)
{
    struct DestroyAtEnd
    {
        ~DestroyAtEnd() { DestroyJobScheduler(); }
    } destroyAtEnd;
    CreateJobScheduler();
    const int expected = std::min(GetProcessorCount() - 1, 128);
    ASSERT_EQ(expected, GetJobScheduler()->GetWorkerCount());
    if (expected == 0)
        GTEST_SKIP() << "one processor: no workers to name";

    struct NameProbe
    {
        char name[32] = {};
        std::atomic<bool> ran{false};
    } probe;
    JobFence fence;
    ScheduleJob(
        fence,
        [](void* userData) {
            NameProbe* probe = static_cast<NameProbe*>(userData);
            pthread_getname_np(pthread_self(), probe->name, sizeof(probe->name));
            probe->ran = true;
        },
        &probe, kJobFlagDispatchImmediately);
    // Not waited for: a worker has to run it.
    ASSERT_TRUE(WaitUntil([&] { return probe.ran.load(); }));
    SyncFence(fence);
    EXPECT_STREQ("NuvraWorker", probe.name);
}

TEST(JobSchedulerTest, WithoutWorkersJobsRunInsideSyncFenceOnTheWaitingThread)
{
    ScopedJobScheduler scope(0);
    ASSERT_EQ(0, GetJobScheduler()->GetWorkerCount());
    for (int flags : {kJobFlagNone, kJobFlagDispatchImmediately})
    {
        SCOPED_TRACE(flags);
        Counter single;
        Counter loop;
        JobFence singleFence;
        JobFence loopFence;
        ScheduleJob(singleFence, CountCall, &single, flags);
        ScheduleJobForEach(loopFence, CountIteration, &loop, 7, nullptr, flags);
        ASSERT_TRUE(singleFence.HasGroup());
        Thread::Sleep(0.01);
        EXPECT_EQ(0, single.calls.load());
        EXPECT_EQ(0, loop.calls.load());

        SyncFence(singleFence);
        EXPECT_EQ(1, single.calls.load());
        SyncFence(loopFence);
        EXPECT_EQ(7, loop.calls.load());
        EXPECT_TRUE(single.onCallingThread && loop.onCallingThread);
        EXPECT_FALSE(singleFence.HasGroup());
        EXPECT_FALSE(loopFence.HasGroup());
    }
}

TEST(JobSchedulerTest, ForEachCallsEachIndexOnceAndCombinesOnceBeforeTheFenceReturns)
{
    for (int workers : {0, 3})
    {
        ScopedJobScheduler scope(workers);
        for (int flags : {kJobFlagNone, kJobFlagDispatchImmediately})
        {
            SCOPED_TRACE(testing::Message() << "workers " << workers << " flags " << flags);
            ForEachRecord record;
            JobFence fence;
            ScheduleJobForEach(fence, RecordIteration, &record, 5, RecordCombine, flags);
            SyncFence(fence);
            EXPECT_EQ(1, record.combines.load());
            EXPECT_EQ(5, record.doneWhenCombined);
            for (const std::atomic<int>& calls : record.calls)
                EXPECT_EQ(1, calls.load());
        }
    }
}

namespace
{
struct IndexTally
{
    explicit IndexTally(int count) : calls(size_t(count)) {}
    std::vector<std::atomic<int>> calls;
    std::atomic<int> done{0};
    std::atomic<int> combines{0};
    int doneWhenCombined = -1;
};

void TallyIndex(void* userData, unsigned index)
{
    IndexTally* tally = static_cast<IndexTally*>(userData);
    tally->calls[index].fetch_add(1);
    tally->done.fetch_add(1);
}

void TallyCombine(void* userData)
{
    IndexTally* tally = static_cast<IndexTally*>(userData);
    tally->doneWhenCombined = tally->done.load();
    tally->combines.fetch_add(1);
}

// Iteration 0 holds its thread until every other iteration is done: the other iterations of its
// thread's share can only be run by threads that steal them (few enough iterations that each
// piece a runner takes is one iteration).
struct StealProbe
{
    static constexpr int kIterations = 24;
    std::atomic<int> done{0};
    std::atomic<bool> othersFinishedFirst{false};
    std::atomic<int> calls[kIterations] = {};
};

void HoldFirstIterationUntilTheRestIsDone(void* userData, unsigned index)
{
    StealProbe* probe = static_cast<StealProbe*>(userData);
    if (index == 0)
        probe->othersFinishedFirst = WaitUntil([&] { return probe->done.load() == StealProbe::kIterations - 1; });
    probe->calls[index].fetch_add(1);
    probe->done.fetch_add(1);
}
} // namespace

// Loops run as one range runner per thread that can take part; each runner works through its own
// share and then steals from the others. Sizes around the runner count and the piece size, and
// shares that others must finish.
TEST(JobSchedulerTest, ForEachRangesRunEveryIndexExactlyOnceWhileIdleThreadsSteal)
{
    for (int workers : {0, 1, 3, 7})
    {
        ScopedJobScheduler scope(workers);
        for (int count : {1, 2, 5, 9, 64, 1000, 100003})
        {
            for (int flags : {kJobFlagNone, kJobFlagDispatchImmediately})
            {
                SCOPED_TRACE(testing::Message() << "workers " << workers << " count " << count << " flags " << flags);
                IndexTally tally(count);
                JobFence fence;
                ScheduleJobForEach(fence, TallyIndex, &tally, count, TallyCombine, flags);
                SyncFence(fence);
                EXPECT_EQ(1, tally.combines.load());
                EXPECT_EQ(count, tally.doneWhenCombined);
                int wrong = 0;
                for (const std::atomic<int>& calls : tally.calls)
                    wrong += calls.load() == 1 ? 0 : 1;
                EXPECT_EQ(0, wrong);
            }
        }
        if (workers == 0)
            continue;
        SCOPED_TRACE(testing::Message() << "held share, workers " << workers);
        StealProbe probe;
        JobFence fence;
        ScheduleJobForEach(fence, HoldFirstIterationUntilTheRestIsDone, &probe, StealProbe::kIterations);
        SyncFence(fence);
        EXPECT_TRUE(probe.othersFinishedFirst.load());
        for (const std::atomic<int>& calls : probe.calls)
            EXPECT_EQ(1, calls.load());
    }
}

namespace
{
// A loop's pieces run by one runner and one helper thread: the runner's first iteration holds
// it (as a runner whose thread lost its processor) until a helper, started from inside it, has
// run everything else and returned.
struct HeldRunnerProbe
{
    explicit HeldRunnerProbe(uint32_t count) : calls(count), onHelper(count) {}
    JobGroup* group = nullptr;
    std::vector<std::atomic<int>> calls;
    std::vector<std::atomic<int>> onHelper;
    pthread_t runner = pthread_self();
    // The runner's own share: it holds on its first iteration outside it (all of them for an
    // empty share), so a runner that moved on to another slot's iterations is held there.
    uint32_t ownBegin = 0;
    uint32_t ownEnd = 0;
    bool helperRanLast = true;
    bool held = false;
};

void CountAndHoldOnce(void* userData, unsigned index)
{
    HeldRunnerProbe* probe = static_cast<HeldRunnerProbe*>(userData);
    probe->calls[index].fetch_add(1);
    if (!pthread_equal(pthread_self(), probe->runner))
    {
        probe->onHelper[index].fetch_add(1);
        return;
    }
    if (probe->held || (index >= probe->ownBegin && index < probe->ownEnd))
        return;
    probe->held = true;
    std::thread helper([probe] { probe->helperRanLast = probe->group->HelpWithRanges(); });
    helper.join();
}
} // namespace

// Runners and helpers share a loop through its slots: a runner that holds a piece keeps no more
// than that piece from the others (in its own share, or in another's that it went on to), a
// helper without a slot takes every other piece, whoever runs the last iteration is told so (the
// fence completes there), and a runner that comes late finds nothing left.
TEST(JobSchedulerTest, AHelperRunsEverythingButThePieceAHeldRunnerHolds)
{
    struct Case
    {
        uint32_t iterations;
        uint32_t slots;
        // The runner's slot, and whether it is held only once past its own share.
        uint32_t slot;
        bool heldPastOwnShare;
    };
    for (const Case& c : {Case{192, 3, 0, false}, Case{7, 4, 0, false}, Case{1000, 2, 0, false},
                          Case{192, 3, 1, true}, Case{1000, 4, 3, true}, Case{7, 4, 2, true}})
    {
        SCOPED_TRACE(testing::Message() << c.iterations << " iterations, " << c.slots << " slots, runner of slot "
                                        << c.slot << (c.heldPastOwnShare ? ", held past its share" : ""));
        JobGroup group;
        group.AllocateRanges(c.slots);
        group.SplitRanges(c.iterations, c.slots);
        HeldRunnerProbe probe(c.iterations);
        probe.group = &group;
        group.rangeFunction = CountAndHoldOnce;
        group.rangeUserData = &probe;
        const uint32_t piece = group.rangeChunk;
        uint32_t ownShare = 0;
        if (c.heldPastOwnShare)
        {
            probe.ownBegin = uint32_t(uint64_t(c.iterations) * c.slot / c.slots);
            probe.ownEnd = uint32_t(uint64_t(c.iterations) * (c.slot + 1) / c.slots);
            ownShare = probe.ownEnd - probe.ownBegin;
        }

        EXPECT_TRUE(group.RunRanges(c.slot, CountAndHoldOnce, &probe));
        EXPECT_FALSE(probe.helperRanLast);
        EXPECT_EQ(0u, group.iterationsLeft.load());
        int wrong = 0;
        uint32_t helped = 0;
        for (uint32_t i = 0; i < c.iterations; ++i)
        {
            wrong += probe.calls[i].load() == 1 ? 0 : 1;
            helped += uint32_t(probe.onHelper[i].load());
        }
        EXPECT_EQ(0, wrong);
        EXPECT_EQ(c.iterations - ownShare - piece, helped);
        EXPECT_FALSE(group.RunRanges((c.slot + 1) % c.slots, CountAndHoldOnce, &probe));

        // With no runner at all, a helper runs the whole loop and its last iteration.
        group.SplitRanges(c.iterations, c.slots);
        probe.held = true;
        EXPECT_TRUE(group.HelpWithRanges());
        for (uint32_t i = 0; i < c.iterations; ++i)
            wrong += probe.calls[i].load() == 2 ? 0 : 1;
        EXPECT_EQ(0, wrong);
        group.FreeRanges();
    }
}

namespace
{
// A stage of a chain of loops: each iteration notes whether the stage before had finished every
// iteration when it ran, and whether it ran off the waiting thread.
struct ChainStage
{
    explicit ChainStage(int count, const ChainStage* previous = nullptr) : tally(count), before(previous) {}
    IndexTally tally;
    const ChainStage* before;
    std::atomic<int> early{0};
    std::atomic<bool> offCaller{false};
    pthread_t caller = pthread_self();
};

void RunChainIteration(void* userData, unsigned index)
{
    ChainStage* stage = static_cast<ChainStage*>(userData);
    if (stage->before != nullptr && stage->before->tally.done.load() != int(stage->before->tally.calls.size()))
        stage->early.fetch_add(1);
    if (!pthread_equal(pthread_self(), stage->caller))
        stage->offCaller = true;
    TallyIndex(&stage->tally, index);
}
} // namespace

// A thread waiting for a loop whose workers are all busy elsewhere runs the loop itself, and the
// fence completes while the workers are still held, for a chain of loops each depending on the
// one before too (the waiter takes each stage's group itself, in order); idle workers that went
// to sleep after their spin wake for work nobody waits for.
TEST(JobSchedulerTest, AWaitingThreadRunsTheLoopWhenEveryWorkerIsBusy)
{
    ScopedJobScheduler scope(2);
    HeldJobs held;
    JobFence heldFence;
    ASSERT_TRUE(HoldWorkers(held, heldFence, 2));

    Counter loop;
    for (int flags : {kJobFlagNone, kJobFlagDispatchImmediately})
    {
        JobFence fence;
        ScheduleJobForEach(fence, CountIteration, &loop, 500, nullptr, flags);
        SyncFence(fence);
    }
    EXPECT_EQ(1000, loop.calls.load());
    EXPECT_TRUE(loop.onCallingThread.load());

    for (int flags : {kJobFlagNone, kJobFlagDispatchImmediately})
    {
        SCOPED_TRACE(testing::Message() << "chain, flags " << flags);
        ChainStage first(700);
        ChainStage second(5, &first);
        ChainStage third(300, &second);
        JobFence firstFence, secondFence, thirdFence;
        ScheduleJobForEach(firstFence, RunChainIteration, &first, 700, nullptr, flags);
        ScheduleJobForEach(secondFence, RunChainIteration, &second, 5, firstFence, nullptr, flags);
        ScheduleJobForEach(thirdFence, RunChainIteration, &third, 300, secondFence, TallyCombine, flags);
        SyncFence(thirdFence);
        EXPECT_EQ(300, third.tally.doneWhenCombined);
        for (ChainStage* stage : {&first, &second, &third})
        {
            int wrong = 0;
            for (const std::atomic<int>& calls : stage->tally.calls)
                wrong += calls.load() == 1 ? 0 : 1;
            EXPECT_EQ(0, wrong);
            EXPECT_EQ(0, stage->early.load());
            EXPECT_FALSE(stage->offCaller.load());
        }
        firstFence.Clear();
        secondFence.Clear();
    }
    EXPECT_EQ(0, held.finished.load());
    held.release = true;
    SyncFence(heldFence);
    EXPECT_EQ(2, held.finished.load());

    // Long past any spin: the workers sleep, and queued work must wake one.
    Thread::Sleep(0.05);
    Counter unwaited;
    JobFence unwaitedFence;
    ScheduleJob(unwaitedFence, CountCall, &unwaited);
    EXPECT_TRUE(WaitUntil([&] { return unwaited.calls.load() == 1; }));
    EXPECT_FALSE(unwaited.onCallingThread.load());
    SyncFence(unwaitedFence);
}

// A group that the waiting thread runs itself, every worker being busy, goes back to the pool at
// the wait's end (its holder taken out of the group queue), so a loop whose workers lag keeps
// reusing its groups rather than growing the pool by one a wait.
TEST(JobSchedulerTest, GroupsAWaiterRanWhileEveryWorkerWasBusyAreReused)
{
    ScopedJobScheduler scope(2);
    HeldJobs held;
    JobFence heldFence;
    ASSERT_TRUE(HoldWorkers(held, heldFence, 2));
    Counter single;
    Counter loop;
    const auto round = [&] {
        for (int i = 0; i < 8; ++i)
        {
            JobFence fence;
            JobFence loopFence;
            ScheduleJob(fence, CountCall, &single);
            ScheduleJobForEach(loopFence, CountIteration, &loop, 3);
            SyncFence(fence);
            SyncFence(loopFence);
        }
    };
    round();
    const int afterFirstRound = ThreadAllocatorAllocations();
    for (int i = 0; i < 20; ++i)
        round();
    EXPECT_EQ(afterFirstRound, ThreadAllocatorAllocations());
    EXPECT_EQ(8 * 21, single.calls.load());
    EXPECT_EQ(3 * 8 * 21, loop.calls.load());
    EXPECT_EQ(0, held.finished.load());
    held.release = true;
    SyncFence(heldFence);
}

// Once every job of the awaited group is running elsewhere, a waiter (the thread in `SyncFence`,
// or a job waiting for its dependency) sleeps until the group ends instead of spinning, and the
// group's end wakes it.
TEST(JobSchedulerTest, AWaiterWithNothingToHelpWithSleepsUntilTheGroupEnds)
{
    ScopedJobScheduler scope(3);
    HeldJobs held;
    JobFence heldFence;
    ASSERT_TRUE(HoldWorkers(held, heldFence, 2));
    JobGroup* heldGroup = heldFence.group;
    JobFence dependentFence;
    ScheduleJob(dependentFence, RecordHeldFinished, &held, heldFence, kJobFlagDispatchImmediately);

    bool sawSleeper = false;
    std::thread releaser = ReleaseOnceSleeping(held, heldGroup, sawSleeper);
    SyncFence(dependentFence);
    releaser.join();
    EXPECT_TRUE(sawSleeper);
    EXPECT_FALSE(held.onMainThread.load());
    EXPECT_EQ(2, held.finishedWhenDependentRan);
    EXPECT_EQ(0u, heldGroup->sleepers.load());
    SyncFence(heldFence);
}

// A sleeping wait runs none of the work itself: the workers run a chain of stages while the
// waiter sleeps on the last one (queued or running), and the last stage's end wakes it. Without
// workers it runs the work as `SyncFence` does, and on a worker (inside a job) it helps, so that
// workers that all waited this way would still finish.
TEST(JobSchedulerTest, ASleepingWaitLeavesTheWorkToTheWorkers)
{
    {
        ScopedJobScheduler scope(2);
        HeldJobs held;
        JobFence heldFence;
        ASSERT_TRUE(HoldWorkers(held, heldFence, 2));
        Counter first;
        Counter second;
        JobFence firstFence;
        JobFence secondFence;
        ScheduleJobForEach(firstFence, CountIteration, &first, 300, heldFence);
        ScheduleJobForEach(secondFence, CountIteration, &second, 300, firstFence);
        JobGroup* lastGroup = secondFence.group;
        bool sawSleeper = false;
        std::thread releaser = ReleaseOnceSleeping(held, lastGroup, sawSleeper);
        SyncFenceAsleep(secondFence);
        releaser.join();
        EXPECT_TRUE(sawSleeper);
        EXPECT_FALSE(secondFence.HasGroup());
        EXPECT_EQ(300, first.calls.load());
        EXPECT_EQ(300, second.calls.load());
        EXPECT_FALSE(first.onCallingThread.load());
        EXPECT_FALSE(second.onCallingThread.load());
        EXPECT_FALSE(held.onMainThread.load());
        EXPECT_EQ(0u, lastGroup->sleepers.load());
        firstFence.Clear();
        SyncFence(heldFence);

        // A fence already done, and an empty one, return at once.
        JobFence done;
        Counter single;
        ScheduleJob(done, CountCall, &single);
        JobFence copy = done;
        SyncFence(done);
        SyncFenceAsleep(copy);
        SyncFenceAsleep(done);
        EXPECT_EQ(1, single.calls.load());
    }
    {
        ScopedJobScheduler scope(0);
        Counter loop;
        JobFence fence;
        ScheduleJobForEach(fence, CountIteration, &loop, 50);
        SyncFenceAsleep(fence);
        EXPECT_EQ(50, loop.calls.load());
        EXPECT_TRUE(loop.onCallingThread.load());
    }
    {
        // The one worker runs a job that waits asleep for work only that worker can run.
        ScopedJobScheduler scope(1);
        struct Nested
        {
            Counter inner;
            static void Run(void* data)
            {
                Nested* nested = static_cast<Nested*>(data);
                nested->inner.caller = pthread_self();
                JobFence fence;
                ScheduleJobForEach(fence, CountIteration, &nested->inner, 20);
                SyncFenceAsleep(fence);
            }
        } nested;
        JobFence outer;
        ScheduleJob(outer, &Nested::Run, &nested, kJobFlagDispatchImmediately);
        ASSERT_TRUE(WaitUntil([&] { return nested.inner.calls.load() == 20; }));
        SyncFence(outer);
        EXPECT_EQ(20, nested.inner.calls.load());
    }
}

TEST(JobSchedulerTest, ZeroJobsScheduleNothing)
{
    ScopedJobScheduler scope(0);
    ForEachRecord record;
    Counter earlier;
    JobFence fence;
    ScheduleJob(fence, CountCall, &earlier);

    // The fence's earlier work is waited for; nothing new is scheduled.
    ScheduleJobForEach(fence, RecordIteration, &record, 0, RecordCombine);
    EXPECT_EQ(1, earlier.calls.load());
    EXPECT_FALSE(fence.HasGroup());
    ScheduleJobArray(fence, nullptr, 0);
    EXPECT_FALSE(fence.HasGroup());

    while (ExecuteOneJobIfAvailable())
    {
    }
    EXPECT_EQ(0, record.combines.load());
    EXPECT_EQ(-1, record.doneWhenCombined);
}

TEST(JobSchedulerTest, JobArrayRunsEveryEntryOnce)
{
    ScopedJobScheduler scope(2);
    Counter counters[4];
    JobArrayEntry entries[4];
    for (int i = 0; i < 4; ++i)
        entries[i] = {CountCall, &counters[i]};
    JobFence fence;
    ScheduleJobArray(fence, entries, 4);
    SyncFence(fence);
    for (const Counter& counter : counters)
        EXPECT_EQ(1, counter.calls.load());
}

TEST(JobSchedulerTest, ADependencyNotYetTakenRunsFirst)
{
    for (int workers : {0, 2})
    {
        SCOPED_TRACE(workers);
        ScopedJobScheduler scope(workers);
        OrderLog log;
        OrderedJob a = {&log, 'a'};
        OrderedJob b = {&log, 'b'};
        OrderedJob c = {&log, 'c'};
        JobFence fenceA;
        JobFence fenceB;
        JobFence fenceC;
        ScheduleJobForEach(fenceA, LogOrderIteration, &a, 3);
        ScheduleJob(fenceB, LogOrder, &b, fenceA);
        ScheduleJob(fenceC, LogOrder, &c, fenceB, kJobFlagDispatchImmediately);
        // Only C is waited for.
        SyncFence(fenceC);
        EXPECT_STREQ("aaabc", log.entries);
        fenceA.Clear();
        fenceB.Clear();
    }
}

TEST(JobSchedulerTest, SchedulingIntoAFenceThatHoldsWorkWaitsForItFirst)
{
    {
        ScopedJobScheduler scope(0);
        Counter first;
        Counter second;
        JobFence fence;
        ScheduleJob(fence, CountCall, &first);
        ScheduleJob(fence, CountCall, &second);
        EXPECT_EQ(1, first.calls.load());
        EXPECT_EQ(0, second.calls.load());
        SyncFence(fence);
        EXPECT_EQ(1, second.calls.load());
    }
    {
        ScopedJobScheduler scope(2);
        std::atomic<bool> slowDone{false};
        JobFence fence;
        ScheduleJob(
            fence,
            [](void* done) {
                Thread::Sleep(0.02);
                static_cast<std::atomic<bool>*>(done)->store(true);
            },
            &slowDone, kJobFlagDispatchImmediately);
        Counter next;
        ScheduleJob(fence, CountCall, &next);
        EXPECT_TRUE(slowDone.load());
        SyncFence(fence);
        EXPECT_EQ(1, next.calls.load());
    }
}

TEST(JobSchedulerTest, MainThreadJobsRunOnlyOnTheMainThread)
{
    ScopedJobScheduler scope(2);
    Counter counter;
    JobFence fence;
    ScheduleMainThreadJob(fence, CountCall, &counter);
    Thread::Sleep(0.02);
    EXPECT_EQ(0, counter.calls.load());
    EXPECT_TRUE(GetJobScheduler()->ExecuteMainThreadJob());
    EXPECT_FALSE(GetJobScheduler()->ExecuteMainThreadJob());
    EXPECT_EQ(1, counter.calls.load());
    SyncFence(fence);

    // Another thread waits until the main thread runs the job.
    ScheduleMainThreadJob(fence, CountCall, &counter);
    std::atomic<bool> waited{false};
    std::thread waiter([&] {
        JobFence copy = fence;
        SyncFence(copy);
        waited = true;
    });
    Thread::Sleep(0.02);
    EXPECT_FALSE(waited.load());
    EXPECT_TRUE(GetJobScheduler()->ExecuteMainThreadJob());
    waiter.join();
    EXPECT_TRUE(waited.load());
    EXPECT_EQ(2, counter.calls.load());
    fence.Clear();
}

TEST(JobSchedulerTest, ExecuteOneJobIfAvailableTakesQueuedGroupsAndReadyJobs)
{
    EXPECT_FALSE(ExecuteOneJobIfAvailable());

    ScopedJobScheduler scope(0);
    EXPECT_FALSE(ExecuteOneJobIfAvailable());
    Counter counter;
    const JobArrayEntry jobs[3] = {{CountCall, &counter}, {CountCall, &counter}, {CountCall, &counter}};
    JobFence fence;
    ScheduleJobArray(fence, jobs, 3);
    int rounds = 0;
    while (ExecuteOneJobIfAvailable())
        ++rounds;
    // The group with its first job, then the two jobs it left on the ready stack.
    EXPECT_EQ(3, rounds);
    EXPECT_EQ(3, counter.calls.load());
    SyncFence(fence);
    EXPECT_EQ(3, counter.calls.load());
}

TEST(JobSchedulerTest, ShutdownRunsWorkStillQueued)
{
    Counter queued;
    Counter mainThread;
    CreateJobScheduler(0);
    JobFence queuedFence;
    JobFence mainFence;
    ScheduleJob(queuedFence, CountCall, &queued);
    ScheduleMainThreadJob(mainFence, CountCall, &mainThread);
    DestroyJobScheduler();
    EXPECT_EQ(1, queued.calls.load());
    EXPECT_EQ(1, mainThread.calls.load());
    EXPECT_EQ(nullptr, GetJobScheduler());
}

TEST(JobSchedulerTest, FencesKeepWorkingWhenTheTagPassesTwoToThe32)
{
    ScopedJobScheduler scope(0);
    Counter counter;
    JobFence fence;
    ScheduleJob(fence, CountCall, &counter);
    JobGroup* group = fence.group;
    SyncFence(fence);

    // The only group of a fresh scheduler is next in line for reuse: age it.
    group->StoreWord(nullptr, 0xFFFFFFFEull);
    ScheduleJob(fence, CountCall, &counter);
    ASSERT_EQ(group, fence.group);
    EXPECT_EQ(0u, fence.version);
    SyncFence(fence);
    EXPECT_EQ(2, counter.calls.load());

    ScheduleJob(fence, CountCall, &counter);
    ASSERT_EQ(group, fence.group);
    EXPECT_EQ(2u, fence.version);
    SyncFence(fence);
    EXPECT_EQ(3, counter.calls.load());
}

namespace
{
// One chain of dependent work per round: a loop, a loop depending on it with a combine, a job
// depending on that which runs a nested loop of its own, and a batch depending on the job.
struct StressRound
{
    std::atomic<int> first{0};
    std::atomic<int> second{0};
    std::atomic<int> secondCombines{0};
    std::atomic<int> nested{0};
    std::atomic<int> nestedParents{0};
    std::atomic<int> batch{0};
    std::atomic<int> orderErrors{0};
};

constexpr int kFirstIterations = 8;
constexpr int kSecondIterations = 4;
constexpr int kNestedIterations = 3;
constexpr int kBatchJobs = 3;

void StressFirst(void* userData, unsigned)
{
    static_cast<StressRound*>(userData)->first.fetch_add(1);
}

void StressSecond(void* userData, unsigned)
{
    StressRound* round = static_cast<StressRound*>(userData);
    if (round->first.load() != kFirstIterations)
        round->orderErrors.fetch_add(1);
    round->second.fetch_add(1);
}

void StressSecondCombine(void* userData)
{
    StressRound* round = static_cast<StressRound*>(userData);
    if (round->second.load() != kSecondIterations)
        round->orderErrors.fetch_add(1);
    round->secondCombines.fetch_add(1);
}

void StressNestedIteration(void* userData, unsigned)
{
    static_cast<StressRound*>(userData)->nested.fetch_add(1);
}

void StressParent(void* userData)
{
    StressRound* round = static_cast<StressRound*>(userData);
    if (round->secondCombines.load() != 1)
        round->orderErrors.fetch_add(1);
    JobFence nested;
    ScheduleJobForEach(nested, StressNestedIteration, round, kNestedIterations);
    SyncFence(nested);
    if (round->nested.load() != kNestedIterations)
        round->orderErrors.fetch_add(1);
    round->nestedParents.fetch_add(1);
}

void StressBatch(void* userData)
{
    StressRound* round = static_cast<StressRound*>(userData);
    if (round->nestedParents.load() != 1)
        round->orderErrors.fetch_add(1);
    round->batch.fetch_add(1);
}

void RunStressRound(StressRound& round, int flags)
{
    JobFence first;
    JobFence second;
    JobFence parent;
    JobFence batch[kBatchJobs];
    ScheduleJobForEach(first, StressFirst, &round, kFirstIterations, nullptr, flags);
    ScheduleJobForEach(second, StressSecond, &round, kSecondIterations, first, StressSecondCombine, flags);
    ScheduleJob(parent, StressParent, &round, second, flags ^ kJobFlagDispatchImmediately);
    {
        JobBatchDispatcher dispatcher;
        for (JobFence& fence : batch)
            dispatcher.ScheduleJob(fence, StressBatch, &round, parent);
    }
    for (JobFence& fence : batch)
        SyncFence(fence);
    // The rest is done by now; these only release the fences (or wait, when a batch job helped).
    SyncFence(parent);
    SyncFence(second);
    SyncFence(first);
}
} // namespace

TEST(JobSchedulerTest, StressManyProducersWithNestedDependenciesCountExactly)
{
    constexpr int kProducers = 3;
    constexpr int kRounds = 60;
    ScopedJobScheduler scope(4);
    std::vector<StressRound> rounds(kProducers * kRounds);
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
    {
        producers.emplace_back([&rounds, p] {
            for (int r = 0; r < kRounds; ++r)
                RunStressRound(rounds[p * kRounds + r], (r & 1) ? kJobFlagDispatchImmediately : kJobFlagNone);
        });
    }
    for (std::thread& producer : producers)
        producer.join();

    int failures = 0;
    for (const StressRound& round : rounds)
    {
        const bool exact = round.first == kFirstIterations && round.second == kSecondIterations &&
                           round.secondCombines == 1 && round.nested == kNestedIterations &&
                           round.nestedParents == 1 && round.batch == kBatchJobs && round.orderErrors == 0;
        failures += exact ? 0 : 1;
    }
    EXPECT_EQ(0, failures);
}

namespace
{
// Runs one job on every worker at once, so that everything the workers did while starting
// (their allocations included) is ordered before what this thread does next.
void MeetEveryWorker()
{
    const int workers = GetJobScheduler()->GetWorkerCount();
    std::atomic<int> arrived{0};
    std::vector<JobFence> fences(workers);
    for (JobFence& fence : fences)
    {
        ScheduleJob(
            fence,
            [](void* userData) {
                std::atomic<int>* arrived = static_cast<std::atomic<int>*>(userData);
                const int workers = GetJobScheduler()->GetWorkerCount();
                arrived->fetch_add(1);
                while (arrived->load() < workers)
                    CpuYield();
            },
            &arrived, kJobFlagDispatchImmediately);
    }
    while (arrived.load() < workers)
        CpuYield();
    for (JobFence& fence : fences)
        SyncFence(fence);
}

struct Gate
{
    std::atomic<bool> started{false};
    std::atomic<bool> open{false};
};

void GateJob(void* userData)
{
    Gate* gate = static_cast<Gate*>(userData);
    gate->started = true;
    while (!gate->open.load())
        CpuYield();
}

// One round of every kind of scheduling. With workers, everything waits behind a running gate
// job, so that each round holds all its groups and nodes at once whatever the timing.
void RunSteadyStateRound(bool gated)
{
    Gate gate;
    JobFence gateFence;
    if (gated)
    {
        ScheduleJob(gateFence, GateJob, &gate, kJobFlagDispatchImmediately);
        while (!gate.started.load())
            CpuYield();
    }
    Counter counter;
    JobFence loops[6];
    for (int i = 0; i < 6; ++i)
        ScheduleJobForEach(loops[i], CountIteration, &counter, 5 + i, gateFence, nullptr,
                           (i & 1) ? kJobFlagDispatchImmediately : kJobFlagNone);
    JobFence batch[4];
    {
        JobBatchDispatcher dispatcher(kJobFlagNone, 3);
        for (JobFence& fence : batch)
            dispatcher.ScheduleJob(fence, CountCall, &counter, gateFence);
    }
    JobFence list;
    JobFenceList::Begin(list, 2);
    JobFenceList::AddForEach(list, CountIteration, &counter, 4, gateFence);
    JobFenceList::AddForEach(list, CountIteration, &counter, 2, gateFence);
    JobFenceList::ScheduleWaitAll(list);
    JobFence mainThread;
    ScheduleMainThreadJob(mainThread, CountCall, &counter, gateFence);

    gate.open = true;
    for (JobFence& fence : loops)
        SyncFence(fence);
    for (JobFence& fence : batch)
        SyncFence(fence);
    SyncFence(list);
    SyncFence(mainThread);
    SyncFence(gateFence);
    EXPECT_EQ(5 + 6 + 7 + 8 + 9 + 10 + 4 + 4 + 2 + 1, counter.calls.load());
}
} // namespace

TEST(JobSchedulerTest, SteadyStateSchedulingAllocatesNothing)
{
    for (int workers : {0, 4})
    {
        SCOPED_TRACE(workers);
        ScopedJobScheduler scope(workers);
        MeetEveryWorker();
        const bool gated = workers > 0;
        RunSteadyStateRound(gated);
        // Let the workers finish recycling what the round used.
        Thread::Sleep(0.05);
        const int afterFirstRound = ThreadAllocatorAllocations();
        RunSteadyStateRound(gated);
        Thread::Sleep(0.05);
        EXPECT_EQ(afterFirstRound, ThreadAllocatorAllocations());
    }
}
