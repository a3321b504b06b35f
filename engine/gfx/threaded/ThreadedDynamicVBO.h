// `ThreadedDynamicVBO`: the command client's per-frame geometry buffer. While the client writes
// commands, a reservation is staged in the client's own memory (sized exactly, freed after each
// chunk); the commit sends the filled chunk to the worker, which copies it into a chunk of the
// real device's buffer, and a draw names that chunk. Otherwise every operation goes to the real
// device's buffer. The only call into the real buffer from the client's thread takes a chunk
// record, which the real buffer guards with its own lock.
#pragma once

#include "engine/gfx/device/DynamicVBO.h"

#include <cstdint>
#include <vector>

class GfxDeviceClient;

class ThreadedDynamicVBO : public DynamicVBO
{
public:
    explicit ThreadedDynamicVBO(GfxDeviceClient& client);
    ~ThreadedDynamicVBO() override;

    bool Reserve(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, int topology,
                 DynamicVBOWriteHandle& handle) override;
    void Commit(DynamicVBOWriteHandle& handle, uint32_t verticesWritten, uint32_t indicesWritten) override;
    void Draw(const DynamicVBOWriteHandle& handle, const ChannelMap& channels, VertexDeclaration* declaration,
              uint32_t stride = 0, uint32_t firstVertex = 0, uint32_t vertexCount = 0, uint32_t firstIndexByte = 0,
              uint32_t indexCount = 0) override;

    uint8_t* GetVertexMemory(uint32_t, DynamicVBOWriteHandle&) override { return nullptr; }
    uint16_t* GetIndexMemory(uint32_t, DynamicVBOWriteHandle&) override { return nullptr; }
    void DrawReserved(const DynamicVBOWriteHandle&, const ChannelMap&, VertexDeclaration*, const DrawBuffersRange&,
                      uint32_t) override
    {
    }
    void CommitReserved(DynamicVBOWriteHandle&, uint32_t, uint32_t) override {}

    // Staged bytes of the current chunk (0 outside a reservation).
    size_t GetStagedVertexBytes() const { return m_Vertices.size(); }
    size_t GetStagedIndexCount() const { return m_Indices.size(); }

private:
    DynamicVBO* RealBuffer() const;
    void FreeStaging();

    GfxDeviceClient& m_Client;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    uint32_t m_VertexCount = 0;
    uint32_t m_IndexCount = 0;
    uint32_t m_Stride = 0;
    int32_t m_Topology = 0;
    bool m_ChunkValid = false;
    bool m_HasData = false;
};
