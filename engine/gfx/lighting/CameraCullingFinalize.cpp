/*
 * Completes the culling of a camera by scheduling jobs, joining them and passing the outcome on.
 * Node culling feeds a job that builds the list of visible nodes, while lights and shadow casters
 * are culled beside it. The scene is locked against adding and removing nodes from before the
 * first job until the last one that reads its arrays is joined. After that, callbacks and
 * will-render messages run on the calling thread, transforms are fetched, and per-object light
 * culling starts from the finished node list.
 */
#include "engine/gfx/lighting/CameraCullingFinalize.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/camera/CullingCallbacks.h"
#include "engine/gfx/occlusion/OcclusionQueryJobs.h"
#include "engine/gfx/shadows/ShadowCulling.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/lighting/LightCulling.h"
#include "engine/gfx/lighting/PerObjectLightCulling.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/gfx/renderers/SceneNode.h"
#include "engine/gfx/renderers/LODGroupManager.h"
#include "engine/gfx/renderers/Renderer.h"

namespace
{
// Gives 0 for a node without a LOD mask, when there are no LOD tables, or when the group index
// lies past the end of its table. The last check comes before the lookup because the index
// addresses the table's arrays.
float LODFadeOfNode(const SceneNode& node, const SceneCullingParameters& parameters)
{
    if (node.lodMask == 0 || parameters.lodDataArrays == nullptr)
        return 0.0f;
    const LODDataArray& table = parameters.lodDataArrays[node.lodTableIndex];
    if (node.lodGroupIndex >= table.count)
        return 0.0f;
    return GetLODFade(node.lodGroupIndex, node.lodMask, table.selectedMasks, table.fadeValues);
}

// Runs on a worker once the node culling is joined: the visible nodes and the will-render list,
// list by list in index order.
void BuildVisibleNodesJob(void* userData)
{
    // The results are shared with the scheduling thread, which must leave nodes and willRenderList
    // alone until visibleNodesFence is joined.
    CullResults& results = *static_cast<CullResults*>(userData);
    for (int list = 0; list < kCullingListCount; ++list)
    {
        const IndexList& visible = results.sceneCullingOutput.visible[list];
        const SceneNode* nodes = results.sceneCullingInput.lists[list].nodes;
        if (visible.size <= 0 || nodes == nullptr)
            continue;
        // Reserves room for the whole list on top of the earlier ones, so the pushes below need
        // not grow the array one by one.
        results.nodes.Reserve(results.nodes.size() + size_t(visible.size));
        for (int i = 0; i < visible.size; ++i)
        {
            const SceneNode& node = nodes[visible.indices[i]];
            if (node.needsWillRenderObject)
                results.willRenderList.PushBack(node.renderer);
            // The transform is left for FinalizeCameraCulling to fill in after the messages have
            // been sent.
            VisibleNode entry;
            entry.renderer = node.renderer;
            entry.lodFade = LODFadeOfNode(node, results.sceneCullParameters);
            results.nodes.PushBack(entry);
        }
    }
}

// Sends the message to the collected renderers in list order. The scene is locked again meanwhile,
// because the handlers run arbitrary object code and renderers must not join or leave during the
// loop.
void SendWillRenderObject(CullResults& results)
{
    RendererScene* scene = GetRendererScenePtr();
    if (results.willRenderList.empty())
        return;
    if (scene != nullptr)
        scene->SetPreventAddRemove(true);
    for (size_t i = 0; i < results.willRenderList.size(); ++i)
    {
        // Only scene renderers (components) carry the flag.
        Renderer* renderer = dynamic_cast<Renderer*>(results.willRenderList[i]);
        if (renderer == nullptr)
            continue;
        MessageData data;
        renderer->SendMessageToGameObject(kOnWillRenderObject, data);
    }
    if (scene != nullptr)
        scene->SetPreventAddRemove(false);
}
} // namespace

void FinalizeCameraCulling(Nuvra::Camera& camera, CullResults& results)
{
    (void)camera;
    RendererScene* scene = GetRendererScenePtr();
    // The culling jobs read the scene's arrays: no node may move until they are joined.
    if (scene != nullptr)
        scene->SetPreventAddRemove(true);
    // Scheduled first, since the visible-node job takes nodeCullingFence as its dependency and
    // reads the index lists written under it.
    ScheduleVisibleListCullingJobs(results.nodeCullingFence, results.occlusionFence, results.sceneCullingInput,
                                   results.sceneCullingOutput);
    ScheduleJob(results.visibleNodesFence, &BuildVisibleNodesJob, &results, results.nodeCullingFence);
    // Must run before the shadow part, which reads the directional shadow flag and the number of
    // shadowed lights from activeLights.
    if (results.cameraData.cullLights)
        CullLights(results.lightCullParameters, results.activeLights,
                   results.cameraData.useOcclusion ? &results.occlusion : nullptr, &results.occlusionFence);
    // Shadow casters of every shadowed light; vertex-lit cameras draw no shadows.
    const bool shadowCasters = results.shadowCulling != nullptr && results.cameraData.cullLights &&
                               results.cameraData.renderPath != 0;
    // Camera depth is requested only if casters are culled, a directional light casts shadows and
    // the device supports screen-space shadows.
    results.shadowsNeedCameraDepth =
        shadowCasters && results.activeLights.anyDirectionalShadows && GetGraphicsCaps().hasScreenSpaceShadows;
    if (shadowCasters)
        ScheduleShadowCasterCulling(0, int(results.activeLights.shadowedLights.size()), results.cameraData.isForward,
                                    results);
    // The visible index lists are complete only from here on, and NotifyVisible reads them next.
    SyncFence(results.nodeCullingFence);
    if (scene != nullptr)
    {
        const IndexList& statics = results.sceneCullingOutput.visible[kCullingListStatic];
        const IndexList& dynamics = results.sceneCullingOutput.visible[kCullingListDynamic];
        scene->NotifyVisible(statics.indices, statics.size, dynamics.indices, dynamics.size);
    }
    // The job still reads scene nodes and writes to results, so it has to finish before the lock
    // is lifted and the lists are used.
    SyncFence(results.visibleNodesFence);
    // Joins the shadow work under the same condition that scheduled it, and while the scene is
    // still locked, since it is given the scene's culling input.
    if (shadowCasters)
        FinishShadowCasterCulling(*results.shadowCulling, results.sceneCullingInput);
    if (scene != nullptr)
        scene->SetPreventAddRemove(false);

    InvokeCullingDoneCallbacks(results.sceneCullingInput, results.sceneCullingOutput.visible);
    SendWillRenderObject(results);
    // Transforms are read after the messages, so a change made by a will-render handler is
    // included.
    for (size_t i = 0; i < results.nodes.size(); ++i)
    {
        VisibleNode& node = results.nodes[i];
        if (node.renderer != nullptr)
            node.transformInfo = node.renderer->GetTransformInfo();
    }
    // Comes last because it takes the node array with its final size and transforms. Its fence is
    // not waited on here, so the light indices and offsets should be read only after joining it,
    // and the node array must stay in place until then.
    if (results.cameraData.cullLights)
        CullPerObjectLights(results.perObjectLightsFence, results.cameraData.renderPath, results.nodes.data(),
                            int(results.nodes.size()), results.activeLights, results.objectLightIndices,
                            results.objectLightOffsets);
}
