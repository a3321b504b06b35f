// The job scheduler: parallel work as jobs gathered in groups, run by worker threads named
// "NuvraWorker" and by every thread that waits for a group. Scheduling returns a `JobFence`;
// `SyncFence` waits for it, running jobs of the awaited group instead of sleeping
// (`SyncFenceAsleep` leaves them to the workers and sleeps). A group may depend on another
// group's fence (its jobs wait for that first) and may carry a combine function that runs once,
// after its last job and before its fence completes.
//
// One process-wide scheduler, made by `CreateJobScheduler` and torn down by
// `DestroyJobScheduler`, both on the main thread; the free functions use it and require it.
// Any thread may schedule, wait and run jobs; main-thread jobs run only on the main thread.
// Everything is lock-free: job nodes and groups are recycled through process-wide free stacks, so
// scheduling allocates (label "Thread") only until the pools have grown to the peak load. Idle
// workers spin a short while before they sleep, so work scheduled soon after finds them awake.
// A job must not wait for work that can only progress on the thread it runs on.
#pragma once

#include "engine/core/Jobs/JobFence.h"
#include "engine/core/Jobs/JobTypes.h"
#include "engine/core/Threads/Semaphore.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <atomic>
#include <cstdint>

class AtomicQueue;
class AtomicStack;
class Thread;
struct AtomicNode;
struct JobNode;

class JobScheduler : public NonCopyable
{
public:
    enum
    {
        kMaxWorkers = 128,
    };
    // How a group is handed out.
    enum ScheduleType : int32_t
    {
        kScheduleQueued = 0,
        kScheduleImmediate = 1,
        kScheduleMainThread = 4,
    };

    // Starts `workerCount` workers (clamped to [0, kMaxWorkers]) named `threadName`. With no
    // workers, jobs run on the threads that wait for them. Requires the free stacks of
    // `CreateJobScheduler`.
    JobScheduler(int workerCount, const char* threadName);
    // Stops and joins the workers, runs the work still queued, frees every node and group.
    ~JobScheduler();

    int GetWorkerCount() const { return m_WorkerCount; }

    // Runs the oldest main-thread job; answers whether there was one. Main thread only.
    bool ExecuteMainThreadJob();
    // Runs one ready job, or takes one queued group, on the calling thread; answers whether it
    // found either.
    bool ExecuteOneJob();

    // Building blocks of the scheduling functions, the batch dispatcher and the fence lists.
    //
    // A group of `jobCount` linked jobs (function fields empty, to be filled by the caller) that
    // depends on `dependsOn`, or, without one, on the default group unless the flags say
    // otherwise. A count of 0 gives a group with no chain.
    JobGroup* CreateGroup(int jobCount, const JobFence& dependsOn, int flags);
    JobGroup* CreateGroup(int jobCount, JobGroup* dependency, uint32_t dependencyVersion);
    // Hands the group out; the fence of the work, or an empty one for a group without jobs.
    JobFence KickGroup(JobGroup* group, ScheduleType type);
    // Puts a batch of queued groups, whose holders are linked from `first`'s to `last`'s, on
    // the group queue at once and wakes workers for their jobs.
    void EnqueueGroupBatch(JobGroup* first, JobGroup* last);
    // Waits until the fence's work is done, helping with it meanwhile. Does not clear anything.
    void WaitForFence(JobGroup* group, uint32_t version);
    // Waits until the fence's work is done without running any of it (the workers do), asleep
    // unless it is about to end; helps as `WaitForFence` does on a worker, without workers, or
    // when the work is the main thread's. Does not clear anything.
    void SleepUntilFence(JobGroup* group, uint32_t version);
    // The end of a wait: takes one holder out of the group queue, moves its group's jobs (if
    // nobody claimed them) to the ready stack and releases the holder.
    void TakeOneQueuedGroup();
    // After the wait: runs the runners of the finished loop that no thread took yet (they find
    // nothing left to do), so that its group goes back to the pool.
    void RetireLeftoverRunners(JobGroup* group, uint32_t version);
    JobGroup* GetDefaultGroup() const { return m_DefaultGroup; }
    uint32_t GetDefaultVersion() const { return m_DefaultVersion; }

private:
    static void* WorkerEntry(void* scheduler);
    void WorkerLoop();
    // A bounded spin of an idle worker; answers whether work (or the quit state) turned up.
    bool SpinForWork();

    // `counted`: the job was already taken off the group's unstarted count (a claimed first job).
    bool ExecuteJob(JobNode* node, uint64_t newTag, uint32_t decrement, bool counted = false);
    // 1: claimed and ran the group's only job; -1: claimed it and ran its first job; 0: the
    // group was already claimed.
    int ClaimGroup(JobGroup* group, JobNode* first, uint64_t tag, uint32_t decrement);
    bool RunOneQueuedGroup();
    // Runs a finished group's combine function, puts its holder back when `recycle` (nothing
    // holds the group any more), completes its fence at `tag` and wakes its sleepers.
    void FinishGroup(JobGroup* group, uint64_t tag, bool recycle);
    // Runs what is left of a dispatched loop on the calling thread, which holds none of its jobs;
    // answers whether that completed the fence.
    bool HelpWithLoop(JobGroup* group, uint32_t version);
    // Clears the queued bit after the holder left the queue; recycles the group if that was
    // the last reference.
    void ReleaseQueuedGroup(JobGroup* group);
    // One round of helping a dispatched group: runs one of its jobs from the job stack if there
    // is one (`ranJob`); answers whether that finished the group.
    bool HelpWithGroup(JobGroup* group, uint32_t version, bool& ranJob);
    // Takes the group's next job off the job stack while the group's tag is `tag` and runs it.
    bool TakeJobOfGroup(JobGroup* group, uint32_t tag, bool& ranJob);
    void WaitForMainThreadGroup(JobGroup* group, uint32_t version);

    void WakeWorkers(uint32_t count);
    void SignalWakeToken();
    void WaitForWakeToken();

    AtomicStack* m_JobStack;
    AtomicQueue* m_GroupQueue;
    AtomicQueue* m_MainThreadQueue;
    JobGroup* m_DefaultGroup;
    uint32_t m_DefaultVersion;
    int m_WorkerCount;
    Thread* m_Threads;
    // Wake-up tokens: negative while workers sleep, never above the worker count.
    std::atomic<int32_t> m_WakeTokens;
    int32_t m_WakeTokenMax;
    Semaphore m_WakeSemaphore;
    std::atomic<int32_t> m_Quit;
};

// Creates the free stacks and the scheduler, with min(processor count - 1, 128) workers or the
// given count. Does nothing when a scheduler exists.
void CreateJobScheduler();
void CreateJobScheduler(int workerCount);
// Shuts the scheduler down and destroys the free stacks. Does nothing without a scheduler.
void DestroyJobScheduler();
// The process-wide scheduler, or null.
JobScheduler* GetJobScheduler();

// Each scheduling call first waits for the work its fence still holds, then stores the new
// fence there. A dependency fence without a group counts as none.
void ScheduleJob(JobFence& fence, JobFunc function, void* userData, int flags = kJobFlagNone);
void ScheduleJob(JobFence& fence, JobFunc function, void* userData, const JobFence& dependsOn,
                 int flags = kJobFlagNone);
// One group of `count` jobs; a count of 0 schedules nothing and leaves the fence empty.
void ScheduleJobArray(JobFence& fence, const JobArrayEntry* jobs, int count, int flags = kJobFlagNone);
void ScheduleJobArray(JobFence& fence, const JobArrayEntry* jobs, int count, const JobFence& dependsOn,
                      int flags = kJobFlagNone);
// Calls function(user data, i) once for every iteration i; `combine` (may be null) is called
// with the user data once, after the last iteration. The iterations are shared out in ranges,
// one for each worker and one for the waiting thread; a thread done with its range takes pieces
// of the fullest other one, a piece at a time, so that a thread that loses its processor holds
// up no more than the piece it runs (the waiting thread runs what the others left). 0 iterations schedule nothing, leave the fence empty and never call
// `combine`.
void ScheduleJobForEach(JobFence& fence, JobForEachFunc function, void* userData, int iterationCount,
                        JobFunc combine = nullptr, int flags = kJobFlagNone);
void ScheduleJobForEach(JobFence& fence, JobForEachFunc function, void* userData, int iterationCount,
                        const JobFence& dependsOn, JobFunc combine = nullptr, int flags = kJobFlagNone);
// A job run by `JobScheduler::ExecuteMainThreadJob` on the main thread (the player loop calls it
// once a frame); waiting for it on the main thread runs main-thread jobs.
void ScheduleMainThreadJob(JobFence& fence, JobFunc function, void* userData);
void ScheduleMainThreadJob(JobFence& fence, JobFunc function, void* userData, const JobFence& dependsOn);

// Waits for the fence's work, then clears the fence. Never times out; an empty fence returns
// at once. A slot still holding an unscheduled `JobFenceList` schedules its wait first.
void SyncFence(JobFence& fence);
// The same, leaving the work to the workers while the calling thread sleeps: for a thread whose
// help would only take a processor from a worker (as many workers as processors), where work
// whose threads wait for each other (one stage for another, or one thread's part for another's)
// stalls while one of its threads waits for a processor.
void SyncFenceAsleep(JobFence& fence);
// Runs one ready job or takes one queued group on the calling thread; false when there was
// nothing to do or there is no scheduler.
bool ExecuteOneJobIfAvailable();
