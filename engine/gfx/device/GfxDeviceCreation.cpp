/*
 * Chooses and creates the process's graphics device from what the host installed beforehand. The
 * setters only store values in file-level state, so they must run before CreateGfxDevice reads it.
 * That function turns the host's API choice into a renderer id and creation flags, and
 * CreateDeviceOrClient then takes either the direct path or the client path. A new device counts
 * only once SetGfxDevice accepts it, and the derived capability flags are filled in after that.
 */
#include "engine/gfx/device/GfxDeviceCreation.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/EngineCallbacks.h"
#include "engine/core/Utilities/PlatformInfo.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/device/TextureIdMap.h"
#include "engine/core/Utilities/CommandLine.h"

namespace
{
GfxHostServices g_HostServices = {};
GfxGLESDeviceCreator g_GLESCreator = nullptr;
GfxMetalDeviceCreator g_MetalCreator = nullptr;
GfxDeviceClientCreator g_ClientCreator = nullptr;
bool g_ThreadedRequested = false;

// The OpenGL ES device turns this request into a level from the host's API choice.
constexpr int kGLESLevelFromHost = 4;
} // namespace

GfxHostServices& GetGfxHostServices()
{
    return g_HostServices;
}

void SetGfxHostServices(const GfxHostServices& services)
{
    g_HostServices = services;
}

void SetGLESGfxDeviceCreator(GfxGLESDeviceCreator creator)
{
    g_GLESCreator = creator;
}

void SetMetalGfxDeviceCreator(GfxMetalDeviceCreator creator)
{
    g_MetalCreator = creator;
}

void SetGfxDeviceClientCreator(GfxDeviceClientCreator creator)
{
    g_ClientCreator = creator;
}

void SetThreadedGfxDeviceRequested(bool requested)
{
    g_ThreadedRequested = requested;
}

bool IsThreadedGfxDeviceRequested()
{
    return g_ThreadedRequested;
}

int32_t GetRendererForRenderingApi(int api)
{
    switch (api)
    {
    case 2: return kGfxRendererOpenGLES20;
    case 3: return kGfxRendererOpenGLES3x;
    case 4: return kGfxRendererMetal;
    default: return kGfxRendererNull;
    }
}

// A wish only: on the direct path it sets a flag and does not by itself start the threaded device.
bool ComputeGfxThreadingWish()
{
    return GetProcessorCount() > 1 && IsInteractiveRun();
}

bool CreateGfxDevice()
{
    GetEngineCallbacks().beforeGfxDeviceCreated().Invoke();

    const bool threaded = ComputeGfxThreadingWish();
    // A forced threading mode never applies: the direct device is made unless the host asked for
    // the threaded one.
    SetGfxThreadingMode(0);
    const int api = g_HostServices.getRenderingApi != nullptr ? g_HostServices.getRenderingApi() : 0;
    const int32_t renderer = GetRendererForRenderingApi(api);
    const bool threadedRequested = g_ThreadedRequested && g_ClientCreator != nullptr;
    // Without a threaded request the direct bit is set whatever the wish says. With several
    // processors in an interactive run the flags are 1 | 4 = 5, and the direct bit decides.
    const uint32_t flags =
        threadedRequested ? uint32_t(kGfxCreateThreaded) : ((threaded ? kGfxCreateThreaded : 0u) | kGfxCreateDirect);

    GfxDevice* device = CreateDeviceOrClient(renderer, flags);
    // A device that cannot become the global one is deleted here, as nothing else would own it.
    if (device != nullptr && !SetGfxDevice(device))
    {
        DeleteGfxDevice(device);
        device = nullptr;
    }
    if (device != nullptr)
        GetGraphicsCaps().FinishDerivedFlags();
    // The map is set up even when no device was made.
    TextureIdMap::Init();
    return device != nullptr;
}

GfxDevice* CreateDeviceOrClient(int32_t renderer, uint32_t flags)
{
    const bool threaded = (flags & kGfxCreateThreaded) != 0;
    const bool passThrough = (flags & kGfxCreatePassThrough) != 0;
    // Tested first, so the direct bit overrides the threaded bit and leaves the threading mode
    // alone.
    if ((flags & kGfxCreateDirect) != 0)
        return CreateRealGfxDevice(renderer, passThrough);

    printf_console("GfxDevice: creating device client; threaded=%i\n", threaded ? 1 : 0);
    // The mode is set before the creator runs, so code called by the creator already sees it. It
    // goes back to 0 if no client comes out.
    SetGfxThreadingMode(threaded ? 1 : 2);
    GfxDevice* client = g_ClientCreator != nullptr ? g_ClientCreator(renderer, flags) : nullptr;
    if (client == nullptr)
        SetGfxThreadingMode(0);
    return client;
}

GfxDevice* CreateRealGfxDevice(int32_t renderer, bool)
{
    if (IsOpenGLRenderer(renderer))
        return g_GLESCreator != nullptr ? g_GLESCreator(kGLESLevelFromHost) : NewNullGfxDevice();
    if (renderer == kGfxRendererMetal)
        return g_MetalCreator != nullptr ? g_MetalCreator() : nullptr;
    return nullptr;
}
