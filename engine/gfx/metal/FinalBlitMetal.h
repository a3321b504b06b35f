// The presentation blit: copies the image the engine rendered off-screen into the display's own
// colour buffer with a small built-in program (a textured quad; the source's first row lands at
// the top). The state is built on first use and its pipeline rebuilt only when the destination's
// pixel format changes. Main thread.
#pragma once

#include "engine/gfx/device/GfxDeviceTypes.h"

#include <cstdint>
#include <memory>

class GfxDeviceMetal;
class MTLBuffer;
class MTLFunction;
class MTLStateObject;
struct RenderSurfaceMetal;

struct FinalBlitState
{
    std::shared_ptr<MTLFunction> vertexFunction;
    std::shared_ptr<MTLFunction> fragmentFunction;
    std::shared_ptr<MTLBuffer> vertexBuffer;
    std::shared_ptr<MTLBuffer> indexBuffer;
    std::shared_ptr<MTLStateObject> pipeline;
    // The pixel format the pipeline was built for.
    uint32_t pipelinePixelFormat = 0;
    // The surface drawn into (set by each `PrepareFinalBlit`).
    RenderSurfaceMetal* destination = nullptr;
};

// The blit program's text ("vprog" and "fshader").
extern const char kFinalBlitProgramText[];

// Makes the program and the quad on first use and the pipeline for the destination's pixel
// format; whether the program is available (a failed compilation is tried again next call).
bool PrepareFinalBlit(FinalBlitState& state, GfxDeviceMetal& device, RenderSurfaceMetal* destination);
// Ends the device's open pass and draws the quad into the destination in a pass of its own,
// sampling the texture registered under the id.
void DrawFinalBlit(FinalBlitState& state, GfxDeviceMetal& device, TextureID source);
