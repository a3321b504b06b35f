/*
 * Manages what a camera's render context holds: it owns the image filters, while the camera is
 * only referenced and the temporary textures go back to their pool.
 */
#include "engine/gfx/renderloops/RenderLoopContext.h"

#include "engine/gfx/effects/ImageFilters.h"
#include "engine/gfx/effects/RenderBufferManager.h"

RenderLoopContext::RenderLoopContext(Nuvra::Camera& owner)
    : camera(&owner), opaqueObjects(kMemRenderer), transparentObjects(kMemRenderer),
      imageFilters(new Nuvra::ImageFilters())
{
    worldToCamera.SetIdentity();
}

RenderLoopContext::~RenderLoopContext()
{
    delete imageFilters;
}

void RenderLoopContext::ReleaseBuiltinTextures()
{
    Nuvra::RenderBufferManager* pool = Nuvra::GetRenderBufferManagerPtr();
    for (Nuvra::RenderTexture*& texture : builtinTextures)
    {
        if (texture != nullptr && pool != nullptr)
            pool->ReleaseTempBuffer(texture);
        // Emptying the slot makes a repeated call harmless, and happens even when no pool exists.
        texture = nullptr;
    }
}
