/*
 * Creates and refills index and vertex buffers, steps between their copies, and builds vertex
 * declarations. Update decides how many copies exist and passes usage and size to the base class;
 * RotateForWrite then moves the index that Current reads through. Update has to come first,
 * because rotation only changes the index and makes no buffer.
 */
#include "engine/gfx/metal/BufferMetal.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "platform/metal/MetalStandIn.h"

#include <cstring>
#include <new>

std::shared_ptr<MTLBuffer> MetalNewBuffer(MTLDevice& device, const void* bytes, size_t length)
{
    return device.NewBuffer(length, bytes);
}

void MetalUpdateBuffer(MTLDevice& device, std::shared_ptr<MTLBuffer>& buffer, bool forceNew, const void* bytes,
                       size_t length, size_t& outLength)
{
    // The length must match exactly: asking for 100 bytes when the buffer has 200 makes a new one.
    if (buffer && buffer->Length() == length && !forceNew)
    {
        if (bytes != nullptr && length != 0)
            std::memcpy(buffer->Contents(), bytes, length);
    }
    else
        buffer = MetalNewBuffer(device, bytes, length);
    outLength = buffer->Length();
}

template <class Base>
void BufferMetalImpl<Base>::Update(MTLDevice& device, int usage, int newTag, size_t bytes, const void* data)
{
    rotating = usage != 0;
    // Has to be worked out before SetUsage below overwrites the old usage it is compared with.
    const bool forceNew = usage != this->GetUsage() || (usage != 1 && usage != 2);
    const int copies = rotating ? 3 : 1;
    for (int i = 0; i < copies; ++i)
    {
        size_t length = 0;
        MetalUpdateBuffer(device, buffers[i], forceNew, data, bytes, length);
        size = length;
    }
    if (!rotating)
    {
        buffers[1].reset();
        buffers[2].reset();
        current = 0;
    }
    this->SetUsage(usage);
    this->SetBufferSize(uint32_t(size));
    tag = newTag;
}

template <class Base>
void BufferMetalImpl<Base>::RotateForWrite(uint32_t frame)
{
    // rotatedInFrame starts at -1, which no uint32_t frame equals, so frame 0 rotates too.
    if (!rotating || rotatedInFrame == int64_t(frame))
        return;
    rotatedInFrame = frame;
    current = (current + 1) % 3;
}

template <class Base>
void BufferMetalImpl<Base>::RecreateStorage(MTLDevice& device)
{
    buffers[current] = MetalNewBuffer(device, nullptr, size_t(size));
}

// The template bodies are in this source file, so a further base class needs its own instantiation
// here to link.
template class BufferMetalImpl<IndexBuffer>;
template class BufferMetalImpl<VertexBuffer>;

VertexDeclaration* VertexDeclarationCacheMetal::CreateVertexDeclaration(const VertexChannelsLayout& layout)
{
    void* memory = AllocateMemory(sizeof(VertexDeclarationMetal), alignof(VertexDeclarationMetal), kMemGfxDevice);
    return new (memory) VertexDeclarationMetal(layout);
}

void VertexDeclarationCacheMetal::DestroyVertexDeclaration(VertexDeclaration* declaration)
{
    if (declaration == nullptr)
        return;
    // Placement new built the object, so its destructor is called by hand and the memory goes back
    // under the same label.
    declaration->~VertexDeclaration();
    FreeMemory(declaration, kMemGfxDevice);
}
