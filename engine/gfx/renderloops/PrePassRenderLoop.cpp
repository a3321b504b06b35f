/*
 * Draws a camera's render objects with deferred lighting that shades geometry twice. A first
 * geometry pass writes normals and specular, the lights are then accumulated into a light buffer,
 * and a final geometry pass reads that buffer as `_LightBuffer`. Objects without a pre-pass
 * subshader are drawn by neither geometry pass and are handed back in `output.leftovers`. The
 * first pass and the light pass share one depth surface and the per-layer stencil table, so their
 * order is fixed. If a needed camera buffer cannot be made, the outcome tells the caller to render
 * forward instead.
 */
#include "engine/gfx/renderloops/DeferredRenderLoop.h"

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/renderloops/CameraDepthTextures.h"
#include "engine/gfx/effects/CommandBuffer.h"
#include "engine/gfx/renderloops/DeferredDepthTextures.h"
#include "engine/gfx/renderloops/DeferredLighting.h"
#include "engine/gfx/renderloops/DrawBatcher.h"
#include "engine/gfx/shadows/ForwardShadows.h"
#include "engine/gfx/effects/RenderBufferManager.h"
#include "engine/gfx/renderloops/RenderLoopHelpers.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/lighting/PerObjectLightingConstants.h"
#include "engine/gfx/camera/VisibleNode.h"
#include "engine/gfx/renderers/BaseRenderer.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/PropertySheet.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/SubShader.h"
#include "engine/gfx/textures/BuiltinTextures.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/Texture2D.h"

#include <cstring>

using namespace deferred_lighting;

namespace light_pre_pass_loop
{
constexpr int kFormatARGB32 = 0;
constexpr int kSlotNormalsSpec = 7;
// Also indexes `context.builtinTextures` directly in `MakeFakeLightBuffer`, so the real and the
// fake light buffer occupy the same slot.
constexpr int kSlotLightBuffer = 8;
// The fake buffer holds one uniform colour, so a few texels are enough.
constexpr int kFakeLightBufferSize = 16;

// Passed through the light pass as an untyped `user` pointer. It and the `LightPassTarget` point
// at each other, so both must stay alive until `DrawLights` returns.
struct LightBufferMaker
{
    RenderLoopContext* context;
    bool hdr;
    RenderSurfaceBase* depth;
    Nuvra::RenderTexture* buffer = nullptr;
    // Separates the two reasons for a null `buffer`: creation failed (true), or the callback never
    // ran (false).
    bool failed = false;
    LightPassTarget* target = nullptr;
};

// The first light makes and clears the light buffer and binds it with the camera's depth.
bool MakeLightBuffer(void* user)
{
    LightBufferMaker& maker = *static_cast<LightBufferMaker*>(user);
    const int format = maker.hdr ? GetGfxDevice().GetDefaultHDRRenderTextureFormat() : kFormatARGB32;
    maker.buffer = TakeCameraBuffer(*maker.context, kSlotLightBuffer, "Light Buffer", 0, format, 0, 1);
    if (maker.buffer == nullptr)
    {
        maker.failed = true;
        return false;
    }
    // The surfaces become known only now, so the target that the light pass is already using is
    // filled in through the back pointer.
    LightPassTarget& target = *maker.target;
    target.colorCount = 1;
    target.colors[0] = maker.buffer->GetColorSurface();
    target.textures[0] = maker.buffer;
    target.depth = maker.depth;
    BindTargets(1, target.colors, target.textures, target.depth);
    // The starting value means "no light yet": 0 in HDR, 1 otherwise. `MakeFakeLightBuffer` and
    // the black or white fallback texture of the final pass use the same convention; change them
    // together.
    const float v = maker.hdr ? 0.0f : 1.0f;
    GetGfxDevice().Clear(1, ColorRGBAf(v, v, v, v), 1.0f, 0);
    return true;
}
} // namespace light_pre_pass_loop

// Stands in for the light buffer when no light made one, so the final pass samples a constant. The
// result is kept in the context's slot and the caller must not release it; null means the caller
// has to bind a fallback texture.
Nuvra::RenderTexture* MakeFakeLightBuffer(RenderLoopContext& context, bool hdr)
{
    using namespace light_pre_pass_loop;
    if (!IsGfxDeviceCreated())
        return nullptr;
    Nuvra::RenderBufferManager& pool = Nuvra::GetRenderBufferManager();
    Nuvra::RenderTexture* fake =
        pool.GetTempBuffer(kFakeLightBufferSize, kFakeLightBufferSize, 0, kFormatARGB32, 0, 1, 1);
    if (fake == nullptr)
        return nullptr;
    fake->SetName("Fake Light Buffer");
    // A pooled buffer may already be created. If creation fails it goes back to the pool, and the
    // context's slot stays as it was.
    if (!fake->IsCreated() && !fake->Create())
    {
        pool.ReleaseTempBuffer(fake);
        return nullptr;
    }
    // The slot's former buffer is returned before its pointer is overwritten. The comparison with
    // `fake` keeps the buffer about to be stored from being released.
    if (context.builtinTextures[kSlotLightBuffer] != nullptr && context.builtinTextures[kSlotLightBuffer] != fake)
        pool.ReleaseTempBuffer(context.builtinTextures[kSlotLightBuffer]);
    context.builtinTextures[kSlotLightBuffer] = fake;
    Nuvra::RenderTexture::SetActive(fake, 0, -1, 0);
    const float v = hdr ? 0.0f : 1.0f;
    GetGfxDevice().Clear(1, ColorRGBAf(v, v, v, v), 1.0f, 0);
    return fake;
}

// Without a device it reports done with no leftovers. If the light buffer fails, `output` is
// already partly filled when forward rendering is requested, so check the outcome before using it.
DeferredLoopOutcome DoLightPrePassLoop(RenderLoopContext& context, DynamicArray<RenderObjectData>& objects,
                                       const ActiveLights& activeLights, DeferredLoopOutput& output)
{
    using namespace light_pre_pass_loop;
    output.leftovers.Clear();
    if (!IsGfxDeviceCreated())
        return kDeferredLoopDone;
    GfxDevice& device = GetGfxDevice();
    const GraphicsCaps& caps = GetGraphicsCaps();
    Nuvra::Camera& camera = *context.camera;
    const bool hdr = camera.GetUsingHDR();
    GlobalShaderState& global = GetGlobalShaderState();
    Marliq::PropertySheet& globals = global.GetGlobalProperties();

    // Both geometry passes walk the list in this order.
    SortDeferredObjects(objects, true);
    ForwardShadows shadows;
    // Stays all zero when there are no shadows to begin.
    Vector4f fade(0.0f, 0.0f, 0.0f, 0.0f);
    if (shadows.Begin(context, true))
    {
        shadows.UpdateFade();
        fade = shadows.FadeParams(1.0f);
    }
    globals.SetVector(ShaderPropertyName::NameToID("nuvra_LightmapFade"), fade);
    SetDeferredAmbient();
    uint8_t layerStencil[32];
    BuildLayerStencilTable(activeLights, layerStencil);

    // Normals-specular pass.
    Nuvra::RenderTexture* normals =
        TakeCameraBuffer(context, kSlotNormalsSpec, "Deferred NormalsSpec", 0, kFormatARGB32, 0, 1);
    if (normals == nullptr)
        return kDeferredLoopRenderForward;
    RenderSurfaceBase* depth = CameraTargetDepth(context, device);
    RenderSurfaceBase* normalsSurface = normals->GetColorSurface();
    BindTargets(1, &normalsSurface, &normals, depth);
    // A camera that clears nothing uses mask 1, a subset of 7, so whatever the other bits cover
    // keeps its contents.
    const uint32_t clearFlags = camera.GetClearFlags() == Nuvra::Camera::kClearNothing ? 1u : 7u;
    device.Clear(clearFlags, ColorRGBAf(0, 0, 0, 0), 1.0f, 0);
    device.SetViewMatrix(context.worldToCamera);
    Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventBeforeGBuffer);

    const Nuvra::QualitySettings* quality = Nuvra::GetQualitySettingsIfLoaded();
    const float shadowDistance = quality != nullptr ? quality->GetCurrentLevel().shadowDistance : 15.0f;
    bool leftoversNeedShadows = false;
    {
        DrawBatcher batcher(false);
        GeometryPassState state;
        for (RenderObjectData& object : objects)
        {
            const bool beyond = IsBeyondShadowDistance(object, context.worldToCamera, shadowDistance);
            // Runs before the subshader test, so leftovers count as receivers too. Objects beyond
            // the shadow distance are never added.
            const bool receiver = !beyond && shadows.AddReceiverOfAll(object, activeLights);
            int subShaderIndex = -1;
            const Marliq::SubShader* subShader = ObjectPathSubShader(object, kShaderPathPrePass, subShaderIndex);
            // One receiving leftover is enough to set the flag, which later asks the light pass to
            // store its shadows.
            if (subShader == nullptr)
            {
                output.leftovers.PushBack(object);
                leftoversNeedShadows = leftoversNeedShadows || receiver;
                continue;
            }
            // The low 16 bits hold the lightmap index; 0xFFFE and 0xFFFF count as not lightmapped.
            // For example, 0x00020003 gives 3 and is lightmapped, 0xFFFFFFFF gives 0xFFFF and is
            // not. The mask keeps the layer inside the 32-entry table.
            const uint8_t reference = DeferredObjectStencil((object.lightmapIndices & 0xFFFF) < 0xFFFE, beyond,
                                                            layerStencil[object.node->renderer->GetLayer() & 31]);
            DrawStencilClassedObject(batcher, device, object, *subShader, subShaderIndex, kPassPrePassBase, reference,
                                     state);
        }
        // Pending batches must be drawn before the after-G-buffer commands run.
        batcher.Flush();
    }
    Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventAfterGBuffer);
    SetStencilOff(device);
    // Needs the complete receiver set, so it follows the loop, and it precedes `DrawLights`, which
    // takes `shadows`.
    shadows.Prepare();
    if (LeftoversNeedDepth(context, activeLights))
        RenderLeftoverDepth(context, output.leftovers, normalsSurface, normals, depth,
                            (camera.GetDepthTextureMode() & kDepthTextureModeDepth) != 0);

    output.depthTarget = normals;
    if (caps.hasDepthTextures)
        output.separateDepth = MakeSeparateDepthTexture(context, output.depthTarget);

    // Light pass.
    Nuvra::RenderTexture* lightBuffer = nullptr;
    // Without this material no light is drawn, `lightBuffer` stays null, and the final pass uses
    // the plain black or white texture.
    if (Nuvra::Material* material = RenderPathMaterial(kMaterialLegacyDeferred, 2))
    {
        if (caps.hasDepthTextures && output.depthTarget != nullptr)
            output.depthTarget->SetGlobalShaderTexture("_CameraDepthTexture");
        normals->SetGlobalShaderTexture("_CameraNormalsTexture");
        LightPassTarget target;
        LightBufferMaker maker{&context, hdr, depth};
        maker.target = &target;
        // The light buffer is allocated on demand, so a camera without lights never takes a full
        // one.
        target.beforeFirstLight = &MakeLightBuffer;
        target.user = &maker;
        target.shadows = &shadows;
        target.storeShadows = leftoversNeedShadows;
        DrawLights(context, activeLights, *material, true, hdr, fade, layerStencil, target);
        if (maker.failed)
            return kDeferredLoopRenderForward;
        // Keeps the fade's x and y but sets z and w to 1 for the final pass; without shadows this
        // gives (0, 0, 1, 1).
        globals.SetVector(ShaderPropertyName::NameToID("nuvra_LightmapFade"), Vector4f(fade.x, fade.y, 1.0f, 1.0f));
        lightBuffer = maker.buffer;
        if (lightBuffer == nullptr)
            lightBuffer = MakeFakeLightBuffer(context, hdr);
        Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventAfterLighting);
    }
    SetStencilOff(device);

    // Final pass.
    const LightmapSettings* lightmapSettings = GetLightmapSettingsPtr();
    const LightmapTextures lightmaps =
        lightmapSettings != nullptr ? lightmapSettings->GetLightmapTextures() : LightmapTextures();
    device.SetInvertWinding(false);
    camera.SetupRender(global, nullptr, 2);
    const int32_t lightBufferID = ShaderPropertyName::NameToID("_LightBuffer");
    if (lightBuffer != nullptr)
        lightBuffer->SetGlobalShaderTexture("_LightBuffer");
    else if (Nuvra::Texture2D* fallback = hdr ? Nuvra::GetBlackTexture() : Nuvra::GetWhiteTexture())
        globals.SetTexture(lightBufferID, fallback);
    Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventBeforeFinalPass);
    {
        DrawBatcher batcher(false);
        // Gives the lighting code a way to flush this batcher and write to its properties.
        LightingBatchContext batchContext;
        batchContext.flushBatch = &DrawBatcher::FlushBatcher;
        batchContext.user = &batcher;
        batchContext.properties = &batcher.GetProperties();
        // One ambient probe serves the whole pass; it stays zero without render settings.
        float sh[27] = {};
        if (const Nuvra::RenderSettings* settings = Nuvra::GetRenderSettingsPtr())
            std::memcpy(sh, settings->GetAmbientProbe().GetPtr(), sizeof(sh));
        SetLightProbeConstants(batchContext, sh);
        DrawStateKey previousKey;
        bool havePrevious = false;
        int previousPass = -1;
        const ChannelMap* channels = nullptr;
        for (RenderObjectData& object : objects)
        {
            int subShaderIndex = -1;
            const Marliq::SubShader* subShader = ObjectPathSubShader(object, kShaderPathPrePass, subShaderIndex);
            // The same lookup as in the first pass, so exactly the leftovers are skipped.
            if (subShader == nullptr)
                continue;
            const VisibleNode& node = *object.node;
            BaseRenderer& renderer = *node.renderer;
            // No pass index equals -1, so this forces the pass to be set again after an object
            // state change.
            if (ChangeObjectState(batcher, object, previousKey, havePrevious))
                previousPass = -1;
            for (int p = 0; p < subShader->GetPassCount(); ++p)
            {
                const Marliq::Pass& pass = *subShader->GetPass(p);
                if (pass.GetLightMode() != kPassPrePassFinal)
                    continue;
                // Objects sharing state and pass are batched. With one final pass at index 1, the
                // first object sets it (1 != -1) and the next only adds itself. With final passes
                // 1 and 2, the index alternates and every draw flushes.
                if (p != previousPass)
                {
                    // Objects already queued belong to the previous pass, so they must be drawn
                    // before lightmaps or shader state change.
                    batcher.Flush();
                    // Receives the enabled keywords, so it has to come before `SetPass` reads the
                    // global state.
                    SetupLightmaps(lightmaps, uint16_t(object.lightmapIndices & 0xFFFF),
                                   uint16_t(object.lightmapIndices >> 16), global.GetEnabledKeywords());
                    channels = object.material->SetPass(p, global, subShaderIndex);
                    previousPass = p;
                }
                // Null channels mean the pass could not be used; objects sharing that state are
                // skipped as well.
                if (channels != nullptr)
                    batcher.Add(renderer, node, object.subMeshIndex, &pass, *channels, true);
            }
        }
        batcher.Flush();
    }
    Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventAfterFinalPass);

    if ((camera.GetDepthTextureMode() & kDepthTextureModeDepthNormals) != 0)
    {
        output.depthNormals = MakeDepthNormalsTexture(context);
        // Making the depth-normals texture renders elsewhere, so the camera's setup is applied
        // again.
        camera.SetupRender(global, nullptr, 2);
    }
    device.SetViewMatrix(context.worldToCamera);
    return kDeferredLoopDone;
}
