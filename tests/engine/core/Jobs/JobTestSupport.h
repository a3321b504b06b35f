// Helpers shared by the job scheduler tests: a process-wide scheduler for the length of a scope
// and polling with a deadline for work that runs without anyone waiting for it.
#pragma once

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Threads/Thread.h"

#include <functional>

class ScopedJobScheduler
{
public:
    explicit ScopedJobScheduler(int workerCount) { CreateJobScheduler(workerCount); }
    ~ScopedJobScheduler() { DestroyJobScheduler(); }
    ScopedJobScheduler(const ScopedJobScheduler&) = delete;
    ScopedJobScheduler& operator=(const ScopedJobScheduler&) = delete;
};

// Polls every millisecond for up to ten seconds.
inline bool WaitUntil(const std::function<bool()>& condition)
{
    for (int i = 0; i < 10000; ++i)
    {
        if (condition())
            return true;
        Thread::Sleep(0.001);
    }
    return condition();
}
