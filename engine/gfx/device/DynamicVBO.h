// `DynamicVBO`: the device's per-frame dynamic vertex and index data. A caller asks for a chunk
// with room for its vertices and 16-bit indices (`GetChunk`), fills it and hands it back with the
// numbers written (`ReleaseChunk`); the chunk's geometry stays valid until the frame ends.
// `FrameEnd` runs once per frame and lets the buffer recycle the frame's chunk records.
//
// `GenericDynamicVBO` is the buffer of the OpenGL ES device: its chunks live in one vertex and
// one index buffer of the device, grown through the device's buffer updates and written through
// its begin and end write operations.
//
// Owned by its device (`GfxDevice::GetDynamicVBO`), alive as long as the device. The chunk
// records are taken and freed under a lock; everything else runs on the device's thread.
#pragma once

#include "engine/core/Threads/Mutex.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ChannelMap;
class GfxDevice;
class IndexBuffer;
class VertexDeclaration;
class VertexBuffer;

// What the buffer keeps of one chunk. `frame` is the frame the chunk was last handed out in;
// kDynamicVBONoFrame marks a record made ahead of use, which frame ends never free.
constexpr uint32_t kDynamicVBONoFrame = 4294967295u;

struct DynamicVBOChunkHandle
{
    bool indexed = false;
    uint32_t stride = 0;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    // The topology of `GfxPrimitiveType` (0 triangles, 1 triangle strip ...).
    int renderMode = 0;
    uint32_t frame = kDynamicVBONoFrame;
};

struct DynamicVBOChunk
{
    void* vertices = nullptr;
    void* indices = nullptr;
    // When set before `GetChunk`, the chunk uses this record instead of taking a new one.
    DynamicVBOChunkHandle* handle = nullptr;
};

class DynamicVBO
{
public:
    virtual ~DynamicVBO() = default;
    // Room for `maxVertices` vertices of `stride` bytes and `maxIndices` indices. False, with
    // the chunk cleared, when no memory could be had (a buffer without storage never has any).
    virtual bool GetChunk(uint32_t stride, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                          DynamicVBOChunk& chunk);
    virtual void ReleaseChunk(DynamicVBOChunk& chunk, uint32_t verticesWritten, uint32_t indicesWritten);
    // Draws a released chunk with its topology and the counts it was released with; nothing
    // for a chunk without a record or without vertices.
    virtual void DrawChunk(const DynamicVBOChunk& chunk, const ChannelMap& channels, VertexDeclaration* declaration);
    // The frame's geometry is no longer needed.
    virtual void FrameEnd() {}
    // A chunk record for use in a later `GetChunk`; none when the buffer keeps no records.
    virtual DynamicVBOChunkHandle* CreateChunkHandle() { return nullptr; }
};

class GenericDynamicVBO : public DynamicVBO
{
public:
    // Chunk buffers are created with the engine buffer usage and grown to at least the minimum
    // sizes in bytes.
    GenericDynamicVBO(GfxDevice& device, int usage, size_t minVertexBytes, size_t minIndexBytes);
    ~GenericDynamicVBO() override;
    GenericDynamicVBO(const GenericDynamicVBO&) = delete;
    GenericDynamicVBO& operator=(const GenericDynamicVBO&) = delete;

    bool GetChunk(uint32_t stride, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                  DynamicVBOChunk& chunk) override;
    void ReleaseChunk(DynamicVBOChunk& chunk, uint32_t verticesWritten, uint32_t indicesWritten) override;
    // One `DrawBuffers` over the chunk buffers: indexed when the chunk has indices.
    void DrawChunk(const DynamicVBOChunk& chunk, const ChannelMap& channels, VertexDeclaration* declaration) override;
    // Frees every record last used in this frame or earlier (records made ahead of use stay),
    // then advances the frame number, which wraps from 4294967294 to 0.
    void FrameEnd() override;
    DynamicVBOChunkHandle* CreateChunkHandle() override;

    uint32_t GetFrameNumber() const { return m_Frame; }
    // Starts counting frames at `frame` (below kDynamicVBONoFrame).
    void SetFrameNumber(uint32_t frame) { m_Frame = frame; }
    size_t GetLiveHandleCount();
    VertexBuffer* GetVertexBuffer() const { return m_Vertices.vertex; }
    IndexBuffer* GetIndexBuffer() const { return m_Indices.index; }
    size_t GetVertexCapacity() const { return m_Vertices.capacity; }
    size_t GetIndexCapacity() const { return m_Indices.capacity; }

private:
    struct ChunkBuffer
    {
        VertexBuffer* vertex = nullptr;
        IndexBuffer* index = nullptr;
        size_t capacity = 0;
        size_t minimum = 0;
    };
    bool Reserve(ChunkBuffer& buffer, size_t bytes);
    void Clear(DynamicVBOChunk& chunk);

    GfxDevice& m_Device;
    int m_Usage;
    ChunkBuffer m_Vertices;
    ChunkBuffer m_Indices;
    Mutex m_HandleLock;
    std::vector<std::unique_ptr<DynamicVBOChunkHandle>> m_LiveHandles;
    std::vector<std::unique_ptr<DynamicVBOChunkHandle>> m_FreeHandles;
    uint32_t m_Frame = 0;
    // Whether the last `GetChunk` answered true (a release without a chunk writes nothing).
    bool m_ChunkOpen = false;
};
