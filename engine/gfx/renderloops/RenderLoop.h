// The render-loop dispatch of a camera render: `DoRenderLoop` builds the camera's render-object
// lists from the culling results and draws the opaque range [0, 2501) with the loop of the
// rendering path (vertex-lit, forward, light pre-pass or deferred shading, the deferred paths'
// leftovers forward), then the sky, then the transparent range [2501, 5000) (vertex-lit for the
// vertex-lit path, else forward). Main thread only.
#pragma once

#include <cstdint>

class CullResults;
class RenderLoopContext;

// One entry per visible node (in culling order) and material, except renderers that only cast
// shadows; a replacement shader without a matching subshader skips the material. Queues up to
// 2500 go to the opaque list, all others to the transparent list.
void BuildRenderObjectLists(RenderLoopContext& context, CullResults& results);
// The whole camera pass: the view data, the lists, the opaque pass, the sky, the opaque image
// effects and the transparent pass; the device's sRGB write follows the colour space meanwhile.
void DoRenderLoop(RenderLoopContext& context, int32_t renderPath, CullResults& results, void* shadowMapCache,
                  bool extraFlag);
