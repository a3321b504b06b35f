/*
 * Draws a queue range of objects with their forward passes. A preparation step picks a subshader
 * and a light block for each object and expands the usable passes into one sorted list of entries;
 * the loop then walks that list and changes state only where neighbours differ. Objects,
 * per-object states and shadow flags share one index, so the object array must keep its order from
 * preparation to the last draw. Shadow maps are rendered before the camera's target and view are
 * set up, and render queue callbacks are woven in between the draws.
 */
#include "engine/gfx/renderloops/ForwardRenderLoop.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Math/SphericalHarmonicsL2.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/effects/CommandBuffer.h"
#include "engine/gfx/renderloops/DrawBatcher.h"
#include "engine/gfx/shadows/ForwardShadows.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/renderloops/RenderObjectOrder.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/shadows/ShadowReceivers.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/lighting/ForwardLightSelection.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/LightShaderConstants.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/lighting/PerObjectLightingConstants.h"
#include "engine/gfx/lighting/ReflectionProbes.h"
#include "engine/gfx/lighting/RenderSettings.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/BuiltinShaderValues.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/SubShader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Render paths of a runtime shader's subshader table.
constexpr int kShaderPathVertexLit = 0;
// Fallback paths for shaders without a forward subshader; the object's lightmap state picks
// between the two.
constexpr int kShaderPathVertexLitLightmapped = 1;
constexpr int kShaderPathForward = 2;
// Highest pass type this loop accepts; IsForwardPassUsed rejects anything above it.
constexpr int kPassTypeLastForward = kForwardPassForwardAdd;
constexpr uint32_t kSoftVegetationOption = 1;
constexpr float kLightFadeTolerance = 0.000001f;

// Looks at the low half only, the static lightmap index, where 0xFFFE and 0xFFFF mean none. The
// high half holds the realtime index and does not count here.
bool IsLightmapped(uint32_t lightmapIndices)
{
    return (lightmapIndices & 0xFFFF) < 0xFFFE;
}

void SetNoShadowKeywords()
{
    ::SetNoShadowKeywords(GetGlobalShaderState().GetEnabledKeywords());
}

// Null while the quality settings are not loaded, so callers need a default of their own.
const Nuvra::QualitySetting* CurrentQuality()
{
    const Nuvra::QualitySettings* quality = Nuvra::GetQualitySettingsIfLoaded();
    return quality != nullptr ? &quality->GetCurrentLevel() : nullptr;
}

uint32_t AvailableOptions()
{
    return IsSoftVegetationEnabled() ? kSoftVegetationOption : 0u;
}

// The subshader of the object; false when its shader has none for its lightmap state.
bool ChooseSubShader(RenderObjectData& object, ForwardObjectState& state)
{
    // An index field with all bits set means that no subshader has been chosen yet. Any other
    // value is an earlier choice, stored in the object, and is taken as it is.
    const uint16_t chosen = object.subShaderAndFlags & kSubShaderIndexMask;
    if (chosen != kSubShaderIndexMask)
    {
        state.subShader = chosen;
        return true;
    }
    const Marliq::RuntimeShader* runtime = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return false;
    // A negative index means the shader has no subshader for that path. The vertex-lit paths are
    // tried next, and vertexLit then changes which passes and lights the object gets.
    int32_t index = runtime->GetRenderPathSubShader(kShaderPathForward);
    if (index < 0)
    {
        index = runtime->GetRenderPathSubShader(state.lightmapped ? kShaderPathVertexLitLightmapped
                                                                  : kShaderPathVertexLit);
        state.vertexLit = true;
    }
    if (index < 0)
        return false;
    state.subShader = index;
    // Stores the choice for later and keeps the mirroring bit, which shares the field and is read
    // again when the object is drawn.
    object.subShaderAndFlags = uint16_t((object.subShaderAndFlags & kSubShaderOddNegativeScale) |
                                        (uint16_t(index) & kSubShaderIndexMask));
    return true;
}

const Marliq::SubShader* ObjectSubShader(const RenderObjectData& object, const ForwardObjectState& state)
{
    const Marliq::RuntimeShader* runtime = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
    return runtime != nullptr ? runtime->GetSubShader(state.subShader) : nullptr;
}

// The object's block of candidate lights from the culling results' per-object lists.
size_t AppendObjectLights(const RenderLoopContext& context, const RenderObjectData& object,
                          const ForwardObjectState& state, const Marliq::SubShader& subShader,
                          const ActiveLights& activeLights, const ForwardLightsSettings& base,
                          DynamicArray<uint8_t>& blocks)
{
    // The culling results hold one flat candidate list with an offset per node. With offsets {0,
    // 2, 5}, node 1 owns candidates 2 to 4, so count is 3. Without culling results, or with a
    // range that fails the checks, the object still gets a block, built from no candidates.
    const CullResults* results = context.cullResults;
    const LightCandidate* candidates = nullptr;
    int count = 0;
    if (results != nullptr && object.node != nullptr && !results->nodes.empty())
    {
        // The index is the node's position in the culling results, so object.node has to point
        // into that same array.
        const size_t nodeIndex = size_t(object.node - results->nodes.data());
        // Both the node's own offset and the one after it are read, hence the test on nodeIndex +
        // 1.
        if (nodeIndex + 1 < results->objectLightOffsets.size())
        {
            const int32_t first = results->objectLightOffsets[nodeIndex];
            const int32_t end = results->objectLightOffsets[nodeIndex + 1];
            if (first >= 0 && end >= first && size_t(end) <= results->objectLightIndices.size())
            {
                candidates = results->objectLightIndices.data() + first;
                count = end - first;
            }
        }
    }
    ForwardLightsObject target;
    BaseRenderer* renderer = object.node != nullptr ? object.node->renderer : nullptr;
    target.layer = renderer != nullptr ? renderer->GetLayer() : 0;
    if (object.node != nullptr)
        target.bounds = object.node->transformInfo.worldAABB;
    for (int i = 0; i < count; ++i)
        if (activeLights.lights[size_t(candidates[i].activeLightIndex)].offscreen)
            target.hasOffscreenCandidates = true;
    // One 32-bit field carries two indices: static in the low half, dynamic in the high half.
    target.lightmapIndex = uint16_t(object.lightmapIndices & 0xFFFF);
    target.dynamicLightmapIndex = uint16_t(object.lightmapIndices >> 16);
    target.renderer = renderer;
    target.lightProbeUsage = renderer != nullptr ? renderer->GetLightProbeUsage() : 0;
    // Works on a copy, because the two fields set here depend on the object and must not carry
    // over to the next one.
    ForwardLightsSettings settings = base;
    settings.vertexLitOnly = state.vertexLit;
    settings.noAdditionalPass = !subShader.HasForwardAdd();
    // Returns a position in the shared buffer rather than a pointer, since the buffer can move
    // when later blocks make it grow.
    return ForwardLightsForObject(blocks, candidates, count, activeLights, target, settings);
}

// Runs the render manager's queue callbacks from `next` on while their queue is at most `upTo`
// and below the range's end.
void RunQueueCallbacks(const RenderLoopContext& context, Nuvra::RenderManager::Renderables::const_iterator& next,
                       const Nuvra::RenderManager::Renderables& renderables, int32_t upTo)
{
    // next is the caller's iterator and moves past each entry handled, so no callback runs twice.
    // With skipQueueCallbacks set it still advances, only without the call.
    for (; next != renderables.end() && next->first <= upTo && next->first < context.endQueue; ++next)
    {
        if (!context.skipQueueCallbacks)
            next->second->RenderRenderable(next->first, *context.camera, context.cullResults,
                                           GetGlobalShaderState().GetGlobalProperties());
    }
}

// The object's light set, as the state comparison sees it.
bool SameLights(const ForwardLightsBlock* a, const ForwardLightsBlock* b)
{
    // Two missing blocks count as equal, one missing block as different.
    if (a == nullptr || b == nullptr)
        return a == b;
    // Blocks are compared by content, so two objects with blocks of their own can still share
    // state. Fades may differ by the tolerance; counts and lights must match exactly.
    if (a->mainLight != b->mainLight || a->pixelCount != b->pixelCount || a->vertexCount != b->vertexCount ||
        std::fabs(a->lastPixelFade - b->lastPixelFade) > kLightFadeTolerance ||
        std::fabs(a->lastVertexFade - b->lastVertexFade) > kLightFadeTolerance)
        return false;
    // The pixel lights come first in the list and the vertex lights follow, so one comparison
    // covers both. Order matters: the same lights in another order count as different.
    const int count = a->pixelCount + a->vertexCount;
    return std::equal(a->GetLights(), a->GetLights() + count, b->GetLights());
}
} // namespace

ForwardLoopPlan::ForwardLoopPlan() : objects(kMemRenderer), lightBlocks(kMemRenderer), entries(kMemRenderer) {}

// Decides whether one pass of the chosen subshader is drawn for an object. An option that the pass
// requires and the settings do not offer rules it out: required 1 with available 0 leaves a bit
// over and returns false.
bool IsForwardPassUsed(uint32_t requiredOptions, uint32_t availableOptions, int passType, bool lightmapped,
                       bool useRGBMPasses, bool vertexLitSubShader, bool hasAdditionalLights)
{
    if ((requiredOptions & ~availableOptions) != 0 || passType < 0 || passType > kPassTypeLastForward)
        return false;
    if (vertexLitSubShader)
    {
        // Of the three vertex types exactly one fits an object, picked by its lightmap state and
        // the RGBM choice; otherwise it would be lit more than once.
        switch (passType)
        {
        case kForwardPassAlways: return true;
        case kForwardPassVertex: return !lightmapped;
        case kForwardPassVertexLM: return lightmapped && !useRGBMPasses;
        case kForwardPassVertexLMRGBM: return lightmapped && useRGBMPasses;
        default: return false;
        }
    }
    switch (passType)
    {
    case kForwardPassAlways:
    case kForwardPassForwardBase: return true;
    // Without additional pixel lights the additive pass would have nothing to draw, so it gets no
    // entry.
    case kForwardPassForwardAdd: return hasAdditionalLights;
    default: return false;
    }
}

// Fills the plan from scratch: one state per object at the same index, the light blocks, and the
// sorted pass entries. It also writes the chosen subshader into the objects, so the array is
// changed although its order is not.
void PrepareForwardPasses(const RenderLoopContext& context, DynamicArray<RenderObjectData>& objects,
                          const ActiveLights& activeLights, bool opaque, ForwardLoopPlan& plan)
{
    plan.objects.Clear();
    plan.lightBlocks.Clear();
    plan.entries.Clear();
    plan.objects.Resize(objects.size());
    // Room for a block with a few lights per object.
    plan.lightBlocks.Reserve(objects.size() * (sizeof(ForwardLightsBlock) + 4 * sizeof(void*)));

    const Nuvra::QualitySetting* quality = CurrentQuality();
    const uint32_t available = AvailableOptions();
    // No device offers RGBM lightmaps here.
    const bool useRGBMPasses = false;
    ForwardLightsSettings settings;
    // Four pixel lights is the limit when no quality settings are loaded.
    settings.pixelLightLimit = quality != nullptr ? quality->pixelLightCount : 4;
    const Nuvra::RenderSettings* renderSettings = Nuvra::GetRenderSettingsPtr();
    settings.ambient = renderSettings != nullptr ? &renderSettings->GetAmbientProbe() : nullptr;
    if (const LightmapSettings* lightmaps = GetLightmapSettingsPtr())
    {
        settings.probeBlendingAllowed = lightmaps->HasLightProbeTetrahedra();
        settings.probeProxyVolumesAllowed = lightmaps->HasLightProbes();
    }
    // Waits for the jobs that write the per-object light lists. Reading the offsets earlier could
    // see unfinished data.
    if (context.cullResults != nullptr)
        SyncFence(context.cullResults->perObjectLightsFence);

    for (size_t i = 0; i < objects.size(); ++i)
    {
        RenderObjectData& object = objects[i];
        ForwardObjectState& state = plan.objects[i];
        state = ForwardObjectState();
        state.lightmapped = IsLightmapped(object.lightmapIndices);
        const Marliq::SubShader* subShader = nullptr;
        // The assignment inside the condition runs only if a subshader was chosen, so one test
        // covers both failures.
        if (!ChooseSubShader(object, state) || (subShader = ObjectSubShader(object, state)) == nullptr)
        {
            // A skipped object has no light block and gets no entries. Code that walks the objects
            // directly must check this flag before it uses lightsOffset.
            state.skipped = true;
            continue;
        }
        state.lightsOffset =
            AppendObjectLights(context, object, state, *subShader, activeLights, settings, plan.lightBlocks);
        // This reference points into the growing buffer and is good only until the next object's
        // block is appended.
        const ForwardLightsBlock& block = GetForwardLightsBlock(plan.lightBlocks, state.lightsOffset);
        const bool additional = block.pixelCount > 0;

        int usable = 0;
        // Counting stops at two, because the flags only need to know whether more than one pass
        // will be drawn.
        for (int p = 0; p < subShader->GetPassCount() && usable < 2; ++p)
        {
            const Marliq::Pass& pass = *subShader->GetPass(p);
            if (IsForwardPassUsed(pass.HasSoftVegetation() ? kSoftVegetationOption : 0u, available, pass.GetLightMode(),
                                  state.lightmapped, useRGBMPasses, state.vertexLit, additional))
                ++usable;
        }
        bool first = true;
        for (int p = 0; p < subShader->GetPassCount(); ++p)
        {
            const Marliq::Pass& pass = *subShader->GetPass(p);
            const int type = pass.GetLightMode();
            if (!IsForwardPassUsed(pass.HasSoftVegetation() ? kSoftVegetationOption : 0u, available, type,
                                   state.lightmapped, useRGBMPasses, state.vertexLit, additional))
                continue;
            // Packs the pass index into the low eight bits and its type into the next eight, so
            // index 2 with type 4 gives 0x0402. The flag bits are added on top.
            uint32_t flags = uint32_t(p & 0xFF) | uint32_t(type & 0xFF) << 8;
            if (first)
                flags |= ForwardPassEntry::kFirstPass;
            if (usable >= 2)
                flags |= ForwardPassEntry::kMultiplePasses;
            first = false;
            plan.entries.PushBack(ForwardPassEntry{&pass, int32_t(i), flags});
        }
    }

    // The GLES devices disable distance sorting; the cameras have no opaque sort mode of their own.
    const bool distanceSorting = false;
    RenderObjectOrderKeys keys;
    keys.transparent = !opaque;
    keys.distanceSorting = distanceSorting;
    // Sorts the entries and leaves the objects in place; the comparison reaches the objects
    // through objectIndex, as do the states and shadow flags later.
    std::sort(plan.entries.begin(), plan.entries.end(), RenderObjectOrder<ForwardPassEntry>{objects.data(), keys});
}

// The context's camera must be set, and each drawn object needs a node with a renderer. An absent
// device is tolerated: the steps that need one are skipped. Shadows come first, then target and
// clear, then the entries in sorted order with the queue callbacks between them.
void DoForwardLoop(RenderLoopContext& context, DynamicArray<RenderObjectData>& objects, bool opaque,
                   bool drawLeftovers, const ActiveLights& activeLights, bool setUpTarget)
{
    Nuvra::Camera& camera = *context.camera;
    ForwardLoopPlan plan;
    PrepareForwardPasses(context, objects, activeLights, opaque, plan);

    GfxDevice* device = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
    GlobalShaderState& global = GetGlobalShaderState();
    ShaderKeywordSet& keywords = global.GetEnabledKeywords();

    // Receivers of each shadowed light, then its map (cached, or prepared and rendered).
    ForwardShadows shadows;
    // One flag per object, cleared up front because shadows may not begin at all and the draw loop
    // reads the flags regardless.
    DynamicArray<uint8_t> inShadowReach(kMemTempAlloc);
    inShadowReach.Resize(objects.size());
    std::fill(inShadowReach.begin(), inShadowReach.end(), uint8_t(0));
    if (shadows.Begin(context, opaque))
    {
        for (size_t i = 0; i < objects.size(); ++i)
        {
            const ForwardObjectState& state = plan.objects[i];
            if (state.skipped)
                continue;
            const Marliq::SubShader* subShader = ObjectSubShader(objects[i], state);
            inShadowReach[i] = shadows.AddReceiver(objects[i], GetForwardLightsBlock(plan.lightBlocks, state.lightsOffset),
                                                   subShader != nullptr && subShader->HasForwardAddShadows());
        }
        // Prepared only once all receivers are known.
        shadows.Prepare();
    }
    // Starts from a state without shadow keywords, so none left by earlier drawing leaks into the
    // map rendering.
    SetNoShadowKeywords();
    shadows.Render(keywords);
    // Saved because additive lights narrow the scissor one by one; it is put back after each of
    // them and at the end.
    const bool scissorWasOn = device != nullptr && device->IsScissorEnabled();
    const RectInt savedScissor = device != nullptr ? device->GetScissorRect() : RectInt{};
    if (device != nullptr)
    {
        // Set after the shadow maps are rendered, since that work can leave another view matrix on
        // the device.
        device->SetViewMatrix(context.worldToCamera);
        if (setUpTarget)
            camera.SetupRender(global, nullptr, 2);
        else
            device->SetViewport(device->GetViewport());
    }
    // The camera's clear opens its opaque pass.
    if (opaque && !drawLeftovers)
        camera.ClearNoSkybox(false);
    Nuvra::ExecuteCameraCommandBuffers(camera, opaque ? Nuvra::kCameraEventBeforeForwardOpaque
                                                      : Nuvra::kCameraEventBeforeForwardAlpha);
    if (const Nuvra::RenderSettings* settings = Nuvra::GetRenderSettingsPtr())
    {
        settings->ApplyAmbientToShaders();
        settings->ApplyFog();
    }

    DrawBatcher batcher(true);
    // Connects the lighting setters to the batcher, so a change of harmonics or probes can first
    // flush draws that still need the old values.
    LightingBatchContext batchContext;
    batchContext.flushBatch = &DrawBatcher::FlushBatcher;
    batchContext.user = &batcher;
    batchContext.properties = &batcher.GetProperties();
    ReflectionProbePair probes;
    // Brings the local pair and the shader constants to the same starting point, so the comparison
    // in the loop is meaningful from the first object on.
    ResetReflectionProbeConstants(probes, batchContext);
    const ReflectionProbes* reflectionProbes = GetReflectionProbes();
    const LightmapSettings* lightmapSettings = GetLightmapSettingsPtr();
    const LightmapTextures lightmaps =
        lightmapSettings != nullptr ? lightmapSettings->GetLightmapTextures() : LightmapTextures();
    SetLightmapDecodeValues(lightmaps, batcher.GetProperties());
    // Copy of the harmonics last sent. haveSH stays false until the first object, when the array
    // holds nothing to compare with.
    float currentSH[27];
    bool haveSH = false;
    const Nuvra::RenderSettings* renderSettings = Nuvra::GetRenderSettingsPtr();
    SphericalHarmonicsL2 sceneAmbient;
    // Cleared first, so that the ambient is black when there are no render settings.
    sceneAmbient.Clear();
    if (renderSettings != nullptr)
        sceneAmbient = renderSettings->GetAmbientProbe();

    const Nuvra::RenderManager::Renderables& renderables = Nuvra::GetRenderManager().GetRenderables();
    // Skips callbacks below the range; the first one at or above firstQueue is next.
    auto nextCallback = renderables.lower_bound(context.firstQueue);
    int32_t currentQueue = context.firstQueue;

    DrawStateKey previousKey;
    const Marliq::Pass* previousPass = nullptr;
    const ForwardLightsBlock* previousLights = nullptr;
    bool previousReach = false;
    bool havePrevious = false;
    Vector4f previousRealtimeST(1, 1, 0, 0);
    const ChannelMap* channels = nullptr;

    for (const ForwardPassEntry& entry : plan.entries)
    {
        RenderObjectData& object = objects[size_t(entry.objectIndex)];
        const ForwardObjectState& state = plan.objects[size_t(entry.objectIndex)];
        // Draws of lower queues go out first, then the callbacks up to and including the new
        // queue, then this object. With objects in queues 2000 and 2450, a callback at 2100 runs
        // between them. This relies on the entries being sorted by queue.
        if (object.queue > currentQueue)
        {
            batcher.Flush();
            RunQueueCallbacks(context, nextCallback, renderables, object.queue);
            currentQueue = object.queue;
        }
        const VisibleNode& node = *object.node;
        BaseRenderer& renderer = *node.renderer;
        const ForwardLightsBlock& lights = GetForwardLightsBlock(plan.lightBlocks, state.lightsOffset);
        const int passType = entry.PassType();

        DrawStateKey key;
        key.material = object.material;
        key.shader = object.shader;
        key.subShaderAndFlags = object.subShaderAndFlags;
        PropertyBlock* own = renderer.GetCustomProperties();
        // The block's hash stands for its content, so renderers with equal blocks can share state.
        key.propertyBlockID = own != nullptr ? own->GetHash() : 0u;
        key.lightmapIndices = object.lightmapIndices;
        key.lodFade = node.lodFade;
        const bool reach = inShadowReach[size_t(entry.objectIndex)] != 0;
        // Objects in one realtime lightmap differ by their rectangles in it.
        const Vector4f& realtimeST = renderer.GetLightmapST(1);
        // With 0xFFFF in the high half there is no realtime lightmap, so a differing rectangle
        // does not matter.
        const bool sameRealtimeST = (object.lightmapIndices >> 16) == 0xFFFFu ||
                                    std::memcmp(&realtimeST, &previousRealtimeST, sizeof(Vector4f)) == 0;
        // True when this draw can reuse the pass and state already set. Additive passes are left
        // out because they set state anew for each light. havePrevious guards the first entry and
        // the one that follows an additive pass.
        const bool stateKept = havePrevious && passType != kForwardPassForwardAdd &&
                               !DrawStateKeysDiffer(key, previousKey) && entry.pass == previousPass &&
                               SameLights(&lights, previousLights) && reach == previousReach && sameRealtimeST;
        if (stateKept)
        {
            const bool multiple = (entry.flags & ForwardPassEntry::kMultiplePasses) != 0;
            // Some draws must not join the run even with equal state: objects without a static
            // batch key when several passes or leftovers are drawn, and shaders that disable
            // batching at this fade. Flushing ends the run but leaves the state set.
            if ((object.staticBatchKey == 0 && (multiple || drawLeftovers)) ||
                (object.shader != nullptr && object.shader->IsBatchingDisabled(node.lodFade)))
                batcher.Flush();
        }
        else
        {
            // Must come before any of the changes below, since the collected draws still depend on
            // the old fade, mirroring and pass.
            batcher.Flush();
            previousKey = key;
            previousPass = entry.pass;
            // Keeping this pointer is possible because the plan's light buffer no longer grows
            // during the loop.
            previousLights = &lights;
            previousReach = reach;
            previousRealtimeST = realtimeST;
            havePrevious = true;
            SetLODFadeState(node.lodFade);
            SetOddNegativeScale((object.subShaderAndFlags & kSubShaderOddNegativeScale) != 0);
        }

        const SphericalHarmonicsL2& sh = passType == kForwardPassForwardBase ? lights.sh : sceneAmbient;
        // Checked apart from stateKept, because harmonics can differ between objects that share
        // everything else. Equal values are not sent again, which spares the running batch.
        if (!haveSH || std::memcmp(currentSH, sh.GetPtr(), sizeof(currentSH)) != 0)
        {
            std::memcpy(currentSH, sh.GetPtr(), sizeof(currentSH));
            haveSH = true;
            SetLightProbeConstants(batchContext, currentSH);
        }

        if (passType != kForwardPassForwardAdd && reflectionProbes != nullptr)
        {
            ReflectionProbePair objectProbes;
            GetRendererReflectionProbes(renderer, node.transformInfo.worldAABB, reflectionProbes->GetDefaultBlendData(),
                                        objectProbes);
            // Compared byte by byte as a whole, so the constants are updated only when the
            // object's probes really change.
            if (std::memcmp(&objectProbes, &probes, sizeof(probes)) != 0)
            {
                probes = objectProbes;
                SetReflectionProbeConstants(batchContext, probes);
            }
        }

        if (!stateKept)
        {
            // The vertex lights start after the pixel lights: with two pixel and three vertex
            // lights, entries 2 to 4 are passed.
            if (passType == kForwardPassVertex || passType == kForwardPassVertexLM ||
                passType == kForwardPassVertexLMRGBM)
                SetupVertexLitLights(lights.vertexCount, lights.GetLights() + lights.pixelCount,
                                     global.GetEnabledKeywords());
            else if (passType == kForwardPassForwardBase)
            {
                SetupForwardBaseLights(lights);
                // Looks for the main light's shadow only if the object was found to be in reach; a
                // null result leaves the pass unshadowed.
                if (const ShadowedLightEntry* shadowed = reach ? shadows.Find(lights.mainLight) : nullptr)
                    shadows.SetupReceiver(*shadowed, keywords);
            }
            if (passType != kForwardPassAlways && passType != kForwardPassForwardAdd)
            {
                SetupLightmaps(lightmaps, uint16_t(object.lightmapIndices & 0xFFFF),
                               uint16_t(object.lightmapIndices >> 16), global.GetEnabledKeywords());
                SetBuiltinVectorValue("nuvra_LightmapST", renderer.GetLightmapST(0));
                SetBuiltinVectorValue("nuvra_DynamicLightmapST", realtimeST);
                // The batch's values are used up by its first draw; every pass set up reads them.
                SetLightmapDecodeValues(lightmaps, batcher.GetProperties());
            }
            // Comes after lights, shadows and lightmaps, because setting the pass takes up the
            // keywords and values enabled so far. When the state is kept, channels still holds the
            // map from the earlier call.
            if (passType != kForwardPassForwardAdd)
                channels = object.material->SetPass(entry.PassIndex(), global, state.subShader);

        }

        if (passType == kForwardPassForwardAdd)
        {
            const ActiveLight* const* pixelLights = lights.GetLights();
            // One draw per pixel light. Only the last one is faded: with three lights and
            // lastPixelFade at 0.4 the factors are 1, 1 and 0.4.
            for (int l = 0; l < lights.pixelCount; ++l)
            {
                const ActiveLight& light = *pixelLights[l];
                light.light->SetupShaderState(l == lights.pixelCount - 1 ? lights.lastPixelFade : 1.0f);
                // Limits drawing to the light's rectangle on screen. Directional lights have no
                // such bounds and keep the full area.
                if (device != nullptr && light.type != kLightDirectional)
                    SetLightScissorRect(light.screenRect, device->GetViewport(), false, *device);
                const ShadowedLightEntry* shadowed = reach ? shadows.Find(&light) : nullptr;
                if (shadowed != nullptr)
                    shadows.SetupReceiver(*shadowed, keywords);
                // Set again for every light, since the light's values and shadow keywords have
                // just changed. A null map means there is nothing to draw with, and the light is
                // skipped.
                const ChannelMap* addChannels = object.material->SetPass(entry.PassIndex(), global, state.subShader);
                if (addChannels != nullptr)
                    batcher.DrawNow(renderer, node, object.subMeshIndex, *addChannels);
                // Without this the next light would inherit the shadow keywords even if it casts
                // none.
                if (shadowed != nullptr)
                    SetNoShadowKeywords();
                if (device != nullptr)
                    SetScissorEnabled(scissorWasOn, savedScissor, *device);
            }
            // The next draw sets its pass again.
            havePrevious = false;
            continue;
        }
        // A pass that could not be set leaves channels null, and the object is then not drawn.
        if (channels != nullptr)
            batcher.Add(renderer, node, object.subMeshIndex, entry.pass, *channels, true);
        // The keywords have served their purpose once the pass is set; clearing them keeps the
        // main light's shadows out of later passes.
        if (passType == kForwardPassForwardBase)
            SetNoShadowKeywords();
    }

    // The last run is still waiting in the batcher and must go out before the remaining callbacks.
    batcher.Flush();
    // upTo is inclusive and the range's end is not, hence the minus one. If there were no entries
    // at all, every callback in the range runs here.
    RunQueueCallbacks(context, nextCallback, renderables, context.endQueue - 1);
    SetNoShadowKeywords();
    if (device != nullptr)
    {
        // Callbacks may have changed scissor and view matrix, so both are restored before the
        // closing command buffers.
        SetScissorEnabled(scissorWasOn, savedScissor, *device);
        device->SetViewMatrix(context.worldToCamera);
    }
    Nuvra::ExecuteCameraCommandBuffers(camera, opaque ? Nuvra::kCameraEventAfterForwardOpaque
                                                      : Nuvra::kCameraEventAfterForwardAlpha);
}
