#include "engine/gfx/device/DynamicVBO.h"

#include "engine/gfx/device/GfxDevice.h"

#include <algorithm>
#include <cstdint>

bool DynamicVBO::GetChunk(uint32_t, uint32_t, uint32_t, int, DynamicVBOChunk& chunk)
{
    chunk = DynamicVBOChunk();
    return false;
}

void DynamicVBO::ReleaseChunk(DynamicVBOChunk&, uint32_t, uint32_t) {}
void DynamicVBO::DrawChunk(const DynamicVBOChunk&, const ChannelMap&, VertexDeclaration*) {}

GenericDynamicVBO::GenericDynamicVBO(GfxDevice& device, int usage, size_t minVertexBytes, size_t minIndexBytes)
    : m_Device(device), m_Usage(usage)
{
    m_Vertices.minimum = minVertexBytes;
    m_Indices.minimum = minIndexBytes;
}

GenericDynamicVBO::~GenericDynamicVBO()
{
    if (m_Vertices.vertex != nullptr)
        m_Device.DeleteVertexBuffer(m_Vertices.vertex);
    if (m_Indices.index != nullptr)
        m_Device.DeleteIndexBuffer(m_Indices.index);
}

bool GenericDynamicVBO::Reserve(ChunkBuffer& buffer, size_t bytes)
{
    const bool isVertex = &buffer == &m_Vertices;
    if (isVertex && buffer.vertex == nullptr)
        buffer.vertex = m_Device.CreateVertexBuffer();
    if (!isVertex && buffer.index == nullptr)
        buffer.index = m_Device.CreateIndexBuffer();
    if (isVertex ? buffer.vertex == nullptr : buffer.index == nullptr)
        return false;
    if (buffer.capacity >= bytes)
        return true;
    // Growth at least doubles, so a frame of rising chunk sizes reallocates only a few times.
    const size_t size = std::max({bytes, buffer.minimum, buffer.capacity * 2});
    if (isVertex)
        m_Device.UpdateVertexBuffer(buffer.vertex, m_Usage, 1, size, nullptr, 0);
    else
        m_Device.UpdateIndexBuffer(buffer.index, m_Usage, 1, size, nullptr, 0);
    buffer.capacity = size;
    return true;
}

void GenericDynamicVBO::Clear(DynamicVBOChunk& chunk)
{
    chunk = DynamicVBOChunk();
    m_ChunkOpen = false;
}

bool GenericDynamicVBO::GetChunk(uint32_t stride, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                                 DynamicVBOChunk& chunk)
{
    const uint64_t vertexBytes = static_cast<uint64_t>(stride) * maxVertices;
    const uint64_t indexBytes = static_cast<uint64_t>(maxIndices) * sizeof(uint16_t);
    if (vertexBytes == 0 || vertexBytes > SIZE_MAX / 2 || indexBytes > SIZE_MAX / 2 ||
        !Reserve(m_Vertices, static_cast<size_t>(vertexBytes)))
    {
        Clear(chunk);
        return false;
    }
    void* vertices = m_Device.BeginVertexBufferWrite(m_Vertices.vertex, 0, static_cast<size_t>(vertexBytes));
    if (vertices == nullptr)
    {
        Clear(chunk);
        return false;
    }
    void* indices = nullptr;
    if (indexBytes > 0)
    {
        if (Reserve(m_Indices, static_cast<size_t>(indexBytes)))
            indices = m_Device.BeginIndexBufferWrite(m_Indices.index, 0, static_cast<size_t>(indexBytes));
        if (indices == nullptr)
        {
            m_Device.EndVertexBufferWrite(m_Vertices.vertex, 0);
            Clear(chunk);
            return false;
        }
    }
    DynamicVBOChunkHandle* handle = chunk.handle != nullptr ? chunk.handle : CreateChunkHandle();
    {
        Mutex::AutoLock lock(m_HandleLock);
        handle->frame = m_Frame;
    }
    handle->indexed = indexBytes > 0;
    handle->stride = stride;
    // Until the release the counts hold the room asked for.
    handle->vertexCount = maxVertices;
    handle->indexCount = maxIndices;
    handle->renderMode = renderMode;
    chunk.vertices = vertices;
    chunk.indices = indices;
    chunk.handle = handle;
    m_ChunkOpen = true;
    return true;
}

void GenericDynamicVBO::ReleaseChunk(DynamicVBOChunk& chunk, uint32_t verticesWritten, uint32_t indicesWritten)
{
    if (!m_ChunkOpen || chunk.handle == nullptr)
        return;
    m_ChunkOpen = false;
    DynamicVBOChunkHandle& handle = *chunk.handle;
    // A caller cannot have written more than it asked room for.
    handle.vertexCount = std::min(verticesWritten, handle.vertexCount);
    handle.indexCount = handle.indexed ? std::min(indicesWritten, handle.indexCount) : 0;
    m_Device.EndVertexBufferWrite(m_Vertices.vertex, static_cast<size_t>(handle.vertexCount) * handle.stride);
    if (handle.indexed)
        m_Device.EndIndexBufferWrite(m_Indices.index, static_cast<size_t>(handle.indexCount) * sizeof(uint16_t));
}

void GenericDynamicVBO::DrawChunk(const DynamicVBOChunk& chunk, const ChannelMap& channels,
                                  VertexDeclaration* declaration)
{
    const DynamicVBOChunkHandle* handle = chunk.handle;
    if (handle == nullptr || handle->vertexCount == 0 || m_Vertices.vertex == nullptr)
        return;
    if (handle->indexed && (handle->indexCount == 0 || m_Indices.index == nullptr))
        return;
    const VertexStreamSource stream{m_Vertices.vertex, static_cast<uint16_t>(handle->stride), 0, 0};
    const DrawBuffersRange range{handle->renderMode,
                                 0,
                                 handle->indexed ? static_cast<int32_t>(handle->indexCount) : 0,
                                 0,
                                 0,
                                 static_cast<int32_t>(handle->vertexCount),
                                 1};
    m_Device.DrawBuffers(handle->indexed ? m_Indices.index : nullptr, &stream, 1, &range, 1, declaration, channels);
}

DynamicVBOChunkHandle* GenericDynamicVBO::CreateChunkHandle()
{
    Mutex::AutoLock lock(m_HandleLock);
    std::unique_ptr<DynamicVBOChunkHandle> handle;
    if (!m_FreeHandles.empty())
    {
        handle = std::move(m_FreeHandles.back());
        m_FreeHandles.pop_back();
        *handle = DynamicVBOChunkHandle();
    }
    else
        handle = std::make_unique<DynamicVBOChunkHandle>();
    m_LiveHandles.push_back(std::move(handle));
    return m_LiveHandles.back().get();
}

void GenericDynamicVBO::FrameEnd()
{
    Mutex::AutoLock lock(m_HandleLock);
    auto used = std::stable_partition(m_LiveHandles.begin(), m_LiveHandles.end(),
                                      [this](const std::unique_ptr<DynamicVBOChunkHandle>& handle) {
                                          return handle->frame > m_Frame;
                                      });
    for (auto it = used; it != m_LiveHandles.end(); ++it)
        m_FreeHandles.push_back(std::move(*it));
    m_LiveHandles.erase(used, m_LiveHandles.end());
    m_Frame = m_Frame == kDynamicVBONoFrame - 1 ? 0 : m_Frame + 1;
}

size_t GenericDynamicVBO::GetLiveHandleCount()
{
    Mutex::AutoLock lock(m_HandleLock);
    return m_LiveHandles.size();
}
