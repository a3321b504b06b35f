// Gathers one-job groups and hands them to the workers together: one enqueue of the whole chain
// and one round of wake-ups instead of one per job. Lives on the caller's stack and belongs to
// the thread that made it; the fences it returns may be waited on from any thread (waiting on a
// job of a batch not yet kicked runs it at once). The destructor kicks what is pending.
#pragma once

#include "engine/core/Jobs/JobFence.h"
#include "engine/core/Jobs/JobTypes.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <cstdint>

class JobBatchDispatcher : public NonCopyable
{
public:
    enum
    {
        // Maximum job counts: never kick on its own, or kick at the worker count (at least 1).
        kKickNever = -1,
        kKickAtWorkerCount = -2,
    };

    // Only `kJobFlagNoDefaultDependency` of the flags applies. Requires the scheduler.
    explicit JobBatchDispatcher(int flags = kJobFlagNone, int maxJobs = kKickAtWorkerCount);
    ~JobBatchDispatcher();

    // Waits for the work the fence still holds, then adds one job depending on `dependsOn` (or
    // the dispatcher's default) and stores its fence. Reaching the maximum kicks the batch.
    void ScheduleJob(JobFence& fence, JobFunc function, void* userData, const JobFence& dependsOn = JobFence());
    void KickJobs();

    int GetPendingJobCount() const { return m_PendingJobs; }

private:
    JobGroup* m_FirstGroup;
    JobGroup* m_LastGroup;
    JobGroup* m_DefaultDependency;
    uint32_t m_DefaultDependencyVersion;
    int m_MaxJobs;
    int m_PendingJobs;
};
