/*
 * Checks immediate-mode drawing through a device that keeps the bytes and ranges of its draws in
 * memory. Tests open a primitive, set attributes, add vertices and close it, then inspect the
 * recorded draws. They cover splitting into batches of 768 vertices, quad indices, the 88-byte
 * vertex layout, slot routing on two renderers, built-in shapes and the release of buffers. The
 * current vertex is state shared between calls, so the order of attribute and vertex calls
 * matters.
 */
#include "engine/gfx/device/ImmediateModeData.h"

#include "tests/engine/gfx/device/CpuBufferDevice.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
class ImmediateModeDataTest : public testing::Test
{
protected:
    ImmediateModeDataTest() : device(CpuBufferDevice::CreateGlobal()) {}
    ~ImmediateModeDataTest() override { DestroyGfxDevice(); }

    // The position of vertex `index` of a recorded draw.
    static void Position(const CpuBufferDevice::Draw& draw, int index, float out[3])
    {
        // A vertex is 22 floats, or 88 bytes, and its position is the first three of them.
        std::memcpy(out, draw.vertexBytes.data() + static_cast<size_t>(index) * 88, 12);
    }

    CpuBufferDevice* device;
};

TEST_F(ImmediateModeDataTest, TwoTriangleVerticesDrawNothingAndClose)
{
    // Kind 0 is a triangle list, so two vertices make no whole triangle and End draws nothing, yet
    // it must still close the primitive.
    device->ImmediateBegin(0, nullptr);
    device->ImmediateVertex(0, 0, 0);
    device->ImmediateVertex(1, 0, 0);
    device->ImmediateEnd();
    EXPECT_TRUE(device->draws.empty());
    ASSERT_NE(device->GetImmediateModeData(), nullptr);
    EXPECT_FALSE(device->GetImmediateModeData()->IsOpen());
    // Vertex and End while closed do nothing.
    device->ImmediateVertex(0, 0, 0);
    device->ImmediateEnd();
    EXPECT_TRUE(device->draws.empty());
}

TEST_F(ImmediateModeDataTest, LongPrimitivesDrawIn768VertexBatches)
{
    // 768 divides by 2, 3 and 4, so a full batch never cuts a line, triangle or quad in half. For
    // kind 0 the second batch is 1000 - 768 = 232 vertices; that is 77 triangles and one spare
    // vertex, which still counts in the range.
    struct Case
    {
        int kind;
        int firstVertices;
        int secondVertices;
    };
    // A strip carries two vertices into the second batch (232 + 2); a line strip starts empty.
    const Case cases[] = {{1, 768, 234}, {4, 768, 232}, {0, 768, 232}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        device->draws.clear();
        device->ImmediateBegin(c.kind, nullptr);
        for (int i = 0; i < 1000; ++i)
            device->ImmediateVertex(static_cast<float>(i), static_cast<float>(i % 2), 0.0f);
        device->ImmediateEnd();
        ASSERT_EQ(device->draws.size(), 2u);
        EXPECT_EQ(device->draws[0].ranges[0].vertexCount, c.firstVertices);
        EXPECT_EQ(device->draws[1].ranges[0].vertexCount, c.secondVertices);
        EXPECT_EQ(device->draws[0].ranges[0].topology, c.kind);
        EXPECT_EQ(device->draws[0].indices, nullptr);
        EXPECT_EQ(device->draws[0].stream.stride, 88);
    }
    // The strip's second batch begins with vertices 766 and 767, then 768 on.
    device->draws.clear();
    device->ImmediateBegin(1, nullptr);
    for (int i = 0; i < 1000; ++i)
        device->ImmediateVertex(static_cast<float>(i), 0.0f, 0.0f);
    device->ImmediateEnd();
    ASSERT_EQ(device->draws.size(), 2u);
    // The x coordinate equals the vertex number, so reading it back shows which vertices were
    // carried over: 766, 767 and 768.
    float p[3];
    for (int i = 0; i < 3; ++i)
    {
        Position(device->draws[1], i, p);
        EXPECT_EQ(p[0], static_cast<float>(766 + i));
    }
}

TEST_F(ImmediateModeDataTest, QuadsDrawThroughTheQuadIndicesSixPerQuad)
{
    device->ImmediateBegin(2, nullptr);
    // Five vertices make one quad and a spare. The spare stays in the vertex count but gets no
    // indices, so the index count is 6.
    for (int i = 0; i < 5; ++i)
        device->ImmediateVertex(static_cast<float>(i), 0, 0);
    device->ImmediateEnd();
    ASSERT_EQ(device->draws.size(), 1u);
    const CpuBufferDevice::Draw& draw = device->draws[0];
    ASSERT_NE(draw.indices, nullptr);
    EXPECT_EQ(draw.ranges[0].topology, kPrimitiveTriangles);
    EXPECT_EQ(draw.ranges[0].indexCount, 6);
    EXPECT_EQ(draw.ranges[0].vertexCount, 5);
    EXPECT_EQ(draw.indexValues, (std::vector<uint16_t>{1, 2, 0, 2, 3, 0}));
    // The shared index buffer covers a full batch: 768 / 4 = 192 quads, times 6 indices, times 2
    // bytes is 2304.
    EXPECT_EQ(draw.indices->GetBufferSize(), 2304u);
}

TEST_F(ImmediateModeDataTest, AttributesAndTheUnitAboveThreeIsIgnored)
{
    device->ImmediateBegin(5, nullptr);
    // Sets all four units at once; the later call for unit 1 then overrides just that one, so the
    // order of these calls shows in the result.
    device->ImmediateTexCoordAll(1, 2, 3);
    // Units 0 to 3 take floats 10 to 21, so a unit 4 would begin at float 22, past the end of the
    // vertex.
    device->ImmediateTexCoord(4, 9, 9, 9);
    device->ImmediateTexCoord(1, 5, 6, 7);
    device->ImmediateColor(0.5f, 0.25f, 0.0f, 1.0f);
    device->ImmediateNormal(0, 1, 0);
    device->ImmediateVertex(1, 2, 3);
    device->ImmediateEnd();
    ASSERT_EQ(device->draws.size(), 1u);
    float vertex[22];
    std::memcpy(vertex, device->draws[0].vertexBytes.data(), 88);
    // In order: position, normal, colour, then four texture coordinates of three floats each.
    const float expected[22] = {1, 2, 3, 0, 1, 0, 0.5f, 0.25f, 0, 1, 1, 2, 3, 5, 6, 7, 1, 2, 3, 1, 2, 3};
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(vertex[i], expected[i]) << i;
    // The default map routes position, normal, colour and texture coordinates to 0, 2, 1, 4-7.
    const ChannelMap& channels = device->lastChannels;
    // Seven channels, 0 to 6, are in use. They fill slots 0 to 2 and 4 to 7, which leaves bit 3
    // clear and gives 0xF7.
    EXPECT_EQ(channels.channelMask, 0x7Fu);
    EXPECT_EQ(channels.slotMask, 0xF7u);
    EXPECT_EQ(channels.sourceChannel[1], 2);
    EXPECT_EQ(channels.sourceChannel[2], 1);
    // Channel 6 is texture unit 3. Ten floats come before unit 0, so the offset is 40 + 3 * 12 =
    // 76.
    EXPECT_EQ(device->lastLayout.channels[6].offset, 76);

    // A new primitive starts from a white vertex at the origin.
    device->draws.clear();
    device->ImmediateBegin(5, nullptr);
    device->ImmediateVertex(0, 0, 0);
    device->ImmediateEnd();
    std::memcpy(vertex, device->draws[0].vertexBytes.data(), 88);
    EXPECT_EQ(vertex[6], 1.0f);
    EXPECT_EQ(vertex[10], 0.0f);
}

TEST_F(ImmediateModeDataTest, MetalWritesIntoDynamicBufferChunksWithItsOwnSlots)
{
    // Points the fixture's member at the new global device, so the calls below go to Metal. The
    // batches must split just as they do elsewhere, with two strip vertices carried over.
    device = CpuBufferDevice::CreateGlobal(kGfxRendererMetal);
    device->ImmediateBegin(1, nullptr);
    for (int i = 0; i < 1000; ++i)
        device->ImmediateVertex(static_cast<float>(i), 0.0f, 0.0f);
    device->ImmediateEnd();
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->draws[0].ranges[0].vertexCount, 768);
    EXPECT_EQ(device->draws[1].ranges[0].vertexCount, 234);
    EXPECT_EQ(device->draws[1].ranges[0].topology, 1);
    float p[3];
    Position(device->draws[1], 0, p);
    EXPECT_EQ(p[0], 766.0f);
    const ChannelMap& channels = device->lastChannels;
    // Metal uses seven consecutive slots from 12 to 18; colour, channel 2, lands in slot 14.
    EXPECT_EQ(channels.slotMask, 0x7Fu << 12);
    EXPECT_EQ(channels.sourceChannel[14], 2);
}

TEST_F(ImmediateModeDataTest, InvalidatingTheStateResetsTheCurrentVertex)
{
    device->ImmediateBegin(5, nullptr);
    device->ImmediateColor(0.0f, 0.0f, 0.0f, 0.0f);
    // Happens while the primitive is open. It puts the colour back to white but leaves the
    // primitive usable, so the next vertex is still drawn.
    device->InvalidateState();
    device->ImmediateVertex(0, 0, 0);
    device->ImmediateEnd();
    ASSERT_EQ(device->draws.size(), 1u);
    float vertex[22];
    std::memcpy(vertex, device->draws[0].vertexBytes.data(), 88);
    EXPECT_EQ(vertex[6], 1.0f);
    EXPECT_EQ(vertex[9], 1.0f);
}

TEST_F(ImmediateModeDataTest, ShapesCubeDodecahedronAndUnknown)
{
    // Shape 1 is a dodecahedron: 12 faces of 3 triangles each give 108 vertices, drawn without
    // indices.
    device->ImmediateShape(1, 1.0f, 2.0f, 3.0f, 2.0f);
    ASSERT_EQ(device->draws.size(), 1u);
    const CpuBufferDevice::Draw& sphere = device->draws[0];
    EXPECT_EQ(sphere.ranges[0].vertexCount, 108);
    EXPECT_EQ(sphere.ranges[0].topology, 0);
    for (int i = 0; i < 108; ++i)
    {
        float p[3];
        Position(sphere, i, p);
        const float distance = std::sqrt((p[0] - 1) * (p[0] - 1) + (p[1] - 2) * (p[1] - 2) + (p[2] - 3) * (p[2] - 3));
        // Dividing by the size 2 leaves the corner distance of a unit shape, so centre and scale
        // are checked together. The tolerance allows for rounded coordinates.
        EXPECT_NEAR(distance / 2.0f, 1.2584f, 0.0013f) << i;
    }
    // Counter-clockwise from outside: the first triangle's normal points away from the centre.
    float a[3], b[3], c[3];
    Position(sphere, 0, a);
    Position(sphere, 1, b);
    Position(sphere, 2, c);
    const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    // The z part of the cross product is enough here because the first face looks along +z.
    const float nz = u[0] * v[1] - u[1] * v[0];
    EXPECT_GT(nz, 0.0f); // the face around +z

    device->ImmediateShape(0, 0, 0, 0, 1.0f);
    ASSERT_EQ(device->draws.size(), 2u);
    // A cube has 6 faces of 4 vertices, drawn as quads with 6 indices each: 24 vertices and 36
    // indices.
    EXPECT_EQ(device->draws[1].ranges[0].indexCount, 36);
    EXPECT_EQ(device->draws[1].ranges[0].vertexCount, 24);

    ConsoleCapture log;
    device->ImmediateShape(2, 0, 0, 0, 1.0f);
    EXPECT_EQ(device->draws.size(), 2u);
    EXPECT_NE(log.Text().find("Unknown ImmediateShape"), std::string::npos);
}

TEST_F(ImmediateModeDataTest, ReleasingDeviceResourcesDeletesTheBuffersAndLaterUseRemakesThem)
{
    device->ImmediateShape(0, 0, 0, 0, 1.0f);
    const size_t vertexBuffers = device->draws.size();
    ASSERT_EQ(vertexBuffers, 1u);
    int live = 0;
    // The list is circular and its head is no buffer, so the walk ends on coming back to the head.
    for (const ListElement* e = device->GetVertexBufferList().next; e != &device->GetVertexBufferList(); e = e->next)
        ++live;
    device->ReleaseDeviceResources();
    int after = 0;
    for (const ListElement* e = device->GetVertexBufferList().next; e != &device->GetVertexBufferList(); e = e->next)
        ++after;
    // Compared with the earlier count rather than with zero, so other buffers in the list do not
    // matter.
    EXPECT_EQ(after, live - 1);
    device->ImmediateShape(0, 0, 0, 0, 1.0f);
    EXPECT_EQ(device->draws.size(), 2u);
}
} // namespace
