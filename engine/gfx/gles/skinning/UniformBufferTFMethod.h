// `UniformBufferTFMethod`: the pose in a uniform buffer from the buffer pool, bound to
// uniform-buffer binding 0 (the skinning programs bind their "MtxBlock" there). Every update
// writes a fresh pool buffer; the previous one goes back to the pool (busy ones wait there until
// the GPU is done with them).
#pragma once

#include "engine/gfx/gles/skinning/TFMethod.h"

class DataBufferGLES;

class UniformBufferTFMethod : public TFMethod
{
public:
    UniformBufferTFMethod() : TFMethod(kUniformBuffer) {}
    ~UniformBufferTFMethod() override;

    float* BeginUpdate(int floatCount) override;
    void EndUpdate() override;
    void Bind(int location) override;
    void AfterDraw() override;
    // useUniformBufferSkinning and maxUniformBlockSize / 48 >= bone count.
    bool Supports(int boneCount) const override;
    static bool SupportsBones(int boneCount);

    const DataBufferGLES* GetBuffer() const { return m_Buffer; }

private:
    DataBufferGLES* m_Buffer = nullptr;
    bool m_Mapped = false;
};
