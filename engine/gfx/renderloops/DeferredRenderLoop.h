// The two deferred render loops of a camera's opaque range. `DoDeferredShadingLoop` renders every
// object with a deferred subshader into a four-target geometry buffer, the default reflection into
// a reflections buffer, every light as a screen-space shape accumulating into the fourth target,
// and composites the result into the camera's target. `DoLightPrePassLoop` renders normals and
// specular power, accumulates the lights into a light buffer and draws the objects again with
// their final passes. Objects without the passes of the path are handed back as leftovers, drawn
// forward by the dispatcher. The stencil buffer carries per-pixel classes: 128 an object, 64 lit by
// neither lightmaps nor probes, 32 beyond the shadow distance, 16 a light-volume mark, bits 0-3
// the layers some light excludes. Shadow maps are not built: shadowed lights draw unshadowed.
// Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/gfx/renderloops/RenderLoopContext.h"

#include <cstdint>

struct ActiveLight;
struct ActiveLights;

enum DeferredLoopOutcome
{
    // The loop ran (perhaps drawing nothing, as without its built-in material).
    kDeferredLoopDone = 0,
    // A buffer of the path could not be had from the temporary pool: nothing was drawn and the
    // camera draws its opaque objects forward this frame.
    kDeferredLoopRenderForward = 1,
};

// What the loops hand back to the dispatcher.
struct DeferredLoopOutput
{
    DeferredLoopOutput();
    DynamicArray<RenderObjectData> leftovers;
    Nuvra::RenderTexture* depthTarget = nullptr;
    Nuvra::RenderTexture* depthNormals = nullptr;
    bool separateDepth = false;
};

// Stencil bits of the layers that at least one light excludes: the AND of the non-zero light
// culling masks, complemented; the first four such layers get bits 3, 2, 1 and 0.
void BuildLayerStencilTable(const ActiveLights& lights, uint8_t table[32]);
// The OR of the stencil bits of the layers missing from a light's culling mask.
uint8_t LightExclusionMask(const uint8_t table[32], uint32_t cullingMask);
// The reference an object's deferred passes write.
uint8_t DeferredObjectStencil(bool litByProbesOrLightmapped, bool beyondShadowDistance, uint8_t layerBit);
// 0 one draw, 1 one draw of the mixed-lightmapped class, 2 two draws.
int DeferredLightDrawMode(const ActiveLight& light);
// The light's shape is a screen quad: directional and area lights, and volumes crossing both
// clip planes.
bool DeferredLightAsQuad(const ActiveLight& light);
// Volumes lying wholly between the clip planes are stencil-marked before they are shaded.
bool DeferredLightNeedsMarking(const ActiveLight& light, int drawMode);

// The stencil function of a light's marking pass: not-equal (6) with a non-zero exclusion mask,
// else always (8).
int DeferredMarkingCompare(uint8_t exclusionMask);

// The raster and depth state a light shape draws with.
struct DeferredLightRaster
{
    // 1 front faces culled, 2 back faces culled.
    int cullMode;
    // 4 less-or-equal, 5 greater, 8 always.
    int depthCompare;
};
DeferredLightRaster DeferredLightRasterState(const ActiveLight& light);

// The stencil state of one light draw (`draw` 0 or 1).
struct DeferredLightStencil
{
    uint8_t readMask;
    uint8_t writeMask;
    uint8_t reference;
    // Pass, fail and depth-fail operation: 0 keep, 1 zero.
    uint8_t operation;
};
DeferredLightStencil DeferredLightStencilState(int drawMode, int draw, uint8_t exclusionMask, bool marked);

DeferredLoopOutcome DoDeferredShadingLoop(RenderLoopContext& context, DynamicArray<RenderObjectData>& objects,
                                          const ActiveLights& activeLights, DeferredLoopOutput& output);
// The 16 x 16 light buffer of a light pre-pass that drew no light (camera slot 8): cleared to
// black in HDR, white in LDR; null when the pool cannot give it.
Nuvra::RenderTexture* MakeFakeLightBuffer(RenderLoopContext& context, bool hdr);
DeferredLoopOutcome DoLightPrePassLoop(RenderLoopContext& context, DynamicArray<RenderObjectData>& objects,
                                       const ActiveLights& activeLights, DeferredLoopOutput& output);
