// Culling the five node lists of a camera cull in jobs. Each non-empty list is split into ranges
// of at least 256 nodes (at most 16, one without workers); a range job tests its nodes for layer
// and LOD, then against the frustum, then the per-layer cull distance, then the parameters' node
// filter, compacting its own slice of the list's output; the list's join packs the slices behind
// each other in range order. The visible lists are therefore the same for any worker count.
//
// The scene has no occlusion runtime: every list, the static one included, is culled by the
// frustum test.
//
// Scheduling happens on the main thread; the caller keeps input, parameters and output alive and
// unchanged until it has synced the group fence, and reads the output only after that.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/gfx/camera/SceneCullingParameters.h"

struct JobFence;

enum CullingListIndex
{
    // The static renderers (those of the occlusion data), then the scene's other renderers, the
    // scene's intermediate renderers, the camera's intermediate renderers and the terrain ones.
    kCullingListStatic = 0,
    kCullingListDynamic = 1,
    kCullingListSceneIntermediate = 2,
    kCullingListCameraIntermediate = 3,
    kCullingListTerrain = 4,
    kCullingListCount = 5,
};

enum
{
    kMinimumNodesPerCullingJob = 256,
};

struct SceneCullingInput
{
    const SceneCullingParameters* parameters = nullptr;
    CullingNodeList lists[kCullingListCount];
};

// Per list the indices of its visible nodes, in node order; `visible[j]` views `storage[j]`.
struct SceneCullingOutput
{
    IndexList visible[kCullingListCount];
    DynamicArray<int32_t> storage[kCullingListCount];
};

// Sizes the output storage for every list (an empty list gets size 0 and no job), schedules the
// range jobs of each non-empty list behind `dependsOn` and leaves one fence for all of them and
// their joins in `groupFence` (left empty when every list is empty).
void ScheduleVisibleListCullingJobs(JobFence& groupFence, const JobFence& dependsOn, const SceneCullingInput& input,
                                    SceneCullingOutput& output);
