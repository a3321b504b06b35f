// The Metal side of a display's surface record: the layer's drawable (system) texture, the
// rendering-resolution and multisampled colour textures, the depth and stencil textures, the
// engine render surfaces over them, the per-frame drawable, the present preparation (the
// presentation blit when the engine rendered off-screen) and the present. The same
// reconfiguration rule as on OpenGL ES decides which step runs. None switches any context. Main
// thread only.
#pragma once

#include "host/display/CVTextureCache.h"
#include "host/display/DisplayManager.h"

#include <cstdint>
#include <memory>

class CAMetalLayer;
class GfxDeviceMetal;
class MTLCommandQueue;
class MTLDevice;
class MTLDrawable;
class MTLTexture;
struct RenderSurfaceBase;
struct SurfaceDescription;

struct NuvraDisplaySurfaceMTL : NuvraDisplaySurface
{
    std::shared_ptr<CAMetalLayer> metalLayer;
    std::shared_ptr<MTLDevice> device;
    std::shared_ptr<MTLCommandQueue> commandQueue;
    std::shared_ptr<MTLDrawable> drawable;
    std::shared_ptr<MTLTexture> systemColorTexture;
    std::shared_ptr<MTLTexture> targetColorTexture;   // "targetColorRT"
    std::shared_ptr<MTLTexture> targetAAColorTexture; // "targetAAColorRT"
    std::shared_ptr<MTLTexture> depthTexture;
    std::shared_ptr<MTLTexture> stencilTexture;
    // The texture cache behind the rendering-resolution texture when `useTextureCache` is set.
    CVTextureCacheRef textureCache;
    CVTextureRef textureCacheTexture;
    CVPixelBufferRef pixelBuffer;
};

// The Metal device chosen at start (null until Metal was chosen).
std::shared_ptr<MTLDevice> GetMetalDeviceRef();
void SetMetalDeviceRef(std::shared_ptr<MTLDevice> device);

// A new record for the layer: the chosen device and a new command queue of it.
std::unique_ptr<NuvraDisplaySurfaceMTL> CreateDisplaySurfaceMTL(std::shared_ptr<CAMetalLayer> layer);

// The reconfiguration rule over the Metal steps (the system step also whenever the record has
// no drawable texture, which is the case between frames).
void ApplySurfaceParamsMTL(NuvraDisplaySurfaceMTL& surface, const RenderingSurfaceParams& params, double systemWidth,
                           double systemHeight);
void RecreateSystemBuffersMTL(NuvraDisplaySurfaceMTL& surface);
void ReleaseSystemBuffersMTL(NuvraDisplaySurfaceMTL& surface);
void RecreateTargetBuffersMTL(NuvraDisplaySurfaceMTL& surface);
void ReleaseTargetBuffersMTL(NuvraDisplaySurfaceMTL& surface);
void RecreateDepthBufferMTL(NuvraDisplaySurfaceMTL& surface);
void ReleaseDepthBufferMTL(NuvraDisplaySurfaceMTL& surface);
void RebuildEngineSurfacesMTL(NuvraDisplaySurfaceMTL& surface);
void ReleaseEngineSurfacesMTL(NuvraDisplaySurfaceMTL& surface);
// Takes the frame's drawable; false when the display is not drawn this frame.
bool BeginDisplayFrameMTL(NuvraDisplaySurfaceMTL& surface);
void EndDisplayFrameMTL(NuvraDisplaySurfaceMTL& surface);
// Screenshot, then (rendering off-screen) the copy into the drawable; the render delegate hears
// `onFrameResolved`.
void PreparePresentMTL(NuvraDisplaySurfaceMTL& surface);
// `presentDrawable:` on the device's current command buffer.
void PresentSurfaceMTL(NuvraDisplaySurfaceMTL& surface);

// ---- Engine render surfaces over Metal textures ----
// Makes or refreshes a colour surface over the texture, keeping the second (the texture a
// multisampled surface resolves into); the texture the engine samples is registered under the
// surface's texture id (a new id when it has none).
RenderSurfaceBase* CreateMetalColorSurface(RenderSurfaceBase* surface, const std::shared_ptr<MTLTexture>& texture,
                                           const std::shared_ptr<MTLTexture>& resolve, const SurfaceDescription& desc);
RenderSurfaceBase* CreateMetalDepthSurface(RenderSurfaceBase* surface, const std::shared_ptr<MTLTexture>& depth,
                                           const std::shared_ptr<MTLTexture>& stencil, const SurfaceDescription& desc);
// The engine's copy of the off-screen image into the system buffers (the presentation blit).
void PreparePresentMetal(RenderSurfaceBase* surface, RenderSurfaceBase* systemColor, RenderSurfaceBase* systemDepth);
// The Metal device of the process, or null.
GfxDeviceMetal* CurrentMetalDevice();

// ---- The player's Metal frame ----
// Gives the Metal device the main display's command queue and, at each new frame, the displays'
// frame start (their drawables). Installed when Metal is chosen; `ClearMetalDeviceHost` takes it
// back.
void InstallMetalDeviceHost();
void ClearMetalDeviceHost();
// The frame's back buffer on Metal: the frame counter moves on, a command buffer is opened when
// none is, and the pair becomes the back buffer and the render target.
void PrepareBackBufferMTL(void* colorSurface, void* depthSurface);
// After the frame was presented: commits the device's command buffer (its completion handler
// records the frame as completed); nothing without a Metal device or an open command buffer.
void CommitMetalCommandBuffer();
