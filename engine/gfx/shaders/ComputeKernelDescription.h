// What a compute shader asset knows of the resources of each of its kernels, filled and updated
// by the graphics device from the compiled program (`GfxDevice::ResolveComputeProgramResources`):
// per kernel its constant-buffer, texture, sampler, storage-buffer and image bindings; per
// shader the constant buffers the kernels share, with their member values. Plain data; main
// thread only.
#pragma once

#include <cstdint>
#include <vector>

// One value of a constant buffer or one plain uniform of a kernel. Base types: 0 float, 1 int,
// other values unsigned int. `location` is the uniform location, or the byte offset inside a
// constant buffer.
struct ComputeValueParameter
{
    int32_t nameID;
    int32_t baseType;
    int32_t location;
    int32_t arraySize;
    int32_t columns;
    int32_t rows;
};

// A constant buffer of the shader: its name, byte size and members.
struct ComputeShaderConstantBuffer
{
    int32_t nameID;
    int32_t size;
    std::vector<ComputeValueParameter> values;
};

// A kernel's binding of a shader constant buffer ({name id, -1, binding}).
struct ComputeConstantBufferBinding
{
    int32_t nameID;
    int32_t reserved;
    int32_t binding;
};

// A kernel's texture ({name id, -1, binding word}); the low 16 bits of the word are the unit.
struct ComputeTextureBinding
{
    int32_t nameID;
    int32_t reserved;
    uint32_t bindingWord;
};

// The sampler of a kernel texture (kind 4: the texture's own parameters).
struct ComputeSamplerBinding
{
    int32_t samplerKind;
    int32_t unit;
};

// A kernel's storage buffer or image ({name id, -1, binding, counter slot, counter offset}).
struct ComputeBufferBinding
{
    int32_t nameID;
    int32_t reserved;
    int32_t binding;
    int32_t counterSlot;
    int32_t counterOffset;
};

struct ComputeKernelDescription
{
    std::vector<ComputeConstantBufferBinding> constantBuffers;
    std::vector<ComputeTextureBinding> textures;
    // Parallel to `textures`: entry i is the sampler of texture i.
    std::vector<ComputeSamplerBinding> samplers;
    std::vector<ComputeBufferBinding> buffers;
    std::vector<ComputeBufferBinding> images;
};

// The constant buffers a compute shader's kernels share.
struct ComputeConstantBufferList
{
    std::vector<ComputeShaderConstantBuffer> entries;
};

// The plain uniforms of one kernel.
struct ComputeValueList
{
    std::vector<ComputeValueParameter> entries;
};
