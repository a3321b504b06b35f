// One fence for several parallel loops: `Begin` puts a list in a fence slot, `AddForEach`
// schedules loops and records their fences, `ScheduleWaitAll` schedules one job that waits for
// all of them and leaves its fence in the slot, to be waited on with `SyncFence`.
//
// The list is temporary job memory (label "TempJobAlloc"), owned by the slot until the wait-all
// job takes it over and frees it. A slot is used by one thread at a time; while it holds a list
// it must not be copied or cleared (`SyncFence` on it schedules the wait first).
#pragma once

#include "engine/core/Jobs/JobFence.h"
#include "engine/core/Jobs/JobTypes.h"

#include <cstdint>

class alignas(16) JobFenceList
{
public:
    // Waits for the work the slot still holds, then stores a list for `capacity` loops in it.
    static void Begin(JobFence& slot, int capacity);
    // `ScheduleJobForEach` into a fence of its own, recorded in the slot's list. A full list
    // (or a slot without one) reports an error and waits for the loop at once.
    static void AddForEach(JobFence& slot, JobForEachFunc function, void* userData, int iterationCount,
                           const JobFence& dependsOn, JobFunc combine = nullptr, int flags = kJobFlagNone);
    // Takes the list out of the slot and stores the fence of the job that waits for every loop
    // in turn. A slot without a list is left as it is.
    static void ScheduleWaitAll(JobFence& slot, int flags = kJobFlagNone);

    static bool IsHeldBy(const JobFence& slot) { return slot.group != nullptr && slot.version == kListMarker; }

private:
    // Real fence versions are even.
    static constexpr uint32_t kListMarker = 1;

    static JobFenceList* ListIn(const JobFence& slot);
    static void WaitAllJob(void* list);
    JobFence* Fences() { return reinterpret_cast<JobFence*>(this + 1); }

    int32_t m_Capacity;
    int32_t m_Count;
    bool m_Scheduled;
};
