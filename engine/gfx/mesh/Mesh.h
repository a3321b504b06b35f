// `Mesh`: vertex and index data with their GPU buffers, in the form the device's batching and
// immediate draws use. Vertices live in one or more interleaved streams described by a channel
// layout; 16-bit indices are split into submeshes. The CPU copy sits in a shared, reference-
// counted record (`SharedMeshData`) so a batch may read it while the mesh changes; GPU buffers
// are made on the first `PrepareForDraw` through the global device and deleted with the mesh.
// Main thread only (the GPU buffers are the device's).
#pragma once

#include "engine/core/Utilities/ThreadSharedObject.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/VertexDeclarationCache.h"

#include <cstdint>
#include <vector>

class IndexBuffer;
class MeshVertexFormat;
class VertexBuffer;
struct MeshBuffers;
struct MeshChannelData;

// One submesh: topology and its index range (first index, count) over the vertex range.
struct SubMesh
{
    int32_t topology = kPrimitiveTriangles;
    int32_t firstIndex = 0;
    int32_t indexCount = 0;
    int32_t firstVertex = 0;
    int32_t vertexCount = 0;
};

// The CPU copy of a mesh's vertices and indices. Released with `GfxDevice::ReleaseSharedMeshData`.
class SharedMeshData : public ThreadSharedObject
{
public:
    VertexChannelsLayout channels = {};
    std::vector<uint8_t> streams[4];
    uint32_t strides[4] = {};
    uint32_t vertexCount = 0;
    std::vector<uint16_t> indices;

protected:
    ~SharedMeshData() override = default;
    friend class Mesh;
};

class Mesh
{
public:
    // `layout` names each channel's stream; `streams` holds `vertexCount` vertices of each used
    // stream (stride from `strides`). Channels are trusted to lie inside their stream's stride.
    Mesh(const VertexChannelsLayout& layout, const std::vector<uint8_t>* streams, const uint32_t* strides,
         int streamCount, uint32_t vertexCount, std::vector<uint16_t> indices, std::vector<SubMesh> submeshes);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // The shared data with one more reference.
    SharedMeshData* AcquireSharedData();
    // The descriptors and stream bytes of the shared data (valid while it is held).
    void GetChannelInfo(MeshChannelData& out) const;
    // Creates the GPU buffers when missing and fills the buffers record with the declaration
    // of the requested channels the mesh has. False when the device makes no buffers.
    bool PrepareForDraw(MeshBuffers& out, uint32_t channelMask, Mesh* extraStreams, uint32_t flags);
    // The draw range of a submesh (tessellation does not change it on this device).
    DrawBuffersRange GetSubmeshDrawRange(int submesh, bool tessellation) const;

    int GetSubmeshCount() const { return static_cast<int>(m_Submeshes.size()); }
    const SubMesh& GetSubmesh(int index) const { return m_Submeshes[static_cast<size_t>(index)]; }
    const uint16_t* GetIndices() const { return m_Shared->indices.data(); }
    uint32_t GetVertexCount() const { return m_Shared->vertexCount; }
    uint32_t GetAvailableChannels() const;
    const VertexChannelsLayout& GetChannelLayout() const { return m_Shared->channels; }
    const MeshVertexFormat& GetVertexFormat() const { return *m_Format; }
    // Whether the CPU copy of the vertices is kept (dynamic batching needs it).
    bool KeepsVertexData() const { return m_KeepVertexData; }
    void SetKeepsVertexData(bool keep) { m_KeepVertexData = keep; }

private:
    void DeleteGPUBuffers();

    SharedMeshData* m_Shared;
    std::vector<SubMesh> m_Submeshes;
    MeshVertexFormat* m_Format;
    VertexBuffer* m_VertexBuffers[4] = {};
    IndexBuffer* m_IndexBuffer = nullptr;
    int m_StreamCount;
    bool m_KeepVertexData = true;
};
