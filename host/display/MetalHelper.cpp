#include "host/display/MetalHelper.h"

#include "host/display/DisplayManager.h"

#include "engine/gfx/ScreenshotCapture.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/metal/FinalBlitMetal.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "platform/ios/Foundation.h"
#include "platform/metal/MetalStandIn.h"

#include <functional>

namespace
{
std::shared_ptr<MTLDevice> gMetalDevice;
FinalBlitState* gFinalBlit = nullptr;

MTLPixelFormat ColorFormatFor(bool srgb)
{
    return srgb ? MTLPixelFormatBGRA8Unorm_sRGB : MTLPixelFormatBGRA8Unorm;
}

SurfaceDescription Description(int width, int height, int samples)
{
    SurfaceDescription desc;
    desc.width = width;
    desc.height = height;
    desc.volumeDepth = 1;
    desc.samples = samples;
    desc.backBuffer = true;
    return desc;
}
SurfaceDescription TargetDescription(const NuvraDisplaySurfaceMTL& surface)
{
    return Description(surface.targetWidth, surface.targetHeight, std::max(surface.sampleCount, 1));
}
SurfaceDescription SystemDescription(const NuvraDisplaySurfaceMTL& surface)
{
    return Description(surface.systemWidth, surface.systemHeight, 1);
}

RenderSurfaceMetal* AsMetal(void* surface)
{
    return static_cast<RenderSurfaceMetal*>(surface);
}

// A texture-less record of the description's size (filled per frame or by the host).
RenderSurfaceBase* ResetSurfaceMetal(void* existing, bool color, const SurfaceDescription& desc)
{
    GfxDeviceMetal* device = CurrentMetalDevice();
    if (device == nullptr)
        return static_cast<RenderSurfaceBase*>(existing);
    auto* surface = existing != nullptr ? AsMetal(existing)
                                        : static_cast<RenderSurfaceMetal*>(device->AllocRenderSurface(color));
    if (surface->textureID != 0)
        device->UnregisterTextureMetal(surface->textureID);
    surface->textureID = 0;
    surface->texture.reset();
    surface->secondTexture.reset();
    surface->width = desc.width;
    surface->height = desc.height;
    surface->samples = 1;
    surface->flags = kSurfaceFlagNoTexture;
    surface->colorSurface = color;
    surface->backBuffer = desc.backBuffer;
    return surface;
}

void DestroySurfaceMetal(void*& surface)
{
    GfxDeviceMetal* device = CurrentMetalDevice();
    if (surface == nullptr || device == nullptr)
        return;
    RenderSurfaceMetal* metal = AsMetal(surface);
    if (metal->textureID != 0)
        device->UnregisterTextureMetal(metal->textureID);
    device->DeallocRenderSurface(metal);
    surface = nullptr;
}

std::shared_ptr<MTLTexture> NewTexture(MTLDevice& device, uint32_t type, int width, int height, MTLPixelFormat format,
                                       int samples)
{
    MTLTextureDescriptor desc;
    desc.textureType = type;
    desc.width = uint32_t(std::max(width, 1));
    desc.height = uint32_t(std::max(height, 1));
    desc.pixelFormat = format;
    desc.sampleCount = uint32_t(std::max(samples, 1));
    return device.NewTexture(desc);
}
} // namespace

std::shared_ptr<MTLDevice> GetMetalDeviceRef()
{
    return gMetalDevice;
}

void SetMetalDeviceRef(std::shared_ptr<MTLDevice> device)
{
    gMetalDevice = std::move(device);
}

GfxDeviceMetal* CurrentMetalDevice()
{
    if (!IsGfxDeviceCreated() || GetRealGfxDevice().GetRenderer() != kGfxRendererMetal)
        return nullptr;
    return static_cast<GfxDeviceMetal*>(&GetRealGfxDevice());
}

std::unique_ptr<NuvraDisplaySurfaceMTL> CreateDisplaySurfaceMTL(std::shared_ptr<CAMetalLayer> layer)
{
    auto surface = std::make_unique<NuvraDisplaySurfaceMTL>();
    surface->api = 4;
    surface->metalLayer = std::move(layer);
    surface->device = gMetalDevice;
    if (surface->device)
        surface->commandQueue = surface->device->NewCommandQueue();
    return surface;
}

void ApplySurfaceParamsMTL(NuvraDisplaySurfaceMTL& surface, const RenderingSurfaceParams& params, double systemWidth,
                           double systemHeight)
{
    const bool systemChange = systemWidth != double(surface.systemWidth) || systemHeight != double(surface.systemHeight);
    const bool renderChange = (params.renderWidth > 0 && params.renderWidth != surface.targetWidth) ||
                              (params.renderHeight > 0 && params.renderHeight != surface.targetHeight) ||
                              (params.renderWidth <= 0 && surface.targetWidth != surface.systemWidth) ||
                              (params.renderHeight <= 0 && surface.targetHeight != surface.systemHeight);
    const bool sampleChange = surface.sampleCount != params.sampleCount;
    const bool cacheChange = surface.useTextureCache != params.useTextureCache;
    const bool depthChange = surface.disableDepthAndStencil != params.disableDepthAndStencil;
    const bool srgbChange = surface.srgb != params.srgb;

    surface.disableDepthAndStencil = params.disableDepthAndStencil;
    surface.systemWidth = int(unsigned(systemWidth));
    surface.systemHeight = int(unsigned(systemHeight));
    surface.targetWidth = params.renderWidth > 0 ? params.renderWidth : surface.systemWidth;
    surface.targetHeight = params.renderHeight > 0 ? params.renderHeight : surface.systemHeight;
    surface.sampleCount = params.sampleCount;
    surface.multisampleSupported = true;
    surface.useTextureCache = params.useTextureCache;
    surface.srgb = params.srgb;
    if (!surface.metalLayer || !surface.device)
        return;
    surface.metalLayer->drawableWidth = uint32_t(surface.systemWidth);
    surface.metalLayer->drawableHeight = uint32_t(surface.systemHeight);

    bool systemRebuilt = false;
    if (systemChange || srgbChange || !surface.systemColorTexture)
    {
        RecreateSystemBuffersMTL(surface);
        systemRebuilt = true;
    }
    bool targetRebuilt = false;
    if (systemChange || renderChange || sampleChange || cacheChange || srgbChange)
    {
        RecreateTargetBuffersMTL(surface);
        targetRebuilt = true;
    }
    if (systemChange || renderChange || sampleChange || depthChange || !surface.depthTexture)
        RecreateDepthBufferMTL(surface);
    if (systemRebuilt || targetRebuilt || surface.renderColorBuffer == nullptr)
        RebuildEngineSurfacesMTL(surface);
}

void RecreateSystemBuffersMTL(NuvraDisplaySurfaceMTL& surface)
{
    ReleaseSystemBuffersMTL(surface);
    CAMetalLayer& layer = *surface.metalLayer;
    layer.presentsWithTransaction = false;
    layer.drawsAsynchronously = true;
    const double black[4] = {0, 0, 0, 1};
    std::copy(black, black + 4, layer.backgroundColor);
    layer.device = surface.device;
    layer.pixelFormat = ColorFormatFor(surface.srgb);
    layer.framebufferOnly = false;
    surface.colorFormat = layer.pixelFormat;
}

void ReleaseSystemBuffersMTL(NuvraDisplaySurfaceMTL& surface)
{
    surface.systemColorTexture.reset();
}

void ReleaseTargetBuffersMTL(NuvraDisplaySurfaceMTL& surface)
{
    surface.targetColorTexture.reset();
    surface.targetAAColorTexture.reset();
    surface.textureCacheTexture.reset();
    surface.pixelBuffer.reset();
    surface.textureCache.reset();
}

void RecreateTargetBuffersMTL(NuvraDisplaySurfaceMTL& surface)
{
    ReleaseTargetBuffersMTL(surface);
    MTLDevice& device = *surface.device;
    const MTLPixelFormat format = ColorFormatFor(surface.srgb);
    if (surface.targetWidth != surface.systemWidth || surface.targetHeight != surface.systemHeight ||
        surface.useTextureCache)
    {
        if (surface.useTextureCache)
            surface.textureCache = CreateTextureCache();
        if (surface.textureCache)
        {
            surface.textureCacheTexture = CreateCacheBackedTexture(surface.textureCache, surface.targetWidth,
                                                                   surface.targetHeight, &surface.pixelBuffer);
            if (surface.textureCacheTexture)
                surface.targetColorTexture = surface.textureCacheTexture->metalTexture;
        }
        // Without a cache, or when it made nothing: a plain texture.
        if (!surface.targetColorTexture)
            surface.targetColorTexture = NewTexture(device, 2, surface.targetWidth, surface.targetHeight, format, 1);
        surface.targetColorTexture->SetLabel("targetColorRT");
    }
    if (surface.sampleCount > 1)
    {
        surface.targetAAColorTexture =
            NewTexture(device, 4, surface.targetWidth, surface.targetHeight, format, surface.sampleCount);
        surface.targetAAColorTexture->SetLabel("targetAAColorRT");
    }
}

void ReleaseDepthBufferMTL(NuvraDisplaySurfaceMTL& surface)
{
    surface.depthTexture.reset();
    surface.stencilTexture.reset();
}

void RecreateDepthBufferMTL(NuvraDisplaySurfaceMTL& surface)
{
    ReleaseDepthBufferMTL(surface);
    const bool multisampled = surface.sampleCount > 1;
    const uint32_t type = multisampled ? 4 : 2;
    const int samples = multisampled ? surface.sampleCount : 1;
    // Made whatever the depth setting says.
    surface.depthTexture = NewTexture(*surface.device, type, surface.targetWidth, surface.targetHeight,
                                      MTLPixelFormatDepth32Float, samples);
    surface.stencilTexture = NewTexture(*surface.device, type, surface.targetWidth, surface.targetHeight,
                                        MTLPixelFormatStencil8, samples);
}

void RebuildEngineSurfacesMTL(NuvraDisplaySurfaceMTL& surface)
{
    const SurfaceDescription target = TargetDescription(surface);
    const SurfaceDescription system = SystemDescription(surface);
    if (surface.targetAAColorTexture)
        surface.renderColorBuffer = CreateMetalColorSurface(AsMetal(surface.renderColorBuffer),
                                                            surface.targetAAColorTexture, surface.targetColorTexture,
                                                            target);
    else if (surface.targetColorTexture)
        surface.renderColorBuffer =
            CreateMetalColorSurface(AsMetal(surface.renderColorBuffer), surface.targetColorTexture, nullptr, target);
    else
        surface.renderColorBuffer = ResetSurfaceMetal(surface.renderColorBuffer, true, system);
    surface.renderDepthBuffer =
        CreateMetalDepthSurface(AsMetal(surface.renderDepthBuffer), surface.depthTexture, surface.stencilTexture, target);
    if (surface.targetColorTexture)
    {
        surface.systemColorBuffer = ResetSurfaceMetal(surface.systemColorBuffer, true, system);
        surface.systemDepthBuffer = ResetSurfaceMetal(surface.systemDepthBuffer, false, system);
    }
    else
    {
        DestroySurfaceMetal(surface.systemColorBuffer);
        DestroySurfaceMetal(surface.systemDepthBuffer);
    }
}

void ReleaseEngineSurfacesMTL(NuvraDisplaySurfaceMTL& surface)
{
    DestroySurfaceMetal(surface.renderColorBuffer);
    DestroySurfaceMetal(surface.systemColorBuffer);
    DestroySurfaceMetal(surface.renderDepthBuffer);
    DestroySurfaceMetal(surface.systemDepthBuffer);
}

bool BeginDisplayFrameMTL(NuvraDisplaySurfaceMTL& surface)
{
    surface.drawable.reset();
    if (!surface.metalLayer)
        return false;
    surface.drawable = surface.metalLayer->NextDrawable();
    if (!surface.drawable)
        return false;
    surface.systemColorTexture = surface.drawable->texture;
    if (!surface.systemColorTexture)
    {
        // The engine surfaces are not drawn into this frame.
        if (GfxDeviceMetal* device = CurrentMetalDevice())
            device->SetBackBufferSurfaces(nullptr, nullptr);
        return false;
    }
    if (surface.targetColorTexture)
        surface.systemColorBuffer = CreateMetalColorSurface(AsMetal(surface.systemColorBuffer),
                                                            surface.systemColorTexture, nullptr,
                                                            SystemDescription(surface));
    else
        surface.renderColorBuffer = CreateMetalColorSurface(
            AsMetal(surface.renderColorBuffer),
            surface.targetAAColorTexture ? surface.targetAAColorTexture : surface.systemColorTexture,
            surface.targetAAColorTexture ? surface.systemColorTexture : nullptr, TargetDescription(surface));
    return true;
}

void EndDisplayFrameMTL(NuvraDisplaySurfaceMTL& surface)
{
    surface.systemColorTexture.reset();
    surface.drawable.reset();
}

void PreparePresentMTL(NuvraDisplaySurfaceMTL& surface)
{
    GfxDeviceMetal* device = CurrentMetalDevice();
    if (surface.allowScreenshot && Nuvra::HasPendingScreenshot() && device != nullptr)
    {
        // The engine's surfaces become the active pair the capture reads.
        device->SetBackBufferSurfaces(AsMetal(surface.renderColorBuffer), AsMetal(surface.renderDepthBuffer));
        Nuvra::CapturePendingScreenshot();
    }
    if (!surface.targetColorTexture)
        return;
    if (surface.systemColorBuffer == nullptr || surface.systemDepthBuffer == nullptr)
    {
        NSAssertionHandler::handleFailureInMethod("PreparePresentMTL", "Classes/Nuvra/MetalHelper", __LINE__,
                                                  "surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
        return;
    }
    PreparePresentMetal(static_cast<RenderSurfaceBase*>(surface.renderColorBuffer),
                        static_cast<RenderSurfaceBase*>(surface.systemColorBuffer),
                        static_cast<RenderSurfaceBase*>(surface.systemDepthBuffer));
}

void PresentSurfaceMTL(NuvraDisplaySurfaceMTL& surface)
{
    GfxDeviceMetal* device = CurrentMetalDevice();
    if (surface.drawable && device != nullptr && device->GetCurrentCommandBuffer() != nullptr)
        device->GetCurrentCommandBuffer()->PresentDrawable(surface.drawable);
}

// ---- Engine render surfaces ----

RenderSurfaceBase* CreateMetalColorSurface(RenderSurfaceBase* existing, const std::shared_ptr<MTLTexture>& texture,
                                           const std::shared_ptr<MTLTexture>& resolve, const SurfaceDescription& desc)
{
    GfxDeviceMetal* device = CurrentMetalDevice();
    if (device == nullptr)
        return existing;
    auto* surface = existing != nullptr ? static_cast<RenderSurfaceMetal*>(existing)
                                        : static_cast<RenderSurfaceMetal*>(device->AllocRenderSurface(true));
    surface->width = desc.width;
    surface->height = desc.height;
    surface->samples = texture ? int(std::max(1u, texture->Descriptor().sampleCount)) : 1;
    surface->flags = 0;
    surface->colorSurface = true;
    surface->backBuffer = desc.backBuffer;
    surface->texture = texture;
    surface->secondTexture = resolve;
    // The texture the engine samples: the resolved one of a multisampled surface.
    const std::shared_ptr<MTLTexture>& sampled = resolve ? resolve : texture;
    if (sampled)
    {
        if (surface->textureID == 0)
            surface->textureID = device->CreateTextureID();
        device->RegisterTextureMetal(surface->textureID, sampled);
    }
    return surface;
}

RenderSurfaceBase* CreateMetalDepthSurface(RenderSurfaceBase* existing, const std::shared_ptr<MTLTexture>& depth,
                                           const std::shared_ptr<MTLTexture>& stencil, const SurfaceDescription& desc)
{
    GfxDeviceMetal* device = CurrentMetalDevice();
    if (device == nullptr)
        return existing;
    auto* surface = existing != nullptr ? static_cast<RenderSurfaceMetal*>(existing)
                                        : static_cast<RenderSurfaceMetal*>(device->AllocRenderSurface(false));
    surface->width = desc.width;
    surface->height = desc.height;
    surface->samples = depth ? int(std::max(1u, depth->Descriptor().sampleCount)) : 1;
    surface->flags = 0;
    surface->colorSurface = false;
    surface->backBuffer = desc.backBuffer;
    surface->texture = depth;
    surface->secondTexture = stencil;
    return surface;
}

void PreparePresentMetal(RenderSurfaceBase* surface, RenderSurfaceBase* systemColor, RenderSurfaceBase* systemDepth)
{
    GfxDeviceMetal* device = CurrentMetalDevice();
    if (device == nullptr || surface == nullptr || systemColor == nullptr)
        return;
    // The system buffers become the targets (their contents are not kept) and the blit fills
    // the drawable.
    RenderTargetSetup setup;
    setup.color[0] = systemColor;
    setup.colorCount = 1;
    setup.depth = systemDepth;
    setup.colorLoad[0] = 2;
    setup.depthLoad = 2;
    device->SetRenderTargets(setup);
    if (gFinalBlit == nullptr)
        gFinalBlit = new FinalBlitState(); // one per process, kept to the end
    if (PrepareFinalBlit(*gFinalBlit, *device, static_cast<RenderSurfaceMetal*>(systemColor)))
        DrawFinalBlit(*gFinalBlit, *device, surface->textureID);
}

void InstallMetalDeviceHost()
{
    MetalDeviceHost host;
    host.commandQueue = []() -> std::shared_ptr<MTLCommandQueue> {
        DisplayConnection* main = DisplayManager::Instance().mainDisplay();
        return main != nullptr && main->rendersWithMetal() ? main->surfaceMTL().commandQueue : nullptr;
    };
    host.startFrameRendering = [](RenderSurfaceMetal&, RenderSurfaceMetal&) { StartDisplaysFrameRendering(); };
    SetMetalDeviceHost(host);
}

void ClearMetalDeviceHost()
{
    SetMetalDeviceHost(MetalDeviceHost());
}

void PrepareBackBufferMTL(void* colorSurface, void* depthSurface)
{
    if (GfxDeviceMetal* device = CurrentMetalDevice())
        device->PrepareBackBufferMetal(AsMetal(colorSurface), AsMetal(depthSurface));
}

void CommitMetalCommandBuffer()
{
    GfxDeviceMetal* device = CurrentMetalDevice();
    if (device == nullptr)
        return;
    if (std::shared_ptr<MTLCommandBuffer> buffer = device->TakeCommandBufferForCommit())
        buffer->Commit();
}
