/*
 * Holds the two surface pointers of the current back buffer and passes frame starts and
 * orientation changes on. The pointers are stored and returned as given, never dereferenced or
 * freed here.
 */
#include "Classes/RenderSurfaceBridge.h"

#include "Classes/Nuvra/DisplayManager.h"
#include "engine/gfx/device/GfxDevice.h"

namespace
{
void* gBackBufferColor = nullptr;
void* gBackBufferDepth = nullptr;
} // namespace

void SetBackBufferSurfaces(void* colorSurface, void* depthSurface)
{
    gBackBufferColor = colorSurface;
    gBackBufferDepth = depthSurface;
    DisplayManager::Instance().startFrameRendering();
}

void OnMainSurfaceRecreated(void* colorSurface, void* depthSurface)
{
    gBackBufferColor = colorSurface;
    gBackBufferDepth = depthSurface;
}

void NotifyScreenOrientationChange()
{
    // A change that comes before the device exists is dropped.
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
