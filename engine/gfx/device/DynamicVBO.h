// `DynamicVBO`: the device's per-frame memory for geometry built on the CPU. A caller reserves
// room for its vertices and 16-bit indices (`Reserve`), writes at most that through the handle's
// pointers, commits the counts it wrote (`Commit`) and draws (`Draw`, any number of times in the
// frame). `AdvanceFrame` runs once at the end of every frame and recycles the frame's memory; a
// handle's chunk record must not be used after the frame it was reserved in.
//
// `GenericDynamicVBO` is the one implementation. Mode 1 gives every reservation a device buffer
// of its own, sized exactly; mode 2 packs the chunks of a frame into a few large buffers whose
// sizes only grow, in powers of two. Quads on a device that cannot draw them are collected in a
// scratch array and turned into triangles at the commit.
//
// Owned by its device (`GfxDevice::GetDynamicVBO`). Reservations, commits and draws run on the
// device's thread; the chunk records come from one pool shared by all instances and are taken
// and freed under a lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ChannelMap;
class GfxDevice;
class IndexBuffer;
class VertexDeclaration;
class VertexBuffer;
struct DrawBuffersRange;

// What the buffer keeps of one chunk (a chunk record). `frame` is the frame the chunk was last
// reserved in, -1 while fresh; `topology` is -1 while fresh, else a `GfxPrimitiveType`.
struct DynamicVBOChunkHandle
{
    bool indexed;
    uint32_t stride;
    uint32_t vertexCount;
    uint32_t indexCount;
    int32_t topology;
    VertexBuffer* vertexBuffer;
    IndexBuffer* indexBuffer;
    int32_t frame;
    uint32_t vertexOffset;
    uint32_t indexOffset;
    DynamicVBOChunkHandle* next;
};

// Owned by the caller, one per piece of geometry. The record is taken at the first reservation
// through the handle and reused by later ones in the same frame.
struct DynamicVBOWriteHandle
{
    uint8_t* vertices = nullptr;
    uint16_t* indices = nullptr;
    DynamicVBOChunkHandle* record = nullptr;
};

class DynamicVBO
{
public:
    virtual ~DynamicVBO() = default;
    // Room for `vertexCount` vertices of `stride` bytes and `indexCount` indices of `topology`.
    // False, with both pointers cleared, when no memory could be had.
    virtual bool Reserve(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int topology,
                         DynamicVBOWriteHandle& handle);
    // Ends the writes of the last reservation with the counts written (at most the room asked
    // for). Nothing happens when that reservation failed.
    virtual void Commit(DynamicVBOWriteHandle& handle, uint32_t verticesWritten, uint32_t indicesWritten);
    // Draws a committed chunk; 0 for the stride, vertex count or index count means the committed
    // value. Nothing is drawn for a chunk without vertices, or indexed without indices.
    virtual void Draw(const DynamicVBOWriteHandle& handle, const ChannelMap& channels, VertexDeclaration* declaration,
                      uint32_t stride = 0, uint32_t firstVertex = 0, uint32_t vertexCount = 0,
                      uint32_t firstIndexByte = 0, uint32_t indexCount = 0);
    virtual void AdvanceFrame() {}
    virtual DynamicVBOChunkHandle* AllocateChunkRecord() { return nullptr; }
    // A record taken on another thread for a reservation to come: it is kept past frame ends
    // until a reservation through it stamps its frame, or until it is dropped (then it goes at
    // the next frame end).
    virtual DynamicVBOChunkHandle* AllocateHeldChunkRecord() { return AllocateChunkRecord(); }
    virtual void DropHeldChunkRecord(DynamicVBOChunkHandle*) {}
    virtual uint8_t* GetVertexMemory(uint32_t bytes, DynamicVBOWriteHandle& handle) = 0;
    virtual uint16_t* GetIndexMemory(uint32_t bytes, DynamicVBOWriteHandle& handle) = 0;
    virtual void DrawReserved(const DynamicVBOWriteHandle& handle, const ChannelMap& channels,
                              VertexDeclaration* declaration, const DrawBuffersRange& range, uint32_t stride) = 0;
    virtual void CommitReserved(DynamicVBOWriteHandle& handle, uint32_t vertexCount, uint32_t indexCount) = 0;

    bool LastReservationSucceeded() const { return m_ReserveSucceeded; }

protected:
    // Writes the triangle indices of the record's quads into device index memory.
    void ConvertQuadsToTriangles(DynamicVBOWriteHandle& handle);

    std::vector<uint16_t> m_QuadIndices;
    bool m_ReserveSucceeded = false;
    // The last reservation collects quad indices in `m_QuadIndices`.
    bool m_CollectingQuads = false;
};

class GenericDynamicVBO : public DynamicVBO
{
public:
    GenericDynamicVBO(GfxDevice& device, int mode, uint32_t minVertexBytes, uint32_t minIndexBytes);
    ~GenericDynamicVBO() override;
    GenericDynamicVBO(const GenericDynamicVBO&) = delete;
    GenericDynamicVBO& operator=(const GenericDynamicVBO&) = delete;

    bool Reserve(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int topology,
                 DynamicVBOWriteHandle& handle) override;
    // Frees every record stamped in this frame or before it (and every fresh one), rewinds the
    // buffers and advances the frame counter, which goes from -2 to 0.
    void AdvanceFrame() override;
    DynamicVBOChunkHandle* AllocateChunkRecord() override;
    DynamicVBOChunkHandle* AllocateHeldChunkRecord() override;
    void DropHeldChunkRecord(DynamicVBOChunkHandle* record) override;
    uint8_t* GetVertexMemory(uint32_t bytes, DynamicVBOWriteHandle& handle) override;
    uint16_t* GetIndexMemory(uint32_t bytes, DynamicVBOWriteHandle& handle) override;
    void DrawReserved(const DynamicVBOWriteHandle& handle, const ChannelMap& channels, VertexDeclaration* declaration,
                      const DrawBuffersRange& range, uint32_t stride) override;
    void CommitReserved(DynamicVBOWriteHandle& handle, uint32_t vertexCount, uint32_t indexCount) override;

    int GetMode() const { return m_Mode; }
    size_t GetVertexBufferCount() const { return m_VertexBuffers.size(); }
    size_t GetIndexBufferCount() const { return m_IndexBuffers.size(); }
    VertexBuffer* GetVertexBuffer(size_t index) const { return m_VertexBuffers[index]; }
    IndexBuffer* GetIndexBuffer(size_t index) const { return m_IndexBuffers[index]; }

    // The frame counter shared by all instances.
    static int32_t GetFrameNumber();
    static void SetFrameNumber(int32_t frame);
    // Records on the shared live list.
    static size_t GetLiveRecordCount();

private:
    template <class Buffer>
    Buffer* ChooseBuffer(std::vector<Buffer*>& buffers, int64_t& current, uint32_t& offset, uint32_t bytes,
                         uint32_t stride, uint32_t minimum);
    template <class Buffer>
    bool EnsureBufferSize(Buffer* buffer, uint32_t needed);

    GfxDevice& m_Device;
    int m_Mode;
    std::vector<VertexBuffer*> m_VertexBuffers;
    std::vector<IndexBuffer*> m_IndexBuffers;
    uint32_t m_VertexWriteOffset = 0;
    uint32_t m_IndexWriteOffset = 0;
    int64_t m_CurrentVertexBuffer = -1;
    int64_t m_CurrentIndexBuffer = -1;
    uint32_t m_MinVertexBytes;
    uint32_t m_MinIndexBytes;
};
