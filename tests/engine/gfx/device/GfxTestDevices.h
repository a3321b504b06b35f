// Test devices over the null device: one whose renderer id and GL level a test sets, and one that
// makes vertex buffers and records what each update hands it.
#pragma once

#include "engine/gfx/device/NullGfxDevice.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

class ConfigurableGfxDevice : public NullGfxDevice
{
public:
    void SetRendererForTest(int32_t renderer) { m_Renderer = renderer; }
    void SetGLLevelForTest(int level) { m_Level = level; }
    int GetGLLevel() const override { return m_Level; }

private:
    int m_Level = 0;
};

class RecordingBufferDevice : public NullGfxDevice
{
public:
    struct Update
    {
        VertexBuffer* buffer;
        int usage;
        int mode;
        std::vector<uint8_t> bytes;
    };

    ~RecordingBufferDevice() override { ReleaseDeviceResources(); }

    VertexBuffer* CreateVertexBuffer() override
    {
        m_Buffers.push_back(std::make_unique<VertexBuffer>());
        RegisterVertexBuffer(m_Buffers.back().get());
        return m_Buffers.back().get();
    }
    void UpdateVertexBuffer(VertexBuffer* buffer, int usage, int mode, size_t size, const void* data, uint32_t) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        updates.push_back(Update{buffer, usage, mode, std::vector<uint8_t>(bytes, bytes + size)});
    }
    void DeleteVertexBuffer(VertexBuffer* buffer) override
    {
        UnregisterVertexBuffer(buffer);
        ++deletedBuffers;
    }

    std::vector<Update> updates;
    int deletedBuffers = 0;

private:
    std::vector<std::unique_ptr<VertexBuffer>> m_Buffers;
};
