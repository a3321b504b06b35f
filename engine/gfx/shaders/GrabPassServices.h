// What a grab pass reaches above the shaders: the camera being rendered (the render manager
// installs its query) and the temporary render-texture pool (the pool installs its calls). Each
// owner installs its part while static initialisers run; unset, no camera is being rendered and
// no texture comes from a pool. Main thread only.
#pragma once

#include "engine/core/Math/Rectf.h"

#include <cstdint>

namespace Nuvra
{
class RenderTexture;
}

namespace Marliq
{
// The camera being rendered, as a grab pass sizes and places its copy.
struct GrabPassCamera
{
    Rectf screenViewport;
    // The screen viewport in whole pixels.
    Rectf pixelRect;
    bool hdr = false;
};

// False outside a camera's render.
using GrabPassCameraQuery = bool (*)(GrabPassCamera& camera);

struct GrabPassTexturePool
{
    // A temporary texture (the pool's `GetTempBuffer`; the pool is made on first use).
    Nuvra::RenderTexture* (*getTempBuffer)(int width, int height, int depthFormat, int colorFormat, uint32_t flags,
                                           int readWrite, int antiAliasing);
    // Back into the pool (made on first use).
    void (*releaseTempBuffer)(Nuvra::RenderTexture* texture);
    // Back into the pool when there is one.
    void (*releaseIfPooled)(Nuvra::RenderTexture* texture);
};

void SetGrabPassCameraQuery(GrabPassCameraQuery query);
// `pool` stays the caller's.
void SetGrabPassTexturePool(const GrabPassTexturePool* pool);
} // namespace Marliq
