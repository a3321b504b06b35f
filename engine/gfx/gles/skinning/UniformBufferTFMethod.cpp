#include "engine/gfx/gles/skinning/UniformBufferTFMethod.h"

#include "engine/gfx/gles/DataBufferGLES.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"

namespace
{
constexpr int kPoseBufferUsage = 6;
}

UniformBufferTFMethod::~UniformBufferTFMethod()
{
    if (m_Buffer == nullptr)
        return;
    if (DataBufferPoolGLES::Exists())
    {
        m_Buffer->Release();
        return;
    }
    // The device and its pool went first: the GL buffer went with the context.
    m_Buffer->ForgetGLName();
    delete m_Buffer;
}

float* UniformBufferTFMethod::BeginUpdate(int floatCount)
{
    // The previous buffer returns to the pool, busy or not: a busy one waits in the pool's
    // pending list, an idle one is free for the next request at once.
    if (m_Buffer != nullptr)
        m_Buffer->Release();
    const size_t bytes = static_cast<size_t>(floatCount > 0 ? floatCount : 0) * sizeof(float);
    m_Buffer = DataBufferPoolGLES::Get().Acquire(bytes, kPoseBufferUsage);
    m_Buffer->EnsureSize(bytes);
    if (bytes == 0)
        return nullptr;
    m_Mapped = true;
    return static_cast<float*>(m_Buffer->Map(0, bytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
}

void UniformBufferTFMethod::EndUpdate()
{
    if (m_Buffer == nullptr)
        return;
    if (m_Mapped)
        m_Buffer->Unmap();
    m_Mapped = false;
    m_Buffer->MarkWritten();
}

void UniformBufferTFMethod::Bind(int)
{
    if (m_Buffer != nullptr)
        GetCurrentGfxDeviceGLES()->GetDispatch().BindUniformBufferBase(0, m_Buffer->GetGLName());
}

void UniformBufferTFMethod::AfterDraw()
{
    if (m_Buffer != nullptr)
        m_Buffer->RecordUse();
}

bool UniformBufferTFMethod::SupportsBones(int boneCount)
{
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    return gles.useUniformBufferSkinning && gles.maxUniformBlockSize / 48 >= boneCount;
}

bool UniformBufferTFMethod::Supports(int boneCount) const
{
    return SupportsBones(boneCount);
}
