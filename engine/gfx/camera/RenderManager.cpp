#include "engine/gfx/camera/RenderManager.h"

namespace Nuvra
{
void RenderManager::ReleaseCamerasTargeting(const RenderSurfaceBase* surface)
{
    // No camera can target a surface until cameras exist; the camera component walks its list
    // here.
    (void)surface;
}

namespace
{
RenderManager* g_RenderManager = nullptr;
}

RenderManager& GetRenderManager()
{
    if (g_RenderManager == nullptr)
        InitializeRenderManager();
    return *g_RenderManager;
}

RenderManager* GetRenderManagerPtr()
{
    return g_RenderManager;
}

void InitializeRenderManager()
{
    if (g_RenderManager == nullptr)
        g_RenderManager = new RenderManager();
}

void CleanupRenderManager()
{
    delete g_RenderManager;
    g_RenderManager = nullptr;
}
} // namespace Nuvra
