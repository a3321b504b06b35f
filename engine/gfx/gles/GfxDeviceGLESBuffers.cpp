// The index and vertex buffer slots of the OpenGL ES device.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/gfx/gles/DataBufferGLES.h"
#include "engine/gfx/gles/DrawBufferGLES.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "engine/gfx/gles/internal/GLHeaders.h"

#include <new>

// Runs index and vertex buffers through one shared set of templates and helpers, so both kinds
// behave alike. A caller either replaces the whole content with an update or brackets a write with
// begin and end; those two must be paired, because state.mapped and state.writeOffset carry the
// path chosen by the first over to the second. GL buffers come from a pool and a record holds at
// most one at a time; destroying the record, as here, releases it.
template <typename Base, typename Mapper>
DrawBufferGLES<Base, Mapper>::~DrawBufferGLES()
{
    if (state.buffer != nullptr)
        state.buffer->Release();
    state.buffer = nullptr;
}

// The destructor body lives in this source, so its instantiations are emitted here; another Base
// would need a line of its own.
template class DrawBufferGLES<IndexBuffer, IndexBufferUsageMapperGLES>;
template class DrawBufferGLES<VertexBuffer, VertexBufferUsageMapperGLES>;

namespace
{
// A GL buffer of at least `size` bytes that the GPU is not reading.
void EnsureDrawBuffer(DrawBufferStateGLES& state, size_t size)
{
    // A busy buffer is replaced, not waited for, and no contents are carried over: with 1000 bytes
    // held, a request for 600 keeps the buffer when it is idle and goes to the pool when it is
    // not.
    if (state.buffer != nullptr && state.buffer->GetSize() >= size && !state.buffer->IsBusy())
        return;
    if (state.buffer != nullptr)
        state.buffer->Release();
    state.buffer = DataBufferPoolGLES::Get().Acquire(size, state.poolUsage);
    if (state.poolUsage == 2)
        state.buffer->AllocateStorage(size, nullptr);
}

template <typename Mapper>
void UpdateDrawBuffer(DrawBufferStateGLES& state, int usage, int mode, size_t size, const void* data)
{
    state.mode = mode;
    // The pool hands out buffers by mapped usage, so one acquired for the old usage cannot stay,
    // even if it is large enough. The null pointer makes EnsureDrawBuffer fetch another.
    if (usage != state.engineUsage)
    {
        state.engineUsage = usage;
        state.poolUsage = Mapper::Map(usage);
        if (state.buffer != nullptr)
            state.buffer->Release();
        state.buffer = nullptr;
    }
    state.size = static_cast<int64_t>(size);
    EnsureDrawBuffer(state, size);
    state.buffer->Upload(0, size, data);
}

void* BeginDrawBufferWrite(DrawBufferStateGLES& state, size_t offset, size_t size)
{
    // Size 0 stands for the size of the last update: after an update of 1000 bytes, offset 0 with
    // size 0 gives a length of 1000.
    const size_t length = size == 0 ? static_cast<size_t>(state.size) : size;
    state.mapped = GetGraphicsCapsGLES().hasMapBufferRange;
    if (state.mapped)
    {
        // The mapped range must lie inside the buffer.
        EnsureDrawBuffer(state, offset + length);
        // Invalidating drops the contents of the whole buffer, so bytes not written now are
        // undefined afterwards. With explicit flushing, written bytes count only once
        // EndDrawBufferWrite flushes them.
        return state.buffer->Map(offset, length,
                                 GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_FLUSH_EXPLICIT_BIT);
    }
    // Without range mapping the caller writes to CPU memory instead. The returned pointer holds
    // until the vector is next resized or freed.
    if (state.staging.size() < static_cast<size_t>(state.size))
        state.staging.resize(static_cast<size_t>(state.size));
    if (offset > state.staging.size())
        return nullptr;
    state.writeOffset = static_cast<int64_t>(offset);
    return state.staging.data() + offset;
}

void EndDrawBufferWrite(DrawBufferStateGLES& state, size_t bytesWritten)
{
    if (state.mapped)
    {
        // GL counts the flush offset from the start of the mapped range, so it is 0 wherever the
        // write began.
        state.buffer->FlushMappedRange(0, bytesWritten);
        state.buffer->Unmap();
        state.mapped = false;
        return;
    }
    const size_t offset = static_cast<size_t>(state.writeOffset);
    // Subtracting keeps the test from overflowing: with 1000 staged bytes and offset 900, 200
    // written bytes exceed the 100 left and the write is dropped.
    if (offset > state.staging.size() || bytesWritten > state.staging.size() - offset)
        return;
    EnsureDrawBuffer(state, offset + bytesWritten);
    state.buffer->Upload(offset, bytesWritten, state.staging.data() + offset);
    // Swapping with an empty vector gives the memory back, which clear() would not. Other usages
    // keep it for the next write.
    if (state.engineUsage == 0)
        std::vector<uint8_t>().swap(state.staging);
}

template <typename T>
T* NewDrawBuffer()
{
    // Placement new needs DeleteDrawBuffer as its counterpart; a plain delete would bypass the
    // labelled allocator.
    void* memory = AllocateMemory(sizeof(T), alignof(T), kMemGfxDevice);
    return new (memory) T();
}

template <typename T>
void DeleteDrawBuffer(T* buffer)
{
    buffer->~T();
    FreeMemory(buffer, kMemGfxDevice);
}
} // namespace

IndexBuffer* GfxDeviceGLES::CreateIndexBuffer()
{
    IndexBufferGLES* buffer = NewDrawBuffer<IndexBufferGLES>();
    RegisterIndexBuffer(buffer);
    return buffer;
}

void GfxDeviceGLES::UpdateIndexBuffer(IndexBuffer* buffer, int usage, int mode, size_t size, const void* data,
                                      uint32_t)
{
    if (buffer == nullptr)
        return;
    auto* record = static_cast<IndexBufferGLES*>(buffer);
    UpdateDrawBuffer<IndexBufferUsageMapperGLES>(record->state, usage, mode, size, data);
    buffer->SetBufferSize(static_cast<uint32_t>(size));
    buffer->SetUsage(usage);
}

void* GfxDeviceGLES::BeginIndexBufferWrite(IndexBuffer* buffer, size_t offset, size_t size)
{
    return buffer != nullptr ? BeginDrawBufferWrite(static_cast<IndexBufferGLES*>(buffer)->state, offset, size)
                             : nullptr;
}

void GfxDeviceGLES::EndIndexBufferWrite(IndexBuffer* buffer, size_t bytesWritten)
{
    if (buffer != nullptr)
        EndDrawBufferWrite(static_cast<IndexBufferGLES*>(buffer)->state, bytesWritten);
}

void GfxDeviceGLES::DeleteIndexBuffer(IndexBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    // Unregistering comes first, while the object still exists.
    UnregisterIndexBuffer(buffer);
    DeleteDrawBuffer(static_cast<IndexBufferGLES*>(buffer));
}

VertexBuffer* GfxDeviceGLES::CreateVertexBuffer()
{
    VertexBufferGLES* buffer = NewDrawBuffer<VertexBufferGLES>();
    RegisterVertexBuffer(buffer);
    return buffer;
}

void GfxDeviceGLES::UpdateVertexBuffer(VertexBuffer* buffer, int usage, int mode, size_t size, const void* data,
                                       uint32_t)
{
    if (buffer == nullptr)
        return;
    auto* record = static_cast<VertexBufferGLES*>(buffer);
    UpdateDrawBuffer<VertexBufferUsageMapperGLES>(record->state, usage, mode, size, data);
    buffer->SetBufferSize(static_cast<uint32_t>(size));
    buffer->SetUsage(usage);
}

void* GfxDeviceGLES::BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t size)
{
    return buffer != nullptr ? BeginDrawBufferWrite(static_cast<VertexBufferGLES*>(buffer)->state, offset, size)
                             : nullptr;
}

void GfxDeviceGLES::EndVertexBufferWrite(VertexBuffer* buffer, size_t bytesWritten)
{
    if (buffer != nullptr)
        EndDrawBufferWrite(static_cast<VertexBufferGLES*>(buffer)->state, bytesWritten);
}

void GfxDeviceGLES::DeleteVertexBuffer(VertexBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    UnregisterVertexBuffer(buffer);
    DeleteDrawBuffer(static_cast<VertexBufferGLES*>(buffer));
}
