// A test device over the null device whose vertex and index buffers are CPU memory: writes map
// straight into the bytes, every end of a write and every draw is recorded, and a buffer can be
// marked so that it cannot be mapped. Its dynamic vertex buffer is the engine's
// `GenericDynamicVBO`, so the device-level geometry code runs unchanged over it.
#pragma once

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GpuProgram.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/device/VertexDeclarationCache.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

// Backs each buffer with a byte vector and records what the engine does to it. A buffer gets its
// size and contents from an update call, the begin calls then hand out pointers into those bytes,
// and the matching end calls are logged in `ends`. `DrawBuffers` copies the data a draw would read
// into `draws`, so a test can inspect it after the buffers have changed. The device owns its
// buffers until it is destroyed, and the overrides cast buffer pointers back to the CPU types, so
// only buffers made here may be passed in.
class CpuBufferDevice : public NullGfxDevice
{
public:
    template <class Buffer>
    struct CpuBuffer : Buffer
    {
        std::vector<uint8_t> bytes;
        // Makes the begin-write calls return null for this buffer. Updates don't look at it and
        // still replace the bytes.
        bool unmappable = false;
    };
    using CpuVertexBuffer = CpuBuffer<VertexBuffer>;
    using CpuIndexBuffer = CpuBuffer<IndexBuffer>;

    struct EndWrite
    {
        // Untyped so that vertex and index writes share one list, in the order they ended.
        const void* buffer;
        size_t bytes;
    };
    // A snapshot: the vertex and index contents are copies, while the buffer pointers still refer
    // to the device's live buffers.
    struct Draw
    {
        IndexBuffer* indices;
        // The first stream only, or a default one when the draw has no streams.
        VertexStreamSource stream;
        std::vector<DrawBuffersRange> ranges;
        VertexDeclaration* declaration;
        std::vector<uint8_t> vertexBytes;
        // The indices of the first range only, read as 16-bit values.
        std::vector<uint16_t> indexValues;
        // The device's view matrix when the draw was made.
        Matrix4x4f viewMatrix;
    };

    ~CpuBufferDevice() override
    {
        // Both calls belong in this destructor: the buffer lists and this class's overrides still
        // exist here, whereas virtual calls from a base destructor would no longer reach them.
        ReleaseDeviceResources();
        DeleteDynamicVBO();
    }

    // Made the global device (owned by the device layer until `DestroyGfxDevice`), standing for
    // the renderer given.
    static CpuBufferDevice* CreateGlobal(int32_t renderer = kGfxRendererNull)
    {
        DestroyGfxDevice();
        void* memory = AllocateMemory(sizeof(CpuBufferDevice), alignof(CpuBufferDevice), kMemGfxDevice);
        auto* device = new (memory) CpuBufferDevice();
        device->m_Renderer = renderer;
        SetGfxDevice(device);
        return device;
    }

    VertexBuffer* CreateVertexBuffer() override
    {
        m_Vertex.push_back(std::make_unique<CpuVertexBuffer>());
        // The list holds pointers, not buffers, so a registered address stays valid when the
        // vector grows.
        RegisterVertexBuffer(m_Vertex.back().get());
        return m_Vertex.back().get();
    }
    IndexBuffer* CreateIndexBuffer() override
    {
        m_Index.push_back(std::make_unique<CpuIndexBuffer>());
        RegisterIndexBuffer(m_Index.back().get());
        return m_Index.back().get();
    }
    void UpdateVertexBuffer(VertexBuffer* buffer, int, int, size_t size, const void* data, uint32_t) override
    {
        // Replaces the whole contents, so a pointer mapped before the update must not be used
        // after it.
        Fill(static_cast<CpuVertexBuffer*>(buffer)->bytes, size, data);
        buffer->SetBufferSize(static_cast<uint32_t>(size));
    }
    void UpdateIndexBuffer(IndexBuffer* buffer, int, int, size_t size, const void* data, uint32_t) override
    {
        Fill(static_cast<CpuIndexBuffer*>(buffer)->bytes, size, data);
        buffer->SetBufferSize(static_cast<uint32_t>(size));
    }
    void* BeginVertexBufferWrite(VertexBuffer* buffer, size_t offset, size_t size) override
    {
        return Map(*static_cast<CpuVertexBuffer*>(buffer), offset, size);
    }
    void* BeginIndexBufferWrite(IndexBuffer* buffer, size_t offset, size_t size) override
    {
        return Map(*static_cast<CpuIndexBuffer*>(buffer), offset, size);
    }
    void EndVertexBufferWrite(VertexBuffer* buffer, size_t bytes) override { ends.push_back({buffer, bytes}); }
    void EndIndexBufferWrite(IndexBuffer* buffer, size_t bytes) override { ends.push_back({buffer, bytes}); }
    // Only unregisters: the object stays in `m_Vertex`, so pointers kept in `draws` and `ends` can
    // still be followed.
    void DeleteVertexBuffer(VertexBuffer* buffer) override { UnregisterVertexBuffer(buffer); }
    void DeleteIndexBuffer(IndexBuffer* buffer) override { UnregisterIndexBuffer(buffer); }
    VertexDeclaration* GetVertexDeclaration(const VertexChannelsLayout& layout) override
    {
        // Every layout gets the same declaration, so a test tells layouts apart through
        // `lastLayout`.
        lastLayout = layout;
        return &m_Declaration;
    }
    void DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                     const DrawBuffersRange* ranges, int rangeCount, VertexDeclaration* declaration,
                     const ChannelMap& channels) override
    {
        Draw draw{indexBuffer, streamCount > 0 ? streams[0] : VertexStreamSource{}, {}, declaration, {}, {}, {}};
        draw.ranges.assign(ranges, ranges + rangeCount);
        // Finds the end of the furthest range. One range starting at vertex 9 with 5 vertices
        // gives 14, which at a stride of 24 copies up to 336 bytes, counted from the start of the
        // buffer.
        int vertices = 0;
        for (const DrawBuffersRange& range : draw.ranges)
            vertices = range.firstVertex + range.vertexCount > vertices ? range.firstVertex + range.vertexCount : vertices;
        if (draw.stream.buffer != nullptr)
        {
            const std::vector<uint8_t>& bytes = static_cast<CpuVertexBuffer*>(draw.stream.buffer)->bytes;
            const size_t used = std::min(bytes.size(), static_cast<size_t>(vertices) * draw.stream.stride);
            draw.vertexBytes.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(used));
        }
        if (indexBuffer != nullptr && rangeCount > 0)
        {
            const std::vector<uint8_t>& bytes = static_cast<CpuIndexBuffer*>(indexBuffer)->bytes;
            const size_t first = static_cast<size_t>(ranges[0].firstIndexByte);
            // Halving turns the bytes left into whole 16-bit indices: 12 bytes from offset 0 allow
            // at most 6, whatever the range asks for.
            const size_t count = std::min(static_cast<size_t>(ranges[0].indexCount), (bytes.size() - first) / 2);
            draw.indexValues.resize(count);
            std::memcpy(draw.indexValues.data(), bytes.data() + first, count * 2);
        }
        lastChannels = channels;
        draw.viewMatrix = GetViewMatrix();
        draws.push_back(std::move(draw));
        ++GetFrameStats().drawCalls;
    }
    DynamicVBO* CreateDynamicVBO() override { return new GenericDynamicVBO(*this, 1, 0, 0); }
    // A hull program counts as active while `hullActive` is set.
    bool IsShaderActive(ShaderStage stage) const override { return hullActive && stage == kShaderStageHull; }
    void BeginPluginRendering() override
    {
        ++pluginBegins;
        NullGfxDevice::BeginPluginRendering();
    }
    void EndPluginRendering() override
    {
        ++pluginEnds;
        NullGfxDevice::EndPluginRendering();
    }

    std::vector<EndWrite> ends;
    std::vector<Draw> draws;
    VertexChannelsLayout lastLayout = {};
    ChannelMap lastChannels;
    bool hullActive = false;
    int pluginBegins = 0;
    int pluginEnds = 0;

private:
    static void Fill(std::vector<uint8_t>& bytes, size_t size, const void* data)
    {
        // Zeroing first means that null data still leaves a buffer of the full size, ready to be
        // mapped.
        bytes.assign(size, 0);
        if (data != nullptr)
            std::memcpy(bytes.data(), data, size);
    }
    template <class Buffer>
    static void* Map(Buffer& buffer, size_t offset, size_t size)
    {
        // A range may end exactly at the buffer's end: in 48 bytes, offset 32 with size 16 maps
        // and size 17 gives null.
        if (buffer.unmappable || offset + size > buffer.bytes.size())
            return nullptr;
        return buffer.bytes.data() + offset;
    }

    std::vector<std::unique_ptr<CpuVertexBuffer>> m_Vertex;
    std::vector<std::unique_ptr<CpuIndexBuffer>> m_Index;
    VertexDeclaration m_Declaration;
};
