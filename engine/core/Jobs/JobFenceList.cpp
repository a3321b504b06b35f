/*
 * Collects the fences of several loops in one heap block whose address sits in the caller's fence
 * slot, disguised as a group. `Begin` must come first, then `AddForEach` up to the capacity, then
 * `ScheduleWaitAll`, which swaps the list for a real fence. The wait-all job then frees the block.
 */
#include "engine/core/Jobs/JobFenceList.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Logging/LogAssert.h"

#include <new>

static_assert(sizeof(JobFenceList) % alignof(JobFence) == 0, "fences follow the list header");

JobFenceList* JobFenceList::ListIn(const JobFence& slot)
{
    return IsHeldBy(slot) ? reinterpret_cast<JobFenceList*>(slot.group) : nullptr;
}

void JobFenceList::Begin(JobFence& slot, int capacity)
{
    SyncFence(slot);
    if (capacity < 0)
        capacity = 0;
    // One block holds the header and, right behind it, `capacity` fences.
    void* memory = AllocateMemory(sizeof(JobFenceList) + sizeof(JobFence) * capacity, 16, kMemTempJobAlloc);
    JobFenceList* list = new (memory) JobFenceList();
    list->m_Capacity = capacity;
    list->m_Count = 0;
    list->m_Scheduled = false;
    for (int i = 0; i < capacity; ++i)
        new (&list->Fences()[i]) JobFence();
    slot.group = reinterpret_cast<JobGroup*>(list);
    // The odd marker tells a list from a real group, whose versions are even.
    slot.version = kListMarker;
}

void JobFenceList::AddForEach(JobFence& slot, JobForEachFunc function, void* userData, int iterationCount,
                              const JobFence& dependsOn, JobFunc combine, int flags)
{
    JobFence fence;
    ScheduleJobForEach(fence, function, userData, iterationCount, dependsOn, combine, flags);
    if (!fence.HasGroup())
        return;

    JobFenceList* list = ListIn(slot);
    if (list == nullptr || list->m_Count >= list->m_Capacity)
    {
        NUVRA_ERROR_MSG(list == nullptr ? "JobFenceList::AddForEach on a fence slot without a list"
                                        : "JobFenceList::AddForEach on a full list");
        // This fence is local and unrecorded, so the loop must finish before the handle is lost.
        SyncFence(fence);
        return;
    }
    list->Fences()[list->m_Count++] = fence;
}

void JobFenceList::ScheduleWaitAll(JobFence& slot, int flags)
{
    JobFenceList* list = ListIn(slot);
    if (list == nullptr)
        return;
    // Drops the marker so that `ScheduleJob` sees an empty fence, not a list.
    slot.Clear();
    list->m_Scheduled = true;
    ScheduleJob(slot, WaitAllJob, list, flags);
}

void JobFenceList::WaitAllJob(void* userData)
{
    JobFenceList* list = static_cast<JobFenceList*>(userData);
    for (int i = 0; i < list->m_Count; ++i)
        SyncFence(list->Fences()[i]);
    // The job owns the list by now, so nothing else may touch it after `ScheduleWaitAll`.
    list->~JobFenceList();
    FreeMemory(list, kMemTempJobAlloc);
}
