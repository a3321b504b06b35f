/*
 * Turns the culling results of one camera into two object lists and draws them: opaque objects,
 * skybox, opaque image effects, then transparent objects. The passes share the RenderLoopContext,
 * whose view data must be filled before the lists are built because sort distances and depths come
 * from it. The render path picks the opaque loop, and a deferred loop that does not complete falls
 * back to forward drawing. The deferred output stays alive until after the transparent pass, so
 * objects drawn later can still be added to its depth textures.
 */
#include "engine/gfx/renderloops/RenderLoop.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/effects/CommandBuffer.h"
#include "engine/gfx/renderloops/DeferredRenderLoop.h"
#include "engine/gfx/renderloops/ForwardRenderLoop.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/renderloops/VertexLitRenderLoop.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/lighting/PerObjectLightCulling.h"
#include "engine/gfx/lighting/PerObjectLightingConstants.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"

namespace
{
// The view-space z of a world point: the third row of the world-to-camera matrix.
float ViewZ(const Matrix4x4f& worldToCamera, const Vector3f& p)
{
    // No divide by w, so the matrix must be affine. Points in front of the camera give negative
    // values, and farther points give smaller ones.
    return worldToCamera.Get(2, 0) * p.x + worldToCamera.Get(2, 1) * p.y + worldToCamera.Get(2, 2) * p.z +
           worldToCamera.Get(2, 3);
}

// The queue of a material under the chosen subshader (-1: the shader's own queue).
int32_t MaterialQueue(const Nuvra::Material& material, const Shader* shader, int subShader)
{
    // A custom queue of 0 or more wins even under a replacement shader: a material set to 3000
    // goes to the transparent list whatever queue the replacement's subshader has.
    if (material.GetCustomRenderQueue() >= 0)
        return material.GetCustomRenderQueue();
    const Marliq::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    // A missing shader still yields a queue, and 2000 is below the 2500 limit, so the entry lands
    // in the opaque list.
    if (runtime == nullptr)
        return 2000;
    if (subShader >= 0)
    {
        // A negative subshader queue means it has none of its own, and the queue of the whole
        // shader applies.
        const int32_t queue = runtime->GetSubShaderQueue(subShader);
        if (queue >= 0)
            return queue;
    }
    return runtime->GetQueue();
}

// Objects drawn after a deferred path added to the depth textures it produced.
void AppendPathDepth(RenderLoopContext& context, const DeferredLoopOutput& output,
                     DynamicArray<RenderObjectData>& list, bool forwardRemainder)
{
    // Reads the culling results through the context, so DoRenderLoop may reset that pointer only
    // after its last call to this function.
    Shader* replacement = context.cullResults != nullptr ? context.cullResults->replacementShader : nullptr;
    context.camera->AppendDepthTextures(output.depthTarget, output.depthNormals, list, replacement,
                                        output.separateDepth, forwardRemainder, 0, GetGlobalShaderState());
}

// The opaque range with the loop of the path. The deferred paths hand back the objects they could
// not draw, drawn forward after them (without fog under deferred shading); a deferred path that
// could not get its buffers draws the whole range forward.
void DrawOpaquePass(RenderLoopContext& context, int32_t renderPath, const ActiveLights& lights,
                    DeferredLoopOutput& output)
{
    Nuvra::Camera& camera = *context.camera;
    if (renderPath == Nuvra::Camera::kRenderPathVertex)
    {
        DoVertexLitLoop(context, context.opaqueObjects, true, lights, false);
        return;
    }
    if (renderPath == Nuvra::Camera::kRenderPathDeferred || renderPath == Nuvra::Camera::kRenderPathPrePass)
    {
        camera.ClearNoSkybox(false);
        // Both loops fill the same output. Any outcome other than kDeferredLoopDone leaves this
        // branch and reaches the forward loop at the end of the function.
        const DeferredLoopOutcome outcome = renderPath == Nuvra::Camera::kRenderPathDeferred
                                                ? DoDeferredShadingLoop(context, context.opaqueObjects, lights, output)
                                                : DoLightPrePassLoop(context, context.opaqueObjects, lights, output);
        if (outcome == kDeferredLoopDone)
        {
            if (!output.leftovers.empty())
            {
                Nuvra::RenderSettings* settings = Nuvra::GetRenderSettingsPtr();
                // The fog setting is global, so it is switched off only if it was on and is
                // restored right after the leftovers are drawn. With fog already off, or without
                // settings, fogOff is false: the restore cannot turn fog on, and the null pointer
                // is not used.
                const bool fog = settings != nullptr && settings->GetUseFog();
                const bool fogOff = fog && renderPath == Nuvra::Camera::kRenderPathDeferred;
                if (fogOff)
                    settings->SetUseFog(false);
                DoForwardLoop(context, output.leftovers, true, true, lights, false);
                if (fogOff)
                    settings->SetUseFog(true);
                AppendPathDepth(context, output, output.leftovers, true);
            }
            return;
        }
        // Rendered forward: no deferred depth textures to add to.
        output.depthTarget = nullptr;
        output.depthNormals = nullptr;
        // The objects' light lists were made for the deferred path (none for objects it draws).
        if (CullResults* results = context.cullResults)
        {
            // The earlier light culling fills the same index and offset arrays, so it has to
            // finish before new culling is started on them with the same fence.
            SyncFence(results->perObjectLightsFence);
            if (results->cameraData.cullLights)
                CullPerObjectLights(results->perObjectLightsFence, Nuvra::Camera::kRenderPathForward,
                                    results->nodes.data(), int(results->nodes.size()), results->activeLights,
                                    results->objectLightIndices, results->objectLightOffsets);
        }
        camera.SetupRender(GetGlobalShaderState(), nullptr, 2);
    }
    DoForwardLoop(context, context.opaqueObjects, true, false, lights, false);
}

// Keeps the stored queue within the 16 bits of the entry.
int16_t ClampQueue(int32_t queue)
{
    // A plain cast would wrap: 40000 would become -25536 and move a transparent object into the
    // opaque list. Clamped, it becomes 32767 and stays transparent.
    return int16_t(queue < -32768 ? -32768 : queue > 32767 ? 32767 : queue);
}
} // namespace

void BuildRenderObjectLists(RenderLoopContext& context, CullResults& results)
{
    context.opaqueObjects.Clear();
    context.transparentObjects.Clear();
    Shader* replacement = results.replacementShader;
    const int32_t replacementTag = results.replacementTag;
    for (size_t n = 0; n < results.nodes.size(); ++n)
    {
        // Entries store the address of this element, so the nodes must not be moved or freed while
        // the lists are in use.
        VisibleNode& node = results.nodes[n];
        BaseRenderer* renderer = node.renderer;
        if (renderer == nullptr || renderer->GetShadowCastingMode() == kShadowCastingShadowsOnly)
            continue;
        const Vector3f& centre = node.transformInfo.worldAABB.m_Center;
        const float viewZ = ViewZ(context.worldToCamera, centre);
        // Both forms are smaller for farther objects, so ascending order runs back to front. In
        // the distance form, centres 3 and 5 units away give -9 and -25, and -25 comes first. The
        // squared length keeps the order without a square root.
        const float baseDistance =
            context.sortOrthographic ? viewZ : -SqrMagnitude(centre - context.cameraPosition);
        // A positive bias makes the object sort as if it were farther away: -9 with a bias of 4
        // becomes -13. The view depth stored below stays unbiased.
        const float distance = baseDistance - renderer->GetSortingDistanceBias();
        const uint16_t negativeScale =
            (node.transformInfo.transformType & kTransformTypeOddNegativeScale) != 0 ? kSubShaderOddNegativeScale : 0;
        // Two indices share one word so that they compare as a single key: indices 2 and 5 give
        // 0x00050002.
        const uint32_t lightmaps =
            uint32_t(renderer->GetLightmapIndex(0)) | uint32_t(renderer->GetLightmapIndex(1)) << 16;

        const int materialCount = renderer->GetMaterialCount();
        for (int i = 0; i < materialCount; ++i)
        {
            Nuvra::Material* material = PPtr<Nuvra::Material>(renderer->GetMaterial(i)).Get();
            if (material == nullptr)
                material = Nuvra::Material::GetDefaultMaterial();
            // The default material can be missing too, and then this slot produces no entry.
            if (material == nullptr)
                continue;
            Shader* shader = material->GetShader();
            int subShader = -1;
            uint16_t subShaderBits = kSubShaderIndexMask;
            if (replacement != nullptr)
            {
                const int32_t tagValue = replacementTag == -1 ? -1 : material->GetTagID(replacementTag, true);
                subShader = GetReplacementSubShader(shader, replacement, replacementTag, tagValue);
                if (subShader < 0)
                    continue;
                // The top bit is left free for mirroring: subshader 3 on an object with odd
                // negative scale is stored as 0x8003. Without a replacement the low bits stay
                // 0x7FFF.
                subShaderBits = uint16_t(subShader) & kSubShaderIndexMask;
                shader = replacement;
            }
            RenderObjectData data;
            data.material = material;
            // Must follow the replacement step, because the queue comes from the shader and
            // subshader that will really draw the object.
            data.queue = ClampQueue(MaterialQueue(*material, shader, subShader));
            data.subMeshIndex = uint16_t(renderer->GetSubsetIndex(i));
            data.subShaderAndFlags = uint16_t(subShaderBits | negativeScale);
            data.materialIndex = uint16_t(i);
            data.lightmapIndices = lightmaps;
            data.staticBatchKey = renderer->GetStaticBatchIndex();
            data.distanceKey = distance;
            data.viewDepth = -viewZ;
            data.node = &node;
            data.shader = shader;
            data.secondarySortValue = renderer->GetSortingExtra();
            data.sortingKey = renderer->GetSortingKey();
            (data.queue <= kLastOpaqueQueue ? context.opaqueObjects : context.transparentObjects).PushBack(data);
        }
    }
}

void DoRenderLoop(RenderLoopContext& context, int32_t renderPath, CullResults& results, void* shadowMapCache,
                  bool extraFlag)
{
    Nuvra::Camera& camera = *context.camera;
    context.cullResults = &results;
    context.shadowMapCache = shadowMapCache;
    context.worldToCamera = camera.GetWorldToCameraMatrix();
    context.currentTargetRect = camera.GetCurrentTargetRect();
    context.cameraPosition = camera.GetPosition();
    const int32_t sortMode = camera.GetTransparencySortMode();
    // Mode 2 forces sorting by view depth and mode 1 forces sorting by distance to the camera
    // position. Any other mode follows the camera's projection.
    context.sortOrthographic = sortMode == 2 || (sortMode != 1 && camera.GetOrthographic());
    context.extraFlag = extraFlag;
    context.hasReplacementShader = results.replacementShader != nullptr;

    // Needs the matrix, camera position, sort mode and replacement shader set up above.
    BuildRenderObjectLists(context, results);

    GfxDevice* device = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
    if (device != nullptr)
        device->SetSRGBWrite(Nuvra::GetActiveColorSpace() == kLinearColorSpace);

    // The end is exclusive, so 2501 keeps queue 2500 in the opaque pass.
    context.firstQueue = 0;
    context.endQueue = kLastOpaqueQueue + 1;
    DeferredLoopOutput output;
    DrawOpaquePass(context, renderPath, results.activeLights, output);

    // The sky and the opaque image effects run between the two passes, so that transparent objects
    // blend over the finished background and are not touched by those effects.
    Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventBeforeSkybox);
    camera.RenderSkybox();
    Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventAfterSkybox);
    Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventBeforeImageEffectsOpaque);
    camera.RenderImageEffects(camera.GetTargetTexture(), true);
    Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventAfterImageEffectsOpaque);

    context.firstQueue = kLastOpaqueQueue + 1;
    context.endQueue = kTransparentPassEndQueue;
    if (renderPath == Nuvra::Camera::kRenderPathVertex)
        DoVertexLitLoop(context, context.transparentObjects, false, results.activeLights, false);
    else
        DoForwardLoop(context, context.transparentObjects, false, false, results.activeLights, false);
    // Runs for every path. After a forward fallback the output holds no depth textures, since
    // DrawOpaquePass reset them.
    AppendPathDepth(context, output, context.transparentObjects, false);

    // The results belong to the caller, so the context must not keep them. The lists are not
    // emptied here, and their node pointers are good for this render only.
    context.cullResults = nullptr;
    context.shadowMapCache = nullptr;
}
