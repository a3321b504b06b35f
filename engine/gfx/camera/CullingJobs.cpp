/*
 * Turns the node lists of one cull into fenced jobs and gathers the indices that survive. The
 * scheduler sizes the storage, then allocates one record per non-empty list, shared by that list's
 * range jobs and its join. A range job writes only to the part of the output that matches its own
 * nodes, so the jobs need no lock, and it passes its survivor count on in the range's size. The
 * join sets the list's final size and frees the record.
 */
#include "engine/gfx/camera/CullingJobs.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Jobs/JobFence.h"
#include "engine/core/Jobs/JobFenceList.h"
#include "engine/core/Jobs/JobRanges.h"
#include "engine/gfx/camera/SceneCulling.h"
#include "engine/gfx/camera/UmbraModule.h"

#include <cstring>
#include <new>

namespace
{
struct ListCullingJobData
{
    const SceneCullingParameters* parameters;
    CullingNodeList list;
    const OcclusionResult* occlusion;
    const OcclusionBuffer* occlusionBuffer;
    int listIndex;
    IndexList* output;
    JobRange ranges[kMaxJobsForRange];
    int rangeCount;
};

void CullListRangeJob(void* userData, unsigned index)
{
    ListCullingJobData& data = *static_cast<ListCullingJobData*>(userData);
    JobRange& range = data.ranges[index];
    const SceneCullingParameters& parameters = *data.parameters;
    // Read when the job runs, not when it was scheduled: the query may have cleared the flag in
    // between, and the static list then goes on to the frustum test.
    const bool occlusion = data.occlusion != nullptr && data.occlusion->useOcclusion;
    // The static objects the occlusion query found visible are the list's output already.
    if (occlusion && data.listIndex == kCullingListStatic)
        return;
    IndexList slice;
    // The slice begins at the range's own offset and holds as many indices as the range has nodes,
    // so it stays out of its neighbours even when nothing is culled.
    slice.indices = data.output->indices + range.startIndex;
    slice.reservedSize = range.rangeSize;
    CullNodesByLayerAndLOD(parameters, data.list.nodes, range.startIndex, range.startIndex + range.rangeSize, slice);
    const UmbraModule* module = GetUmbraModule();
    if (occlusion && module != nullptr && data.occlusionBuffer != nullptr)
        module->CullBoxesByOcclusion(data.list.bounds, data.occlusionBuffer, slice);
    else
        CullNodesByFrustum(parameters, data.list.bounds, slice);
    CullNodesByLayerDistance(parameters, data.list.nodes, data.list.bounds, slice);
    if (parameters.nodeFilter != nullptr)
        parameters.nodeFilter(data.list.nodes, data.list.bounds, slice, parameters.nodeFilterUserData);
    // From here on the size counts survivors. If ranges starting at 0 and 300 keep 120 and 50
    // nodes, the join moves the second group down to 120 and the list ends with size 170.
    range.rangeSize = slice.size;
}

void JoinListRangesJob(void* userData)
{
    ListCullingJobData* data = static_cast<ListCullingJobData*>(userData);
    if (data->occlusion != nullptr && data->occlusion->useOcclusion && data->listIndex == kCullingListStatic)
    {
        // The range job wrote nothing here, so the size comes from the query, capped at the
        // reserved size before the remaining tests shrink it.
        IndexList& output = *data->output;
        output.size = data->occlusion->visibleCount < output.reservedSize ? data->occlusion->visibleCount
                                                                          : output.reservedSize;
        CullNodesByLayerLODAndDistance(*data->parameters, data->list.nodes, data->list.bounds, output);
        // Placement new built the record, so it needs an explicit destructor call before its
        // memory goes back under the label it was allocated with.
        data->~ListCullingJobData();
        FreeMemory(data, kMemTempJobAlloc);
        return;
    }
    data->output->size = PackRangeSlices(data->output->indices, data->ranges, data->rangeCount);
    data->~ListCullingJobData();
    FreeMemory(data, kMemTempJobAlloc);
}
} // namespace

void ScheduleVisibleListCullingJobs(JobFence& groupFence, const JobFence& dependsOn, const SceneCullingInput& input,
                                    SceneCullingOutput& output)
{
    int nonEmpty = 0;
    for (int j = 0; j < kCullingListCount; ++j)
    {
        const int count = input.lists[j].count > 0 ? input.lists[j].count : 0;
        output.storage[j].Resize(size_t(count));
        output.visible[j].indices = output.storage[j].data();
        output.visible[j].size = 0;
        output.visible[j].reservedSize = count;
        if (count > 0)
            ++nonEmpty;
    }
    // Every visible list already has size 0 here, so the caller reads empty lists although no job
    // was scheduled.
    if (nonEmpty == 0 || input.parameters == nullptr)
        return;

    // The number announced here matches the `AddForEach` calls below, because both loops pass over
    // lists whose count is not positive.
    JobFenceList::Begin(groupFence, nonEmpty);
    for (int j = 0; j < kCullingListCount; ++j)
    {
        const CullingNodeList& list = input.lists[j];
        if (list.count <= 0)
            continue;
        void* memory = AllocateMemory(sizeof(ListCullingJobData), alignof(ListCullingJobData), kMemTempJobAlloc);
        ListCullingJobData* data = new (memory) ListCullingJobData();
        data->parameters = input.parameters;
        data->list = list;
        data->occlusion = input.occlusion;
        data->occlusionBuffer = nullptr;
        data->listIndex = j;
        data->output = &output.visible[j];
        const UmbraModule* module = GetUmbraModule();
        if (input.occlusion != nullptr && input.occlusion->useOcclusion && module != nullptr)
            data->occlusionBuffer = module->GetOcclusionBuffer(input.occlusion->visibility);
        if (data->occlusionBuffer != nullptr && j == kCullingListStatic)
        {
            data->ranges[0].startIndex = 0;
            data->ranges[0].rangeSize = list.count;
            data->rangeCount = 1;
        }
        else
        {
            data->rangeCount = CalculateJobCountAndSplitRange(data->ranges, list.count, kMinimumNodesPerCullingJob);
        }
        JobFenceList::AddForEach(groupFence, &CullListRangeJob, data, data->rangeCount, dependsOn, &JoinListRangesJob);
    }
    JobFenceList::ScheduleWaitAll(groupFence);
}
