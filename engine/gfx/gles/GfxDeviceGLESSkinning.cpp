// The GPU skinning slots of the OpenGL ES device: pose buffers for transform-feedback skinning
// on contexts that have it, and the pose upload and skinning requests they forward.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/skinning/TransformFeedbackSkinPoseBuffer.h"
#include "engine/gfx/gles/skinning/TransformFeedbackSkinning.h"

#include <new>

GPUSkinPoseBuffer* GfxDeviceGLES::CreateGPUSkinPoseBuffer()
{
    if (!GetGraphicsCaps().hasTransformFeedback)
        return nullptr;
    void* memory = AllocateMemory(sizeof(TransformFeedbackSkinPoseBuffer), alignof(TransformFeedbackSkinPoseBuffer),
                                  kMemGfxDevice);
    return new (memory) TransformFeedbackSkinPoseBuffer();
}

void GfxDeviceGLES::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    // A queued request must not outlive the pose it reads.
    DropSkinJobsOfPose(*static_cast<TransformFeedbackSkinPoseBuffer*>(buffer));
    buffer->~GPUSkinPoseBuffer();
    FreeMemory(buffer, kMemGfxDevice);
}

void GfxDeviceGLES::UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* bones, int boneCount)
{
    if (buffer != nullptr)
        ::UpdateSkinPoseBuffer(*static_cast<TransformFeedbackSkinPoseBuffer*>(buffer), bones, boneCount);
}

void GfxDeviceGLES::SkinOnGPU(const GPUSkinningInputs& inputs, VertexBuffer* destination)
{
    if (inputs.pose == nullptr)
    {
        if (inputs.runNow)
            RunPendingSkinJobs();
        return;
    }
    ::SkinOnGPU(inputs.source, inputs.skinStream, *static_cast<TransformFeedbackSkinPoseBuffer*>(inputs.pose),
                destination, inputs.vertexCount, inputs.bonesPerVertex, inputs.channelMask, inputs.runNow);
}
