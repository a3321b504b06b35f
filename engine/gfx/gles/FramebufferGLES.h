// Render surfaces and the per-context framebuffer manager of the OpenGL ES device.
//
// A `RenderSurfaceGLES` is one colour or depth buffer backed by a GL texture (its engine
// texture id names a `TextureRecordGLES` in `TextureIdMap`) or a renderbuffer; a storageless one
// (flag 0x40) only stands in for a missing buffer of a setup. `FramebufferGLES` caches one GL
// framebuffer per render-target setup (load and store bytes are not part of the key), records
// the requested setup and binds it lazily: `ApplyPending` runs before every draw, clear, resolve,
// grab and read-back. Main thread only (the thread that owns the context).
#pragma once

#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/RenderTargetSetup.h"

#include <cstddef>
#include <cstdint>
#include <map>

class GLDispatchGLES;
class BlitProgramGLES;
class ImageReference;

// The value `TextureIdMap` holds for a texture of the OpenGL ES device.
struct TextureRecordGLES
{
    uint32_t glName = 0;
    // Stamped by compute and random writes.
    uint64_t lastWriteSerial = 0;
    int32_t dimension = 2;
};

// Finds the record of an engine texture id (null when absent).
TextureRecordGLES* FindTextureRecordGLES(TextureID texture);
// The record of the id, inserted with GL name 0 and dimension 2 when missing.
TextureRecordGLES& FindOrInsertTextureRecordGLES(TextureID texture);

enum RenderSurfaceFlagsGLES : uint32_t
{
    kSurfaceMipmapped = 0x02,
    kSurfaceSRGB = 0x04,
    kSurfaceShadowMap = 0x08,
    kSurfaceStorageless = 0x40,
    kSurfaceAutoMipmaps = 0x80,
    kSurfaceVRStorage = 0x400,
};

struct RenderSurfaceGLES : RenderSurfaceBase
{
    int32_t volumeDepth = 1;
    // The one-shot load and store actions are the base record's (`RenderSurfaceBase`).
    bool backBuffer = false;
    uint32_t renderbuffer = 0;
    uint32_t glFormat = 0;
    int32_t dimension = 2;
};

inline bool IsStoragelessSurface(const RenderSurfaceBase* surface)
{
    return surface != nullptr && (surface->flags & kSurfaceStorageless) != 0;
}

RenderSurfaceGLES* AllocRenderSurfaceGLES();
void FreeRenderSurfaceGLES(RenderSurfaceBase* surface);
RenderSurfaceGLES* InitRenderSurfaceGLES(GLDispatchGLES& dispatch, RenderSurfaceGLES* surface, bool color,
                                         int dimension, TextureID texture, uint32_t renderbuffer, uint32_t glFormat,
                                         uint32_t flags, const SurfaceDescription& desc);
RenderSurfaceGLES* CreateStoragelessSurfaceGLES(bool color, const SurfaceDescription& desc);
RenderSurfaceGLES* CreateColorSurfaceGLES(GLDispatchGLES& dispatch, int renderTextureFormat, TextureID texture,
                                          uint32_t renderbuffer, int dimension, uint32_t flags,
                                          const SurfaceDescription& desc);
RenderSurfaceGLES* CreateDepthSurfaceGLES(GLDispatchGLES& dispatch, int depthFormat, TextureID texture,
                                          uint32_t renderbuffer, int dimension, uint32_t flags,
                                          const SurfaceDescription& desc);
void AllocateSurfaceStorageGLES(GLDispatchGLES& dispatch, RenderSurfaceGLES& surface);

// Orders setups by colour count, colour pointers, depth pointer, mip level and cube face.
struct RenderTargetSetupLess
{
    bool operator()(const RenderTargetSetup& a, const RenderTargetSetup& b) const;
};
bool SameRenderTargetKey(const RenderTargetSetup& a, const RenderTargetSetup& b);
// Every field equal, load and store bytes included.
bool SameRenderTargetSetup(const RenderTargetSetup& a, const RenderTargetSetup& b);

// Clears the bound framebuffer's buffers through the device's state (colour writes, depth
// writes and the stencil write mask are switched on for the clear).
void ClearBuffersGLES(GLDispatchGLES& dispatch, bool clearColor, bool clearDepth, bool clearStencil,
                      const float color[4], int stencil, float depth);

class FramebufferGLES
{
public:
    enum SetupKind : int
    {
        kSetupDefault = 0,
        kSetupRequested = 1,
        kSetupActive = 2,
    };

    explicit FramebufferGLES(GLDispatchGLES& dispatch);
    ~FramebufferGLES();
    FramebufferGLES(const FramebufferGLES&) = delete;
    FramebufferGLES& operator=(const FramebufferGLES&) = delete;

    // Resets the two back-buffer records, maps the default setup to the framebuffer and makes it
    // requested and active; hands the records back.
    void Init(uint32_t defaultFramebuffer, RenderSurfaceGLES*& backColor, RenderSurfaceGLES*& backDepth);
    uint32_t GetFramebufferName(const RenderTargetSetup& setup);
    void SetBackBuffer(const RenderSurfaceGLES* color, const RenderSurfaceGLES* depth, uint32_t framebuffer);
    void RegisterFramebuffer(const RenderTargetSetup& setup, uint32_t framebuffer);
    void RequestSetup(const RenderTargetSetup& setup);
    void RequestByKind(int kind, bool dontCare);
    void ApplyPending();
    // Binds the setup of the kind; whether the GL binding changed.
    bool Activate(int kind);
    // Flags 1 colour, 2 depth, 4 stencil.
    void Clear(uint32_t flags, const float color[4], int stencil, float depth);
    void SetViewport(const RectInt& rect);
    void SetScissor(const RectInt& rect);
    void ApplyViewport();
    void ApplyScissor();
    void InvalidateCache();
    void MarkDiscardContents(RenderSurfaceBase* surface);
    void ReleaseSurface(RenderSurfaceBase* surface, bool freeRecord);
    uint32_t GetFramebufferForColor(RenderSurfaceBase* surface);
    uint32_t GetFramebufferForDepth(RenderSurfaceBase* surface);
    void Discard(const bool colorFlags[8], bool depthFlag);
    void ApplyStoreActions();
    // Resolve, grab and read-back (multisampled sources go through a resolved copy).
    bool NeedsResolvedCopy(const RenderSurfaceBase* source, const RenderSurfaceBase* destination) const;
    void ResolveColor(RenderSurfaceBase* destination, RenderSurfaceBase* source);
    RenderSurfaceGLES* MakeResolvedCopy(RenderSurfaceBase* source, const RenderSurfaceBase* destination);
    void ReleaseResolvedCopy(uint32_t drawFramebuffer, RenderSurfaceGLES* copy);
    void GrabIntoTexture(RenderSurfaceBase* destination, int x, int y, int width, int height);
    // Reads the rectangle into the image at (destX, destY); only inside the image.
    bool ReadPixels(ImageReference& image, int x, int y, int width, int height, int destX, int destY);
    void ResolveDepth(RenderSurfaceBase* depth);
    // Temporary surfaces made by resolved copies so far (for diagnostics).
    int GetResolvedCopyCount() const { return m_ResolvedCopies; }

    // The built-in copy program (variant 1, created on first use); null when it cannot be built.
    BlitProgramGLES* GetBlitter();
    // The blit program when one was made (none is made here).
    BlitProgramGLES* FindBlitter() const { return m_Blitter; }

    // Draws that write no fragment (transform feedback with rasterisation discarded) still fail
    // on an incomplete draw framebuffer, such as a headless context's default one. When the bound
    // draw framebuffer is not complete, binds a 1 x 1 colour framebuffer of this manager's own
    // (made on first use); answers the name bound before, for the caller to bind again.
    uint32_t BindCompleteDrawFramebuffer();

    // Deletes every cached framebuffer other than name 0 and empties the cache, and the 1 x 1
    // framebuffer of draws without fragments.
    void ReleaseGLObjects();

    const RenderTargetSetup& GetDefaultSetup() const { return m_Default; }
    RenderTargetSetup& GetDefaultSetup() { return m_Default; }
    const RenderTargetSetup& GetActiveSetup() const { return m_Active; }
    const RenderTargetSetup& GetRequestedSetup() const { return m_Requested; }
    uint32_t GetActiveFramebuffer() const { return m_ActiveName; }
    uint32_t GetRequestedFramebuffer() const { return m_RequestedName; }
    bool IsApplied() const { return m_Applied; }
    const RectInt& GetRequestedViewport() const { return m_RequestedViewport; }
    const RectInt& GetRequestedScissor() const { return m_RequestedScissor; }
    const RectInt& GetAppliedViewport() const { return m_AppliedViewport; }
    size_t CachedFramebufferCount() const { return m_Cache.size(); }
    uint32_t GetCounter() const { return m_Counter; }
    GLDispatchGLES& GetDispatch() const { return m_Dispatch; }

    static RenderSurfaceGLES& BackBufferColor();
    static RenderSurfaceGLES& BackBufferDepth();

private:
    uint32_t CreateFramebuffer(const RenderTargetSetup& setup);
    void ClearDontCareLoads(RenderSurfaceGLES* color, RenderSurfaceGLES* depth);

    std::map<RenderTargetSetup, uint32_t, RenderTargetSetupLess> m_Cache;
    // Zero from construction; nothing on this system counts into it.
    uint32_t m_Counter = 0;
    RenderTargetSetup m_Default;
    RenderTargetSetup m_Active;
    uint32_t m_ActiveName = 0;
    RectInt m_AppliedViewport = {0, 0, 0, 0};
    RectInt m_AppliedScissor = {0, 0, 0, 0};
    RenderTargetSetup m_Requested;
    uint32_t m_RequestedName = 0;
    RectInt m_RequestedViewport = {0, 0, 0, 0};
    RectInt m_RequestedScissor = {0, 0, 0, 0};
    bool m_Applied = false;
    int m_ResolvedCopies = 0;
    BlitProgramGLES* m_Blitter = nullptr;
    // `BindCompleteDrawFramebuffer`'s framebuffer and its colour renderbuffer (0 until made).
    uint32_t m_StandInFramebuffer = 0;
    uint32_t m_StandInColor = 0;
    GLDispatchGLES& m_Dispatch;
};
