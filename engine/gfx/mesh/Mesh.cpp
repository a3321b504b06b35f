#include "engine/gfx/mesh/Mesh.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/mesh/MeshBuffers.h"
#include "engine/gfx/mesh/MeshChannelData.h"
#include "engine/gfx/mesh/MeshVertexFormat.h"

#include <algorithm>
#include <new>
#include <utility>

Mesh::Mesh(const VertexChannelsLayout& layout, const std::vector<uint8_t>* streams, const uint32_t* strides,
           int streamCount, uint32_t vertexCount, std::vector<uint16_t> indices, std::vector<SubMesh> submeshes)
    : m_Submeshes(std::move(submeshes)), m_StreamCount(std::clamp(streamCount, 0, 4))
{
    void* memory = AllocateMemory(sizeof(SharedMeshData), alignof(SharedMeshData), kMemVertexData);
    m_Shared = new (memory) SharedMeshData();
    m_Shared->channels = layout;
    m_Shared->vertexCount = vertexCount;
    m_Shared->indices = std::move(indices);
    for (int i = 0; i < m_StreamCount; ++i)
    {
        m_Shared->strides[i] = strides[i];
        m_Shared->streams[i] = streams[i];
        // Short stream data is padded, so reads of every vertex stay inside the copy.
        m_Shared->streams[i].resize(static_cast<size_t>(strides[i]) * vertexCount);
    }
    void* formatMemory = AllocateMemory(sizeof(MeshVertexFormat), alignof(MeshVertexFormat), kMemVertexData);
    m_Format = new (formatMemory) MeshVertexFormat(layout, m_StreamCount);
}

Mesh::~Mesh()
{
    DeleteGPUBuffers();
    m_Format->~MeshVertexFormat();
    FreeMemory(m_Format, kMemVertexData);
    m_Shared->Release(kMemVertexData);
}

void Mesh::DeleteGPUBuffers()
{
    if (!IsGfxDeviceCreated())
        return;
    GfxDevice& device = GetGfxDevice();
    for (VertexBuffer*& buffer : m_VertexBuffers)
    {
        if (buffer != nullptr)
            device.DeleteVertexBuffer(buffer);
        buffer = nullptr;
    }
    if (m_IndexBuffer != nullptr)
        device.DeleteIndexBuffer(m_IndexBuffer);
    m_IndexBuffer = nullptr;
}

SharedMeshData* Mesh::AcquireSharedData()
{
    m_Shared->AddRef();
    return m_Shared;
}

void Mesh::GetChannelInfo(MeshChannelData& out) const
{
    out = MeshChannelData();
    out.channels = m_Shared->channels;
    out.vertexCount = m_Shared->vertexCount;
    for (int i = 0; i < m_StreamCount; ++i)
    {
        out.streams[i] = m_Shared->streams[i].data();
        out.strides[i] = m_Shared->strides[i];
    }
}

uint32_t Mesh::GetAvailableChannels() const
{
    return m_Format->GetAvailableChannels();
}

bool Mesh::PrepareForDraw(MeshBuffers& out, uint32_t channelMask, Mesh*, uint32_t)
{
    out = MeshBuffers();
    if (!IsGfxDeviceCreated())
        return false;
    GfxDevice& device = GetGfxDevice();
    for (int i = 0; i < m_StreamCount; ++i)
    {
        if (m_VertexBuffers[i] != nullptr)
            continue;
        m_VertexBuffers[i] = device.CreateVertexBuffer();
        if (m_VertexBuffers[i] == nullptr)
            return false;
        const std::vector<uint8_t>& bytes = m_Shared->streams[i];
        device.UpdateVertexBuffer(m_VertexBuffers[i], 0, 1, bytes.size(), bytes.data(), 0);
    }
    if (m_IndexBuffer == nullptr && !m_Shared->indices.empty())
    {
        m_IndexBuffer = device.CreateIndexBuffer();
        if (m_IndexBuffer == nullptr)
            return false;
        device.UpdateIndexBuffer(m_IndexBuffer, 0, 1, m_Shared->indices.size() * sizeof(uint16_t),
                                 m_Shared->indices.data(), 0);
    }
    out.indexBuffer = m_IndexBuffer;
    out.streamCount = m_StreamCount;
    for (int i = 0; i < m_StreamCount; ++i)
        out.streams[i] = VertexStreamSource{m_VertexBuffers[i], static_cast<uint16_t>(m_Shared->strides[i]), 0, 0};
    out.declaration = m_Format->GetVertexDeclaration(device, channelMask);
    return out.HasGPUBuffers();
}

DrawBuffersRange Mesh::GetSubmeshDrawRange(int submesh, bool) const
{
    if (submesh < 0 || submesh >= GetSubmeshCount())
        return DrawBuffersRange{kPrimitiveTriangles, 0, 0, 0, 0, 0, 1};
    const SubMesh& sub = m_Submeshes[static_cast<size_t>(submesh)];
    return DrawBuffersRange{sub.topology,         sub.firstIndex * 2, sub.indexCount, 0, sub.firstVertex,
                            sub.vertexCount,      1};
}
