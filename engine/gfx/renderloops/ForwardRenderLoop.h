// The forward render loop: `DoForwardLoop` draws one queue range of a camera's render-object list
// with per-pixel forward lighting. Per object it chooses the subshader, asks the per-object light
// selection which lights touch the object, picks the passes that apply (a base pass, one additive
// draw per extra per-pixel light, or vertex-lit passes), sorts every selected pass and draws them
// through the draw batcher, running the render manager's queue callbacks of the range as the
// drawn queue rises. The opaque flavour renders the shadow maps of the shadow-casting lights that
// reach its receivers and draws those receivers with them; camera command-buffer events have
// nothing to replay. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"

#include <cstddef>
#include <cstdint>

class RenderLoopContext;
struct ActiveLights;
struct RenderObjectData;

namespace Marliq
{
class Pass;
}

enum ForwardPassType : int32_t
{
    kForwardPassAlways = 0,
    kForwardPassVertex = 1,
    kForwardPassVertexLM = 2,
    kForwardPassVertexLMRGBM = 3,
    kForwardPassForwardBase = 4,
    kForwardPassForwardAdd = 5,
};

// One selected shader pass of one object.
struct ForwardPassEntry
{
    const Marliq::Pass* pass;
    // Index of the object in the list being drawn.
    int32_t objectIndex;
    // Bits 0-7 pass index, bits 8-15 pass type, `kFirstPass`, `kMultiplePasses`.
    uint32_t flags;

    static constexpr uint32_t kFirstPass = 1u << 24;
    static constexpr uint32_t kMultiplePasses = 1u << 25;
    int PassIndex() const { return int(flags & 0xFF); }
    int PassType() const { return int(flags >> 8 & 0xFF); }
};

// What the loop decided for one object.
struct ForwardObjectState
{
    int32_t subShader = -1;
    bool vertexLit = false;
    bool lightmapped = false;
    // No subshader for its lightmap state: not drawn.
    bool skipped = false;
    // Offset of its block in `ForwardLoopPlan::lightBlocks`.
    size_t lightsOffset = 0;
};

// The selection of one loop run, sorted for drawing.
struct ForwardLoopPlan
{
    ForwardLoopPlan();
    DynamicArray<ForwardObjectState> objects;
    DynamicArray<uint8_t> lightBlocks;
    DynamicArray<ForwardPassEntry> entries;
};

// Whether a pass takes part: its required options must be among the available ones; vertex-lit
// subshaders use "ALWAYS", "VERTEX" unlit by lightmaps and one of the two lightmapped kinds; any
// other uses "ALWAYS", "FORWARDBASE" and, with additional per-pixel lights, "FORWARDADD"; pass
// types 6 to 11 never.
bool IsForwardPassUsed(uint32_t requiredOptions, uint32_t availableOptions, int passType, bool lightmapped,
                       bool useRGBMPasses, bool vertexLitSubShader, bool hasAdditionalLights);

// Subshaders, light blocks and the sorted pass entries of the objects (`opaque` picks the sort).
// The subshader choice is written back into the objects' `subShaderAndFlags`.
void PrepareForwardPasses(const RenderLoopContext& context, DynamicArray<RenderObjectData>& objects,
                          const ActiveLights& activeLights, bool opaque, ForwardLoopPlan& plan);

// Draws the objects of the context's queue range [firstQueue, endQueue). `drawLeftovers`: the
// objects a deferred loop could not draw; `setUpTarget`: the loop sets the camera's target and
// viewport itself (else it re-applies the device viewport).
void DoForwardLoop(RenderLoopContext& context, DynamicArray<RenderObjectData>& objects, bool opaque,
                   bool drawLeftovers, const ActiveLights& activeLights, bool setUpTarget);
