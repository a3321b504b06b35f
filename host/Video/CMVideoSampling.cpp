/*
 * Turns video frames into textures through a texture cache, keeping the latest frame's image and
 * texture in the caller's `CMVideoSampling`. `CMVideoSampling_Initialize` must come first, as it
 * makes the cache that sampling draws from. Each new sample lets go of the previous texture, so a
 * returned name is good only until the next sample or `CMVideoSampling_Uninitialize`.
 */
#include "host/Video/CMVideoSampling.h"

#include "host/NuvraAppController.h"
#include "engine/core/Logging/LogAssert.h"

#include <GLES3/gl3.h>

namespace
{
void CheckSamplingGLError(int line)
{
    // `glGetError` also clears the error it returns, so checking after each call ties an error to
    // the call that raised it.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        printf_console("OpenGLES error 0x%04X in %s:%d\n", error, "Classes/Nuvra/CMVideoSampling", line);
}
} // namespace

void CMVideoSampling_Initialize(CMVideoSampling* sampling)
{
    sampling->cvImageBuffer.reset();
    sampling->cvTextureCacheTexture.reset();
    sampling->cvTextureCache = CreateTextureCache();
}

void CMVideoSampling_Uninitialize(CMVideoSampling* sampling)
{
    // Image and texture go before the cache the texture came from.
    sampling->cvImageBuffer.reset();
    sampling->cvTextureCacheTexture.reset();
    sampling->cvTextureCache.reset();
}

uintptr_t CMVideoSampling_SampleBuffer(CMVideoSampling* sampling, const CMSampleBufferRef& buffer, int* width,
                                       int* height)
{
    sampling->cvImageBuffer.reset();
    // Holding the image keeps the frame alive as long as its texture is in use. A null buffer
    // gives a null image and the size 0 by 0.
    sampling->cvImageBuffer = buffer != nullptr ? buffer->imageBuffer : nullptr;
    const int frameWidth = sampling->cvImageBuffer != nullptr ? sampling->cvImageBuffer->width() : 0;
    const int frameHeight = sampling->cvImageBuffer != nullptr ? sampling->cvImageBuffer->height() : 0;
    // Written before the texture is made: a 1920 by 1080 frame reports that size even when the
    // result is 0.
    if (width != nullptr)
        *width = frameWidth;
    if (height != nullptr)
        *height = frameHeight;
    if (sampling->cvTextureCacheTexture != nullptr)
    {
        // The texture must be released before the flush, since a cache can only recycle textures
        // that nobody holds.
        sampling->cvTextureCacheTexture.reset();
        FlushTextureCache(sampling->cvTextureCache);
    }
    sampling->cvTextureCacheTexture =
        CreateTextureFromTextureCache(sampling->cvTextureCache, sampling->cvImageBuffer, frameWidth, frameHeight);
    if (sampling->cvTextureCacheTexture == nullptr)
        return 0;
    const uintptr_t name = GetTextureFromTextureCache(sampling->cvTextureCacheTexture);
    const int api = NuvraSelectedRenderingAPI();
    if (api == 2 || api == 3)
    {
        const GLuint texture = static_cast<GLuint>(name);
        glBindTexture(GL_TEXTURE_2D, texture);
        CheckSamplingGLError(__LINE__);
        // OpenGL ES's default minifying filter expects mipmaps, and a texture without them would
        // count as incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        CheckSamplingGLError(__LINE__);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        CheckSamplingGLError(__LINE__);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        CheckSamplingGLError(__LINE__);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        CheckSamplingGLError(__LINE__);
        // Leaves no texture bound to this target; the binding from before the call is not
        // restored.
        glBindTexture(GL_TEXTURE_2D, 0);
        CheckSamplingGLError(__LINE__);
    }
    return name;
}

uintptr_t CMVideoSampling_LastSampledTexture(const CMVideoSampling* sampling)
{
    // 0 before the first sample, after a failed one and after `CMVideoSampling_Uninitialize`.
    return sampling->cvTextureCacheTexture != nullptr ? GetTextureFromTextureCache(sampling->cvTextureCacheTexture)
                                                      : 0;
}
