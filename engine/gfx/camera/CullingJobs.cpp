#include "engine/gfx/camera/CullingJobs.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Jobs/JobFence.h"
#include "engine/core/Jobs/JobFenceList.h"
#include "engine/core/Jobs/JobRanges.h"
#include "engine/gfx/camera/SceneCulling.h"

#include <cstring>
#include <new>

namespace
{
struct ListCullingJobData
{
    const SceneCullingParameters* parameters;
    CullingNodeList list;
    IndexList* output;
    JobRange ranges[kMaxJobsForRange];
    int rangeCount;
};

void CullListRangeJob(void* userData, unsigned index)
{
    ListCullingJobData& data = *static_cast<ListCullingJobData*>(userData);
    JobRange& range = data.ranges[index];
    const SceneCullingParameters& parameters = *data.parameters;
    IndexList slice;
    slice.indices = data.output->indices + range.startIndex;
    slice.reservedSize = range.rangeSize;
    CullNodesByLayerAndLOD(parameters, data.list.nodes, range.startIndex, range.startIndex + range.rangeSize, slice);
    CullNodesByFrustum(parameters, data.list.bounds, slice);
    CullNodesByLayerDistance(parameters, data.list.nodes, data.list.bounds, slice);
    if (parameters.nodeFilter != nullptr)
        parameters.nodeFilter(data.list.nodes, data.list.bounds, slice, parameters.nodeFilterUserData);
    range.rangeSize = slice.size;
}

void JoinListRangesJob(void* userData)
{
    ListCullingJobData* data = static_cast<ListCullingJobData*>(userData);
    int32_t* indices = data->output->indices;
    int total = 0;
    for (int r = 0; r < data->rangeCount; ++r)
    {
        const JobRange& range = data->ranges[r];
        if (range.startIndex != total && range.rangeSize > 0)
            std::memmove(indices + total, indices + range.startIndex, sizeof(int32_t) * size_t(range.rangeSize));
        total += range.rangeSize;
    }
    data->output->size = total;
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
    if (nonEmpty == 0 || input.parameters == nullptr)
        return;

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
        data->output = &output.visible[j];
        data->rangeCount = CalculateJobCountAndSplitRange(data->ranges, list.count, kMinimumNodesPerCullingJob);
        JobFenceList::AddForEach(groupFence, &CullListRangeJob, data, data->rangeCount, dependsOn, &JoinListRangesJob);
    }
    JobFenceList::ScheduleWaitAll(groupFence);
}
