/*
 * Creates and frees the client's vertex declaration proxies and unwraps proxies into the real
 * objects stored in them. The buffer and declaration casts are unchecked, so only proxies of the
 * matching type may be passed.
 */
#include "engine/gfx/threaded/ThreadedResources.h"

// Clears here because virtual calls made from the base destructor would no longer reach this
// class's DestroyVertexDeclaration.
ThreadedVertexDeclarationCache::~ThreadedVertexDeclarationCache()
{
    Clear();
}

// The layout is not stored in the proxy, which starts with no real declaration.
VertexDeclaration* ThreadedVertexDeclarationCache::CreateVertexDeclaration(const VertexChannelsLayout&)
{
    return new ThreadedVertexDeclaration();
}

void ThreadedVertexDeclarationCache::DestroyVertexDeclaration(VertexDeclaration* declaration)
{
    delete declaration;
}

IndexBuffer* RealIndexBuffer(IndexBuffer* proxy)
{
    return proxy != nullptr ? static_cast<ThreadedIndexBuffer*>(proxy)->real : nullptr;
}

VertexBuffer* RealVertexBuffer(VertexBuffer* proxy)
{
    return proxy != nullptr ? static_cast<ThreadedVertexBuffer*>(proxy)->real : nullptr;
}

VertexDeclaration* RealVertexDeclaration(VertexDeclaration* proxy)
{
    return proxy != nullptr ? static_cast<ThreadedVertexDeclaration*>(proxy)->real : nullptr;
}

RenderSurfaceBase* RealRenderSurface(RenderSurfaceBase* proxy)
{
    return proxy != nullptr ? proxy->realSurface : nullptr;
}

RenderSurfaceBase* RealTargetSurface(RenderSurfaceBase* proxy, RenderSurfaceBase* fallback)
{
    if (proxy == nullptr)
        return nullptr;
    return proxy->realSurface != nullptr ? proxy->realSurface : fallback;
}
