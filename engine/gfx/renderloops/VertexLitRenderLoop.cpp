/*
 * Draws a camera's visible objects with vertex lighting, in a planning step followed by a drawing
 * step. Planning resolves each object's subshader, stores its light list as a block in one byte
 * array, and makes a sorted entry for each usable pass. Drawing walks those entries, sets shader
 * state only where it changes, and hands the geometry to a batcher that must be flushed before
 * such a change. Render queue callbacks are run between the draws as the queue number rises, and
 * the rest after the last draw. Entries refer to objects by index, so the object array must keep
 * its order and size from planning to the end of drawing.
 */
#include "engine/gfx/renderloops/VertexLitRenderLoop.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/renderloops/DrawBatcher.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"
#include "engine/gfx/renderloops/RenderLoopHelpers.h"
#include "engine/gfx/renderloops/RenderObjectOrder.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/lighting/ForwardLightSelection.h"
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

#include <algorithm>
#include <cstring>

namespace vertex_lit_loop
{
// These four are compared with a pass's light mode; a pass with another light mode is not drawn by
// this loop.
constexpr int kPassAlways = 0;
constexpr int kPassVertex = 1;
constexpr int kPassVertexLM = 2;
constexpr int kPassVertexLMRGBM = 3;
// Lightmap fallback entries of a runtime shader's subshader table.
constexpr int kFallbackUnlit = 0;
constexpr int kFallbackLightmapped = 1;
constexpr uint32_t kSoftVegetation = 1;

// The object's candidate lights from the culling results' per-object lists.
const LightCandidate* ObjectCandidates(const RenderLoopContext& context, const RenderObjectData& object, int& count)
{
    // Zeroed before the tests, so that each early return of null also reports an empty list.
    count = 0;
    const CullResults* results = context.cullResults;
    if (results == nullptr || object.node == nullptr || results->nodes.empty())
        return nullptr;
    // The node's index is its distance from the start of the culling results' array, so
    // `object.node` must point into that same array.
    const size_t nodeIndex = size_t(object.node - results->nodes.data());
    if (nodeIndex + 1 >= results->objectLightOffsets.size())
        return nullptr;
    // Neighbouring offsets bound a node's slice: with offsets 0, 3, 5, node 1 has first 3 and end
    // 5, so two candidates starting at index 3. This is why the test above needs an entry after
    // the node's own.
    const int32_t first = results->objectLightOffsets[nodeIndex];
    const int32_t end = results->objectLightOffsets[nodeIndex + 1];
    if (first < 0 || end < first || size_t(end) > results->objectLightIndices.size())
        return nullptr;
    count = end - first;
    return results->objectLightIndices.data() + first;
}

// A block: a 64-bit count, then that many `ActiveLight` references.
int BlockCount(const DynamicArray<uint8_t>& blocks, size_t offset)
{
    int64_t count = 0;
    std::memcpy(&count, blocks.data() + offset, sizeof(count));
    return int(count);
}

const ActiveLight* const* BlockLights(const DynamicArray<uint8_t>& blocks, size_t offset)
{
    // The pointer leads into the byte array itself, so it holds only until that array grows or is
    // cleared.
    return reinterpret_cast<const ActiveLight* const*>(blocks.data() + offset + sizeof(int64_t));
}

// Compares light pointers in order, not light values: two empty blocks are equal, while the same
// two lights in swapped order are not, which costs a state change but draws correctly.
bool SameBlock(const DynamicArray<uint8_t>& blocks, size_t a, size_t b)
{
    const int count = BlockCount(blocks, a);
    return count == BlockCount(blocks, b) &&
           std::equal(BlockLights(blocks, a), BlockLights(blocks, a) + count, BlockLights(blocks, b));
}

// `next` is the caller's iterator and only moves forward, so over one loop each callback is
// reached once at most. `upTo` is inclusive and `endQueue` exclusive: with 2500 for both, a
// callback at 2499 is reached and one at 2500 is not.
void RunCallbacks(const RenderLoopContext& context, Nuvra::RenderManager::Renderables::const_iterator& next,
                  const Nuvra::RenderManager::Renderables& renderables, int32_t upTo)
{
    for (; next != renderables.end() && next->first <= upTo && next->first < context.endQueue; ++next)
    {
        // The test sits inside the loop so that skipped callbacks are still stepped over.
        if (!context.skipQueueCallbacks)
            next->second->RenderRenderable(next->first, *context.camera, context.cullResults,
                                           GetGlobalShaderState().GetGlobalProperties());
    }
}

// Scale on the diagonal, offset in the translation.
Matrix4x4f LightmapMatrix(bool useScaleOffset, const Vector4f& scaleOffset)
{
    Matrix4x4f m;
    m.SetIdentity();
    if (useScaleOffset)
    {
        // For example, a scale of 0.5, 0.5 and an offset of 0.25, 0 take the coordinate (1, 1) to
        // (0.75, 0.5).
        m.Get(0, 0) = scaleOffset.x;
        m.Get(1, 1) = scaleOffset.y;
        m.Get(0, 3) = scaleOffset.z;
        m.Get(1, 3) = scaleOffset.w;
    }
    return m;
}
} // namespace vertex_lit_loop

VertexLitLoopPlan::VertexLitLoopPlan() : lightOffsets(kMemRenderer), lightBlocks(kMemRenderer), entries(kMemRenderer)
{
}

bool IsVertexLitPassUsed(uint32_t availableOptions, uint32_t requiredOptions, int passType, bool lightmapped,
                         bool useRGBMPasses)
{
    using namespace vertex_lit_loop;
    // A pass that requires an option not on offer is refused whatever its light mode: required 1
    // with available 0 leaves 1 after the mask.
    if ((requiredOptions & ~availableOptions) != 0)
        return false;
    switch (passType)
    {
    case kPassAlways: return true;
    // The three vertex modes exclude each other, so an object uses passes of just one of them,
    // besides the "always" passes.
    case kPassVertex: return !lightmapped;
    case kPassVertexLM: return lightmapped && !useRGBMPasses;
    case kPassVertexLMRGBM: return lightmapped && useRGBMPasses;
    default: return false;
    }
}

bool IsVertexLitObjectLightmapped(const LightmapTextures& lightmaps, uint32_t lightmapIndices)
{
    // The low 16 bits hold the index into the baked maps; 0xFFFF, used for no lightmap, becomes
    // 65535 and fails the count test before the array is read.
    const int index = int(lightmapIndices & 0xFFFF);
    return index < lightmaps.bakedCount && lightmaps.baked != nullptr && lightmaps.baked[index][0] != 0;
}

void PrepareVertexLitPasses(const RenderLoopContext& context, DynamicArray<RenderObjectData>& objects,
                            const ActiveLights& activeLights, const LightmapTextures& lightmaps, bool opaque,
                            VertexLitLoopPlan& plan)
{
    using namespace vertex_lit_loop;
    plan.lightOffsets.Clear();
    plan.lightBlocks.Clear();
    plan.entries.Clear();
    plan.lightOffsets.Resize(objects.size());
    // Room for a count and four lights per object.
    plan.lightBlocks.Reserve(objects.size() * (sizeof(int64_t) + 4 * sizeof(void*)));
    const uint32_t available = IsSoftVegetationEnabled() ? kSoftVegetation : 0u;
    // No device offers RGBM lightmaps here.
    const bool useRGBMPasses = false;
    // The per-object light lists must be finished before `ObjectCandidates` reads them below.
    if (context.cullResults != nullptr)
        SyncFence(context.cullResults->perObjectLightsFence);

    for (size_t i = 0; i < objects.size(); ++i)
    {
        RenderObjectData& object = objects[i];
        // An object left by one of the `continue` lines keeps this mark and gets no entries, so
        // the draw loop never uses it as an offset.
        plan.lightOffsets[i] = VertexLitLoopPlan::kSkipped;
        const bool lightmapped = IsVertexLitObjectLightmapped(lightmaps, object.lightmapIndices);
        const Marliq::RuntimeShader* runtime = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
        if (runtime == nullptr)
            continue;
        int32_t subShaderIndex = object.subShaderAndFlags & kSubShaderIndexMask;
        // All index bits set means that no subshader was chosen yet, so the shader's fallback for
        // lightmapped or unlit objects is taken.
        if (subShaderIndex == kSubShaderIndexMask)
        {
            subShaderIndex = runtime->GetRenderPathSubShader(lightmapped ? kFallbackLightmapped : kFallbackUnlit);
            if (subShaderIndex < 0)
                continue;
            // Written back because the draw loop passes this index to `SetPass`; the
            // odd-negative-scale bit must survive, as it is read there too.
            object.subShaderAndFlags = uint16_t((object.subShaderAndFlags & kSubShaderOddNegativeScale) |
                                                (uint16_t(subShaderIndex) & kSubShaderIndexMask));
        }
        const Marliq::SubShader* subShader = runtime->GetSubShader(subShaderIndex);
        if (subShader == nullptr)
            continue;
        int candidateCount = 0;
        const LightCandidate* candidates = ObjectCandidates(context, object, candidateCount);
        // An offset is kept rather than a pointer, since appending later blocks can move the
        // array.
        plan.lightOffsets[i] = AppendVertexLitLightList(plan.lightBlocks, activeLights, candidateCount, candidates);

        auto used = [&](const Marliq::Pass& pass) {
            return IsVertexLitPassUsed(available, pass.HasSoftVegetation() ? kSoftVegetation : 0u, pass.GetLightMode(),
                                       lightmapped, useRGBMPasses);
        };
        int usable = 0;
        // Counting stops at two, as only the difference between one pass and several matters.
        for (int p = 0; p < subShader->GetPassCount() && usable < 2; ++p)
            usable += used(*subShader->GetPass(p)) ? 1 : 0;
        bool first = true;
        for (int p = 0; p < subShader->GetPassCount(); ++p)
        {
            const Marliq::Pass& pass = *subShader->GetPass(p);
            if (!used(pass))
                continue;
            // The low eight bits carry the pass index, so an index above 255 would not survive;
            // the flags are added on top.
            uint32_t flags = uint32_t(p & 0xFF);
            if (first)
                flags |= VertexLitPassEntry::kFirstPass;
            if (usable >= 2)
                flags |= VertexLitPassEntry::kMultiplePasses;
            first = false;
            plan.entries.PushBack(VertexLitPassEntry{&pass, int32_t(i), flags});
        }
    }

    // The GLES devices disable distance sorting, as for the forward loop.
    const bool distanceSorting = false;
    // The static lightmap only; static batches ascending (read as unsigned back to front); the
    // material without the shader.
    RenderObjectOrderKeys keys;
    keys.transparent = !opaque;
    keys.distanceSorting = distanceSorting;
    keys.lightmapMask = 0xFFFFu;
    keys.staticBatch = opaque ? RenderObjectOrderKeys::kStaticBatchAscending : RenderObjectOrderKeys::kStaticBatchAscendingUnsigned;
    keys.byShader = false;
    // Sorts only the entries; the objects stay in place, which keeps `objectIndex` and
    // `lightOffsets` valid.
    std::sort(plan.entries.begin(), plan.entries.end(), RenderObjectOrder<VertexLitPassEntry>{objects.data(), keys});
}

void DoVertexLitLoop(RenderLoopContext& context, DynamicArray<RenderObjectData>& objects, bool opaque,
                     const ActiveLights& activeLights, bool setUpTarget)
{
    using namespace vertex_lit_loop;
    Nuvra::Camera& camera = *context.camera;
    const LightmapSettings* lightmapSettings = GetLightmapSettingsPtr();
    const LightmapTextures lightmaps =
        lightmapSettings != nullptr ? lightmapSettings->GetLightmapTextures() : LightmapTextures();
    VertexLitLoopPlan plan;
    PrepareVertexLitPasses(context, objects, activeLights, lightmaps, opaque, plan);

    GfxDevice* device = IsGfxDeviceCreated() ? &GetGfxDevice() : nullptr;
    GlobalShaderState& global = GetGlobalShaderState();
    if (device != nullptr)
    {
        device->SetViewMatrix(context.worldToCamera);
        if (setUpTarget)
            camera.SetupRender(global, nullptr, 2);
    }
    // A transparent run does not clear, so it draws over the image already in the target.
    if (opaque)
        camera.ClearNoSkybox(false);
    if (const Nuvra::RenderSettings* settings = Nuvra::GetRenderSettingsPtr())
    {
        settings->ApplyAmbientToShaders();
        settings->ApplyFog();
    }

    DrawBatcher batcher(true);
    SetLightmapDecodeValues(lightmaps, batcher.GetProperties());
    const int32_t lightmapMatrixID = ShaderPropertyName::NameToID("nuvra_LightmapMatrix");
    const Nuvra::RenderManager::Renderables& renderables = Nuvra::GetRenderManager().GetRenderables();
    // Starts at the first callback whose queue is not below the range's first queue.
    auto nextCallback = renderables.lower_bound(context.firstQueue);
    int32_t currentQueue = context.firstQueue;

    DrawStateKey previousKey;
    const Marliq::Pass* previousPass = nullptr;
    size_t previousLights = 0;
    bool havePrevious = false;
    const ChannelMap* channels = nullptr;

    for (const VertexLitPassEntry& entry : plan.entries)
    {
        RenderObjectData& object = objects[size_t(entry.objectIndex)];
        const size_t lightsOffset = plan.lightOffsets[size_t(entry.objectIndex)];
        if (object.queue > currentQueue)
        {
            // Pending draws belong to lower queues and must reach the device before the callbacks
            // of the queues up to this object's.
            batcher.Flush();
            RunCallbacks(context, nextCallback, renderables, object.queue);
            currentQueue = object.queue;
        }
        const VisibleNode& node = *object.node;
        BaseRenderer& renderer = *node.renderer;

        const DrawStateKey key = MakeDrawStateKey(object);
        // State is kept only if the draw key, the pass and the light block all match the last
        // entry that set state; then `channels` from that entry's `SetPass` is used again.
        const bool stateKept = havePrevious && !DrawStateKeysDiffer(key, previousKey) && entry.pass == previousPass &&
                               SameBlock(plan.lightBlocks, lightsOffset, previousLights);
        if (stateKept)
        {
            const bool multiple = (entry.flags & VertexLitPassEntry::kMultiplePasses) != 0;
            // Even with equal state, an object outside a static batch with several passes starts a
            // new batch, as does one whose shader disables batching at this LOD fade. A static one
            // with two passes can stay in the batch.
            if ((object.staticBatchKey == 0 && multiple) ||
                (object.shader != nullptr && object.shader->IsBatchingDisabled(node.lodFade)))
                batcher.Flush();
        }
        else
        {
            // The batched draws were collected under the old state, so they go out before any of
            // it is replaced.
            batcher.Flush();
            previousKey = key;
            previousPass = entry.pass;
            previousLights = lightsOffset;
            havePrevious = true;
            SetLODFadeState(node.lodFade);
            SetOddNegativeScale((object.subShaderAndFlags & kSubShaderOddNegativeScale) != 0);
        }

        if (device != nullptr)
        {
            Matrix4x4f identity;
            identity.SetIdentity();
            device->SetWorldMatrix(identity);
        }
        // Either half may name a lightmap: 0xFFFF0002 counts because its low half is 2, while
        // 0xFFFFFFFF does not. Objects in a static batch get the identity matrix regardless.
        const bool hasLightmap = (object.lightmapIndices & 0xFFFF) < 0xFFFE || (object.lightmapIndices >> 16) < 0xFFFE;
        const Matrix4x4f lightmapMatrix =
            LightmapMatrix(object.staticBatchKey == 0 && hasLightmap, renderer.GetLightmapST(0));
        global.GetGlobalProperties().SetMatrix(lightmapMatrixID, lightmapMatrix.GetPtr());

        if (!stateKept)
        {
            // Lightmap and light keywords go into the global set before `SetPass`, which is given
            // that set to prepare the pass.
            SetupLightmaps(lightmaps, uint16_t(object.lightmapIndices & 0xFFFF), uint16_t(object.lightmapIndices >> 16),
                           global.GetEnabledKeywords());
            SetupVertexLitLights(BlockCount(plan.lightBlocks, lightsOffset), BlockLights(plan.lightBlocks, lightsOffset),
                                 global.GetEnabledKeywords());
            channels = object.material->SetPass(entry.PassIndex(), global, object.subShaderAndFlags & kSubShaderIndexMask);
        }
        // A null result from `SetPass` drops this entry and also those after it that keep its
        // state.
        if (channels != nullptr)
            batcher.Add(renderer, node, object.subMeshIndex, entry.pass, *channels, true);
    }

    // The last batch has no later state change to send it out, and it must precede the remaining
    // callbacks.
    batcher.Flush();
    if (device != nullptr)
        device->SetViewMatrix(context.worldToCamera);
    // Runs what is left of the range; with no entries at all, this call handles every callback
    // from the first queue on.
    RunCallbacks(context, nextCallback, renderables, context.endQueue - 1);
}
