// A named engine thread with an entry function, a quit flag, a priority and a processor mask,
// plus the process-wide main-thread identifier, sleeping and the spin hint.
//
// A `Thread` object runs one thread at a time: `Run`, the entry function polls
// `IsQuitSignaled`, then `WaitForExit` from another thread. The destructor neither joins nor
// stops the thread, so the object must outlive it. `Run`, `WaitForExit` and `SetPriority` belong
// to the thread that owns the object; the quit and running flags may be read from any thread
// (each change is followed by a full barrier). Every thread started here gets the memory
// manager's per-thread set-up before its entry function and the matching clean-up after it.
#pragma once

#include "engine/core/Utilities/NonCopyable.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <pthread.h>

using ThreadId = pthread_t;

enum ThreadPriority : int32_t
{
    kLowPriority = 0,
    kBelowNormalPriority = 1,
    kNormalPriority = 2,
    kHighPriority = 4,
};

class Thread : public NonCopyable
{
public:
    using EntryFunction = void* (*)(void* userData);

    // Longest thread name the platform shows; longer names are cut to this length.
    enum { kMaxPlatformNameLength = 15 };

    Thread();
    ~Thread();

    // Starts the thread. A stack size of 0 keeps the platform default; a processor mask of -1
    // means any processor (the mask has no effect on this platform). Platform failures are not
    // reported; a thread that could not be created is left not running.
    void Run(EntryFunction entry, void* userData, uint32_t stackSize = 0, int processorMask = -1);
    void SignalQuit();
    bool IsQuitSignaled() const { return m_ShouldQuit.load(std::memory_order_acquire); }
    // False once the entry function has returned (or after `WaitForExit`).
    bool IsRunning() const { return m_Running.load(std::memory_order_acquire); }
    // Signals quit first when asked to and the thread is running; then joins. Joining from the
    // thread itself reports "***Thread '%s' tried to join itself!***" and the join error, and
    // leaves the object not running (the platform thread then ends on its own).
    void WaitForExit(bool signalQuit = true);

    // Applied at once when the thread runs; otherwise when it starts.
    void SetPriority(ThreadPriority priority);
    ThreadPriority GetPriority() const { return m_Priority; }
    // The name is not copied: pass a text that outlives the thread.
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }

    static void Sleep(double seconds);
    static ThreadId GetCurrentThreadID();
    static bool CurrentThreadIsMainThread();

    // Set by `RecordMainThreadID` when the program loads and again by the engine's set-up.
    static ThreadId mainThreadId;

private:
    static void* ThreadStartRoutine(void* thread);
    // Maps the priority against the creation priority onto the thread's scheduling priority.
    void ApplyPriority(pthread_t handle, ThreadPriority priority);
    void Join();

    // Platform part.
    pthread_t m_Thread;
    bool m_HasThread;
    int32_t m_CreationPriority;
    int32_t m_ProcessorMask;

    void* m_UserData;
    EntryFunction m_EntryFunction;
    std::atomic<bool> m_Running;
    std::atomic<bool> m_ShouldQuit;
    ThreadPriority m_Priority;
    // The priority the new thread gives itself before its entry function runs (set before the
    // thread is made, so that no field is written by both threads at its start).
    ThreadPriority m_StartPriority;
    const char* m_Name;
};

// Stores the calling thread as the main thread. Runs when the program loads; may run again.
void RecordMainThreadID();
// Always false on this platform.
bool IsDebuggerAttached();

// The scheduling priority a priority setting maps to, for a thread created at
// `creationPriority` under a policy whose range is [minPriority, maxPriority]: high is the
// maximum, normal the creation priority, below normal halfway from the minimum to the creation
// priority, anything else the minimum.
int MapThreadPriority(int setting, int creationPriority, int minPriority, int maxPriority);

// The interval `Thread::Sleep` waits for: whole seconds rounded towards minus infinity in single
// precision, the rest in whole microseconds (the fraction below a microsecond is dropped). The
// nanosecond field is kept within [0, 1e9).
timespec SleepIntervalFromSeconds(double seconds);

// One processor spin hint, used in every spin loop.
void CpuYield();
