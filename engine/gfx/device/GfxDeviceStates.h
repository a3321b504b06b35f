// The engine's render-state descriptors handed to the device's state-object creators. Every
// device interns them into its own state objects (`DeviceBlendState` and its siblings, whose
// layout is the device's own) and gives back a handle that stays valid for the device's life.
#pragma once

#include <cstdint>

// Colour write mask: R = bit 3, G = bit 2, B = bit 1, A = bit 0. Factors: 0 zero, 1 one, ...;
// operations: 0 add, 1 subtract, 2 reverse subtract, 3 min, 4 max, 21-35 advanced equations.
struct GfxBlendState
{
    int32_t colorMask = 15;
    uint8_t srcColor = 1;
    uint8_t dstColor = 0;
    uint8_t srcAlpha = 1;
    uint8_t dstAlpha = 0;
    uint8_t colorOp = 0;
    uint8_t alphaOp = 0;
    // Multisampled targets: the fragment's alpha becomes its coverage mask (0 off, 1 on).
    uint8_t alphaToMask = 0;
    uint8_t reserved = 0;
};
static_assert(sizeof(GfxBlendState) == 12, "the blend descriptor is 12 bytes");

// Compare functions: 0 no depth test, 1 never ... 8 always.
struct GfxDepthState
{
    uint8_t writeEnable = 0;
    uint8_t compare = 0;
};

// Compare functions as for depth; operations 0 keep, 1 zero, ...
struct GfxStencilState
{
    uint8_t enabled = 0;
    uint8_t readMask = 255;
    uint8_t writeMask = 255;
    uint8_t reserved = 0;
    uint8_t frontCompare = 8, frontPass = 0, frontFail = 0, frontDepthFail = 0;
    uint8_t backCompare = 8, backPass = 0, backFail = 0, backDepthFail = 0;
};
static_assert(sizeof(GfxStencilState) == 12, "the stencil descriptor is 12 bytes");

// Cull mode 0 off, 1 front, 2 back.
struct GfxRasterState
{
    int32_t cullMode = 2;
    int32_t depthBias = 0;
    float slopeBias = 0.0f;
};

// Sampling of one texture: dimension 2 2D, 3 3D, 4 cube; filter 0 point, 1 bilinear, 2
// trilinear; wrap 0 repeat, 1 clamp.
struct GfxTextureParams
{
    int32_t dimension = 2;
    int32_t filter = 1;
    int32_t wrap = 0;
    int32_t anisotropy = 0;
    bool hasMipmaps = false;
    float mipBias = 0.0f;
    // 1: sample as sRGB (the texture's colour space while the project renders linear).
    int32_t sRGB = 0;
};
