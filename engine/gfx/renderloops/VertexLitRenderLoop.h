// The vertex-lit render loop: `DoVertexLitLoop` draws one queue range of a camera whose rendering
// path is vertex-lit, with the legacy passes only ("ALWAYS", "VERTEX", "VERTEXLM",
// "VERTEXLMRGBM"), per-vertex lights from the object's light list and no shadows. It shares the
// draw batcher, the state key and the queue-callback handling of the forward loop; its opaque
// order keeps `staticBatchKey` ascending (the forward loop's is descending). Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"

#include <cstddef>
#include <cstdint>

class RenderLoopContext;
struct ActiveLights;
struct LightmapTextures;
struct RenderObjectData;

namespace Marliq
{
class Pass;
}

// One selected pass of one object.
struct VertexLitPassEntry
{
    const Marliq::Pass* pass;
    int32_t objectIndex;
    // Bits 0-7 pass index, `kFirstPass`, `kMultiplePasses`.
    uint32_t flags;

    static constexpr uint32_t kFirstPass = 1u << 16;
    static constexpr uint32_t kMultiplePasses = 1u << 17;
    int PassIndex() const { return int(flags & 0xFF); }
};

// The selection of one loop run, sorted for drawing.
struct VertexLitLoopPlan
{
    VertexLitLoopPlan();
    // Per object: offset of its vertex-light block in `lightBlocks`, or `kSkipped`.
    DynamicArray<size_t> lightOffsets;
    DynamicArray<uint8_t> lightBlocks;
    DynamicArray<VertexLitPassEntry> entries;

    static constexpr size_t kSkipped = ~size_t(0);
};

// Required options a subset of the available ones; pass types 0-3 only; "VERTEX" for objects not
// lightmapped, "VERTEXLM" (without RGBM passes) or "VERTEXLMRGBM" (with them) for lightmapped ones.
bool IsVertexLitPassUsed(uint32_t availableOptions, uint32_t requiredOptions, int passType, bool lightmapped,
                         bool useRGBMPasses);

// Whether a baked lightmap index selects a lightmap with a texture (indices past the list select
// the empty entry).
bool IsVertexLitObjectLightmapped(const LightmapTextures& lightmaps, uint32_t lightmapIndices);

// Subshaders (written back into `subShaderAndFlags`), vertex-light blocks and the sorted entries.
void PrepareVertexLitPasses(const RenderLoopContext& context, DynamicArray<RenderObjectData>& objects,
                            const ActiveLights& activeLights, const LightmapTextures& lightmaps, bool opaque,
                            VertexLitLoopPlan& plan);

// Draws the objects of the context's queue range [firstQueue, endQueue). `setUpTarget`: the loop
// sets the camera's target and viewport itself.
void DoVertexLitLoop(RenderLoopContext& context, DynamicArray<RenderObjectData>& objects, bool opaque,
                     const ActiveLights& activeLights, bool setUpTarget);
