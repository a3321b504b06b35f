/*
 * Counts the live declarations and pairs each allocation with its release. Creation constructs in
 * place in kMemGfxDevice memory, so destruction runs the destructor by hand and frees under the
 * same label.
 */
#include "engine/gfx/gles/VertexDeclarationGLES.h"

#include "engine/core/Allocator/MemoryManager.h"

#include <new>

namespace
{
int g_LiveVertexDeclarationsGLES = 0;
} // namespace

VertexDeclarationGLES::VertexDeclarationGLES(const VertexChannelsLayout& description) : m_Layout(description)
{
    ++g_LiveVertexDeclarationsGLES;
}

VertexDeclarationGLES::~VertexDeclarationGLES()
{
    --g_LiveVertexDeclarationsGLES;
}

int VertexDeclarationGLES::LiveCount()
{
    return g_LiveVertexDeclarationsGLES;
}

VertexDeclaration* VertexDeclarationCacheGLES::CreateVertexDeclaration(const VertexChannelsLayout& layout)
{
    void* memory = AllocateMemory(sizeof(VertexDeclarationGLES), 16, kMemGfxDevice);
    return new (memory) VertexDeclarationGLES(layout);
}

void VertexDeclarationCacheGLES::DestroyVertexDeclaration(VertexDeclaration* declaration)
{
    if (declaration == nullptr)
        return;
    // The destructor is virtual, so this call through the base reaches ~VertexDeclarationGLES and
    // lowers the count; it must come before the memory is freed.
    declaration->~VertexDeclaration();
    FreeMemory(declaration, kMemGfxDevice);
}
