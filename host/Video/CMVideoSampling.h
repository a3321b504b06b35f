// Turns the sample buffers of video and camera frames into texture names through a Core Video
// texture cache (CVTextureCache.h): the record keeps the cache, the texture of the current frame
// and the retained image buffer. Main thread.
#pragma once

#include "host/display/CVTextureCache.h"

#include <cstdint>

struct CMVideoSampling
{
    CVTextureCacheRef cvTextureCache;
    CVTextureRef cvTextureCacheTexture;
    CVImageBufferRef cvImageBuffer;
};

// Zeroes the record and creates the cache for the current rendering API.
void CMVideoSampling_Initialize(CMVideoSampling* sampling);
// Releases the image buffer, the texture and the cache, in this order.
void CMVideoSampling_Uninitialize(CMVideoSampling* sampling);
// The new frame's texture name (0 when none was made) and its size; the previous frame's texture
// is released and the cache flushed first. OpenGL ES textures get linear filtering and
// clamp-to-edge wrapping.
uintptr_t CMVideoSampling_SampleBuffer(CMVideoSampling* sampling, const CMSampleBufferRef& buffer, int* width,
                                       int* height);
uintptr_t CMVideoSampling_LastSampledTexture(const CMVideoSampling* sampling);
