// `ComputeKernelState`: what a compute shader prepares for one kernel of its chosen variant: the
// device program and the kernel's fixed binding tables (16 entries each), filled from the
// kernel's resource lists once the device has resolved them. Plain data owned by its
// `ComputeShader`; main thread only.
#pragma once

#include "engine/gfx/shaders/ComputeKernelDescription.h"

#include <cstdint>
#include <vector>

struct ComputeProgram;

struct ComputeKernelState
{
    static constexpr int kTableSize = 16;

    struct Counter
    {
        int32_t bindpoint = 0;
        int32_t offset = 0;
    };

    // Null when the device made none.
    ComputeProgram* program = nullptr;
    // Entry k: the bind point of the variant's constant buffer k for this kernel; -1 unused.
    int32_t constantBufferBindPoints[kTableSize] = {};
    int32_t textureBindPoints[kTableSize] = {};
    // Texture IDs set for the kernel's textures; 0 none.
    int32_t boundTextures[kTableSize] = {};
    // 0 none, 1 1D, 2 2D, 3 3D, 4 cube map, 5 any; 2 when prepared.
    int32_t textureDimensions[kTableSize] = {};
    // `sampler` << 16 | `bindPoint`.
    uint32_t builtinSamplers[kTableSize] = {};
    int32_t inputBufferBindPoints[kTableSize] = {};
    Counter inputBufferCounters[kTableSize] = {};
    int32_t boundInputBuffers[kTableSize] = {};
    int32_t outputBindPoints[kTableSize] = {};
    Counter outputCounters[kTableSize] = {};
    int32_t boundOutputBuffers[kTableSize] = {};
    int32_t boundOutputTextures[kTableSize] = {};
    int32_t outputTextureDimensions[kTableSize] = {};
    // The program's parameters outside every constant buffer, as the device reports them.
    ComputeValueList looseParameters;
};
