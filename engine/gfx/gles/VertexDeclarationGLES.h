// The OpenGL ES device's vertex declarations: `VertexDeclarationGLES` keeps the layout
// description it was made for (the GL attribute pointers are set from it at draw time), and
// `VertexDeclarationCacheGLES` makes and destroys them for the device's declaration cache.
// GL thread only.
#pragma once

#include "engine/gfx/device/VertexDeclarationCache.h"

class VertexDeclarationGLES : public VertexDeclaration
{
public:
    explicit VertexDeclarationGLES(const VertexChannelsLayout& description);
    ~VertexDeclarationGLES() override;

    const VertexChannelsLayout& GetLayout() const { return m_Layout; }
    // Declarations alive in the process.
    static int LiveCount();

private:
    VertexChannelsLayout m_Layout;
};

class VertexDeclarationCacheGLES : public VertexDeclarationCache
{
protected:
    VertexDeclaration* CreateVertexDeclaration(const VertexChannelsLayout& layout) override;
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override;
};
