#include "engine/gfx/camera/RenderManager.h"

namespace Nuvra
{
void RenderManager::ReleaseCamerasTargeting(const RenderSurfaceBase* surface)
{
    // No camera can target a surface until cameras exist; the camera component walks its list
    // here.
    (void)surface;
}

RenderManager& GetRenderManager()
{
    static RenderManager manager;
    return manager;
}
} // namespace Nuvra
