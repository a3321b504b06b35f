/*
 * Ties the lifetime of a cull's shadow and occlusion state to its jobs, reaching both through the
 * camera render pipeline.
 */
#include "engine/gfx/camera/CullResults.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/gfx/camera/CameraRenderPipeline.h"

void ShadowCullingStateDelete::operator()(ShadowCullingState* state) const
{
    GetCameraRenderPipeline().destroyShadowCulling(state);
}

CullResults::CullResults() = default;

CullResults::~CullResults()
{
    SyncJobs();
    GetCameraRenderPipeline().endOcclusionCulling(*this);
}

void CullResults::SyncJobs()
{
    SyncFence(occlusionFence);
    SyncFence(nodeCullingFence);
    SyncFence(visibleNodesFence);
    SyncFence(shadowCullingFence);
    // A cull without shadows has no state to pass by reference here.
    if (shadowCulling != nullptr)
        GetCameraRenderPipeline().syncShadowCulling(*shadowCulling);
    SyncFence(perObjectLightsFence);
}
