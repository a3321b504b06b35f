/*
 * Turns a begin / vertex / end call sequence into draws. Begin opens a write target and resets the
 * current vertex, the setters change fields of that vertex, and Vertex copies it to m_Write; Flush
 * closes the target and draws what was written. Flush runs from End, and from Vertex when a batch
 * reaches kMaxVertices. A non-null m_Write is the one sign that a primitive is open, so when no
 * target can be had, the following Vertex and End calls do nothing. m_UseDynamicBuffer, set in the
 * constructor, picks between chunks of the device's dynamic buffer and a vertex buffer held here.
 */
#include "engine/gfx/device/ImmediateModeData.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/MeshVertexFormat.h"

#include <cstddef>
#include <cstring>

namespace
{
constexpr int kImmediateChannelCount = 7;
// Primitive kinds.
constexpr int kImmediateTriangles = 0;
constexpr int kImmediateTriangleStrip = 1;
constexpr int kImmediateQuads = 2;

// Leftover vertices do not count: 10 quad vertices give 2. Strips can go below zero (an empty line
// strip gives -1), so callers must test for more than zero, not for non-zero. An unknown kind
// gives 0 and so draws nothing.
int ImmediatePrimitiveCount(int kind, int n)
{
    switch (kind)
    {
    case 0: return n / 3;
    case 1: return n - 2;
    case 2: return n / 4;
    case 3: return n / 2;
    case 4: return n - 1;
    case 5: return n;
    default: return 0;
    }
}

// Must match the field order of ImmediateVertex, of which the static_assert checks the size alone.
// Texture unit u starts at 40 + 12 * u, so unit 3 starts at 76 and ends at 88, the vertex size.
VertexChannelsLayout ImmediateLayout()
{
    VertexChannelsLayout layout = {};
    layout.channels[0] = {0, 0, 0, 3};
    layout.channels[1] = {0, 12, 0, 3};
    layout.channels[2] = {0, 24, 0, 4};
    for (int unit = 0; unit < 4; ++unit)
        layout.channels[3 + unit] = {0, static_cast<uint8_t>(40 + 12 * unit), 0, 3};
    return layout;
}

const float kDodecahedronVertices[20][3] = {
    {0.607f, 0.0f, 0.795f},    {0.188f, 0.577f, 0.795f},   {-0.491f, 0.357f, 0.795f}, {-0.491f, -0.357f, 0.795f},
    {0.188f, -0.577f, 0.795f}, {0.982f, 0.0f, 0.188f},     {0.795f, 0.577f, -0.188f}, {0.304f, 0.934f, 0.188f},
    {-0.304f, 0.934f, -0.188f}, {-0.795f, 0.577f, 0.188f}, {-0.982f, 0.0f, -0.188f},  {-0.795f, -0.577f, 0.188f},
    {-0.304f, -0.934f, -0.188f}, {0.304f, -0.934f, 0.188f}, {0.795f, -0.577f, -0.188f}, {0.491f, 0.357f, -0.795f},
    {-0.188f, 0.577f, -0.795f}, {-0.607f, 0.0f, -0.795f},  {-0.188f, -0.577f, -0.795f}, {0.491f, -0.357f, -0.795f},
};

// Twelve pentagons, each a fan of three triangles around its first corner: the first three rows
// are the face 0, 1, 2, 3, 4. The 108 resulting vertices fit in one batch.
const uint8_t kDodecahedronTriangles[36][3] = {
    {0, 1, 2},    {0, 2, 3},    {0, 3, 4},    {0, 5, 6},    {0, 6, 7},    {0, 7, 1},    {1, 7, 8},    {1, 8, 9},
    {1, 9, 2},    {2, 9, 10},   {2, 10, 11},  {2, 11, 3},   {3, 11, 12},  {3, 12, 13},  {3, 13, 4},   {4, 13, 14},
    {4, 14, 5},   {4, 5, 0},    {15, 16, 8},  {15, 8, 7},   {15, 7, 6},   {16, 17, 10}, {16, 10, 9},  {16, 9, 8},
    {17, 18, 12}, {17, 12, 11}, {17, 11, 10}, {18, 19, 14}, {18, 14, 13}, {18, 13, 12}, {19, 15, 6},  {19, 6, 5},
    {19, 5, 14},  {15, 19, 18}, {15, 18, 17}, {15, 17, 16},
};
// The corners in the table lie at distance 1 from the centre, while Shape takes the radius of the
// sphere that the faces touch. This is the ratio of the two: for size 1 the corners are about
// 1.258 out.
constexpr float kDodecahedronScale = 1.258408f;
} // namespace

// As this is noexcept, a null result makes the new expression yield null without running the
// constructor.
void* ImmediateModeData::operator new(size_t size) noexcept
{
    return AllocateMemory(size, 16, kMemImmediateGeometry);
}

void ImmediateModeData::operator delete(void* memory) noexcept
{
    FreeMemory(memory, kMemImmediateGeometry);
}

ImmediateModeData::ImmediateModeData(GfxDevice& device) : m_Device(device)
{
    const bool metal = device.GetRenderer() == kGfxRendererMetal;
    m_UseDynamicBuffer = metal;
    // Indexed by channel number. The OpenGL row is not in order: channel 1 goes to slot 2 and
    // channel 2 to slot 1.
    static const int kOpenGLSlots[kImmediateChannelCount] = {0, 2, 1, 4, 5, 6, 7};
    static const int kMetalSlots[kImmediateChannelCount] = {12, 13, 14, 15, 16, 17, 18};
    for (int channel = 0; channel < kImmediateChannelCount; ++channel)
        m_DefaultChannels.Bind(channel, metal ? kMetalSlots[channel] : kOpenGLSlots[channel]);
    m_Channels = m_DefaultChannels;
    // The GPU buffers are not made here but on first need, in Begin and EnsureQuadIndices, which
    // is why the destructor tests both for null.
    m_Format = new MeshVertexFormat(ImmediateLayout(), 1);
    ResetCurrentVertex();
    m_Carried = m_Current;
}

ImmediateModeData::~ImmediateModeData()
{
    if (m_VertexBuffer != nullptr)
        m_Device.DeleteVertexBuffer(m_VertexBuffer);
    if (m_QuadIndices != nullptr)
        m_Device.DeleteIndexBuffer(m_QuadIndices);
    delete m_Format;
}

void ImmediateModeData::ResetCurrentVertex()
{
    std::memset(&m_Current, 0, sizeof(m_Current));
    for (float& component : m_Current.color)
        component = 1.0f;
}

// Leaves m_Write null when no space can be had. m_Kind must be set before the call, since the
// reservation takes it. Both paths ask for a full batch because the number of vertices to come is
// unknown; Flush passes on the real count.
void ImmediateModeData::OpenWriteTarget()
{
    m_Write = nullptr;
    if (m_UseDynamicBuffer)
    {
        m_Chunk = DynamicVBOWriteHandle();
        if (m_Device.GetDynamicVBO().Reserve(kVertexSize, kMaxVertices, 0, m_Kind, m_Chunk))
            m_Write = m_Chunk.vertices;
        return;
    }
    m_Write = static_cast<uint8_t*>(m_Device.BeginVertexBufferWrite(m_VertexBuffer, 0, kVertexSize * kMaxVertices));
}

void ImmediateModeData::Begin(int kind, const ChannelMap* channels)
{
    if (m_Write != nullptr)
        return;
    // Made once and kept between primitives, with room for 768 * 88 = 67584 bytes. If creation
    // fails, the primitive stays closed.
    if (!m_UseDynamicBuffer && m_VertexBuffer == nullptr)
    {
        m_VertexBuffer = m_Device.CreateVertexBuffer();
        if (m_VertexBuffer == nullptr)
            return;
        m_Device.UpdateVertexBuffer(m_VertexBuffer, 1, 1, kVertexSize * kMaxVertices, nullptr, 0);
    }
    m_Channels = channels != nullptr ? *channels : m_DefaultChannels;
    m_Kind = kind;
    m_Count = 0;
    OpenWriteTarget();
    // Attributes set before Begin are lost here; they have to be set between Begin and the
    // vertices they apply to.
    ResetCurrentVertex();
}

void ImmediateModeData::WriteVertex(const ImmediateVertex& vertex)
{
    std::memcpy(m_Write, &vertex, kVertexSize);
    m_Write += kVertexSize;
    ++m_Count;
}

// Attributes persist from one vertex to the next until a setter changes them. When the batch
// fills, it is drawn and a new one is opened within the same call. 768 divides by 2, 3 and 4, so
// no line, triangle or quad is cut at the boundary.
void ImmediateModeData::Vertex(float x, float y, float z)
{
    uint8_t* write = m_Write;
    if (write == nullptr)
        return;
    // The position goes out from the arguments and the other fields as the setters stored them
    // (the colour in one piece), so that no read of the current vertex straddles two of its
    // stores; the buffer's bytes are the current vertex's all the same. The buffer never lies
    // inside this object, so the count and kind are read before the copy.
    const int count = m_Count + 1;
    const int kind = m_Kind;
    m_Current.position[0] = x;
    m_Current.position[1] = y;
    m_Current.position[2] = z;
    const float position[3] = {x, y, z};
    std::memcpy(write, position, sizeof(position));
    std::memcpy(write + offsetof(ImmediateVertex, normal), m_Current.normal, sizeof(m_Current.normal));
    std::memcpy(write + offsetof(ImmediateVertex, color), m_Current.color, sizeof(m_Current.color));
    std::memcpy(write + offsetof(ImmediateVertex, texCoords), m_Current.texCoords, sizeof(m_Current.texCoords));
    m_Write = write + kVertexSize;
    m_Count = count;
    // The last vertex but one has to be saved now, because the next call overwrites m_Current.
    // When the batch is full, m_Carried holds its 767th vertex and m_Current its 768th.
    if (count == kMaxVertices - 1 && kind == kImmediateTriangleStrip)
        m_Carried = m_Current;
    if (count < kMaxVertices)
        return;
    Flush();
    OpenWriteTarget();
    // A strip goes on from its last two vertices; other kinds start empty (a line strip breaks).
    if (m_Write != nullptr && m_Kind == kImmediateTriangleStrip)
    {
        // The two copies count towards the new batch, leaving room for 766 new vertices. The pair
        // starts at an even position (766, counting from zero), so the alternating winding of the
        // strip stays in step.
        WriteVertex(m_Carried);
        WriteVertex(m_Current);
    }
}

void ImmediateModeData::Normal(float x, float y, float z)
{
    const float normal[3] = {x, y, z};
    std::memcpy(m_Current.normal, normal, sizeof(normal));
}

void ImmediateModeData::Color(float r, float g, float b, float a)
{
    const float color[4] = {r, g, b, a};
    std::memcpy(m_Current.color, color, sizeof(color));
}

void ImmediateModeData::TexCoordAll(float x, float y, float z)
{
    for (int unit = 0; unit < 4; ++unit)
        TexCoord(unit, x, y, z);
}

void ImmediateModeData::TexCoord(int unit, float x, float y, float z)
{
    if (unit < 0 || unit > 3)
        return;
    m_Current.texCoords[unit][0] = x;
    m_Current.texCoords[unit][1] = y;
    m_Current.texCoords[unit][2] = z;
}

// Built once and reused by later quad draws. On failure the pointer stays null, so the next call
// tries again.
bool ImmediateModeData::EnsureQuadIndices()
{
    if (m_QuadIndices != nullptr)
        return true;
    m_QuadIndices = m_Device.CreateIndexBuffer();
    if (m_QuadIndices == nullptr)
        return false;
    uint16_t indices[kQuadIndexCount];
    // Corners v to v + 3 become two triangles that share the edge from v to v + 2; quad 1 gives 5,
    // 6, 4 and 6, 7, 4. The 192 quads cover a full batch, and the highest index, 767, fits in 16
    // bits.
    for (int quad = 0; quad < kQuadIndexCount / 6; ++quad)
    {
        const uint16_t v = static_cast<uint16_t>(quad * 4);
        uint16_t* out = indices + quad * 6;
        out[0] = static_cast<uint16_t>(v + 1);
        out[1] = static_cast<uint16_t>(v + 2);
        out[2] = v;
        out[3] = static_cast<uint16_t>(v + 2);
        out[4] = static_cast<uint16_t>(v + 3);
        out[5] = v;
    }
    m_Device.UpdateIndexBuffer(m_QuadIndices, 0, 1, sizeof(indices), indices, 0);
    return true;
}

// Needs an open target and leaves the object closed. The kind, channel map and current vertex are
// kept, which lets Vertex reopen a target and continue the same primitive.
void ImmediateModeData::Flush()
{
    const int n = m_Count;
    const int primitives = ImmediatePrimitiveCount(m_Kind, n);
    VertexDeclaration* declaration = m_Format->GetVertexDeclaration(m_Device, m_Channels.channelMask);
    if (m_UseDynamicBuffer)
    {
        DynamicVBO& buffer = m_Device.GetDynamicVBO();
        // The reservation is closed even when there is nothing to draw, as when End follows
        // exactly 768 separate triangle vertices and finds an empty batch.
        buffer.Commit(m_Chunk, static_cast<uint32_t>(n), 0);
        if (primitives > 0)
            buffer.Draw(m_Chunk, m_Channels, declaration);
        m_Chunk = DynamicVBOWriteHandle();
    }
    else
    {
        m_Device.EndVertexBufferWrite(m_VertexBuffer, static_cast<size_t>(n) * kVertexSize);
        if (primitives >= 1)
        {
            const VertexStreamSource stream{m_VertexBuffer, kVertexSize, 0, 0};
            IndexBuffer* indices = nullptr;
            DrawBuffersRange range{m_Kind, 0, 0, 0, 0, n, 1};
            // Quads go out as indexed triangles; without the index buffer the draw is skipped.
            if (m_Kind == kImmediateQuads)
            {
                if (EnsureQuadIndices())
                {
                    indices = m_QuadIndices;
                    range.topology = kPrimitiveTriangles;
                    // Dividing first drops an unfinished quad: 10 vertices give 2 quads and 12
                    // indices.
                    range.indexCount = n / 4 * 6;
                }
            }
            if (m_Kind != kImmediateQuads || indices != nullptr)
                m_Device.DrawBuffers(indices, &stream, 1, &range, 1, declaration, m_Channels);
        }
    }
    m_Write = nullptr;
    m_Count = 0;
}

void ImmediateModeData::End()
{
    if (m_Write == nullptr)
        return;
    Flush();
}

// Each shape is a primitive of its own with the default channel map. Begin resets the current
// vertex, so a colour set beforehand has no effect and the vertices are white.
void ImmediateModeData::Shape(int shape, float x, float y, float z, float size)
{
    if (shape == 0)
    {
        const float xn = x - size, xp = x + size, yn = y - size, yp = y + size, zn = z - size, zp = z + size;
        const float faces[24][3] = {
            {xp, yn, zn}, {xn, yn, zn}, {xn, yp, zn}, {xp, yp, zn}, {xn, yn, zp}, {xp, yn, zp}, {xp, yp, zp},
            {xn, yp, zp}, {xn, yp, zn}, {xn, yn, zn}, {xn, yn, zp}, {xn, yp, zp}, {xp, yn, zn}, {xp, yp, zn},
            {xp, yp, zp}, {xp, yn, zp}, {xn, yn, zn}, {xp, yn, zn}, {xp, yn, zp}, {xn, yn, zp}, {xp, yp, zn},
            {xn, yp, zn}, {xn, yp, zp}, {xp, yp, zp},
        };
        Begin(kImmediateQuads, nullptr);
        Normal(0.0f, 0.0f, 0.0f);
        for (const float* v : faces)
            Vertex(v[0], v[1], v[2]);
        End();
        return;
    }
    if (shape == 1)
    {
        const float r = size * kDodecahedronScale;
        Begin(kImmediateTriangles, nullptr);
        Normal(0.0f, 0.0f, 0.0f);
        for (const uint8_t* triangle : kDodecahedronTriangles)
        {
            for (int corner = 0; corner < 3; ++corner)
            {
                const float* u = kDodecahedronVertices[triangle[corner]];
                Vertex(x + r * u[0], y + r * u[1], z + r * u[2]);
            }
        }
        End();
        return;
    }
    ReportEngineMessage("Unknown ImmediateShape", 0, "", __LINE__, kLogAssert);
}
