#include "engine/core/Threads/Thread.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>

ThreadId Thread::mainThreadId;

namespace
{
// Records the main thread when the program loads, before `main` runs.
struct MainThreadRecorder
{
    MainThreadRecorder() { RecordMainThreadID(); }
};
MainThreadRecorder s_MainThreadRecorder;

// Longer sleeps are cut to this many seconds (about 31,700 years).
constexpr double kMaxSleepSeconds = 1e12;

void SetCurrentThreadProcessor(int processorMask)
{
    // Threads are not pinned to processors on this platform.
    (void)processorMask;
}

void SetCurrentThreadName(const char* name)
{
    using SetNameFunction = int (*)(pthread_t, const char*);
    void* symbol = dlsym(RTLD_DEFAULT, "pthread_setname_np");
    if (symbol == nullptr)
        return;

    // The platform refuses names longer than its limit instead of cutting them.
    char platformName[Thread::kMaxPlatformNameLength + 1];
    strncpy(platformName, name, Thread::kMaxPlatformNameLength);
    platformName[Thread::kMaxPlatformNameLength] = '\0';
    reinterpret_cast<SetNameFunction>(symbol)(pthread_self(), platformName);
}

void StoreFlag(std::atomic<bool>& flag, bool value)
{
    flag.store(value, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_seq_cst);
}
} // namespace

Thread::Thread()
    : m_Thread()
    , m_HasThread(false)
    , m_CreationPriority(0)
    , m_ProcessorMask(-1)
    , m_UserData(nullptr)
    , m_EntryFunction(nullptr)
    , m_Running(false)
    , m_ShouldQuit(false)
    , m_Priority(kNormalPriority)
    , m_StartPriority(kNormalPriority)
    , m_Name(nullptr)
{
}

Thread::~Thread()
{
}

void Thread::Run(EntryFunction entry, void* userData, uint32_t stackSize, int processorMask)
{
    m_ShouldQuit.store(false, std::memory_order_relaxed);
    m_EntryFunction = entry;
    m_UserData = userData;
    m_ProcessorMask = processorMask;
    StoreFlag(m_Running, true);

    // Everything the new thread reads at its start is written before it exists: it inherits
    // this thread's scheduling, and applies its own priority itself.
    int policy = 0;
    sched_param parameters{};
    if (pthread_getschedparam(pthread_self(), &policy, &parameters) == 0)
        m_CreationPriority = parameters.sched_priority;
    m_StartPriority = m_Priority;
    m_HasThread = true;

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (stackSize != 0)
        pthread_attr_setstacksize(&attributes, stackSize);
    const int result = pthread_create(&m_Thread, &attributes, ThreadStartRoutine, this);
    pthread_attr_destroy(&attributes);
    if (result != 0)
    {
        m_HasThread = false;
        StoreFlag(m_Running, false);
    }
}

void Thread::SignalQuit()
{
    StoreFlag(m_ShouldQuit, true);
}

void Thread::WaitForExit(bool signalQuit)
{
    if (IsRunning() && signalQuit)
        SignalQuit();
    Join();
    StoreFlag(m_Running, false);
}

void Thread::Join()
{
    if (!m_HasThread)
        return;

    const bool joiningItself = pthread_equal(m_Thread, pthread_self()) != 0;
    if (joiningItself)
        NUVRA_ERROR_MSG(Format("***Thread '%s' tried to join itself!***",
                               m_Name != nullptr ? m_Name : "(null)")
                            .c_str());

    // Joining the calling thread is undefined on the platform: answer the deadlock error it
    // would report instead, and, since nobody can join the thread once the handle is gone, let
    // it release itself when it ends.
    const int error = joiningItself ? EDEADLK : pthread_join(m_Thread, nullptr);
    if (error != 0)
        NUVRA_ERROR_MSG(Format("Error joining threads: %d", error).c_str());
    if (joiningItself)
        pthread_detach(m_Thread);
    m_HasThread = false;
    m_Thread = pthread_t();
}

void Thread::SetPriority(ThreadPriority priority)
{
    if (priority == m_Priority)
        return;
    m_Priority = priority;
    if (IsRunning() && m_HasThread)
        ApplyPriority(m_Thread, priority);
}

void Thread::ApplyPriority(pthread_t handle, ThreadPriority priority)
{
    int policy = 0;
    sched_param parameters{};
    if (pthread_getschedparam(handle, &policy, &parameters) != 0)
        return;
    const int minPriority = sched_get_priority_min(policy);
    const int maxPriority = sched_get_priority_max(policy);
    const int mapped = MapThreadPriority(priority, m_CreationPriority, minPriority, maxPriority);
    if (mapped == parameters.sched_priority)
        return;
    parameters.sched_priority = mapped;
    pthread_setschedparam(handle, policy, &parameters);
}

void* Thread::ThreadStartRoutine(void* argument)
{
    Thread* thread = static_cast<Thread*>(argument);
    GetMemoryManager().ThreadInitialize(0);
    SetCurrentThreadProcessor(thread->m_ProcessorMask);
    if (thread->m_Name != nullptr)
        SetCurrentThreadName(thread->m_Name);
    if (thread->m_StartPriority != kNormalPriority)
        thread->ApplyPriority(pthread_self(), thread->m_StartPriority);

    void* result = thread->m_EntryFunction(thread->m_UserData);

    // The owner may destroy the object as soon as it sees the thread stopped: touch it no more.
    StoreFlag(thread->m_Running, false);
    GetMemoryManager().ThreadCleanup();
    return result;
}

void Thread::Sleep(double seconds)
{
    timespec request = SleepIntervalFromSeconds(seconds);
    timespec remaining{};
    while (nanosleep(&request, &remaining) != 0 && errno == EINTR)
        request = remaining;
}

ThreadId Thread::GetCurrentThreadID()
{
    return pthread_self();
}

bool Thread::CurrentThreadIsMainThread()
{
    return pthread_equal(pthread_self(), mainThreadId) != 0;
}

void RecordMainThreadID()
{
    Thread::mainThreadId = pthread_self();
}

bool IsDebuggerAttached()
{
    return false;
}

int MapThreadPriority(int setting, int creationPriority, int minPriority, int maxPriority)
{
    switch (setting)
    {
    case kHighPriority:
        return maxPriority;
    case kNormalPriority:
        return creationPriority;
    case kBelowNormalPriority:
        return minPriority + (creationPriority - minPriority) / 2;
    default:
        return minPriority;
    }
}

timespec SleepIntervalFromSeconds(double seconds)
{
    // Negative and not-a-number durations do not sleep.
    if (!(seconds > 0.0))
        return timespec{0, 0};
    if (seconds > kMaxSleepSeconds)
        seconds = kMaxSleepSeconds;

    const int64_t wholeSeconds = static_cast<int64_t>(std::floor(static_cast<float>(seconds)));
    // Single precision can round the whole part up or down by more than the fraction; the
    // microsecond count then falls outside [0, 1e6) and is carried into the seconds.
    int64_t microseconds = static_cast<int64_t>((seconds - static_cast<double>(wholeSeconds)) * 1e6);
    int64_t carry = microseconds / 1000000;
    microseconds %= 1000000;
    if (microseconds < 0)
    {
        microseconds += 1000000;
        carry -= 1;
    }
    int64_t totalSeconds = wholeSeconds + carry;
    if (totalSeconds < 0)
        return timespec{0, 0};

    timespec interval{};
    interval.tv_sec = static_cast<time_t>(totalSeconds);
    interval.tv_nsec = static_cast<long>(microseconds * 1000);
    return interval;
}

void CpuYield()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    __asm__ __volatile__("yield");
#endif
}
