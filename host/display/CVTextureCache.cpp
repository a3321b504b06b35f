/*
 * Pixel buffers in 32-bit BGRA become textures of the selected rendering API by having their bytes
 * uploaded, one new texture per request. A cache carries what an upload needs, the Metal device or
 * the main OpenGL ES context, so that device or context has to exist before the cache is created.
 * Each texture holds on to its source image, and a GL texture also records the context in which
 * its name must be deleted. The creating functions collect a status and report it at a single
 * exit, where any failure becomes a null result.
 */
#include "host/display/CVTextureCache.h"

#include "host/display/MetalHelper.h"
#include "host/NuvraAppController.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "platform/gles/EAGLContext.h"
#include "platform/ios/Foundation.h"
#include "platform/metal/MetalStandIn.h"

#include <GLES3/gl3.h>

#include <cstdio>

namespace
{
constexpr int kCVApiMetal = 4;

bool IsMetalApi()
{
    return NuvraSelectedRenderingAPI() == kCVApiMetal;
}

// The engine's OpenGL ES device, which makes and deletes the cache's textures (null when the
// device of the process is another one, or none).
GfxDeviceGLES* CacheDevice()
{
    // Whether a device exists is tested first, so that GetRealGfxDevice is not asked for one that
    // was never created.
    if (!IsGfxDeviceCreated() || !IsOpenGLRenderer(GetRealGfxDevice().GetRenderer()))
        return nullptr;
    return GetCurrentGfxDeviceGLES();
}

// Runs `work` with the context current, restoring the caller's context afterwards.
template <class F>
void WithCVContext(EAGLContext* context, F&& work)
{
    EAGLContext* previous = EAGLContext::currentContext();
    // If the context cannot be made current, the work is skipped altogether rather than run in the
    // wrong context.
    if (previous != context && !EAGLContext::setCurrentContext(context))
        return;
    work();
    // previous may be null; the thread then ends up without a current context, just as it began.
    if (previous != context)
        EAGLContext::setCurrentContext(previous);
}
// A BGRA texture of the image's size with its rows (top row first, as Metal keeps them).
CVTextureRef CreateMetalTextureFromImage(const CVTextureCache& cache, const CVImageBufferRef& image, int width,
                                         int height)
{
    if (!cache.metalDevice)
        return nullptr;
    MTLTextureDescriptor desc;
    desc.width = uint32_t(width);
    desc.height = uint32_t(height);
    desc.pixelFormat = MTLPixelFormatBGRA8Unorm;
    std::shared_ptr<MTLTexture> metal = cache.metalDevice->NewTexture(desc);
    // A pixel buffer's memory may be read by the CPU only between lock and unlock, so the address
    // is fetched inside the pair.
    image->lockBaseAddress();
    // A row needs at least four bytes per pixel: a width of 100 needs 400. A padded row of 448
    // bytes is fine too, because the real stride is passed on and the padding is skipped.
    if (image->baseAddress() != nullptr && image->bytesPerRow() >= size_t(width) * 4)
        metal->ReplaceRegion(0, 0, uint32_t(width), uint32_t(height), 0, 0, image->baseAddress(), image->bytesPerRow());
    image->unlockBaseAddress();
    auto texture = std::make_shared<CVTexture>();
    texture->api = cache.api;
    texture->metalTexture = std::move(metal);
    texture->image = image;
    return texture;
}
} // namespace

CVTexture::~CVTexture()
{
    // Metal textures have no GL name and leave here; their shared_ptr releases the Metal object.
    if (glName == 0 || context == nullptr)
        return;
    // Without the device (it ended first) the name stays with the context.
    const uint32_t name = glName;
    // The texture may be dropped while another context is current, so its own context is made
    // current for the deletion. The pointer is not owned, so the context must outlive the texture.
    WithCVContext(context, [name] {
        if (GfxDeviceGLES* device = CacheDevice())
            device->DeleteExternalTexture(name);
    });
}

CVTextureCacheRef CreateTextureCache()
{
    int32_t status = kCVReturnSuccess;
    CVTextureCacheRef cache;
    if (IsMetalApi())
    {
        if (std::shared_ptr<MTLDevice> device = GetMetalDeviceRef())
        {
            cache = std::make_shared<CVTextureCache>();
            cache->api = NuvraSelectedRenderingAPI();
            cache->metalDevice = std::move(device);
        }
        else
            status = kCVReturnError;
    }
    else if (EAGLContext* context = GetMainGLESContext())
    {
        cache = std::make_shared<CVTextureCache>();
        cache->api = NuvraSelectedRenderingAPI();
        // Borrowed, not owned: the cache and the textures made from it rely on the main context
        // staying alive.
        cache->context = context;
    }
    else
        status = kCVReturnInvalidArgument;
    if (status != kCVReturnSuccess)
    {
        std::printf("Error at CVOpenGLESTextureCacheCreate: %d", status);
        return nullptr;
    }
    return cache;
}

void FlushTextureCache(const CVTextureCacheRef& cache)
{
    // No texture is held back for reuse, so there is nothing to release and only the counter
    // moves.
    if (cache != nullptr)
        ++cache->flushes;
}

CVTextureRef CreateTextureFromTextureCache(const CVTextureCacheRef& cache, const CVImageBufferRef& image, int width,
                                           int height)
{
    int32_t status = kCVReturnSuccess;
    CVTextureRef texture;
    // The null tests come first because the later ones read the image. The size must match
    // exactly: asking for 1280 by 720 from a 1920 by 1080 image is refused, not scaled.
    if (cache == nullptr || image == nullptr || width != image->width() || height != image->height() ||
        image->pixelFormat() != kCVPixelFormatType_32BGRA)
        status = kCVReturnInvalidArgument;
    else if (IsMetalApi())
    {
        texture = CreateMetalTextureFromImage(*cache, image, width, height);
        if (texture == nullptr)
            status = kCVReturnError;
    }
    else if (cache->context == nullptr)
        status = kCVReturnError;
    else if (EAGLContext::currentContext() != cache->context)
        status = kCVReturnPixelBufferNotOpenGLCompatible;
    else if (GfxDeviceGLES* device = CacheDevice(); device == nullptr)
        status = kCVReturnError;
    else
    {
        image->lockBaseAddress();
        // The name is created in the current context, which the checks above have matched to the
        // cache's, so the destructor can later delete it there.
        const uint32_t name = device->CreateExternalTextureBGRA(static_cast<const uint8_t*>(image->baseAddress()),
                                                                width, height, static_cast<int>(image->bytesPerRow()));
        image->unlockBaseAddress();
        if (name == 0)
            status = kCVReturnError;
        else
        {
            // The object is built only once there is a valid name, so a failed upload leaves
            // texture null and the destructor has nothing to delete.
            texture = std::make_shared<CVTexture>();
            texture->api = cache->api;
            texture->context = cache->context;
            texture->glName = name;
            texture->target = GL_TEXTURE_2D;
            // The image's rows start at the top while GL counts them from the bottom, so whoever
            // draws the texture must turn it over.
            texture->flipped = true;
            texture->image = image;
        }
    }
    // Every failure above meets here, so one line is printed for each failed request.
    if (status != kCVReturnSuccess)
    {
        std::printf("Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d", status);
        return nullptr;
    }
    return texture;
}

uint32_t GetGLTextureFromCVTextureCache(const CVTextureRef& texture)
{
    if (IsMetalApi())
        NSAssertionHandler::handleFailureInMethod("GetGLTextureFromCVTextureCache", "Classes/Nuvra/CVTextureCache",
                                                  __LINE__, "NuvraSelectedRenderingAPI() != apiMetal");
    // A null texture is allowed and gives 0, the GL name that stands for no texture.
    return texture != nullptr ? texture->glName : 0;
}

void* GetMetalTextureFromCVTextureCache(const CVTextureRef& texture)
{
    if (!IsMetalApi())
        NSAssertionHandler::handleFailureInMethod("GetMetalTextureFromCVTextureCache",
                                                  "Classes/Nuvra/CVTextureCache", __LINE__,
                                                  "NuvraSelectedRenderingAPI() == apiMetal");
    return texture != nullptr ? texture->metalTexture.get() : nullptr;
}

uintptr_t GetTextureFromTextureCache(const CVTextureRef& texture)
{
    // Choosing by API first means that neither getter's assertion is triggered from here.
    if (IsMetalApi())
        return reinterpret_cast<uintptr_t>(GetMetalTextureFromCVTextureCache(texture));
    return GetGLTextureFromCVTextureCache(texture);
}

CVPixelBufferRef CreateCacheablePixelBuffer(int width, int height)
{
    CVPixelBufferAttributes attributes;
    // BGRA is the one format that CreateTextureFromTextureCache accepts, so a buffer made here
    // passes its format check.
    attributes.pixelFormat = kCVPixelFormatType_32BGRA;
    attributes.width = width;
    attributes.height = height;
    attributes.metalCompatible = IsMetalApi();
    attributes.openGLESCompatible = !IsMetalApi();
    attributes.ioSurfaceBacked = true;
    return CVPixelBuffer::create(width, height, kCVPixelFormatType_32BGRA, attributes);
}

CVTextureRef CreateCacheBackedTexture(const CVTextureCacheRef& cache, int width, int height,
                                      CVPixelBufferRef* pixelBufferOut)
{
    CVPixelBufferRef buffer = CreateCacheablePixelBuffer(width, height);
    // Handed out before the texture is attempted, so the caller receives the buffer even when the
    // result is null. The upload copies the bytes, so later writes to the buffer do not reach the
    // texture.
    if (pixelBufferOut != nullptr)
        *pixelBufferOut = buffer;
    return CreateTextureFromTextureCache(cache, buffer, width, height);
}

bool IsTextureCacheTextureFlipped(const CVTextureRef& texture)
{
    // Only the OpenGL ES path sets the flag; Metal textures and null answer false.
    return texture != nullptr && texture->flipped;
}
