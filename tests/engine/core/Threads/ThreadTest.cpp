/*
 * Tests Thread on Linux: starting and joining, the quit flag, names, stack size, priorities and
 * sleeping. Entry functions receive their state through the userData pointer, so the object behind
 * it must outlive the thread; the tests join, or wait for the thread's end, before leaving. Where
 * a test must catch a thread in the middle of its run, Handshake holds it between two semaphores.
 * Polling loops are bounded so that a failure ends the test instead of hanging it.
 */
#include "engine/core/Threads/Thread.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Threads/Semaphore.h"
#include "engine/core/Utilities/PlatformInfo.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
// The thread signals started once it runs and then blocks on release, so between the two the test
// can rely on it being alive.
struct Handshake
{
    Semaphore started;
    Semaphore release;
    // Starts as true, so reading false proves that the entry function ran and stored its answer.
    std::atomic<bool> ranOnMainThread{true};
    Handshake()
    {
        started.Create();
        release.Create();
    }
};

void* WaitForRelease(void* userData)
{
    Handshake* handshake = static_cast<Handshake*>(userData);
    // Stored before started is signalled, so the test may read it as soon as its wait returns.
    handshake->ranOnMainThread = Thread::CurrentThreadIsMainThread();
    handshake->started.Signal();
    handshake->release.WaitForSignal();
    return handshake;
}

void* PollQuit(void* userData)
{
    // The thread gets its own Thread object as userData, as it needs it to see the quit flag.
    Thread* self = static_cast<Thread*>(userData);
    while (!self->IsQuitSignaled())
        Thread::Sleep(0.001);
    return nullptr;
}

void* ReturnAtOnce(void* userData)
{
    static_cast<std::atomic<int>*>(userData)->fetch_add(1);
    return nullptr;
}

// Waits (bounded) until the kernel task of a finished, detached thread is gone.
bool WaitForTaskToEnd(pid_t tid)
{
    // Linux keeps one directory here per live thread of the process, so a failing stat means the
    // task is gone. A detached thread cannot be joined, which leaves this as the way to see its
    // end.
    const std::string path = "/proc/self/task/" + std::to_string(tid);
    for (int i = 0; i < 2000; ++i)
    {
        struct stat info;
        if (stat(path.c_str(), &info) != 0)
            return true;
        Thread::Sleep(0.001);
    }
    return false;
}

} // namespace

TEST(ThreadTest, RunsEntryOffTheMainThreadAndClearsRunningWhenItReturns)
{
    EXPECT_TRUE(Thread::CurrentThreadIsMainThread());
    EXPECT_TRUE(pthread_equal(Thread::GetCurrentThreadID(), pthread_self()));

    Handshake handshake;
    Thread thread;
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(kNormalPriority, thread.GetPriority());

    thread.Run(WaitForRelease, &handshake);
    handshake.started.WaitForSignal();
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_FALSE(handshake.ranOnMainThread);

    handshake.release.Signal();
    // Polls instead of joining, to show that the return of the entry function alone clears the
    // running state.
    for (int i = 0; i < 5000 && thread.IsRunning(); ++i)
        Thread::Sleep(0.001);
    EXPECT_FALSE(thread.IsRunning());
    thread.WaitForExit();
    EXPECT_FALSE(thread.IsRunning());
}

TEST(ThreadTest, WaitForExitSignalsQuitToAPollingThreadAndRunClearsIt)
{
    Thread thread;
    // The first round leaves the quit flag set. In the second, Run has to clear it, or PollQuit
    // would return at once.
    for (int round = 0; round < 2; ++round)
    {
        thread.Run(PollQuit, &thread);
        EXPECT_FALSE(thread.IsQuitSignaled());
        // Passing true raises the quit flag before joining; without it PollQuit would loop on and
        // the join would never return.
        thread.WaitForExit(true);
        EXPECT_TRUE(thread.IsQuitSignaled());
        EXPECT_FALSE(thread.IsRunning());
    }
}

TEST(ThreadTest, WaitForExitWithoutSignalAfterReturnJoinsAndLeavesQuitUnchanged)
{
    std::atomic<int> calls{0};
    Thread thread;
    thread.Run(ReturnAtOnce, &calls);
    for (int i = 0; i < 5000 && thread.IsRunning(); ++i)
        Thread::Sleep(0.001);
    ASSERT_FALSE(thread.IsRunning());

    // The thread has already returned, but it still has to be joined; with false the quit flag
    // must stay as it was.
    thread.WaitForExit(false);
    EXPECT_FALSE(thread.IsQuitSignaled());
    EXPECT_EQ(1, calls.load());

    // Joining again with nothing to join is harmless.
    thread.WaitForExit(false);
    EXPECT_FALSE(thread.IsRunning());
}

TEST(ThreadTest, PlatformNameIsCutToFifteenCharacters)
{
    struct Case
    {
        const char* name;
        const char* shown;
    };
    // Linux allows 16 bytes for a thread name including the terminator, so 15 characters remain:
    // the 18 of BatchDeleteObjects lose their last three. GetName must still give the full name.
    const Case cases[] = {
        {"BatchDeleteObjects", "BatchDeleteObje"},
        {"AsyncReadManager", "AsyncReadManage"},
        {"NuvraWorker", "NuvraWorker"},
        {"ExactlyFifteen!", "ExactlyFifteen!"},
    };
    for (const Case& c : cases)
    {
        struct Probe
        {
            char name[64];
        } probe = {};
        Thread thread;
        thread.SetName(c.name);
        thread.Run(
            [](void* userData) -> void* {
                // The name is read by the thread itself and looked at by the test only after the
                // join.
                Probe* p = static_cast<Probe*>(userData);
                pthread_getname_np(pthread_self(), p->name, sizeof(p->name));
                return nullptr;
            },
            &probe);
        thread.WaitForExit(false);
        EXPECT_STREQ(c.shown, probe.name) << c.name;
        EXPECT_STREQ(c.name, thread.GetName());
    }
}

TEST(ThreadTest, StackSizeIsHandedToThePlatform)
{
    const size_t requested = 512 * 1024;
    size_t reported = 0;
    Thread thread;
    thread.Run(
        [](void* userData) -> void* {
            pthread_attr_t attributes;
            if (pthread_getattr_np(pthread_self(), &attributes) == 0)
            {
                pthread_attr_getstacksize(&attributes, static_cast<size_t*>(userData));
                pthread_attr_destroy(&attributes);
            }
            return nullptr;
        },
        &reported, requested);
    thread.WaitForExit(false);
    // The platform may round the size up, but 512 KiB must come out below 1 MiB. The upper bound
    // catches a request that was ignored in favour of a much larger default.
    EXPECT_GE(reported, requested);
    EXPECT_LT(reported, 2 * requested);
}

TEST(ThreadTest, JoiningItselfReportsBothErrorsAndLeavesThreadNotRunning)
{
    struct SelfJoin
    {
        Thread thread;
        Semaphore runReturned;
        std::atomic<pid_t> tid{0};
        // Not atomic: the thread writes it before setting joined, and the test reads it only after
        // seeing joined as true.
        bool runningAfterJoin = true;
        std::atomic<bool> joined{false};
    };
    // Static for the entry function; a repeated run starts from fresh flags.
    static SelfJoin selfJoin;
    selfJoin.runReturned.Create();
    selfJoin.tid = 0;
    selfJoin.runningAfterJoin = true;
    selfJoin.joined = false;
    ConsoleCapture capture;

    selfJoin.thread.SetName("SelfJoiner");
    selfJoin.thread.Run(
        [](void*) -> void* {
            selfJoin.tid = static_cast<pid_t>(syscall(SYS_gettid));
            // Holds the thread until Run has returned on the test's thread, so the self-join never
            // overlaps with the start.
            selfJoin.runReturned.WaitForSignal();
            selfJoin.thread.WaitForExit(false);
            selfJoin.runningAfterJoin = selfJoin.thread.IsRunning();
            selfJoin.joined = true;
            return nullptr;
        },
        nullptr);
    selfJoin.runReturned.Signal();
    for (int i = 0; i < 5000 && !selfJoin.joined.load(); ++i)
        Thread::Sleep(0.001);
    ASSERT_TRUE(selfJoin.joined.load());
    // The thread detached itself: wait for it to end instead of joining it.
    ASSERT_TRUE(WaitForTaskToEnd(selfJoin.tid.load()));

    EXPECT_FALSE(selfJoin.runningAfterJoin);
    EXPECT_FALSE(selfJoin.thread.IsRunning());
    std::string console;
    for (const CapturedConsoleLine& line : capture.lines)
        console += line.text;
    const std::string joinError = Format("Error joining threads: %d", EDEADLK);
    // The search for the join error begins where this message was found, so the two must appear in
    // this order.
    const size_t selfJoinAt = console.find("***Thread 'SelfJoiner' tried to join itself!***");
    EXPECT_NE(std::string::npos, selfJoinAt) << console;
    EXPECT_NE(std::string::npos, console.find(joinError, selfJoinAt)) << console;
}

TEST(ThreadTest, PriorityMapping)
{
    struct Case
    {
        int setting, creation, min, max, expected;
    };
    // Normal keeps the creation priority, high takes the maximum and low the minimum. Below normal
    // is halfway between minimum and creation: (15 + 31) / 2 = 23, and (15 + 30) / 2 = 22 after
    // dropping the half. The settings 3 and -1 end at the minimum.
    const Case cases[] = {
        {kBelowNormalPriority, 31, 15, 47, 23},
        {kBelowNormalPriority, 30, 15, 47, 22}, // integer division
        {kHighPriority, 31, 15, 47, 47},
        {kNormalPriority, 31, 15, 47, 31},
        {kLowPriority, 31, 15, 47, 15},
        {3, 31, 15, 47, 15},
        {-1, 31, 15, 47, 15},
        {kBelowNormalPriority, 0, 0, 0, 0}, // a policy with a single priority
        {kHighPriority, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, MapThreadPriority(c.setting, c.creation, c.min, c.max))
            << "setting " << c.setting << " creation " << c.creation;
}

TEST(ThreadTest, PrioritiesApplyWithoutHarmUnderASinglePriorityPolicy)
{
    Handshake handshake;
    Thread thread;
    // Set before the thread exists, so Run has to cope with a stored priority; the loop below
    // changes it on a live thread.
    thread.SetPriority(kBelowNormalPriority);
    thread.Run(WaitForRelease, &handshake);
    handshake.started.WaitForSignal();

    const ThreadPriority settings[] = {kHighPriority, kLowPriority, kNormalPriority};
    for (ThreadPriority setting : settings)
    {
        thread.SetPriority(setting);
        EXPECT_EQ(setting, thread.GetPriority());
        EXPECT_TRUE(thread.IsRunning());
    }
    handshake.release.Signal();
    thread.WaitForExit();
    EXPECT_FALSE(thread.IsRunning());
}

TEST(ThreadTest, SleepInterval)
{
    struct Case
    {
        double seconds;
        long long wholeSeconds;
        long nanoseconds;
    };
    // The fraction is cut to whole microseconds and then scaled: 0.1234567891 gives 123456
    // microseconds, or 123456000 ns. In single precision 1000000.97 becomes 1000001, as
    // neighbouring values there lie 0.0625 apart, so the whole part has to drop back by one to
    // keep the nanoseconds from going negative.
    const Case cases[] = {
        {0.25, 0, 250000000},
        {2.0000005, 2, 0},          // below a microsecond is dropped
        {1.5, 1, 500000000},
        {0.1234567891, 0, 123456000}, // whole microseconds only
        {0.0, 0, 0},
        {-1.0, 0, 0},               // no sleep
        {NAN, 0, 0},
        {1000000.97, 1000000, 970000000}, // single precision rounds the whole part up: carried back
    };
    for (const Case& c : cases)
    {
        const timespec interval = SleepIntervalFromSeconds(c.seconds);
        EXPECT_EQ(c.wholeSeconds, static_cast<long long>(interval.tv_sec)) << c.seconds;
        EXPECT_EQ(c.nanoseconds, interval.tv_nsec) << c.seconds;
    }
}

TEST(ThreadTest, SleepWaitsAtLeastTheInterval)
{
    const uint64_t start = GetPlatformTicks();
    Thread::Sleep(0.02);
    // Only the lower bound is checked, 0.02 s being 20000000 ns; a busy machine may wake the
    // thread much later.
    EXPECT_GE(TicksToNanoseconds(GetPlatformTicks() - start), 20000000u);
}
