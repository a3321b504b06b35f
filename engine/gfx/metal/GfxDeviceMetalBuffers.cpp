// The Metal device's index and vertex buffers and vertex declarations.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/gfx/metal/BufferMetal.h"
#include "engine/gfx/metal/GfxDeviceMetal.h"
#include "platform/metal/MetalStandIn.h"

#include <new>

namespace
{
// Manages the lifetime and filling of the device's index and vertex buffers. Creation allocates
// and registers a buffer, and deletion unregisters it before its memory goes back under the same
// memory label. Contents arrive either as a full update or through a pointer into the current
// MTLBuffer, obtained after the buffer has rotated for the current frame. Uploads are counted in
// the frame statistics.
template <class T>
T* NewBuffer()
{
    void* memory = AllocateMemory(sizeof(T), alignof(T), kMemGfxDevice);
    return new (memory) T();
}

// The destructor is run by hand because the object was built with placement new. T must be the
// concrete type that NewBuffer created.
template <class T>
void FreeBuffer(T* buffer)
{
    buffer->~T();
    FreeMemory(buffer, kMemGfxDevice);
}

template <class T>
void* BeginWrite(T* buffer, size_t offset, size_t size)
{
    if (buffer == nullptr)
        return nullptr;
    // Rotation comes before Current() is read, so that the pointer handed out belongs to the
    // buffer the rotation left current.
    buffer->RotateForWrite(GfxDeviceMetal::GetFrameCounter());
    // Testing the offset first keeps the subtraction from wrapping. With a length of 256 and
    // offset 192, a size of 64 passes and 65 is refused.
    const std::shared_ptr<MTLBuffer>& current = buffer->Current();
    // A write must lie inside the buffer.
    if (!current || offset > current->Length() || size > current->Length() - offset)
        return nullptr;
    return current->Contents() + offset;
}
} // namespace

IndexBuffer* GfxDeviceMetal::CreateIndexBuffer()
{
    auto* buffer = NewBuffer<IndexBufferMetal>();
    RegisterIndexBuffer(buffer);
    return buffer;
}

VertexBuffer* GfxDeviceMetal::CreateVertexBuffer()
{
    auto* buffer = NewBuffer<VertexBufferMetal>();
    RegisterVertexBuffer(buffer);
    return buffer;
}

void GfxDeviceMetal::UpdateIndexBuffer(IndexBuffer* buffer, int usage, int mode, size_t size, const void* data,
                                       uint32_t)
{
    if (buffer == nullptr)
        return;
    static_cast<IndexBufferMetal*>(buffer)->Update(*m_Device, usage, mode, size, data);
    // Null data still reaches Update, but it is not counted as a write.
    if (data != nullptr)
    {
        ++GetFrameStats().bufferWrites;
        GetFrameStats().bufferWriteBytes += int32_t(size);
    }
}

void GfxDeviceMetal::UpdateVertexBuffer(VertexBuffer* buffer, int usage, int mode, size_t size, const void* data,
                                        uint32_t)
{
    if (buffer == nullptr)
        return;
    static_cast<VertexBufferMetal*>(buffer)->Update(*m_Device, usage, mode, size, data);
    if (data != nullptr)
    {
        ++GetFrameStats().vertexBufferUploads;
        GetFrameStats().vertexBufferUploadBytes += int32_t(size);
    }
}

void* GfxDeviceMetal::BeginIndexBufferWrite(IndexBuffer* buffer, size_t offset, size_t size)
{
    if (buffer == nullptr)
        return nullptr;
    // Counted before the range check, and with the whole buffer's size rather than the requested
    // size.
    ++GetFrameStats().bufferWrites;
    GetFrameStats().bufferWriteBytes += int32_t(buffer->GetBufferSize());
    return BeginWrite(static_cast<IndexBufferMetal*>(buffer), offset, size);
}

void* GfxDeviceMetal::BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t size)
{
    if (buffer == nullptr)
        return nullptr;
    ++GetFrameStats().vertexBufferUploads;
    GetFrameStats().vertexBufferUploadBytes += int32_t(buffer->GetBufferSize());
    return BeginWrite(static_cast<VertexBufferMetal*>(buffer), offset, size);
}

void GfxDeviceMetal::DeleteIndexBuffer(IndexBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    // Unregistering needs the live object, so it precedes the free.
    UnregisterIndexBuffer(buffer);
    FreeBuffer(static_cast<IndexBufferMetal*>(buffer));
}

void GfxDeviceMetal::DeleteVertexBuffer(VertexBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    UnregisterVertexBuffer(buffer);
    FreeBuffer(static_cast<VertexBufferMetal*>(buffer));
}

void GfxDeviceMetal::SetVertexBufferDebugName(VertexBuffer* buffer, const char* name)
{
    // Casting a null pointer gives null, so one test after the cast is enough. The label goes to
    // the MTLBuffer that is current now.
    auto* metal = static_cast<VertexBufferMetal*>(buffer);
    if (metal != nullptr && metal->Current() && name != nullptr)
        metal->Current()->SetLabel(name);
}

void GfxDeviceMetal::SetIndexBufferDebugName(IndexBuffer* buffer, const char* name)
{
    auto* metal = static_cast<IndexBufferMetal*>(buffer);
    if (metal != nullptr && metal->Current() && name != nullptr)
        metal->Current()->SetLabel(name);
}

VertexDeclaration* GfxDeviceMetal::GetVertexDeclaration(const VertexChannelsLayout& layout)
{
    // DrawBuffers puts the returned address in its pipeline key, so two declaration objects mean
    // two pipelines even for equal layouts.
    return m_Declarations->GetVertexDeclaration(layout);
}
