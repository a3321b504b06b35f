// Culling the five node lists of a camera cull in jobs. Each non-empty list is split into ranges
// of at least 256 nodes (at most 16, one without workers); a range job tests its nodes for layer
// and LOD, then against the frustum, then the per-layer cull distance, then the parameters' node
// filter, compacting its own slice of the list's output; the list's join packs the slices behind
// each other in range order. The visible lists are therefore the same for any worker count.
//
// With occlusion (the input's occlusion result says so when the jobs run), the static list is
// not split: its visible set is the occlusion query's, which the list's join only passes through
// the layer, LOD and distance tests; the other lists test their boxes against the camera's
// occlusion buffer in place of the frustum. A failed query clears the result's flag first, and
// every list is then culled by the frustum.
//
// Scheduling happens on the main thread; the caller keeps input, parameters and output alive and
// unchanged until it has synced the group fence, and reads the output only after that.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/gfx/camera/SceneCullingParameters.h"

struct JobFence;
struct OcclusionResult;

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
    // Null without occlusion; read by the jobs, after the query jobs they depend on.
    const OcclusionResult* occlusion = nullptr;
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
