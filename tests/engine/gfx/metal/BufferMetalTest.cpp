/*
 * Checks how the Metal device backs vertex and index buffers with MTLBuffer copies, and how it
 * caches vertex declarations. Tests call the device, then look inside the Metal subclass at
 * `buffers` and `current`. Moving to another copy depends on NextFrame, so the order of writes and
 * frames matters.
 */
#include "engine/gfx/metal/BufferMetal.h"
#include "tests/engine/gfx/metal/MetalDeviceTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class BufferMetalTest : public MetalDeviceTest
{
protected:
    void NextFrame()
    {
        m_Device->PrepareBackBufferMetal(&m_Device->GetBackBufferColorRecord(), &m_Device->GetBackBufferDepthRecord());
    }
};

TEST_F(BufferMetalTest, DynamicBuffersKeepTheirCopiesUntilLengthOrUsageChangeAndStaticOnesHaveOne)
{
    VertexBuffer* buffer = m_Device->CreateVertexBuffer();
    auto* metal = static_cast<VertexBufferMetal*>(buffer);
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Usage 1 fills all three copies at once, so whichever is current holds the data.
    m_Device->UpdateVertexBuffer(buffer, 1, 0, 8, bytes, 0);
    const MTLBuffer* copies[3] = {metal->buffers[0].get(), metal->buffers[1].get(), metal->buffers[2].get()};
    ASSERT_NE(copies[2], nullptr);
    for (const auto& copy : metal->buffers)
        EXPECT_EQ(copy->Contents()[7], 8);

    const uint8_t other[8] = {2, 3, 4, 5, 6, 7, 8, 9};
    m_Device->UpdateVertexBuffer(buffer, 1, 0, 8, other, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(metal->buffers[i].get(), copies[i]); // rewritten in place
    EXPECT_EQ(metal->buffers[0]->Contents()[0], 2);
    // Four bytes instead of eight: a changed length replaces the copies rather than rewriting
    // them.
    m_Device->UpdateVertexBuffer(buffer, 1, 0, 4, bytes, 0);
    EXPECT_NE(metal->buffers[0].get(), copies[0]);
    EXPECT_EQ(metal->buffers[0]->Length(), 4u);

    m_Device->UpdateVertexBuffer(buffer, 0, 0, 4, bytes, 0);
    EXPECT_EQ(metal->buffers[1], nullptr);
    EXPECT_EQ(metal->buffers[2], nullptr);
    EXPECT_EQ(metal->current, 0);
    const MTLBuffer* staticCopy = metal->buffers[0].get();
    m_Device->UpdateVertexBuffer(buffer, 0, 0, 4, bytes, 0);
    EXPECT_NE(metal->buffers[0].get(), staticCopy); // a static update always makes a new buffer
    // One count per update call, not per copy filled: three with usage 1 and two with usage 0.
    EXPECT_EQ(m_Device->GetFrameStats().vertexBufferUploads, 5);
    m_Device->DeleteVertexBuffer(buffer);
}

TEST_F(BufferMetalTest, ARotatingBufferMovesToItsNextCopyOncePerFrame)
{
    IndexBuffer* buffer = m_Device->CreateIndexBuffer();
    auto* metal = static_cast<IndexBufferMetal*>(buffer);
    m_Device->UpdateIndexBuffer(buffer, 2, 1, 64, nullptr, 0);
    NextFrame();
    void* first = m_Device->BeginIndexBufferWrite(buffer, 0, 64);
    // A second write in the same frame stays on the same copy, so only its offset differs.
    EXPECT_EQ(m_Device->BeginIndexBufferWrite(buffer, 16, 16), static_cast<uint8_t*>(first) + 16);
    const int copy = metal->current;
    NextFrame();
    void* next = m_Device->BeginIndexBufferWrite(buffer, 0, 64);
    EXPECT_EQ(metal->current, (copy + 1) % 3);
    EXPECT_NE(next, first);
    EXPECT_EQ(next, metal->buffers[metal->current]->Contents());
    // Writes outside the buffer are refused.
    EXPECT_EQ(m_Device->BeginIndexBufferWrite(buffer, 60, 8), nullptr);
    // size_t(-1) + 2 wraps round to 1, so comparing the plain sum with the length would let this
    // write through.
    EXPECT_EQ(m_Device->BeginIndexBufferWrite(buffer, size_t(-1), 2), nullptr);
    // Three accepted writes and two refused ones; refused writes are counted as well.
    EXPECT_EQ(m_Device->GetFrameStats().bufferWrites, 5);
    EXPECT_EQ(m_Device->GetFrameStats().vertexBufferUploads, 0);
    m_Device->DeleteIndexBuffer(buffer);
}

TEST_F(BufferMetalTest, DeclarationsAreMadeOncePerLayout)
{
    VertexChannelsLayout layout = {};
    layout.channels[0] = {0, 0, 0, 3};
    layout.channels[2] = {0, 12, 2, 4};
    VertexDeclaration* declaration = m_Device->GetVertexDeclaration(layout);
    EXPECT_EQ(m_Device->GetVertexDeclaration(layout), declaration);
    EXPECT_EQ(static_cast<VertexDeclarationMetal*>(declaration)->channels.channels[2].offset, 12);
    // One changed component count is enough to make a different layout, and so a separate
    // declaration.
    layout.channels[2].dimension = 3;
    EXPECT_NE(m_Device->GetVertexDeclaration(layout), declaration);
}
} // namespace
