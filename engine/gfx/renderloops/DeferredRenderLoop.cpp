/*
 * Fills a G-buffer for one camera, adds reflections and lights, and composites the result when the
 * camera is not HDR. Small functions ahead of the loop turn lights and objects into stencil,
 * raster and depth numbers. One layer table, built once per run from the active lights, feeds both
 * the references the objects write and the call that draws the lights, so the two sides agree on
 * the layer bits. The G-buffer targets are taken before anything is cleared or drawn into them, so
 * a missing one can still send the camera to forward rendering.
 */
#include "engine/gfx/renderloops/DeferredRenderLoop.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Objects/PlayerSettings.h"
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
#include "engine/gfx/renderloops/RenderObjectOrder.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/camera/VisibleNode.h"
#include "engine/gfx/renderers/BaseRenderer.h"
#include "engine/gfx/lighting/PerObjectLightingConstants.h"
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

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace deferred_lighting;

namespace deferred_shading_loop
{
// Format numbers that index renderTextureFormatSupported and are also passed to TakeCameraBuffer,
// so both uses must share one numbering.
constexpr int kFormatARGB32 = 0;
constexpr int kFormatARGBHalf = 2;
constexpr int kFormatARGB2101010 = 8;
// G-buffer target i takes slot 10 + i, so slots 10 to 13 are in use and the reflections buffer
// follows at 14. The ranges must stay apart.
constexpr int kSlotGBuffer0 = 10;
constexpr int kSlotReflections = 14;

// Decodes an sRGB channel to linear, for example 0.5 to about 0.214. Values from 1 upwards use a
// plain power of 2.2; both curves give 1 at 1, so bright ambient colours pass the joint without a
// jump. Negative input takes the first branch, so pow gets no negative base.
float ToLinear(float c)
{
    if (c <= 0.04045f)
        return c / 12.92f;
    if (c < 1.0f)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.2f);
}
} // namespace deferred_shading_loop

DeferredLoopOutput::DeferredLoopOutput() : leftovers(kMemRenderer) {}

// With one light that leaves out layer 5 and another that leaves out layer 8, the excluded set is
// those two layers, and table[5] becomes 8 and table[8] becomes 4. Without lights nothing is
// excluded and the whole table is zero.
void BuildLayerStencilTable(const ActiveLights& lights, uint8_t table[32])
{
    // Starts with every layer lit and lets each light remove some. A zero mask is skipped because
    // it would mark all 32 layers as excluded and spend the four bits on layers 0 to 3.
    uint32_t allLit = ~0u;
    for (const ActiveLight& light : lights.lights)
        if (light.cullingMask != 0)
            allLit &= light.cullingMask;
    const uint32_t excluded = ~allLit;
    int bit = 3;
    for (int layer = 0; layer < 32; ++layer)
    {
        table[layer] = 0;
        // The test on bit also guards the shift: after the fourth excluded layer it is -1, and
        // shifting by a negative count is undefined.
        if ((excluded >> layer & 1u) != 0 && bit >= 0)
            table[layer] = uint8_t(1u << bit--);
    }
}

// With table[5] = 8 and table[8] = 4, a light that lacks both layers gets 12, and one that lacks
// only layer 8 gets 4. Layers without a stencil bit add 0.
uint8_t LightExclusionMask(const uint8_t table[32], uint32_t cullingMask)
{
    uint8_t mask = 0;
    for (int layer = 0; layer < 32; ++layer)
        if ((cullingMask >> layer & 1u) == 0)
            mask |= table[layer];
    return mask;
}

// The parts use separate bits as long as layerBit comes from BuildLayerStencilTable, which yields
// at most 8. An object without a lightmap, beyond the shadow distance and on a layer with bit 8
// gets 192 + 32 + 8 = 232. Bit 16 stays clear here because the light volumes use it as their mark.
uint8_t DeferredObjectStencil(bool litByProbesOrLightmapped, bool beyondShadowDistance, uint8_t layerBit)
{
    return uint8_t((litByProbesOrLightmapped ? 128 : 192) | (beyondShadowDistance ? 32 : 0) | layerBit);
}

// Area lights are decided first, whatever their lightmapping. Other lights need two draws or the
// mixed class only if they are actually lightmapped; a missing light object counts as not
// lightmapped and gives 0.
int DeferredLightDrawMode(const ActiveLight& light)
{
    if (light.type == kLightArea)
        return 2;
    if (light.light != nullptr && light.light->IsActuallyLightmapped())
        return light.light->GetLightmapping() == 1 ? 1 : 2;
    return 0;
}

// A volume that crosses both clip planes can lose front and back faces alike, so neither set of
// faces is sure to cover its pixels and a full quad is used instead.
bool DeferredLightAsQuad(const ActiveLight& light)
{
    return light.type == kLightDirectional || light.type == kLightArea || (light.intersectsNear && light.intersectsFar);
}

// A light that passes this test is not a quad, and DeferredLightRasterState gives it {2, 4}.
// Lights with draw mode 1 or 2 go unmarked.
bool DeferredLightNeedsMarking(const ActiveLight& light, int drawMode)
{
    return (light.type == kLightSpot || light.type == kLightPoint) && drawMode == 0 && !light.intersectsNear &&
           !light.intersectsFar;
}

// With no exclusion bits to compare, a not-equal test would see 0 against 0 and fail at every
// pixel, so the zero mask needs its own case.
int DeferredMarkingCompare(uint8_t exclusionMask)
{
    return exclusionMask != 0 ? 6 : 8;
}

DeferredLightRaster DeferredLightRasterState(const ActiveLight& light)
{
    // Quads come first, because a volume crossing both planes must not reach the tests below. The
    // shape's own depth says nothing about the lit surfaces, so the depth test always passes.
    if (DeferredLightAsQuad(light))
        return DeferredLightRaster{2, 8};
    // The near plane cuts away front faces here, so the back faces are drawn instead, and they
    // pass where the scene lies in front of them.
    if ((light.type == kLightSpot || light.type == kLightPoint) && light.intersectsNear && !light.intersectsFar)
        return DeferredLightRaster{1, 5};
    return DeferredLightRaster{2, 4};
}

// In mode 0 with exclusion mask 8 the read mask is 0x88 and the reference 128, so a pixel whose
// layer bit 8 is set does not match. In mode 1 bit 64 is read as well: draw 0 has reference 192
// and draw 1 has 128, which splits the pixels by that class.
DeferredLightStencil DeferredLightStencilState(int drawMode, int draw, uint8_t exclusionMask, bool marked)
{
    DeferredLightStencil s;
    s.readMask = uint8_t((drawMode == 1 ? 0xC0 : 0x80) | exclusionMask);
    s.writeMask = 255;
    s.reference = uint8_t(128 + ((draw == 0 && (drawMode == 1 || drawMode == 2)) ? 64 : 0));
    s.operation = 0;
    // Adds the mark to both read mask and reference, so only marked pixels match: 0x90 and 144
    // with no exclusions in mode 0. The narrow write mask lets the zero operation wipe the mark
    // alone; the class and layer bits must survive for the next light.
    if (marked)
    {
        s.readMask |= 16;
        s.reference |= 16;
        s.writeMask = 16;
        s.operation = 1;
    }
    return s;
}

namespace deferred_lighting
{
// Sorts indices first and moves the objects afterwards. The comparison looks objects up by index
// in the unsorted array, so that array must not change until the sort is done.
void SortDeferredObjects(DynamicArray<RenderObjectData>& objects, bool withSecondary)
{
    DynamicArray<int> order(kMemRenderer);
    order.Resize(objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
        order[i] = int(i);
    // The GLES devices disable distance sorting. No passes of their own: the material without
    // the shader.
    RenderObjectOrderKeys keys;
    keys.byShader = false;
    keys.bySecondary = withSecondary;
    const RenderObjectData* data = objects.data();
    // The sort is stable, so objects with equal keys keep the order they came in.
    std::stable_sort(order.begin(), order.end(), [data, &keys](int a, int b) {
        return RenderObjectsInOrder(data, keys, RenderObjectSortEntry{a, false, 0}, RenderObjectSortEntry{b, false, 0});
    });
    // Goes through a second array, since writing straight into objects would overwrite entries
    // that are still to be read.
    DynamicArray<RenderObjectData> sorted(kMemRenderer);
    sorted.Reserve(objects.size());
    for (const int i : order)
        sorted.PushBack(objects[size_t(i)]);
    for (size_t i = 0; i < sorted.size(); ++i)
        objects[i] = sorted[i];
}

// Without render settings the ambient is zero in all four channels. In linear colour space the
// three colour channels are decoded, while alpha passes through unchanged.
void SetDeferredAmbient()
{
    using namespace deferred_shading_loop;
    const Nuvra::RenderSettings* settings = Nuvra::GetRenderSettingsPtr();
    ColorRGBAf ambient = settings != nullptr ? settings->GetAmbientSkyColorScaled() : ColorRGBAf(0, 0, 0, 0);
    if (Nuvra::GetActiveColorSpace() == kLinearColorSpace)
        ambient = ColorRGBAf(ToLinear(ambient.r), ToLinear(ambient.g), ToLinear(ambient.b), ambient.a);
    GetGlobalShaderState().GetGlobalProperties().SetVector(ShaderPropertyName::NameToID("nuvra_Ambient"),
                                                           Vector4f(ambient.r, ambient.g, ambient.b, ambient.a));
}

// Tells whether even the nearest part of the object's box lies past the shadow distance. At
// distance 50, an object at view depth 55 with a half size of 3 along the view axis gives 52 and
// is beyond; with a half size of 6 it gives 49 and is not.
bool IsBeyondShadowDistance(const RenderObjectData& object, const Matrix4x4f& worldToCamera, float shadowDistance)
{
    if (object.viewDepth <= shadowDistance || object.node == nullptr)
        return false;
    // The absolute values of the matrix's third row, weighted by the box extents, give the box's
    // half size along the view axis for any camera rotation.
    const Vector3f& extent = object.node->transformInfo.worldAABB.m_Extent;
    const float projected = std::fabs(worldToCamera.Get(2, 0)) * extent.x +
                            std::fabs(worldToCamera.Get(2, 1)) * extent.y +
                            std::fabs(worldToCamera.Get(2, 2)) * extent.z;
    return object.viewDepth - projected > shadowDistance;
}
} // namespace deferred_lighting

// Needs a camera in the context and a node with a renderer in every object. The objects array is
// reordered in place. If a G-buffer target is missing, the global ambient and lightmap fade have
// already been set, but leftovers is still empty.
DeferredLoopOutcome DoDeferredShadingLoop(RenderLoopContext& context, DynamicArray<RenderObjectData>& objects,
                                          const ActiveLights& activeLights, DeferredLoopOutput& output)
{
    using namespace deferred_shading_loop;
    // Cleared before the early returns, so the caller cannot draw entries left from an earlier
    // run.
    output.leftovers.Clear();
    Nuvra::Material* deferred = RenderPathMaterial(kMaterialDeferred, 2);
    if (deferred == nullptr || !IsGfxDeviceCreated())
        return kDeferredLoopDone;
    GfxDevice& device = GetGfxDevice();
    const GraphicsCaps& caps = GetGraphicsCaps();
    Nuvra::Camera& camera = *context.camera;
    const bool hdr = camera.GetUsingHDR();
    GlobalShaderState& global = GetGlobalShaderState();
    Marliq::PropertySheet& globals = global.GetGlobalProperties();

    SortDeferredObjects(objects, false);
    ForwardShadows shadows;
    // Stays zero when shadows do not begin; the vector is used for the lightmap fade in both
    // stages and for the light pass.
    Vector4f fade(0.0f, 0.0f, 0.0f, 0.0f);
    if (shadows.Begin(context, true))
    {
        shadows.UpdateFade();
        fade = shadows.FadeParams(1.0f);
    }
    SetDeferredAmbient();

    uint8_t layerStencil[32];
    BuildLayerStencilTable(activeLights, layerStencil);
    // The G-buffer passes get the fade's x and y with z and w fixed at 1. The whole vector
    // replaces this one before the lights are drawn.
    globals.SetVector(ShaderPropertyName::NameToID("nuvra_LightmapFade"), Vector4f(fade.x, fade.y, 1.0f, 1.0f));

    // The G-buffer: all four targets or none.
    const int linearColour = 0;
    const int normalFormat = caps.renderTextureFormatSupported[kFormatARGB2101010] ? kFormatARGB2101010 : kFormatARGB32;
    static const char* const kGBufferNames[4] = {"_CameraGBufferTexture0", "_CameraGBufferTexture1",
                                                 "_CameraGBufferTexture2", "_CameraGBufferTexture3"};
    Nuvra::RenderTexture* gbuffer[4] = {};
    // In HDR the lights accumulate straight into the camera's own target, so it serves as the
    // fourth one and only three temporaries are taken.
    const int temporaryCount = hdr ? 3 : 4;
    for (int i = 0; i < temporaryCount; ++i)
    {
        const int format = i < 2 ? kFormatARGB32 : normalFormat;
        const int readWrite = i < 2 ? linearColour : 1;
        gbuffer[i] = TakeCameraBuffer(context, kSlotGBuffer0 + i, "Deferred GBuffer", 0, format, 0, readWrite);
        if (gbuffer[i] == nullptr)
            return kDeferredLoopRenderForward;
    }
    if (hdr)
        gbuffer[3] = camera.GetTargetTexture();
    RenderSurfaceBase* colors[4] = {};
    // The camera's target texture can be null in HDR, in which case the back buffer's surface
    // stands in. Later uses of gbuffer[3] have to allow for that null.
    for (int i = 0; i < 4; ++i)
        colors[i] = gbuffer[i] != nullptr ? gbuffer[i]->GetColorSurface() : device.GetBackBufferColorSurface();
    RenderSurfaceBase* depth = CameraTargetDepth(context, device);

    // G-buffer pass.
    device.SetInvertWinding(false);
    if (hdr)
        camera.SetupRender(global, nullptr, 2);
    // The temporaries are cleared (with the depth); the camera's own target keeps its colour.
    BindTargets(temporaryCount, colors, gbuffer, depth);
    const uint32_t clearFlags = camera.GetClearFlags() == Nuvra::Camera::kClearNothing ? 1u : 7u;
    device.Clear(clearFlags, ColorRGBAf(0, 0, 0, 0), 1.0f, 0);
    if (hdr)
        BindTargets(4, colors, gbuffer, depth);
    device.SetViewMatrix(context.worldToCamera);
    Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventBeforeGBuffer);

    const Nuvra::QualitySettings* quality = Nuvra::GetQualitySettingsIfLoaded();
    const float shadowDistance = quality != nullptr ? quality->GetCurrentLevel().shadowDistance : 15.0f;
    DrawBatcher batcher(true);
    // Hands the lighting setters the batcher's property block and a way to flush it, so collected
    // draws can be issued before the values they rely on change.
    LightingBatchContext batchContext;
    batchContext.flushBatch = &DrawBatcher::FlushBatcher;
    batchContext.user = &batcher;
    batchContext.properties = &batcher.GetProperties();
    // Nine harmonics coefficients for three colour channels, taken from the scene's ambient probe
    // and shared by all objects of this pass. They stay zero without render settings.
    float sh[27] = {};
    if (const Nuvra::RenderSettings* settings = Nuvra::GetRenderSettingsPtr())
        std::memcpy(sh, settings->GetAmbientProbe().GetPtr(), sizeof(sh));
    SetLightProbeConstants(batchContext, sh);

    GeometryPassState state;
    bool leftoversNeedShadows = false;
    for (RenderObjectData& object : objects)
    {
        BaseRenderer& renderer = *object.node->renderer;
        const bool beyond = IsBeyondShadowDistance(object, context.worldToCamera, shadowDistance);
        // Objects beyond the distance are not registered as receivers, because the short circuit
        // skips the call.
        const bool receiver = !beyond && shadows.AddReceiverOfAll(object, activeLights);
        int subShaderIndex = -1;
        const Marliq::SubShader* subShader = ObjectPathSubShader(object, kShaderPathDeferred, subShaderIndex);
        // No deferred subshader: the object goes back to the caller, and its receiver state
        // decides whether the light pass is asked to store shadows.
        if (subShader == nullptr)
        {
            output.leftovers.PushBack(object);
            leftoversNeedShadows = leftoversNeedShadows || receiver;
            continue;
        }
        // The low half of lightmapIndices is the lightmap index, and its two highest values mean
        // no lightmap. The forward loop uses the same limit.
        const bool lightmapped = (object.lightmapIndices & 0xFFFF) < 0xFFFE;
        const uint8_t reference =
            DeferredObjectStencil(lightmapped, beyond, layerStencil[renderer.GetLayer() & 31]);
        DrawStencilClassedObject(batcher, device, object, *subShader, subShaderIndex, kPassDeferred, reference, state);
    }
    // Collected draws must reach the G-buffer before the camera's command buffers run and before
    // later code binds other targets.
    batcher.Flush();
    Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventAfterGBuffer);
    // Comes after the object loop, when all receivers have been registered.
    shadows.Prepare();
    // The order of the conditions matters: leftover depth is rendered only when it is needed, and
    // the camera's target is bound again only if that rendering succeeded in HDR.
    if (LeftoversNeedDepth(context, activeLights) &&
        RenderLeftoverDepth(context, output.leftovers, colors[0], gbuffer[0], depth,
                            (camera.GetDepthTextureMode() & kDepthTextureModeDepth) != 0) &&
        hdr)
        BindTargets(1, &colors[3], &gbuffer[3], depth);

    output.depthTarget = gbuffer[0];
    if (caps.hasDepthTextures)
    {
        output.separateDepth = MakeSeparateDepthTexture(context, output.depthTarget);
        if (output.depthTarget != nullptr)
            output.depthTarget->SetGlobalShaderTexture("_CameraDepthTexture");
    }
    for (int i = 0; i < 4; ++i)
        if (gbuffer[i] != nullptr)
            gbuffer[i]->SetGlobalShaderTexture(kGBufferNames[i]);

    // Reflections: the default reflection only.
    Nuvra::Material* reflections = RenderPathMaterial(kMaterialDeferredReflections, 1);
    if (reflections == nullptr)
        ReportEngineMessage("Failed to create deferred reflections materials", 0, __FILE__, __LINE__, kLogLog, 0);
    else
    {
        // HDR prefers the half-float format. Without it, or in LDR, the choice falls to the
        // 2101010 format and then to plain ARGB32.
        const int format = hdr && caps.renderTextureFormatSupported[kFormatARGBHalf] ? kFormatARGBHalf
                           : caps.renderTextureFormatSupported[kFormatARGB2101010] ? kFormatARGB2101010
                                                                                  : kFormatARGB32;
        Nuvra::RenderTexture* buffer =
            TakeCameraBuffer(context, kSlotReflections, "Deferred Reflections", 0, format, 0, 0);
        // A missing reflections buffer is only logged; lighting carries on without reflections.
        if (buffer == nullptr)
            ReportEngineMessage(Format("Failed to create RenderTexture with format %d", format).c_str(), 0, __FILE__,
                                __LINE__, kLogLog, 0);
        else
        {
            RenderSurfaceBase* surface = buffer->GetColorSurface();
            BindTargets(1, &surface, &buffer, depth);
            device.Clear(1, ColorRGBAf(0, 0, 0, 0), 1.0f, 0);
            Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventBeforeReflections);
            SetStencilOff(device);
            // An infinite box contains every point, so the default reflection is not confined to a
            // region.
            const float inf = INFINITY;
            globals.SetVector(ShaderPropertyName::NameToID("nuvra_SpecCube0_BoxMin"), Vector4f(-inf, -inf, -inf, 1));
            globals.SetVector(ShaderPropertyName::NameToID("nuvra_SpecCube0_BoxMax"), Vector4f(inf, inf, inf, 1));
            globals.SetVector(ShaderPropertyName::NameToID("nuvra_SpecCube0_ProbePosition"), Vector4f(0, 0, 0, 0));
            globals.SetVector(ShaderPropertyName::NameToID("nuvra_SpecCube1_ProbePosition"), Vector4f(0, 0, 0, 1));
            // Both passes of this material read the same blend properties, so they are set here
            // for pass 0 and again before pass 1.
            reflections->SetFloat(ShaderPropertyName::NameToID("_LightAsQuad"), 1.0f);
            reflections->SetFloat(ShaderPropertyName::NameToID("_SrcBlend"), 1.0f);
            reflections->SetFloat(ShaderPropertyName::NameToID("_DstBlend"), 0.0f);
            DrawFullScreenPass(device, *reflections, 0);
            SetRasterDepth(device, 2, 4, true);
            SetStencilOff(device);
            Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventAfterReflections);
            const Marliq::RuntimeShader* runtime =
                reflections->GetShader() != nullptr ? reflections->GetShader()->GetRuntimeShader() : nullptr;
            const Marliq::SubShader* active = runtime != nullptr ? runtime->GetSubShader(runtime->GetActiveSubShaderIndex()) : nullptr;
            // Pass 1 adds the buffer to the lit target and may be absent from the active
            // subshader; checking the count keeps the loop from drawing a pass that does not
            // exist.
            if (active != nullptr && active->GetPassCount() >= 2)
            {
                reflections->SetFloat(ShaderPropertyName::NameToID("_SrcBlend"), hdr ? 1.0f : 2.0f);
                reflections->SetFloat(ShaderPropertyName::NameToID("_DstBlend"), hdr ? 1.0f : 0.0f);
                buffer->SetGlobalShaderTexture("_CameraReflectionsTexture");
                // The reflections buffer is now read as a texture, so it must stop being the
                // render target before the draw.
                BindTargets(1, &colors[3], &gbuffer[3], depth);
                DrawFullScreenPass(device, *reflections, 1);
            }
        }
    }

    // Light pass into target 3.
    globals.SetVector(ShaderPropertyName::NameToID("nuvra_LightmapFade"), fade);
    if (gbuffer[2] != nullptr)
        gbuffer[2]->SetGlobalShaderTexture("_CameraNormalsTexture");
    LightPassTarget target;
    target.colorCount = 1;
    target.colors[0] = colors[3];
    target.textures[0] = gbuffer[3];
    target.depth = depth;
    target.shadows = &shadows;
    target.storeShadows = leftoversNeedShadows;
    // Needed whatever happened above: the reflections buffer is still bound if its second pass did
    // not run.
    BindTargets(1, target.colors, target.textures, depth);
    DrawLights(context, activeLights, *deferred, false, hdr, fade, layerStencil, target);
    SetStencilOff(device);
    Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventAfterLighting);

    // Final composite (LDR): the accumulated light into the camera's target where objects are.
    camera.SetupRender(global, nullptr, 2);
    if (!hdr)
    {
        device.SetInvertWinding(false);
        // 128 is the bit that every value from DeferredObjectStencil carries, which separates
        // objects from background.
        globals.SetFloat(ShaderPropertyName::NameToID("_StencilNonBackground"), 128.0f);
        if (gbuffer[3] != nullptr)
            gbuffer[3]->SetGlobalShaderTexture("_LightBuffer");
        else if (Nuvra::Texture2D* white = Nuvra::GetWhiteTexture())
            globals.SetTexture(ShaderPropertyName::NameToID("_LightBuffer"), white);
        Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventBeforeFinalPass);
        DrawFullScreenPass(device, *deferred, 1);
        Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventAfterFinalPass);
    }
    else
    {
        // The light was accumulated in the camera's target: no composite.
        Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventBeforeFinalPass);
        // Both final-pass events are raised in this branch too, so command buffers attached to
        // them run with or without a composite.
        Nuvra::ExecuteCameraCommandBuffers(camera, Nuvra::kCameraEventAfterFinalPass);
    }

    if ((camera.GetDepthTextureMode() & kDepthTextureModeDepthNormals) != 0)
        output.depthNormals = MakeDepthNormalsTexture(context);

    // Puts target, stencil, raster, view matrix and mirroring back to a known state for whatever
    // draws next; the last object drawn may have left the mirror sign at -1.
    camera.SetupRender(global, nullptr, 2);
    SetStencilOff(device);
    SetRasterDepth(device, 2, 4, true);
    device.SetViewMatrix(context.worldToCamera);
    SetOddNegativeScale(false);
    return kDeferredLoopDone;
}
