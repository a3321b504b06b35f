// The compute handles and tables of the graphics device interface. A `ComputeProgram` is made by
// `GfxDevice::CreateComputeProgram` and destroyed by `GfxDevice::DestroyComputeProgram`; the
// resource tables of a dispatch are arrays the caller owns for the duration of the call.
#pragma once

#include "engine/gfx/device/GfxDeviceTypes.h"

#include <cstdint>

// A compute program of a device: the device's native program (on OpenGL ES the GL program name,
// all ones after a failed link).
struct ComputeProgram
{
    uint32_t nativeProgram;
};

// What one dispatch binds (`GfxDevice::SetComputeResources`). Each group is `count` entries of
// parallel arrays; optional arrays (counter offsets) may be null and then read as 0.
struct ComputeResourceTables
{
    int textureCount = 0;
    const TextureID* textures = nullptr;
    // Engine dimensions (2 2D, 3 3D, 4 cube).
    const int32_t* textureDimensions = nullptr;
    const int32_t* textureUnits = nullptr;
    // The sampler kind of each texture's sampler description (0-3 shared samplers, 4 none).
    const int32_t* samplerKinds = nullptr;

    int bufferCount = 0;
    const ComputeBufferID* buffers = nullptr;
    const int32_t* bufferBindings = nullptr;
    const int32_t* bufferCounterSlots = nullptr;
    const int32_t* bufferCounterOffsets = nullptr;

    int randomWriteCount = 0;
    const TextureID* randomWriteTextures = nullptr;
    const ComputeBufferID* randomWriteBuffers = nullptr;
    // A binding with the top bit set is an image unit; otherwise a storage-buffer binding.
    const uint32_t* randomWriteBindings = nullptr;
    const int32_t* randomWriteCounterSlots = nullptr;
    const int32_t* randomWriteCounterOffsets = nullptr;
};

// Flag of `GfxDevice::CreateComputeBuffer`: the buffer holds indirect draw arguments.
constexpr uint32_t kComputeBufferIndirectArguments = 0x100;
