/*
 * Stages geometry in two vectors while the client is serializing and turns it into chunk and draw
 * commands; otherwise it forwards to the real device's buffer. The expected order is Reserve,
 * Commit, Draw: Reserve sets m_ChunkValid for Commit, and Commit sets m_HasData and the counts for
 * Draw. The handle's record links the three steps, as the draw command names its chunk by it.
 */
#include "engine/gfx/threaded/ThreadedDynamicVBO.h"

#include "engine/gfx/threaded/GfxCommandPayloads.h"
#include "engine/gfx/threaded/GfxCommandStream.h"
#include "engine/gfx/threaded/GfxDeviceClient.h"
#include "engine/gfx/threaded/ThreadedResources.h"

#include <new>

namespace
{
// Used for the index data as well as the vertices.
constexpr uint32_t kVertexPieceSize = 4096;
}

ThreadedDynamicVBO::ThreadedDynamicVBO(GfxDeviceClient& client) : m_Client(client) {}

ThreadedDynamicVBO::~ThreadedDynamicVBO() = default;

// Null while the client has no real device, so callers check before use.
DynamicVBO* ThreadedDynamicVBO::RealBuffer() const
{
    GfxDevice* real = m_Client.GetRealDevice();
    return real != nullptr ? &real->GetDynamicVBO() : nullptr;
}

// Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
void ThreadedDynamicVBO::FreeStaging()
{
    std::vector<uint8_t>().swap(m_Vertices);
    std::vector<uint16_t>().swap(m_Indices);
}

bool ThreadedDynamicVBO::Reserve(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int topology,
                                 DynamicVBOWriteHandle& handle)
{
    DynamicVBO* real = RealBuffer();
    if (!m_Client.IsSerializing())
    {
        const bool result = real != nullptr && real->Reserve(stride, vertexCount, indexCount, topology, handle);
        m_ReserveSucceeded = result;
        return result;
    }
    m_Stride = stride;
    m_Topology = topology;
    bool ok = true;
    try
    {
        if (vertexCount != 0)
        {
            // Computed in 64 bits so that a large request is refused instead of wrapping: 100,000
            // vertices of 50,000 bytes are 5,000,000,000, which would become 705,032,704 in 32
            // bits.
            const uint64_t bytes = static_cast<uint64_t>(vertexCount) * stride;
            ok = bytes <= UINT32_MAX;
            if (ok)
            {
                m_Vertices.resize(static_cast<size_t>(bytes));
                handle.vertices = m_Vertices.data();
                // With a stride of 0 the vector is empty and its pointer may be null, which counts
                // as failure.
                ok = handle.vertices != nullptr;
            }
        }
        if (ok && indexCount != 0)
        {
            m_Indices.resize(indexCount);
            handle.indices = m_Indices.data();
        }
    }
    catch (const std::bad_alloc&)
    {
        ok = false;
    }
    // Requested only after staging succeeded, so a failed allocation leaves no record behind.
    handle.record = ok && real != nullptr ? real->AllocateHeldChunkRecord() : nullptr;
    ok = ok && handle.record != nullptr;
    if (!ok)
    {
        // Cleared before the staging is freed, so a failed reservation hands out no dangling
        // pointers.
        handle.vertices = nullptr;
        handle.indices = nullptr;
        FreeStaging();
    }
    m_ChunkValid = ok;
    m_ReserveSucceeded = ok;
    return ok;
}

void ThreadedDynamicVBO::Commit(DynamicVBOWriteHandle& handle, uint32_t verticesWritten, uint32_t indicesWritten)
{
    if (!m_Client.IsSerializing())
    {
        if (DynamicVBO* real = RealBuffer())
            real->Commit(handle, verticesWritten, indicesWritten);
        return;
    }
    // The flag is used up here, so one successful Reserve covers one Commit.
    const bool wasValid = m_ChunkValid;
    m_ChunkValid = false;
    m_VertexCount = verticesWritten;
    m_IndexCount = indicesWritten;
    // Whether the chunk is indexed follows from the staging, not from indicesWritten.
    const bool indexed = !m_Indices.empty();
    // Nothing to draw: no vertices, or an indexed chunk without indices. Its record goes at the
    // next frame end.
    if (!wasValid || verticesWritten == 0 || (indexed && indicesWritten == 0) ||
        static_cast<uint64_t>(verticesWritten) * m_Stride > m_Vertices.size() || indicesWritten > m_Indices.size())
    {
        // Makes the following Draw return without writing a command. Besides empty chunks, this
        // covers counts beyond the reservation: with 100 vertices of 32 bytes reserved, 101 need
        // 3232 bytes but only 3200 are staged.
        m_HasData = false;
        if (DynamicVBO* real = RealBuffer())
            real->DropHeldChunkRecord(handle.record);
        FreeStaging();
        return;
    }
    m_HasData = true;
    ThreadedStreamBuffer& stream = m_Client.GetCurrentStream();
    // The reader must take the parts in this order: description, vertices, then indices if their
    // count is not 0. Four vertices of 24 bytes with six 16-bit indices send 96 and then 12 bytes.
    WriteGfxCommand(stream, kGfxCmdDynamicVBOChunk);
    const GfxCmdDynamicChunk chunk = {m_Stride, verticesWritten, indexed ? indicesWritten : 0u, m_Topology,
                                      handle.record};
    WriteGfxValue(stream, chunk);
    stream.WriteStreamingData(m_Vertices.data(), verticesWritten * m_Stride, 4, kVertexPieceSize);
    if (indexed)
        stream.WriteStreamingData(m_Indices.data(), indicesWritten * 2u, 4, kVertexPieceSize);
    stream.WriteSubmitData();
    // The handle's vertex and index pointers are invalid from here on; only its record is still
    // used.
    FreeStaging();
}

void ThreadedDynamicVBO::Draw(const DynamicVBOWriteHandle& handle, const ChannelMap& channels,
                              VertexDeclaration* declaration, uint32_t stride, uint32_t firstVertex,
                              uint32_t vertexCount, uint32_t firstIndexByte, uint32_t indexCount)
{
    if (!m_Client.IsSerializing())
    {
        // The real buffer needs the real declaration, so the proxy is unwrapped here.
        if (DynamicVBO* real = RealBuffer())
            real->Draw(handle, channels, RealVertexDeclaration(declaration), stride, firstVertex, vertexCount,
                       firstIndexByte, indexCount);
        return;
    }
    if (!m_HasData)
        return;
    m_Client.BeforeDrawCall();
    GfxCmdDynamicDraw draw = {};
    draw.channels = channels;
    // The proxy itself is sent, because the real declaration may not exist yet when the command is
    // written.
    draw.declaration = declaration;
    // These pointed into staging that Commit has freed, so only the record travels.
    draw.chunk.vertices = nullptr;
    draw.chunk.indices = nullptr;
    draw.chunk.record = handle.record;
    draw.stride = stride;
    draw.firstVertex = firstVertex;
    // Zero stands for the whole committed chunk: after a commit of 4 vertices and 6 indices, a
    // draw with default arguments sends 4 and 6.
    draw.vertexCount = vertexCount != 0 ? vertexCount : m_VertexCount;
    draw.firstIndexByte = firstIndexByte;
    draw.indexCount = indexCount != 0 ? indexCount : m_IndexCount;
    ThreadedStreamBuffer& stream = m_Client.GetCurrentStream();
    WriteGfxCommand(stream, kGfxCmdDynamicVBODraw);
    WriteGfxValue(stream, draw);
    m_Client.SubmitCommands();
}
