/*
 * Owns the upload method: it is deleted when replaced or when the pose dies, while setting the
 * held pointer again keeps it alive.
 */
#include "engine/gfx/gles/skinning/TransformFeedbackSkinPoseBuffer.h"

#include "engine/gfx/gles/skinning/TFMethod.h"

TransformFeedbackSkinPoseBuffer::~TransformFeedbackSkinPoseBuffer()
{
    delete m_Method;
}

void TransformFeedbackSkinPoseBuffer::SetMethod(TFMethod* method)
{
    if (method == m_Method)
        return;
    delete m_Method;
    m_Method = method;
}
