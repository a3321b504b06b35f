/*
 * Lends out stretches of device vertex and index buffers for geometry that is written once and
 * drawn in the same frame. Reserve picks a buffer and begins the write, the caller fills the
 * memory, Commit ends the write with the counts really used, and Draw turns the chunk's place in
 * its buffer into a draw range. Quads become indexed triangles in Commit where the device cannot
 * draw them. Write offsets and the reservation flags belong to the instance, not the handle, so
 * one reservation has to be committed before the next begins. AdvanceFrame frees the frame's
 * records and rewinds the buffers.
 */
#include "engine/core/Threads/Mutex.h"
#include "engine/gfx/device/ChunkRecordPool.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/GraphicsCaps.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <type_traits>

namespace
{
// Shared by every instance: the pool, the live list of records and the frame counter, all
// touched under the lock. The pool lives while at least one instance does.
struct DynamicVBOShared
{
    Mutex lock;
    ChunkRecordPool* pool = nullptr;
    DynamicVBOChunkHandle* live = nullptr;
    // Never -1, which marks a record no reservation has stamped; AdvanceFrame and SetFrameNumber
    // both step over that value.
    int32_t frame = 0;
    int instances = 0;
};

DynamicVBOShared& Shared()
{
    // Allocated once and not deleted, so an instance destroyed late in process exit still finds a
    // usable lock.
    static DynamicVBOShared* shared = new DynamicVBOShared();
    return *shared;
}

// Smallest power of two not below the value: 3000 gives 4096, and 0 gives 1. Above 0x80000000 no
// such power fits in 32 bits, so the value itself comes back; the loop stops there because another
// shift would turn the power into 0 and never end.
uint32_t NextPowerOfTwo(uint32_t value)
{
    uint32_t power = 1;
    while (power < value && power != 0x80000000u)
        power <<= 1;
    return power < value ? value : power;
}

// The multiple need not be a power of two: 100 with a multiple of 24 gives 120. The sum is done in
// 64 bits, and a result that does not fit is cut to UINT32_MAX, which then fails the size checks
// in ChooseBuffer instead of wrapping to a small offset.
uint32_t RoundUp(uint32_t value, uint32_t multiple)
{
    if (multiple == 0)
        return value;
    const uint64_t rounded = (static_cast<uint64_t>(value) + multiple - 1) / multiple * multiple;
    return rounded > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(rounded);
}

// A partly covered vertex counts as whole: 240 bytes at stride 24 are 10 vertices, 250 bytes are
// 11.
uint32_t VerticesInBytes(uint32_t bytes, uint32_t stride)
{
    return stride == 0 ? 0 : static_cast<uint32_t>((static_cast<uint64_t>(bytes) + stride - 1) / stride);
}
} // namespace

// ---- DynamicVBO ----

bool DynamicVBO::Reserve(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int topology,
                         DynamicVBOWriteHandle& handle)
{
    handle.vertices = nullptr;
    handle.indices = nullptr;
    m_CollectingQuads = false;
    // A record the handle already carries is used again, which is how a held record gets its
    // reservation.
    if (handle.record == nullptr)
        handle.record = AllocateChunkRecord();
    DynamicVBOChunkHandle* record = handle.record;
    if (record == nullptr)
    {
        m_ReserveSucceeded = false;
        return false;
    }
    record->stride = stride;
    record->topology = topology;
    record->indexed = indexCount != 0;
    record->vertexCount = vertexCount;
    record->indexCount = indexCount;
    // Buffers of an earlier reservation through this handle are not this one's to end.
    record->vertexBuffer = nullptr;
    record->indexBuffer = nullptr;

    // Sizes are multiplied in 64 bits so that a request too large is refused: 70,000,000 vertices
    // of 64 bytes are 4,480,000,000 bytes, which in 32 bits would wrap to 185,032,704 and pass.
    const uint64_t vertexBytes = static_cast<uint64_t>(stride) * vertexCount;
    const uint64_t indexBytes = static_cast<uint64_t>(indexCount) * 2;
    bool ok = vertexBytes <= UINT32_MAX && indexBytes <= UINT32_MAX;
    const bool quads = topology == kPrimitiveQuads && !GetGraphicsCaps().hasNativeQuads;
    // Quad indices are collected in ordinary memory, because the triangle list can only be built
    // once Commit knows the final counts. Collecting is switched on even when no indices were
    // asked for; the corners are then taken in vertex order.
    if (ok && quads)
    {
        try
        {
            m_QuadIndices.resize(indexCount);
        }
        catch (const std::bad_alloc&)
        {
            ok = false;
        }
        if (ok && indexCount > 0)
            handle.indices = m_QuadIndices.data();
        m_CollectingQuads = ok;
    }
    if (ok && vertexBytes > 0)
    {
        handle.vertices = GetVertexMemory(static_cast<uint32_t>(vertexBytes), handle);
        ok = handle.vertices != nullptr;
    }
    if (ok && indexBytes > 0 && !quads)
    {
        handle.indices = GetIndexMemory(static_cast<uint32_t>(indexBytes), handle);
        ok = handle.indices != nullptr;
    }
    if (ok)
    {
        m_ReserveSucceeded = true;
        return true;
    }
    // The vertex write may have begun before the index memory failed. Committing zero counts ends
    // it and leaves the write offsets where they were.
    CommitReserved(handle, 0, 0);
    // A chunk that got no memory draws nothing.
    record->vertexCount = 0;
    record->indexCount = 0;
    handle.vertices = nullptr;
    handle.indices = nullptr;
    m_ReserveSucceeded = false;
    m_CollectingQuads = false;
    return false;
}

void DynamicVBO::Commit(DynamicVBOWriteHandle& handle, uint32_t verticesWritten, uint32_t indicesWritten)
{
    DynamicVBOChunkHandle* record = handle.record;
    if (record == nullptr || !m_ReserveSucceeded)
        return;
    // Cleared at once, so a second Commit for the same reservation does nothing.
    m_ReserveSucceeded = false;
    // The writes began for the room asked for; more than that was never reserved.
    record->vertexCount = std::min(verticesWritten, record->vertexCount);
    record->indexCount = std::min(indicesWritten, record->indexCount);
    // Conversion comes before CommitReserved because it begins the index write and puts the index
    // buffer in the record, and CommitReserved then has to end that write.
    if (m_CollectingQuads)
    {
        ConvertQuadsToTriangles(handle);
        m_QuadIndices.clear();
        m_CollectingQuads = false;
    }
    handle.vertices = nullptr;
    handle.indices = nullptr;
    CommitReserved(handle, record->vertexCount, record->indexCount);
}

// Each group of four corners a, b, c, d becomes the triangles a b c and a c d, and corners left
// over are dropped. With 10 corners there are 2 quads, so 24 bytes are requested and the record
// ends with 12 indices.
void DynamicVBO::ConvertQuadsToTriangles(DynamicVBOWriteHandle& handle)
{
    DynamicVBOChunkHandle& record = *handle.record;
    const bool collected = record.indexed;
    const uint32_t corners = collected ? record.indexCount : record.vertexCount;
    if (corners == 0)
        return;
    const uint32_t quads = corners / 4;
    // Set before memory is requested: if there is no full quad or the request fails, the record
    // stays indexed with zero indices, and Draw skips it.
    record.indexed = true;
    record.topology = kPrimitiveTriangles;
    record.indexCount = 0;
    if (quads == 0)
        return;
    uint16_t* out = GetIndexMemory(quads * 12, handle);
    if (out == nullptr)
        return;
    for (uint32_t q = 0; q < quads; ++q)
    {
        uint16_t c[4];
        for (uint32_t k = 0; k < 4; ++k)
            c[k] = collected ? m_QuadIndices[q * 4 + k] : static_cast<uint16_t>(q * 4 + k);
        const uint16_t triangles[6] = {c[0], c[1], c[2], c[0], c[2], c[3]};
        std::copy(triangles, triangles + 6, out + q * 6);
    }
    record.indexCount = quads * 6;
}

// A zero stride, vertex count or index count means the record's own value. Positions are relative
// to the chunk, with firstIndexByte in bytes and firstVertex in vertices; for an indexed chunk
// firstVertex is added to the indices as base vertex. After a quad conversion, index positions and
// counts refer to the triangle list.
void DynamicVBO::Draw(const DynamicVBOWriteHandle& handle, const ChannelMap& channels, VertexDeclaration* declaration,
                      uint32_t stride, uint32_t firstVertex, uint32_t vertexCount, uint32_t firstIndexByte,
                      uint32_t indexCount)
{
    const DynamicVBOChunkHandle* record = handle.record;
    if (record == nullptr || record->vertexCount == 0 || (record->indexed && record->indexCount == 0))
        return;
    stride = stride != 0 ? stride : record->stride;
    vertexCount = vertexCount != 0 ? vertexCount : record->vertexCount;
    indexCount = indexCount != 0 ? indexCount : record->indexCount;
    DrawBuffersRange range{record->topology, 0, 0, 0, 0, static_cast<int32_t>(vertexCount), 1};
    if (record->indexed)
    {
        range.firstIndexByte = static_cast<int32_t>(firstIndexByte);
        range.indexCount = static_cast<int32_t>(indexCount);
        range.baseVertex = static_cast<int32_t>(firstVertex);
    }
    else
        range.firstVertex = static_cast<int32_t>(firstVertex);
    DrawReserved(handle, channels, declaration, range, stride);
}

// ---- GenericDynamicVBO ----

GenericDynamicVBO::GenericDynamicVBO(GfxDevice& device, int mode, uint32_t minVertexBytes, uint32_t minIndexBytes)
    : m_Device(device), m_Mode(mode), m_MinVertexBytes(minVertexBytes), m_MinIndexBytes(minIndexBytes)
{
    m_VertexBuffers.reserve(8);
    m_IndexBuffers.reserve(8);
    DynamicVBOShared& shared = Shared();
    Mutex::AutoLock lock(shared.lock);
    if (shared.instances++ == 0)
        shared.pool = new ChunkRecordPool();
}

GenericDynamicVBO::~GenericDynamicVBO()
{
    // Buffers go back through the device they came from, so the device has to outlive this object.
    for (VertexBuffer* buffer : m_VertexBuffers)
        m_Device.DeleteVertexBuffer(buffer);
    for (IndexBuffer* buffer : m_IndexBuffers)
        m_Device.DeleteIndexBuffer(buffer);
    DynamicVBOShared& shared = Shared();
    Mutex::AutoLock lock(shared.lock);
    // Records of other live instances stay theirs; the last instance takes the pool with it.
    if (--shared.instances != 0)
        return;
    shared.live = nullptr;
    delete shared.pool;
    shared.pool = nullptr;
}

bool GenericDynamicVBO::Reserve(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int topology,
                                DynamicVBOWriteHandle& handle)
{
    // The shared lock is taken only after the base call, since allocating a record takes it too. A
    // failed reservation is not stamped: a fresh record keeps -1 and goes at the next
    // AdvanceFrame, while a held one stays held.
    if (!DynamicVBO::Reserve(stride, vertexCount, indexCount, topology, handle))
        return false;
    DynamicVBOShared& shared = Shared();
    Mutex::AutoLock lock(shared.lock);
    handle.record->frame = shared.frame;
    return true;
}

namespace
{
// A record on the shared live list, first reserved in `frame` (-1: fresh).
DynamicVBOChunkHandle* AllocateLiveRecord(DynamicVBOShared& shared, int32_t frame)
{
    Mutex::AutoLock lock(shared.lock);
    DynamicVBOChunkHandle* record = shared.pool != nullptr ? shared.pool->Allocate() : nullptr;
    if (record == nullptr)
        return nullptr;
    *record = DynamicVBOChunkHandle{false, 0, 0, 0, -1, nullptr, nullptr, frame, 0, 0, shared.live};
    shared.live = record;
    return record;
}
} // namespace

DynamicVBOChunkHandle* GenericDynamicVBO::AllocateChunkRecord()
{
    return AllocateLiveRecord(Shared(), -1);
}

DynamicVBOChunkHandle* GenericDynamicVBO::AllocateHeldChunkRecord()
{
    // Past every frame number: kept until a reservation stamps it or it is dropped.
    return AllocateLiveRecord(Shared(), INT32_MAX);
}

// Frees nothing itself; the lowered number lets a later AdvanceFrame collect the record. A held
// record that was reserved is freed with its frame like the rest, so it must not be dropped after
// that.
void GenericDynamicVBO::DropHeldChunkRecord(DynamicVBOChunkHandle* record)
{
    if (record == nullptr)
        return;
    DynamicVBOShared& shared = Shared();
    Mutex::AutoLock lock(shared.lock);
    record->frame = -1;
}

// Ends the frame for the records of every instance, but rewinds only this instance's buffers.
// Handles must not use their records afterwards, because those stamped with this frame or an
// earlier one return to the pool.
void GenericDynamicVBO::AdvanceFrame()
{
    DynamicVBOShared& shared = Shared();
    {
        Mutex::AutoLock lock(shared.lock);
        DynamicVBOChunkHandle** link = &shared.live;
        while (*link != nullptr)
        {
            DynamicVBOChunkHandle* record = *link;
            if (record->frame <= shared.frame)
            {
                *link = record->next;
                shared.pool->Free(record);
            }
            else
                link = &record->next;
        }
        // The step is made in unsigned arithmetic, as signed overflow is undefined. From -2 the
        // counter goes to 0 and so misses -1.
        shared.frame = shared.frame == -2 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(shared.frame) + 1u);
    }
    if (m_CurrentVertexBuffer != -1)
        m_CurrentVertexBuffer = 0;
    if (m_CurrentIndexBuffer != -1)
        m_CurrentIndexBuffer = 0;
    m_VertexWriteOffset = 0;
    m_IndexWriteOffset = 0;
}

// In mode 2 a buffer only grows, to a power of two: 5000 bytes needed in a 4096-byte buffer make
// it 8192. In other modes it is set to exactly the size needed, even if that shrinks it. The size
// is read again at the end because the update may not have delivered it.
template <class Buffer>
bool GenericDynamicVBO::EnsureBufferSize(Buffer* buffer, uint32_t needed)
{
    const uint32_t size = buffer->GetBufferSize();
    uint32_t newSize = size;
    if (m_Mode == 2)
    {
        if (size < needed)
            newSize = NextPowerOfTwo(needed);
    }
    else if (size != needed)
        newSize = needed;
    if (newSize != size)
    {
        if constexpr (std::is_same_v<Buffer, VertexBuffer>)
            m_Device.UpdateVertexBuffer(buffer, m_Mode, 1, newSize, nullptr, 0);
        else
            m_Device.UpdateIndexBuffer(buffer, m_Mode, 1, newSize, nullptr, 0);
    }
    return buffer->GetBufferSize() >= needed;
}

// Picks the buffer and the offset for the next chunk. In mode 2 chunks follow each other in one
// buffer until the next does not fit; in other modes each chunk moves on to another buffer and
// starts at 0. An index of -1 means no buffer has been used yet.
template <class Buffer>
Buffer* GenericDynamicVBO::ChooseBuffer(std::vector<Buffer*>& buffers, int64_t& current, uint32_t& offset,
                                        uint32_t bytes, uint32_t stride, uint32_t minimum)
{
    if (m_Mode != 2)
    {
        ++current;
        offset = 0;
    }
    else if (current == -1)
        current = 0;
    else
    {
        // The start is aligned to whole vertices because DrawReserved addresses the chunk by
        // vertex number. With offset 100, stride 24 and 240 bytes, the chunk would cover 120 to
        // 360; a 360-byte buffer counts as full, so the next one is taken.
        offset = RoundUp(offset, stride);
        if (static_cast<uint64_t>(offset) + bytes >= buffers[static_cast<size_t>(current)]->GetBufferSize())
        {
            ++current;
            offset = 0;
        }
    }
    if (static_cast<size_t>(current) >= buffers.size())
    {
        Buffer* created;
        if constexpr (std::is_same_v<Buffer, VertexBuffer>)
            created = m_Device.CreateVertexBuffer();
        else
            created = m_Device.CreateIndexBuffer();
        if (created == nullptr)
        {
            // Steps back so that the index does not point past the end of the list.
            --current;
            return nullptr;
        }
        buffers.push_back(created);
    }
    Buffer* buffer = buffers[static_cast<size_t>(current)];
    if (!EnsureBufferSize(buffer, std::max(bytes, minimum)))
        return nullptr;
    // The chunk must lie inside the buffer whatever its size came to be.
    if (static_cast<uint64_t>(offset) + bytes > buffer->GetBufferSize())
        return nullptr;
    return buffer;
}

uint8_t* GenericDynamicVBO::GetVertexMemory(uint32_t bytes, DynamicVBOWriteHandle& handle)
{
    VertexBuffer* buffer = ChooseBuffer(m_VertexBuffers, m_CurrentVertexBuffer, m_VertexWriteOffset, bytes,
                                        handle.record->stride, m_MinVertexBytes);
    if (buffer == nullptr)
        return nullptr;
    auto* memory = static_cast<uint8_t*>(m_Device.BeginVertexBufferWrite(buffer, m_VertexWriteOffset, bytes));
    // Recorded only once the write has begun, since CommitReserved ends a write for each buffer it
    // finds in the record.
    if (memory != nullptr)
        handle.record->vertexBuffer = buffer;
    return memory;
}

// The index offset is rounded up to the record's vertex stride as well: after 12 bytes of indices,
// a chunk of stride 24 starts at 24.
uint16_t* GenericDynamicVBO::GetIndexMemory(uint32_t bytes, DynamicVBOWriteHandle& handle)
{
    IndexBuffer* buffer = ChooseBuffer(m_IndexBuffers, m_CurrentIndexBuffer, m_IndexWriteOffset, bytes,
                                       handle.record->stride, m_MinIndexBytes);
    if (buffer == nullptr)
        return nullptr;
    auto* memory = static_cast<uint16_t*>(m_Device.BeginIndexBufferWrite(buffer, m_IndexWriteOffset, bytes));
    if (memory != nullptr)
        handle.record->indexBuffer = buffer;
    return memory;
}

// Offsets move by what was written, not by what was reserved: 100 vertices reserved and 40 written
// at stride 24 advance by 960 bytes, and the rest is free for the next chunk. The record takes its
// offset before the move. The products fit in 32 bits because Reserve checked the full sizes and
// Commit only lowers the counts.
void GenericDynamicVBO::CommitReserved(DynamicVBOWriteHandle& handle, uint32_t vertexCount, uint32_t indexCount)
{
    DynamicVBOChunkHandle* record = handle.record;
    if (record == nullptr)
        return;
    const uint32_t vertexBytes = vertexCount * record->stride;
    const uint32_t indexBytes = indexCount * 2;
    record->vertexOffset = m_VertexWriteOffset;
    m_VertexWriteOffset += vertexBytes;
    record->indexOffset = m_IndexWriteOffset;
    m_IndexWriteOffset += indexBytes;
    if (record->vertexBuffer != nullptr)
        m_Device.EndVertexBufferWrite(record->vertexBuffer, vertexBytes);
    if (record->indexBuffer != nullptr)
        m_Device.EndIndexBufferWrite(record->indexBuffer, indexBytes);
}

// The stream starts at the beginning of the buffer, and the chunk is reached through the vertex
// numbers. A chunk at byte 240 with stride 24 starts at vertex 10, so a caller's base vertex of 2
// becomes 12. Index positions are shifted in bytes instead.
void GenericDynamicVBO::DrawReserved(const DynamicVBOWriteHandle& handle, const ChannelMap& channels,
                                     VertexDeclaration* declaration, const DrawBuffersRange& range, uint32_t stride)
{
    const DynamicVBOChunkHandle& record = *handle.record;
    const VertexStreamSource stream{record.vertexBuffer, static_cast<uint16_t>(stride), 0, 0};
    DrawBuffersRange draw = range;
    // The chunk's first vertex inside its buffer, in whole vertices, comes before the caller's.
    const auto chunkVertex = static_cast<int32_t>(VerticesInBytes(record.vertexOffset, stride));
    if (record.indexed)
    {
        draw.firstIndexByte += static_cast<int32_t>(record.indexOffset);
        draw.baseVertex += chunkVertex;
    }
    else
        draw.firstVertex += chunkVertex;
    m_Device.DrawBuffers(record.indexed ? record.indexBuffer : nullptr, &stream, 1, &draw, 1, declaration, channels);
}

int32_t GenericDynamicVBO::GetFrameNumber()
{
    DynamicVBOShared& shared = Shared();
    Mutex::AutoLock lock(shared.lock);
    return shared.frame;
}

void GenericDynamicVBO::SetFrameNumber(int32_t frame)
{
    DynamicVBOShared& shared = Shared();
    Mutex::AutoLock lock(shared.lock);
    shared.frame = frame == -1 ? 0 : frame;
}

// Walks the whole list under the lock. Held records count, as do dropped or used ones that
// AdvanceFrame has not yet freed.
size_t GenericDynamicVBO::GetLiveRecordCount()
{
    DynamicVBOShared& shared = Shared();
    Mutex::AutoLock lock(shared.lock);
    size_t count = 0;
    for (const DynamicVBOChunkHandle* record = shared.live; record != nullptr; record = record->next)
        ++count;
    return count;
}
