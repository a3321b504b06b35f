/*
 * Checks when jobs given to a batch dispatcher start: on an explicit kick, on reaching the maximum
 * batch size, on the dispatcher's destruction, or when a thread waits on one of their fences. Jobs
 * count their calls in an atomic counter. Polling that counter before syncing a fence shows that
 * the workers took the work, because a sync could run the job on the waiting thread.
 */
#include "engine/core/Jobs/JobBatchDispatcher.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Threads/Thread.h"
#include "tests/engine/core/Jobs/JobTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <pthread.h>

namespace
{
struct BatchCounter
{
    std::atomic<int> calls{0};
};

void CountBatchCall(void* userData)
{
    static_cast<BatchCounter*>(userData)->calls.fetch_add(1);
}

struct Ordered
{
    BatchCounter* before;
    // Stays -1 until the job runs, so a job that never ran can be told from one that ran before
    // its dependency, which would record 0.
    int seenBefore = -1;
    pthread_t thread{};
};

void RecordOrder(void* userData)
{
    Ordered* ordered = static_cast<Ordered*>(userData);
    ordered->seenBefore = ordered->before->calls.load();
    ordered->thread = pthread_self();
}
} // namespace

TEST(JobBatchDispatcherTest, JobsWaitForTheKick)
{
    ScopedJobScheduler scope(2);
    BatchCounter counter;
    JobFence fences[3];
    JobBatchDispatcher dispatcher(kJobFlagNone, JobBatchDispatcher::kKickNever);
    for (JobFence& fence : fences)
        dispatcher.ScheduleJob(fence, CountBatchCall, &counter);
    EXPECT_EQ(3, dispatcher.GetPendingJobCount());
    // Gives the two workers time to take a job that was queued too early; without the pause the
    // zero count would prove little.
    Thread::Sleep(0.02);
    EXPECT_EQ(0, counter.calls.load());

    dispatcher.KickJobs();
    EXPECT_EQ(0, dispatcher.GetPendingJobCount());
    // Not waited for: the workers take the batch.
    EXPECT_TRUE(WaitUntil([&] { return counter.calls.load() == 3; }));
    for (JobFence& fence : fences)
        SyncFence(fence);
    EXPECT_EQ(3, counter.calls.load());
}

TEST(JobBatchDispatcherTest, ReachingTheMaximumOrTheDestructorKicks)
{
    ScopedJobScheduler scope(2);
    BatchCounter counter;
    JobFence fences[3];
    {
        // With a maximum of 2, the second job kicks the batch and the pending count drops to 0.
        // The third opens a new batch, which stays pending until the end of this scope destroys
        // the dispatcher.
        JobBatchDispatcher dispatcher(kJobFlagNone, 2);
        dispatcher.ScheduleJob(fences[0], CountBatchCall, &counter);
        dispatcher.ScheduleJob(fences[1], CountBatchCall, &counter);
        EXPECT_EQ(0, dispatcher.GetPendingJobCount());
        EXPECT_TRUE(WaitUntil([&] { return counter.calls.load() == 2; }));
        dispatcher.ScheduleJob(fences[2], CountBatchCall, &counter);
        EXPECT_EQ(1, dispatcher.GetPendingJobCount());
    }
    EXPECT_TRUE(WaitUntil([&] { return counter.calls.load() == 3; }));
    for (JobFence& fence : fences)
        SyncFence(fence);
}

TEST(JobBatchDispatcherTest, WaitingOnAJobOfAPendingBatchRunsItAndItsDependency)
{
    for (int workers : {0, 2})
    {
        SCOPED_TRACE(workers);
        ScopedJobScheduler scope(workers);
        BatchCounter first;
        Ordered second = {&first};
        JobFence firstFence;
        JobFence secondFence;
        JobBatchDispatcher dispatcher(kJobFlagNone, JobBatchDispatcher::kKickNever);
        dispatcher.ScheduleJob(firstFence, CountBatchCall, &first);
        dispatcher.ScheduleJob(secondFence, RecordOrder, &second, firstFence);
        // Nothing is queued yet, so the waiting thread runs both.
        SyncFence(secondFence);
        EXPECT_EQ(1, second.seenBefore);
        EXPECT_TRUE(pthread_equal(pthread_self(), second.thread));
        EXPECT_EQ(1, first.calls.load());
        // Both jobs have already run when their batch is kicked, so the kick must not run them a
        // second time.
        dispatcher.KickJobs();
        SyncFence(firstFence);
        EXPECT_EQ(1, first.calls.load());
    }
}
