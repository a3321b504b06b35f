// `ImmediateModeData`: the device's begin / vertex / end drawing of small geometry (gizmos,
// blits, full-screen quads). Vertices of 88 bytes (position, normal, colour, four texture
// coordinates of 3 floats) are written straight into mapped buffer memory, at most 768 per
// draw: a longer primitive is drawn in batches, a triangle strip carrying its last two
// vertices into the next batch. OpenGL devices write into a vertex buffer of their own, Metal
// into chunks of the dynamic vertex buffer.
//
// One per device, owned by it and made on first use; main thread only.
#pragma once

#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GpuProgram.h"

#include <cstddef>
#include <cstdint>

class GfxDevice;
class IndexBuffer;
class MeshVertexFormat;
class VertexBuffer;

class ImmediateModeData
{
public:
    static constexpr int kVertexSize = 88;
    static constexpr int kMaxVertices = 768;
    static constexpr int kQuadIndexCount = 1152;

    // Allocated under the immediate-geometry label; a failed allocation gives null.
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* memory) noexcept;

    explicit ImmediateModeData(GfxDevice& device);
    // Deletes the vertex and quad index buffers through the device.
    ~ImmediateModeData();
    ImmediateModeData(const ImmediateModeData&) = delete;
    ImmediateModeData& operator=(const ImmediateModeData&) = delete;

    // Kinds: 0 triangles, 1 triangle strip, 2 quads, 3 lines, 4 line strip, 5 points. Ignored
    // while a primitive is open; a null map means the default map.
    void Begin(int kind, const ChannelMap* channels);
    void Vertex(float x, float y, float z);
    void Normal(float x, float y, float z);
    void Color(float r, float g, float b, float a);
    void TexCoordAll(float x, float y, float z);
    // Units above 3 are ignored.
    void TexCoord(int unit, float x, float y, float z);
    void End();
    // 0 cube of half size `size`, 1 dodecahedron around a sphere of radius `size`.
    void Shape(int shape, float x, float y, float z, float size);
    // Position and normal 0, colour white, texture coordinates 0.
    void ResetCurrentVertex();

    bool IsOpen() const { return m_Write != nullptr; }
    const ChannelMap& GetDefaultChannelMap() const { return m_DefaultChannels; }

private:
    struct ImmediateVertex
    {
        float position[3];
        float normal[3];
        float color[4];
        float texCoords[4][3];
    };
    static_assert(sizeof(ImmediateVertex) == kVertexSize, "immediate vertices are 88 bytes");

    void OpenWriteTarget();
    void Flush();
    void WriteVertex(const ImmediateVertex& vertex);
    bool EnsureQuadIndices();

    GfxDevice& m_Device;
    ChannelMap m_Channels;
    ChannelMap m_DefaultChannels;
    MeshVertexFormat* m_Format = nullptr;
    VertexBuffer* m_VertexBuffer = nullptr;
    IndexBuffer* m_QuadIndices = nullptr;
    uint8_t* m_Write = nullptr;
    DynamicVBOWriteHandle m_Chunk;
    ImmediateVertex m_Current;
    ImmediateVertex m_Carried;
    int m_Kind = 0;
    int m_Count = 0;
    bool m_UseDynamicBuffer = false;
};
