/*
 * Chains one-job groups through their holder nodes and passes the whole chain to the scheduler in
 * one call. `ScheduleJob` appends to the chain and returns a fence at once; `KickJobs` enqueues it
 * and resets the batch, on request, at the job limit or from the destructor. The default
 * dependency is captured once, at construction.
 */
#include "engine/core/Jobs/JobBatchDispatcher.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Jobs/internal/JobGroup.h"
#include "engine/core/Jobs/internal/JobNode.h"

#include <algorithm>

JobBatchDispatcher::JobBatchDispatcher(int flags, int maxJobs)
    : m_FirstGroup(nullptr)
    , m_LastGroup(nullptr)
    , m_DefaultDependency(nullptr)
    , m_DefaultDependencyVersion(0)
    , m_MaxJobs(maxJobs)
    , m_PendingJobs(0)
{
    JobScheduler* scheduler = GetJobScheduler();
    if (!(flags & kJobFlagNoDefaultDependency))
    {
        m_DefaultDependency = scheduler->GetDefaultGroup();
        m_DefaultDependencyVersion = scheduler->GetDefaultVersion();
    }
    if (m_MaxJobs == kKickAtWorkerCount)
        m_MaxJobs = std::max(scheduler->GetWorkerCount(), 1);
}

JobBatchDispatcher::~JobBatchDispatcher()
{
    KickJobs();
}

void JobBatchDispatcher::ScheduleJob(JobFence& fence, JobFunc function, void* userData, const JobFence& dependsOn)
{
    // `dependsOn` may refer to `fence` itself, so it is copied before `SyncFence` gets that
    // object.
    const JobFence dependency = dependsOn;
    SyncFence(fence);

    JobScheduler* scheduler = GetJobScheduler();
    JobGroup* group = dependency.group != nullptr
                          ? scheduler->CreateGroup(1, dependency.group, dependency.version)
                          : scheduler->CreateGroup(1, m_DefaultDependency, m_DefaultDependencyVersion);
    JobNode* node = group->LoadFirst();
    node->function = function;
    node->userData = userData;
    // Queued from now on: whoever waits for it before the kick leaves the holder in the batch.
    group->remaining.fetch_or(JobGroup::kQueuedBit);

    if (m_LastGroup != nullptr)
        m_LastGroup->holder->Link(group->holder);
    else
        m_FirstGroup = group;
    m_LastGroup = group;
    // The group's tag is 2 higher once the job is done: tag 4 gives version 6.
    fence = JobFence{group, static_cast<uint32_t>(group->LoadTag() + 2)};

    ++m_PendingJobs;
    // `kKickNever` is -1, so without its own test every job would reach the limit.
    if (m_MaxJobs != kKickNever && m_PendingJobs >= m_MaxJobs)
        KickJobs();
}

void JobBatchDispatcher::KickJobs()
{
    // Lets the destructor run after an explicit kick with nothing pending.
    if (m_FirstGroup == nullptr)
        return;
    GetJobScheduler()->EnqueueGroupBatch(m_FirstGroup, m_LastGroup);
    m_FirstGroup = nullptr;
    m_LastGroup = nullptr;
    m_PendingJobs = 0;
}
