// `TransformFeedbackSkinPoseBuffer`: the OpenGL ES device's pose buffer for transform-feedback
// skinning: the bone capacity (a multiple of 8; 0 until the first pose upload) and the upload
// method it owns. GL thread only.
#pragma once

#include "engine/gfx/device/GPUSkinPoseBuffer.h"

class TFMethod;

class TransformFeedbackSkinPoseBuffer : public GPUSkinPoseBuffer
{
public:
    TransformFeedbackSkinPoseBuffer() = default;
    ~TransformFeedbackSkinPoseBuffer() override;
    TransformFeedbackSkinPoseBuffer(const TransformFeedbackSkinPoseBuffer&) = delete;
    TransformFeedbackSkinPoseBuffer& operator=(const TransformFeedbackSkinPoseBuffer&) = delete;

    void SetBoneCount(int count) { m_BoneCount = count; }
    TFMethod* GetMethod() const { return m_Method; }
    // Takes ownership; the previous method is destroyed.
    void SetMethod(TFMethod* method);

private:
    TFMethod* m_Method = nullptr;
};
