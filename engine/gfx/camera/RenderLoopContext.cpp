/*
 * Sets up the state of a camera's render loop and hands its built-in temporary textures back to
 * the buffer pool.
 */
#include "engine/gfx/camera/RenderLoopContext.h"

#include "engine/gfx/camera/RenderBufferManager.h"

RenderLoopContext::RenderLoopContext(Nuvra::Camera& owner)
    : camera(&owner), opaqueObjects(kMemRenderer), transparentObjects(kMemRenderer)
{
    worldToCamera.SetIdentity();
}

void RenderLoopContext::ReleaseBuiltinTextures()
{
    Nuvra::RenderBufferManager* pool = Nuvra::GetRenderBufferManagerPtr();
    for (Nuvra::RenderTexture*& texture : builtinTextures)
    {
        // Without a pool the pointers are simply dropped; clearing them makes a second call
        // harmless.
        if (texture != nullptr && pool != nullptr)
            pool->ReleaseTempBuffer(texture);
        texture = nullptr;
    }
}
