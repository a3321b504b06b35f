#include "Classes/RenderSurfaceBridge.h"

#include "Classes/Nuvra/DisplayManager.h"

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

void* GetBackBufferColorSurface()
{
    return gBackBufferColor;
}

void* GetBackBufferDepthSurface()
{
    return gBackBufferDepth;
}
