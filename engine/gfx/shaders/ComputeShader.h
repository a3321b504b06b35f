// `Nuvra::ComputeShader` (class 72 "ComputeShader", base NamedObject 130, concrete): compute
// kernels compiled ahead of time for one or more graphics back ends, one variant per target
// renderer and API level. After loading, the variant for the running device (`GetVariant` with
// renderer 21) is prepared on the device: one program per kernel, the kernels' binding tables
// (`ComputeKernelState`), one zero-filled staging block holding every constant buffer of the
// variant and one device buffer per constant buffer.
//
// Limits: a variant with more than 16 constant buffers, a kernel with more than 16 resources of
// one kind (as stored or as the device resolved them), or a constant buffer whose size is
// negative or above 65536 bytes is refused when preparing: the error "ComputeShader: variant
// exceeds its binding tables" or "ComputeShader: constant buffer size out of range" is reported
// with the shader's instance ID and no kernel is prepared (device objects made so far are given
// back).
//
// Serialized form, after "m_Name": "variants" ("vector" of "ComputeShaderVariant": "targetRenderer",
// "targetLevel", "kernels", "constantBuffers", "resourcesResolved" aligned to 4); property names
// are "FastPropertyName" records holding "name" "string", written as the name's text
// ("<noninit>" for -1) and read into the property-name ID.
//
// Owned like every engine object. Main thread only (reads may run on a loading thread).
#pragma once

#include "engine/core/Objects/NamedObject.h"

#include <cstdint>
#include <vector>

struct ComputeConstantBuffer;
struct ComputeKernelState;

namespace Nuvra
{
struct ComputeBufferCounter
{
    int32_t bindpoint = 0;
    int32_t offset = 0;
};

struct ComputeShaderResource
{
    int32_t name = -1;
    // The name the compiled program gives it; -1 when none.
    int32_t generatedName = -1;
    int32_t bindPoint = 0;
    ComputeBufferCounter counter;
};

struct ComputeShaderBuiltinSampler
{
    int32_t sampler = 0;
    int32_t bindPoint = 0;
};

struct ComputeShaderParam
{
    int32_t name = -1;
    int32_t type = 0;
    int32_t offset = 0;
    int32_t arraySize = 0;
    int32_t rowCount = 0;
    int32_t colCount = 0;
};

struct ComputeShaderCB
{
    int32_t name = -1;
    int32_t byteSize = 0;
    std::vector<ComputeShaderParam> params;
};

struct ComputeShaderKernel
{
    int32_t name = -1;
    std::vector<ComputeShaderResource> cbs;
    std::vector<ComputeShaderResource> textures;
    std::vector<ComputeShaderBuiltinSampler> builtinSamplers;
    std::vector<ComputeShaderResource> inBuffers;
    std::vector<ComputeShaderResource> outBuffers;
    // The program for the target renderer, handed to the device unchanged (GL: zero-terminated
    // compute shader text).
    std::vector<uint8_t> code;
};

struct ComputeShaderVariant
{
    // 8 OpenGL ES 2, 11 OpenGL ES 3, 16 Metal, 17 desktop OpenGL core.
    int32_t targetRenderer = 0;
    // The GL API level for GL renderers; not looked at for others.
    int32_t targetLevel = 0;
    std::vector<ComputeShaderKernel> kernels;
    std::vector<ComputeShaderCB> constantBuffers;
    // True: the kernels' resource lists are complete and the device only supplies bind points.
    bool resourcesResolved = false;
};

class ComputeShader : public NamedObject
{
public:
    static constexpr int32_t kClassID = 72;
    static constexpr int kMaxConstantBuffers = 16;
    // The renderer request that stands for the running device's renderer.
    static constexpr int32_t kRendererOfDevice = 21;

    ComputeShader(MemLabel label, ObjectCreationMode mode);
    ~ComputeShader() override;

    // Gives back the device objects (programs and constant buffers).
    void CleanupBeforeDestroy() override;
    // Releases, discards and rebuilds the kernel state for the running device.
    void OnAfterLoad(int mode) override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;

    // The variant for a renderer and level (renderer 21: the running device's renderer at its GL
    // level, falling back to the highest lower level of the same family). Never fails: when
    // nothing matches an empty variant is appended and returned.
    ComputeShaderVariant& GetVariant(int32_t renderer, int32_t level);

    // Builds the kernel state for `GetVariant(21, 0)`; see the header comment for refused data.
    void CreateKernels();
    // Gives back the programs and device constant buffers and empties each kernel's loose
    // parameters; the records and the staging block stay.
    void ReleaseKernels();
    // Frees the kernel records and the staging block.
    void DestroyKernels();

    std::vector<ComputeShaderVariant>& GetVariants() { return m_Variants; }
    const std::vector<ComputeShaderVariant>& GetVariants() const { return m_Variants; }
    int GetKernelCount() const { return m_KernelCount; }
    const ComputeKernelState& GetKernelState(int index) const;
    const uint8_t* GetStagingMemory() const { return m_Staging.data(); }
    int32_t GetStagingSize() const { return m_StagingSize; }
    int32_t GetConstantBufferOffset(int index) const { return m_ConstantBufferOffsets[index]; }
    int32_t GetConstantBufferSize(int index) const { return m_ConstantBufferSizes[index]; }
    ComputeConstantBuffer* GetDeviceConstantBuffer(int index) const { return m_DeviceConstantBuffers[index]; }

    // Registers NamedObject first when needed.
    static void RegisterClassRecord();

private:
    std::vector<ComputeShaderVariant> m_Variants;
    std::vector<ComputeKernelState> m_Kernels;
    int m_KernelCount = 0;
    std::vector<uint8_t> m_Staging;
    int32_t m_StagingSize = 0;
    // The number of device constant buffers made by the last `CreateKernels`.
    int m_DeviceConstantBufferCount = 0;
    int32_t m_ConstantBufferOffsets[kMaxConstantBuffers] = {};
    int32_t m_ConstantBufferSizes[kMaxConstantBuffers] = {};
    ComputeConstantBuffer* m_DeviceConstantBuffers[kMaxConstantBuffers] = {};
};
} // namespace Nuvra
