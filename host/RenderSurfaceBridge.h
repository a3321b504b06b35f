// The engine side of the host's rendering surfaces: engine render surfaces over the host's GL
// textures and renderbuffers, the framebuffer association the OpenGL ES device needs, the main
// display's surfaces as the frame's back buffer, the copy of a rendering-resolution image onto
// the drawable, and the host functions the OpenGL ES device calls (installed in its host record
// by `InstallGLESHostFunctions`). Main thread only.
#pragma once

#include <cstdint>

struct GfxHostServices;
struct NuvraFrameStats;
struct RenderSurfaceBase;
struct SurfaceDescription;
class EAGLContext;

// While the device runs on its render thread (the threaded device), the host's calls into the
// OpenGL ES device and its GL context from its own thread run inside this scope: the device, and
// so the context, is this thread's for the scope's life. Nothing with the device made directly.
class HostGfxDeviceScope
{
public:
    HostGfxDeviceScope();
    ~HostGfxDeviceScope();
    HostGfxDeviceScope(const HostGfxDeviceScope&) = delete;
    HostGfxDeviceScope& operator=(const HostGfxDeviceScope&) = delete;

private:
    bool m_Held;
};

// An engine surface over the texture or renderbuffer (created when `existing` is null,
// re-initialised otherwise); null while no OpenGL ES device exists.
RenderSurfaceBase* CreateGLESRenderSurface(RenderSurfaceBase* existing, bool color, uint32_t texture,
                                           uint32_t renderbuffer, uint32_t format, const SurfaceDescription& desc);
// A surface without storage of its own.
RenderSurfaceBase* ResetRenderSurface(RenderSurfaceBase* existing, bool color, const SurfaceDescription& desc);
void DestroyRenderSurface(RenderSurfaceBase* surface);
// Waits for the GPU before the surfaces go (no camera targets exist yet to clear).
void DetachRenderSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// Records the framebuffer of the pair in the current context's framebuffer cache.
void SetGLESSurfaceFramebuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer);
// Target 0 draw, 1 read; nothing when that target has the framebuffer already.
void BindGLESFramebuffer(int target, uint32_t framebuffer);
bool QueryGLESExtension(const char* name);

// The frame's back buffer becomes these surfaces, and the display manager starts frame rendering.
void SetBackBufferSurfaces(void* colorSurface, void* depthSurface);
// The main surfaces were rebuilt: the back buffer and the render target follow them.
void OnMainSurfaceRecreated(void* colorSurface, void* depthSurface);
// The interface orientation is about to change: the graphics device hears of it.
void NotifyScreenOrientationChange();
void* GetBackBufferColorSurface();
void* GetBackBufferDepthSurface();
// Copies the rendering-resolution surface onto the system surfaces through the screen manager's
// blit texture.
void PreparePresent(RenderSurfaceBase* surface, RenderSurfaceBase* systemColor, RenderSurfaceBase* systemDepth);

// The OpenGL ES device's host functions.
bool CreateGLESContextForEngine(int api);
bool MakeMainGLESContextCurrent();
bool CheckGLESContextReset(bool& recreated);
void* GetCurrentGLESContext();
EAGLContext* GetEngineGLESContext();
void ClearCurrentGLESContext();
void ReportGLESFrameStats(const NuvraFrameStats& stats);
// Releases the present path's blit program (its shaders, program and buffers); the record stays
// and builds again on the next present.
void ReleaseGLESContextForEngine();
// Fills the host record's context and present entries with the functions above.
void InstallGLESHostFunctions(GfxHostServices& host);
