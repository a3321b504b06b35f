// API-neutral operations over the Core Video texture caches, so that a pixel buffer becomes a GPU
// texture. Here the caches are our own: a pixel buffer in memory is uploaded by the engine's
// OpenGL ES device into a new texture (internal format GL_RGBA from GL_BGRA_EXT bytes,
// GL_UNSIGNED_BYTE, its rows as stored) of the main display's context, which must be current;
// without that device no texture is made. On Metal a cache belongs to the Metal device chosen at
// start and makes a BGRA texture (pixel format 80) holding the pixel buffer's rows. Failures print "Error at CVOpenGLESTextureCacheCreate: %d" or
// "Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d" (on both APIs) and answer null.
// Main thread; the operations keep no state besides the objects they return.
#pragma once

#include "platform/ios/CoreMedia.h"

#include <cstdint>
#include <memory>

class EAGLContext;
class MTLDevice;
class MTLTexture;

struct CVTextureCache
{
    int api = 0;
    EAGLContext* context = nullptr;
    std::shared_ptr<MTLDevice> metalDevice;
    int flushes = 0;
};
using CVTextureCacheRef = std::shared_ptr<CVTextureCache>;

// A texture made by a cache: its GL name (deleted with it by the device, in the cache's context)
// and the image it was made from.
struct CVTexture
{
    ~CVTexture();
    int api = 0;
    EAGLContext* context = nullptr;
    uint32_t glName = 0;
    uint32_t target = 0;
    bool flipped = false;
    std::shared_ptr<MTLTexture> metalTexture;
    CVImageBufferRef image;
};
using CVTextureRef = std::shared_ptr<CVTexture>;

CVTextureCacheRef CreateTextureCache();
void FlushTextureCache(const CVTextureCacheRef& cache);
CVTextureRef CreateTextureFromTextureCache(const CVTextureCacheRef& cache, const CVImageBufferRef& image, int width,
                                           int height);
// The GL name; a programming error under Metal ("NuvraSelectedRenderingAPI() != apiMetal").
uint32_t GetGLTextureFromCVTextureCache(const CVTextureRef& texture);
// The Metal texture; a programming error under OpenGL ES ("NuvraSelectedRenderingAPI() == apiMetal").
void* GetMetalTextureFromCVTextureCache(const CVTextureRef& texture);
// The one of the two that fits the API, as one word (0 for none).
uintptr_t GetTextureFromTextureCache(const CVTextureRef& texture);
// A 32-bit BGRA, IOSurface-backed buffer carrying the compatibility key of the current API only.
CVPixelBufferRef CreateCacheablePixelBuffer(int width, int height);
CVTextureRef CreateCacheBackedTexture(const CVTextureCacheRef& cache, int width, int height,
                                      CVPixelBufferRef* pixelBufferOut);
// Whether the texture's rows run top to bottom in a bottom-up texture (every upload here).
bool IsTextureCacheTextureFlipped(const CVTextureRef& texture);
