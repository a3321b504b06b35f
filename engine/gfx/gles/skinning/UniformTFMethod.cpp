/*
 * Keeps the pose in a CPU-side vector that BeginUpdate sizes and hands out for writing; Bind then
 * uploads whatever the vector holds, or nothing when it is empty.
 */
#include "engine/gfx/gles/skinning/UniformTFMethod.h"

#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"

float* UniformTFMethod::BeginUpdate(int floatCount)
{
    m_Floats.resize(floatCount > 0 ? static_cast<size_t>(floatCount) : 0);
    return m_Floats.data();
}

void UniformTFMethod::Bind(int location)
{
    if (m_Floats.empty())
        return;
    void* const* slots = GetCurrentGfxDeviceGLES()->GetDispatch().slots;
    NUVRA_GL(Uniform4fv)(location, static_cast<GLsizei>(m_Floats.size() / 4), m_Floats.data());
}

bool UniformTFMethod::SupportsBones(int boneCount)
{
    // At three vec4 per bone, 1024 components give 256 vec4, less 10 is 246, over 3 is 82, so 81
    // bones pass.
    return boneCount < (GetGraphicsCapsGLES().maxVertexUniformComponents / 4 - 10) / 3;
}

bool UniformTFMethod::Supports(int boneCount) const
{
    return SupportsBones(boneCount);
}
