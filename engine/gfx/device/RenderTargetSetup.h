// The render-target records passed to the device's surface and target slots.
#pragma once

#include <cstdint>

struct RenderSurfaceBase;

// What a render surface is created with.
struct SurfaceDescription
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t volumeDepth = 1;
    int32_t samples = 1;
    bool backBuffer = false;
    // What `CreateRenderColorSurface` / `CreateRenderDepthSurface` make: the render-texture
    // format (colour) or depth-buffer format (depth), -1 for the device default; the texture
    // dimension (2, 3, 4); the creation flags.
    int32_t format = -1;
    int32_t dimension = 2;
    uint32_t flags = 0;
};

// A set of colour surfaces and a depth surface to render into, with the mip level and cube face
// (-1 none) and the load (0 load, 2 don't care) and store (0 store, 1 discard) actions.
struct RenderTargetSetup
{
    RenderSurfaceBase* color[8] = {};
    RenderSurfaceBase* depth = nullptr;
    int32_t colorCount = 0;
    uint32_t mipLevel = 0;
    int32_t cubeFace = -1;
    uint8_t colorLoad[8] = {};
    uint8_t colorStore[8] = {};
    uint8_t depthLoad = 0;
    uint8_t depthStore = 0;
};
