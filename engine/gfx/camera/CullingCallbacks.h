// The after-culling hooks: functions that modules register to run once a cull has finished and
// before anything it found is drawn: after a camera's culling (with the visible indices of each
// node list) and after each shadowed light's caster culling (with its casters). A hook reads the
// nodes of the lists it knows (the terrain its trees, list `kCullingListTerrain`) and prepares the
// renderers it owns. Registered and run on the main thread only.
#pragma once

#include "engine/gfx/camera/CullingJobs.h"

// `visible` holds `kCullingListCount` index lists into the input's node lists.
using CullingDoneCallback = void (*)(const SceneCullingInput& input, const IndexList* visible);

// A function registered twice runs once; at most eight hooks.
void RegisterCullingDoneCallback(CullingDoneCallback callback);
void UnregisterCullingDoneCallback(CullingDoneCallback callback);
void InvokeCullingDoneCallbacks(const SceneCullingInput& input, const IndexList* visible);
