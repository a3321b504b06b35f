// `GPUSkinPoseBuffer`: the bone matrices of one skinned renderer as a device holds them for GPU
// skinning, made by `GfxDevice::CreateGPUSkinPoseBuffer` (null on devices that do not skin on the
// GPU) and destroyed by `GfxDevice::DeleteGPUSkinPoseBuffer`. `GPUSkinningInputs` is one skinning
// request of `GfxDevice::SkinOnGPU`. Main (GL) thread only.
#pragma once

#include "engine/gfx/device/GfxDeviceTypes.h"

#include <cstdint>

class GPUSkinPoseBuffer
{
public:
    virtual int GetBoneCount() const { return m_BoneCount; }
    virtual ~GPUSkinPoseBuffer() = default;

protected:
    int32_t m_BoneCount = 0;
};

// One skinning request: the source vertices (positions, then normals and tangents as the channel
// mask says, float, in one interleaved stream), the skin stream (bone weights, then indices, per
// vertex 4, 16 or 32 bytes for 1, 2 or 4 bones), the pose, and where the batch runs.
struct GPUSkinningInputs
{
    VertexStreamSource source;
    VertexBuffer* skinStream;
    GPUSkinPoseBuffer* pose;
    int32_t vertexCount;
    // 1, 2 or 4.
    int32_t bonesPerVertex;
    // Engine shader channels: bit 0 position, bit 1 normal, bit 7 tangent.
    uint32_t channelMask;
    // The last request of a pass: the queued batch runs now.
    bool runNow;
};
