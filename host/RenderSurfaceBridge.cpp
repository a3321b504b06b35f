/*
 * Lets the host hand its own OpenGL ES textures, renderbuffers, framebuffers and contexts to the
 * engine's graphics device. Surfaces are created around host objects, a color and depth pair is
 * tied to a host framebuffer, and that pair is then made the back buffer for a frame or after a
 * rebuild. GL names stay owned by the host, so destroying a surface first takes them out of the
 * engine's records. Most functions look up the GLES device first and do nothing, or return their
 * input, when another renderer is running. The last functions supply the engine with its context
 * and present services.
 */
#include "host/RenderSurfaceBridge.h"

#include "host/display/MetalHelper.h"

#include "host/display/DisplayManager.h"
#include "host/NuvraAppController.h"
#include "host/ScreenManagerIPhone.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/textures/LowerResBlitTexture.h"
#include "engine/gfx/device/GfxDeviceCreation.h"
#include "engine/gfx/device/RenderTargetSetup.h"
#include "engine/gfx/gles/BlitProgramGLES.h"
#include "engine/gfx/gles/FramebufferGLES.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "platform/gles/EAGLContext.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// The surfaces last passed to SetBackBufferSurfaces or OnMainSurfaceRecreated, kept as plain
// pointers without ownership and stored even when there is no GLES device.
void* gBackBufferColor = nullptr;
void* gBackBufferDepth = nullptr;
EAGLContext* gEngineContext = nullptr;
// The pairs whose framebuffer the host registered: those framebuffers are the host's.
std::vector<std::pair<RenderSurfaceBase*, RenderSurfaceBase*>> gHostFramebufferPairs;

// The OpenGL ES device when it is the device of the process.
GfxDeviceGLES* CurrentGLESDevice()
{
    // The creation test must come first, since the renderer can be asked only of an existing
    // device.
    if (!IsGfxDeviceCreated() || !IsOpenGLRenderer(GetRealGfxDevice().GetRenderer()))
        return nullptr;
    return GetCurrentGfxDeviceGLES();
}

// An unchecked cast: callers must pass surfaces made for the GLES device. Null stays null, so a
// missing depth surface is allowed.
RenderSurfaceGLES* AsGLESSurface(RenderSurfaceBase* surface)
{
    return static_cast<RenderSurfaceGLES*>(surface);
}

// Registration, lookup and removal of a framebuffer all build their key here, so the same color
// and depth pair leads to the same entry.
RenderTargetSetup PairSetup(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    RenderTargetSetup setup;
    setup.color[0] = color;
    setup.depth = depth;
    setup.colorCount = 1;
    return setup;
}

// Makes the pair the back buffer of the current context with the framebuffer registered for it.
void MakeBackBufferGLES(GfxDeviceGLES& device, RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    // The name is found through the pair, so SetGLESSurfaceFramebuffer has to run for these two
    // surfaces beforehand if the host's framebuffer is to be used.
    FramebufferGLES& framebuffers = device.GetFramebufferManager();
    const uint32_t name = framebuffers.GetFramebufferName(PairSetup(color, depth));
    framebuffers.SetBackBuffer(AsGLESSurface(color), AsGLESSurface(depth), name);
}

// Null until a main display exists; callers then fall back to the engine's context.
EAGLContext* MainDisplayContext()
{
    DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    return main != nullptr ? main->surface().context : nullptr;
}
} // namespace

// The decision is stored in m_Held, so the destructor releases exactly what was acquired, even if
// the device or threading mode changes within the scope.
HostGfxDeviceScope::HostGfxDeviceScope() : m_Held(IsGfxDeviceCreated() && GetGfxThreadingMode() == 1)
{
    if (m_Held)
        GetGfxDevice().AcquireThreadOwnership();
}

HostGfxDeviceScope::~HostGfxDeviceScope()
{
    if (m_Held)
        GetGfxDevice().ReleaseThreadOwnership();
}

RenderSurfaceBase* CreateGLESRenderSurface(RenderSurfaceBase* existing, bool color, uint32_t texture,
                                           uint32_t renderbuffer, uint32_t format, const SurfaceDescription& desc)
{
    GfxDeviceGLES* device = CurrentGLESDevice();
    if (device == nullptr)
        return existing;
    TextureID id = 0;
    if (texture != 0)
    {
        // An existing texture ID is reused, so whatever refers to it follows the new GL texture.
        // If the surface has ID 12 and the host passes texture 7, record 12 now names texture 7.
        // With texture 0 the ID stays 0 and the surface rests on the renderbuffer argument.
        id = existing != nullptr && existing->textureID != 0 ? existing->textureID : device->CreateTextureID();
        TextureRecordGLES& record = FindOrInsertTextureRecordGLES(id);
        record.glName = texture;
        record.dimension = 2;
    }
    return InitRenderSurfaceGLES(device->GetDispatch(), AsGLESSurface(existing), color, 2, id, renderbuffer, format,
                                 0, desc);
}

RenderSurfaceBase* ResetRenderSurface(RenderSurfaceBase* existing, bool color, const SurfaceDescription& desc)
{
    GfxDeviceGLES* device = CurrentGLESDevice();
    if (device == nullptr)
        return existing;
    // Gives a surface that has a size and description but no GL storage. An existing one is
    // initialised again with texture and renderbuffer 0, so it no longer refers to the host's
    // objects.
    RenderSurfaceGLES* surface = existing == nullptr ? CreateStoragelessSurfaceGLES(color, desc)
                                                     : InitRenderSurfaceGLES(device->GetDispatch(), AsGLESSurface(existing),
                                                                             color, 2, 0, 0, 0, kSurfaceStorageless, desc);
    surface->width = desc.width;
    surface->height = desc.height;
    surface->backBuffer = desc.backBuffer;
    surface->colorSurface = color;
    return surface;
}

void DestroyRenderSurface(RenderSurfaceBase* surface)
{
    GfxDeviceGLES* device = CurrentGLESDevice();
    if (surface == nullptr || device == nullptr)
        return;
    // The host's GL objects stay with the host: only the engine's record goes.
    if (surface->textureID != 0)
    {
        // Clearing the texture name, and the renderbuffer name below, must come before
        // ReleaseSurface, which could otherwise delete objects the host still owns.
        if (TextureRecordGLES* record = FindTextureRecordGLES(surface->textureID))
            record->glName = 0;
    }
    AsGLESSurface(surface)->renderbuffer = 0;
    FramebufferGLES& framebuffers = device->GetFramebufferManager();
    // A surface can be in several pairs, for instance one depth surface shared by two color
    // surfaces, so the whole list is searched. The iterator moves on by itself only when nothing
    // is erased; erase returns the next position.
    for (auto pair = gHostFramebufferPairs.begin(); pair != gHostFramebufferPairs.end();)
    {
        if (pair->first != surface && pair->second != surface)
        {
            ++pair;
            continue;
        }
        // Name 0: the cache forgets the pair without deleting the host's framebuffer.
        framebuffers.RegisterFramebuffer(PairSetup(pair->first, pair->second), 0);
        pair = gHostFramebufferPairs.erase(pair);
    }
    framebuffers.ReleaseSurface(surface, true);
}

// Which surfaces are meant does not matter: glFinish waits until all earlier commands of the
// current context are done, so none of them still uses the surfaces when the host takes them away.
void DetachRenderSurfaces(RenderSurfaceBase*, RenderSurfaceBase*)
{
    if (CurrentGLESDevice() != nullptr)
        glFinish();
}

void SetGLESSurfaceFramebuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer)
{
    GfxDeviceGLES* device = CurrentGLESDevice();
    if (device == nullptr)
        return;
    device->GetFramebufferManager().RegisterFramebuffer(PairSetup(color, depth), framebuffer);
    const std::pair<RenderSurfaceBase*, RenderSurfaceBase*> pair(color, depth);
    // Registering a pair again with another framebuffer updates the cache but adds no second list
    // entry, so DestroyRenderSurface handles each pair once.
    if (std::find(gHostFramebufferPairs.begin(), gHostFramebufferPairs.end(), pair) == gHostFramebufferPairs.end())
        gHostFramebufferPairs.push_back(pair);
}

void BindGLESFramebuffer(int target, uint32_t framebuffer)
{
    // The device's binding cache describes the device's own context; another display's context
    // is bound directly.
    GfxDeviceGLES* device = CurrentGLESDevice();
    if (device != nullptr && device->GetDispatch().GetRememberedContext() == EAGLContext::currentContext())
    {
        device->GetDispatch().BindFramebuffer(target, framebuffer);
        return;
    }
    // Target 0 binds for drawing; any other value binds for reading.
    glBindFramebuffer(target == 0 ? GL_DRAW_FRAMEBUFFER : GL_READ_FRAMEBUFFER, framebuffer);
}

bool QueryGLESExtension(const char* name)
{
    GfxDeviceGLES* device = CurrentGLESDevice();
    return device != nullptr && device->GetDispatch().QueryExtension(name);
}

// Called with the surfaces for the coming frame. The pointers are stored first, so the getters
// answer the same way on the Metal path, which returns early.
void SetBackBufferSurfaces(void* colorSurface, void* depthSurface)
{
    gBackBufferColor = colorSurface;
    gBackBufferDepth = depthSurface;
    if (NuvraSelectedRenderingAPI() == 4)
    {
        // The displays' frame starts with the device's frame (`MetalDeviceHost`).
        PrepareBackBufferMTL(colorSurface, depthSurface);
        return;
    }
    // Held to the end of the function, so starting the displays' frame below is covered as well as
    // the device calls.
    const HostGfxDeviceScope hold;
    GfxDeviceGLES* device = CurrentGLESDevice();
    if (device != nullptr && colorSurface != nullptr)
    {
        MakeBackBufferGLES(*device, static_cast<RenderSurfaceBase*>(colorSurface),
                           static_cast<RenderSurfaceBase*>(depthSurface));
        device->GetFramebufferManager().RequestSetup(device->GetFramebufferManager().GetDefaultSetup());
    }
    // Runs even without a GLES device or color surface, as the displays' frame does not depend on
    // the engine's back buffer being set.
    DisplayManager::Instance().startFrameRendering();
}

void OnMainSurfaceRecreated(void* colorSurface, void* depthSurface)
{
    gBackBufferColor = colorSurface;
    gBackBufferDepth = depthSurface;
    const HostGfxDeviceScope hold;
    GfxDeviceGLES* device = CurrentGLESDevice();
    if (device == nullptr || colorSurface == nullptr)
        return;
    auto* color = static_cast<RenderSurfaceBase*>(colorSurface);
    // The new back buffer comes first, so that the default setup requested below describes the
    // rebuilt surfaces. The screen size is taken from the color surface before rendering to it
    // resumes.
    MakeBackBufferGLES(*device, color, static_cast<RenderSurfaceBase*>(depthSurface));
    UpdateScreenSizeFromSurface(color->width, color->height);
    device->SetRenderTargets(device->GetFramebufferManager().GetDefaultSetup());
}

void NotifyScreenOrientationChange()
{
    if (IsGfxDeviceCreated())
        GetGfxDevice().OnOrientationChange();
}

void* GetBackBufferColorSurface()
{
    return gBackBufferColor;
}

void* GetBackBufferDepthSurface()
{
    return gBackBufferDepth;
}

// Draws the engine's surface onto the system's surface, scaling it when their sizes differ.
// Nothing is drawn without a GLES device, a source surface, a screen manager or a blit texture.
// Once past those tests, systemColor must not be null, because its size sets the viewport.
void PreparePresent(RenderSurfaceBase* surface, RenderSurfaceBase* systemColor, RenderSurfaceBase* systemDepth)
{
    GfxDeviceGLES* device = CurrentGLESDevice();
    if (device == nullptr || surface == nullptr || GetScreenManagerPtr() == nullptr)
        return;
    Nuvra::LowerResBlitTexture* blit = GetScreenManager().GetLowerResBlitTexture();
    if (blit == nullptr)
        return;
    const TextureID blitID = static_cast<TextureID>(blit->GetTextureID());
    const TextureRecordGLES* source = FindTextureRecordGLES(surface->textureID);
    TextureRecordGLES& target = FindOrInsertTextureRecordGLES(blitID);
    // The blit texture borrows the source's GL name, so no pixels are copied before the draw. A
    // source without a record gives name 0.
    target.glName = source != nullptr ? source->glName : 0;
    target.dimension = 2;
    blit->SetSize(surface->width, surface->height);
    // A texel is one divided by the size: 1280 by 720 gives 0.00078125 and about 0.00138889. A
    // size of zero gives 0 instead of a division by zero.
    blit->SetTexelSize(surface->width > 0 ? 1.0f / static_cast<float>(surface->width) : 0.0f,
                       surface->height > 0 ? 1.0f / static_cast<float>(surface->height) : 0.0f);
    device->SetRenderTargets(PairSetup(systemColor, systemDepth));
    device->InvalidateState();
    device->SetViewport(RectInt{0, 0, systemColor->width, systemColor->height});
    if (BlitProgramGLES* blitter = device->GetFramebufferManager().GetBlitter())
        blitter->BlitTexture(*device, blitID);
}

// The main display's context is looked up only after InitRenderingForEngine and is preferred as
// the current one. The result tells only whether the engine's context exists, whichever context
// was made current. The argument is ignored.
bool CreateGLESContextForEngine(int)
{
    gEngineContext = GetMainGLESContext();
    InitRenderingForEngine();
    EAGLContext* main = MainDisplayContext();
    if (main != nullptr)
        EAGLContext::setCurrentContext(main);
    else if (gEngineContext != nullptr)
        EAGLContext::setCurrentContext(gEngineContext);
    return gEngineContext != nullptr;
}

bool MakeMainGLESContextCurrent()
{
    EAGLContext* main = MainDisplayContext();
    // With neither context available this passes null, which leaves the thread without a current
    // context; the answer is still true.
    EAGLContext::setCurrentContext(main != nullptr ? main : gEngineContext);
    return true;
}

// Always reports a usable context that was not recreated, so the caller has no reason to rebuild
// its GL resources.
bool CheckGLESContextReset(bool& recreated)
{
    recreated = false;
    return true;
}

void* GetCurrentGLESContext()
{
    return EAGLContext::currentContext();
}

EAGLContext* GetEngineGLESContext()
{
    return gEngineContext;
}

void ClearCurrentGLESContext()
{
    EAGLContext::setCurrentContext(nullptr);
}

void ReportGLESFrameStats(const NuvraFrameStats& stats)
{
    // Passes the address of the caller's stats, which is sure to be valid only during this call.
    NotifyPresent(&stats);
}

// Releases just the blit program; gEngineContext and the current context stay as they are.
void ReleaseGLESContextForEngine()
{
    if (GfxDeviceGLES* device = GetCurrentGfxDeviceGLES())
    {
        if (BlitProgramGLES* blitter = device->GetFramebufferManager().FindBlitter())
            blitter->Release();
    }
}

// Fills only these six entries and leaves the rest of the table to whoever set it up.
void InstallGLESHostFunctions(GfxHostServices& host)
{
    host.createMasterGraphicsContext = &CreateGLESContextForEngine;
    host.acquireMainContext = &MakeMainGLESContextCurrent;
    host.checkContextLost = &CheckGLESContextReset;
    host.getCurrentGLContext = &GetCurrentGLESContext;
    host.presentFrame = &ReportGLESFrameStats;
    host.releasePresentBlitProgram = &ReleaseGLESContextForEngine;
}
