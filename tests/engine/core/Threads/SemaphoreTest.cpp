/*
 * Tests Semaphore as a counter shared between threads: signals add up, each successful wait takes
 * one, and a wait without a count blocks, gives up at once or times out depending on the call. A
 * semaphore must be created before it can hold counts; until then its calls return without
 * blocking.
 */
#include "engine/core/Threads/Semaphore.h"

#include "engine/core/Threads/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(SemaphoreTest, CountsSignalsAcrossThreads)
{
    constexpr int kWaiters = 4;
    constexpr int kRounds = 200;
    Semaphore work;
    Semaphore done;
    work.Create();
    done.Create();
    EXPECT_TRUE(work.IsCreated());

    std::atomic<int> taken{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < kWaiters; ++i)
        waiters.emplace_back([&] {
            // Each waiter takes exactly 200 signals and the test gives 4 * 200 = 800, so every
            // thread finishes and can be joined.
            for (int round = 0; round < kRounds; ++round)
            {
                work.WaitForSignal();
                taken.fetch_add(1);
                done.Signal();
            }
        });

    // Signals given before anyone waits are kept, not lost.
    for (int i = 0; i < kWaiters * kRounds / 2; ++i)
        work.Signal();
    for (int i = 0; i < kWaiters * kRounds / 2; ++i)
        done.WaitForSignal();
    // Exactly 400 signals were given and 400 answered. A waiter adds to the total before it
    // signals done, so no addition can still be pending here.
    EXPECT_EQ(kWaiters * kRounds / 2, taken.load());

    // The second half goes in step: each signal is answered before the next is given.
    for (int i = 0; i < kWaiters * kRounds / 2; ++i)
    {
        work.Signal();
        done.WaitForSignal();
    }
    for (std::thread& waiter : waiters)
        waiter.join();
    EXPECT_EQ(kWaiters * kRounds, taken.load());
}

TEST(SemaphoreTest, WaitBlocksUntilSignalled)
{
    Semaphore semaphore;
    semaphore.Create();
    std::atomic<bool> released{false};
    std::thread waiter([&] {
        semaphore.WaitForSignal();
        released = true;
    });
    // Gives the waiter time to pass wrongly. A waiter that starts late cannot fail the check,
    // since the flag is false then too.
    Thread::Sleep(0.02);
    EXPECT_FALSE(released.load());
    semaphore.Signal();
    waiter.join();
    EXPECT_TRUE(released.load());
}

TEST(SemaphoreTest, TryingTakesOneCountWhenThereIsOneAndNeverSleeps)
{
    Semaphore semaphore;
    semaphore.Create();
    EXPECT_FALSE(semaphore.TryWaitForSignal());
    semaphore.Signal();
    semaphore.Signal();
    EXPECT_TRUE(semaphore.TryWaitForSignal());
    EXPECT_TRUE(semaphore.TryWaitForSignal());
    EXPECT_FALSE(semaphore.TryWaitForSignal());
}

TEST(SemaphoreTest, UncreatedSemaphoreNeitherBlocksNorFails)
{
    Semaphore semaphore;
    EXPECT_FALSE(semaphore.IsCreated());
    semaphore.Signal();
    semaphore.WaitForSignal();
    EXPECT_FALSE(semaphore.TryWaitForSignal());

    // Creating starts from a count of 0 again.
    semaphore.Create();
    semaphore.Signal();
    // The signal above left a count of 1. If this call kept it, the waiter below would get through
    // before the later signal.
    semaphore.Create();
    std::atomic<bool> released{false};
    std::thread waiter([&] {
        semaphore.WaitForSignal();
        released = true;
    });
    Thread::Sleep(0.02);
    EXPECT_FALSE(released.load());
    semaphore.Signal();
    waiter.join();
}

TEST(SemaphoreTest, ATimedWaitTakesACountThatComesAndGivesUpWithoutOne)
{
    Semaphore semaphore;
    EXPECT_FALSE(semaphore.WaitForSignal(0.01)) << "not created";
    semaphore.Create();
    EXPECT_FALSE(semaphore.WaitForSignal(0.01));
    // A negative time acts as no wait at all, while 0.0 below still takes a count that is already
    // there.
    EXPECT_FALSE(semaphore.WaitForSignal(-1.0));
    semaphore.Signal();
    EXPECT_TRUE(semaphore.WaitForSignal(0.0));
    EXPECT_FALSE(semaphore.TryWaitForSignal()) << "the count was taken";

    // A signal from another thread ends a long wait (its length only a hang guard).
    std::thread signaller([&] {
        Thread::Sleep(0.02);
        semaphore.Signal();
    });
    EXPECT_TRUE(semaphore.WaitForSignal(30.0));
    signaller.join();
}
