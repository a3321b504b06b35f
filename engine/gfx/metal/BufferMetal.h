// The Metal device's index and vertex buffers and vertex declarations. Buffers live in shared
// memory: a buffer that changes (usage 1 dynamic, 2 streamed every frame) exists three times
// over and moves to its next copy at most once per frame, at its first write of the frame, so the
// CPU never writes what the GPU of the two previous frames may still read. Static buffers (usage
// 0) have one copy and get a new Metal buffer at every update.
#pragma once

#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/VertexDeclarationCache.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class MTLBuffer;
class MTLDevice;

// `newBufferWithBytes:` (bytes given) or `newBufferWithLength:`, shared memory.
std::shared_ptr<MTLBuffer> MetalNewBuffer(MTLDevice& device, const void* bytes, size_t length);
// Keeps `buffer` when it exists with that length and no new one is forced (copying the bytes
// into it when given), else makes a new one; `outLength` is the result's length.
void MetalUpdateBuffer(MTLDevice& device, std::shared_ptr<MTLBuffer>& buffer, bool forceNew, const void* bytes,
                       size_t length, size_t& outLength);

template <class Base>
class BufferMetalImpl : public Base
{
public:
    std::shared_ptr<MTLBuffer> buffers[3];
    bool rotating = false;
    int current = 0;
    int64_t rotatedInFrame = -1;
    int32_t tag = 0;
    uint64_t size = 0;

    const std::shared_ptr<MTLBuffer>& Current() const { return buffers[current]; }
    // The update of `GfxDevice::UpdateVertexBuffer` / `UpdateIndexBuffer`.
    void Update(MTLDevice& device, int usage, int newTag, size_t bytes, const void* data);
    // Moves to the next copy once per frame (rotating buffers only).
    void RotateForWrite(uint32_t frame);
    // The current copy becomes a new buffer of the same size (contents not kept).
    void RecreateStorage(MTLDevice& device);
};

using IndexBufferMetal = BufferMetalImpl<IndexBuffer>;
using VertexBufferMetal = BufferMetalImpl<VertexBuffer>;

class VertexDeclarationMetal : public VertexDeclaration
{
public:
    explicit VertexDeclarationMetal(const VertexChannelsLayout& layout) : channels(layout) {}
    VertexChannelsLayout channels;
};

class VertexDeclarationCacheMetal : public VertexDeclarationCache
{
public:
    ~VertexDeclarationCacheMetal() override { Clear(); }

protected:
    VertexDeclaration* CreateVertexDeclaration(const VertexChannelsLayout& layout) override;
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override;
};
