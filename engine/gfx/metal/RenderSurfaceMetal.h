// `RenderSurfaceMetal`: a render surface of the Metal device: the Metal texture it renders into
// and its second texture (the resolve texture of a multisampled colour surface, the stencil
// texture of a depth surface). Creation flags: bit 1 mipmaps, bit 2 sRGB, bit 6 no texture, bit 7 automatic
// mipmaps.
#pragma once

#include "engine/gfx/device/GfxDeviceTypes.h"

#include <memory>

class MTLTexture;

constexpr uint32_t kSurfaceFlagMipmaps = 1u << 1;
constexpr uint32_t kSurfaceFlagSRGB = 1u << 2;
constexpr uint32_t kSurfaceFlagNoTexture = 1u << 6;
constexpr uint32_t kSurfaceFlagAutoMipmaps = 1u << 7;

struct RenderSurfaceMetal : RenderSurfaceBase
{
    std::shared_ptr<MTLTexture> texture;
    std::shared_ptr<MTLTexture> secondTexture;
    bool backBuffer = false;
};
