/*
 * Runs occlusion queries for static objects on job threads and merges their answers into one
 * result. BeginOcclusionCulling prepares the output and the main visibility, then schedules the
 * jobs; each job fills its own visibility, and the join merges them or turns occlusion off if one
 * failed. The jobs work through pointers into CullResults, so it must stay in place until
 * EndOcclusionCulling has waited on the fence and released the visibility.
 */
#include "engine/gfx/occlusion/OcclusionQueryJobs.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Jobs/JobFence.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/gfx/camera/SceneCullingParameters.h"
#include "engine/gfx/camera/UmbraModule.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/renderers/RendererScene.h"

#include <new>

namespace
{
struct OcclusionQueryJobData
{
    const SceneCullingParameters* parameters;
    int jobCount;
    // Entry 0 is the result's own visibility; the rest are temporaries that the join destroys.
    OcclusionVisibility* visibilities[kOcclusionQueryJobsWithWorkers];
    // One byte per job, so the jobs can write without a lock.
    uint8_t failed[kOcclusionQueryJobsWithWorkers];
    OcclusionResult* result;
};

void OcclusionQueryJob(void* userData, unsigned index)
{
    OcclusionQueryJobData& data = *static_cast<OcclusionQueryJobData*>(userData);
    const UmbraModule* module = GetUmbraModule();
    // RunOcclusionQuery returns true on failure, and a missing module counts as one.
    const bool failed = module == nullptr ||
                        module->RunOcclusionQuery(data.visibilities[index], *data.parameters,
                                                  data.parameters->occlusionQueryFlags, int(index), data.jobCount);
    data.failed[index] = failed ? 1 : 0;
}

void OcclusionQueryJoin(void* userData)
{
    OcclusionQueryJobData* data = static_cast<OcclusionQueryJobData*>(userData);
    const UmbraModule* module = GetUmbraModule();
    bool anyFailed = module == nullptr;
    for (int i = 0; i < data->jobCount; ++i)
        anyFailed |= data->failed[i] != 0;
    // One failed part spoils the whole answer, so occlusion is dropped instead of merging an
    // incomplete set.
    if (anyFailed)
    {
        data->result->useOcclusion = false;
    }
    else if (data->result->useOcclusion)
    {
        const RendererScene* scene = GetRendererScenePtr();
        module->MergeVisibilities(*data->result, scene != nullptr ? scene->GetOcclusionData() : nullptr,
                                  data->visibilities, data->jobCount);
    }
    if (module != nullptr)
        for (int i = 1; i < data->jobCount; ++i)
            module->DestroyVisibility(data->visibilities[i], true, kMemTempJobAlloc);
    // The data was built with placement new, so it is destroyed and freed in two steps. The join
    // is its last user.
    data->~OcclusionQueryJobData();
    FreeMemory(data, kMemTempJobAlloc);
}
} // namespace

int GetOcclusionQueryJobCount(const SceneCullingParameters& parameters)
{
    const JobScheduler* scheduler = GetJobScheduler();
    const int workers = scheduler != nullptr ? scheduler->GetWorkerCount() : 0;
    // With too few workers, or when the parameters ask for it, a single job does the whole query.
    if (parameters.singleOcclusionJob || workers < kMinimumWorkersForOcclusionJobs)
        return 1;
    return kOcclusionQueryJobsWithWorkers;
}

void ScheduleOcclusionQueryJobs(JobFence& fence, const SceneCullingParameters& parameters, OcclusionResult& result)
{
    const UmbraModule* module = GetUmbraModule();
    const RendererScene* scene = GetRendererScenePtr();
    const OcclusionData* occlusionData = scene != nullptr ? scene->GetOcclusionData() : nullptr;
    if (!result.useOcclusion || module == nullptr || occlusionData == nullptr || result.visibility == nullptr)
    {
        // Clearing the flag tells readers of the result that no query ran; nothing is scheduled or
        // allocated.
        result.useOcclusion = false;
        return;
    }
    void* memory = AllocateMemory(sizeof(OcclusionQueryJobData), alignof(OcclusionQueryJobData), kMemTempJobAlloc);
    OcclusionQueryJobData* data = new (memory) OcclusionQueryJobData();
    data->parameters = &parameters;
    data->jobCount = GetOcclusionQueryJobCount(parameters);
    data->result = &result;
    data->visibilities[0] = result.visibility;
    data->failed[0] = 0;
    for (int i = 1; i < data->jobCount; ++i)
    {
        data->visibilities[i] = module->CreateVisibility(occlusionData, nullptr, kMemTempJobAlloc);
        data->failed[i] = 0;
    }
    ScheduleJobForEach(fence, &OcclusionQueryJob, data, data->jobCount, &OcclusionQueryJoin);
}

bool BeginOcclusionCulling(CullResults& results, bool requested)
{
    // Waits for jobs of an earlier run, which may still be using the output and visibility
    // replaced below.
    EndOcclusionCulling(results);
    const UmbraModule* module = GetUmbraModule();
    const RendererScene* scene = GetRendererScenePtr();
    const OcclusionData* data = scene != nullptr ? scene->GetOcclusionData() : nullptr;
    // Reset first, so each early return leaves culling without occlusion.
    results.sceneCullingInput.occlusion = nullptr;
    if (!requested || module == nullptr || data == nullptr)
        return false;
    const int objectCount = module->GetObjectCount(data);
    const CullingNodeList& statics = results.sceneCullingInput.lists[kCullingListStatic];
    // The output has one entry per object, so the data is used only if its count equals that of
    // the static list.
    if (objectCount <= 0 || statics.count != objectCount)
        return false;
    DynamicArray<int32_t>& output = results.sceneCullingOutput.storage[kCullingListStatic];
    output.Resize(size_t(objectCount));
    OcclusionResult& occlusion = results.occlusion;
    // The pointer is taken after Resize, which may move the storage.
    occlusion.visibility = module->CreateVisibility(data, output.data(), kMemTempJobAlloc);
    occlusion.useOcclusion = occlusion.visibility != nullptr;
    occlusion.visibleCount = 0;
    if (!occlusion.useOcclusion)
        return false;
    // Set before scheduling, because the jobs read these parameters through a pointer.
    results.sceneCullParameters.worldToClip = results.cameraData.worldToClip;
    results.sceneCullingInput.occlusion = &occlusion;
    ScheduleOcclusionQueryJobs(results.occlusionFence, results.sceneCullParameters, occlusion);
    // True means the jobs were started. They may still be running, and the join can yet clear
    // useOcclusion.
    return true;
}

void EndOcclusionCulling(CullResults& results)
{
    // Has to come first: the jobs and the join use the visibility and result until the fence is
    // done.
    SyncFence(results.occlusionFence);
    OcclusionResult& occlusion = results.occlusion;
    if (occlusion.visibility != nullptr)
        if (const UmbraModule* module = GetUmbraModule())
            module->DestroyVisibility(occlusion.visibility, false, kMemTempJobAlloc);
    // Clears the visibility pointer, so a second call has nothing to destroy.
    occlusion = OcclusionResult();
}
