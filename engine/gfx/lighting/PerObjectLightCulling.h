// The per-object light lists of a camera cull: for every visible renderer, which of the camera's
// active lights touch it, ranked by importance, highest first. The lights of visible node i are
// `outIndices` [`outOffsets`[i], `outOffsets`[i + 1]). Built in jobs sized so that about 500
// light-node pairs make one unit of work (at most 16 jobs); each job fills its own list and the
// join appends them in node order, so the lists do not depend on the worker count (the order of
// lights of equal importance is not fixed).
//
// Scheduling reads the lights and the renderers' materials on the main thread; the jobs read the
// visible nodes' transform copies, the renderers' layers and lightmap indices, and write each
// node's `touchedByExtraLights`. The caller keeps the nodes, lights and outputs alive and
// unchanged until it has synced the fence.
#pragma once

#include "engine/core/Containers/DynamicArray.h"

#include <cstdint>

struct ActiveLights;
struct JobFence;
struct LightCandidate;
struct VisibleNode;

enum
{
    // About this many light-node pairs make one unit of per-object light work.
    kPerObjectLightPairsPerUnit = 500,
};

// Rendering path values: 0 vertex-lit, 1 forward, 2 light pre-pass, 3 deferred. Nothing is
// scheduled (and the outputs are left as they are) without visible nodes or active lights.
void CullPerObjectLights(JobFence& fence, int renderingPath, VisibleNode* nodes, int nodeCount,
                         const ActiveLights& lights, DynamicArray<LightCandidate>& outIndices,
                         DynamicArray<int32_t>& outOffsets);
