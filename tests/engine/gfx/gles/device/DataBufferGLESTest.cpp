#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/gles/DataBufferGLES.h"
#include "engine/gfx/gles/DrawBufferGLES.h"
#include "engine/gfx/gles/GraphicsCapsGLES.h"
#include "tests/engine/gfx/gles/device/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace gles_device_test;

namespace
{
void AdvanceFrames(int count)
{
    for (int i = 0; i < count; ++i)
        DataBufferPoolGLES::Get().NextFrame();
}

// The bytes of a GL buffer.
std::vector<uint8_t> ReadBuffer(uint32_t name, size_t size)
{
    glBindBuffer(GL_COPY_READ_BUFFER, name);
    const void* mapped = glMapBufferRange(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(size), GL_MAP_READ_BIT);
    std::vector<uint8_t> bytes(size);
    if (mapped != nullptr)
        std::memcpy(bytes.data(), mapped, size);
    glUnmapBuffer(GL_COPY_READ_BUFFER);
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return bytes;
}
} // namespace

TEST(DataBufferPoolGLES, BusyBufferIsReplacedAndReturnsFourFramesAfterUse)
{
    // The pool goes with the device: a fresh one holds no buffer an earlier test drew with.
    DropDevice();
    GfxDeviceGLES& device = Device();
    VertexBuffer* vertices = device.CreateVertexBuffer();
    const std::vector<uint8_t> first(256, 1);
    const std::vector<uint8_t> second(256, 2);
    device.UpdateVertexBuffer(vertices, 1, 0, first.size(), first.data(), 0);
    DataBufferGLES* used = static_cast<VertexBufferGLES*>(vertices)->state.buffer;
    used->RecordUse(); // drawn with
    device.UpdateVertexBuffer(vertices, 1, 0, second.size(), second.data(), 0);
    DataBufferGLES* replacement = static_cast<VertexBufferGLES*>(vertices)->state.buffer;
    ASSERT_NE(replacement, used);
    EXPECT_EQ(ReadBuffer(replacement->GetGLName(), 256), second);
    EXPECT_EQ(ReadBuffer(used->GetGLName(), 256), first);

    DataBufferPoolGLES& pool = DataBufferPoolGLES::Get();
    EXPECT_EQ(pool.PendingCount(), 1u);
    AdvanceFrames(3);
    EXPECT_EQ(pool.PendingCount(), 1u);
    AdvanceFrames(1);
    EXPECT_EQ(pool.PendingCount(), 0u);
    EXPECT_EQ(pool.Acquire(200, 1), used);
    used->Release();
    device.DeleteVertexBuffer(vertices);
}

TEST(DataBufferPoolGLES, FreeBufferFitsBelowTwiceTheRequest)
{
    Device();
    DataBufferPoolGLES& pool = DataBufferPoolGLES::Get();
    AdvanceFrames(DataBufferPoolGLES::kBusyFrames);
    struct Case
    {
        size_t freeSize;
        bool reused;
    };
    for (const Case c : {Case{1999, true}, Case{2000, false}, Case{999, false}})
    {
        DataBufferGLES* free = pool.Acquire(c.freeSize, 7);
        free->Release();
        DataBufferGLES* taken = pool.Acquire(1000, 7);
        EXPECT_EQ(taken == free, c.reused) << c.freeSize;
        if (taken != free)
        {
            delete taken;
            EXPECT_EQ(pool.Acquire(c.freeSize, 7), free);
        }
        delete free;
    }
}

TEST(DataBufferPoolGLES, IdleLargeBuffersAreTrimmedAtTheTenthFrame)
{
    Device();
    DataBufferPoolGLES& pool = DataBufferPoolGLES::Get();
    while (pool.GetFrame() % 10 != 0)
        AdvanceFrames(1);
    DataBufferGLES* large = pool.Acquire(300000, 8);
    large->AllocateStorage(300000, nullptr);
    large->RecordUse();
    DataBufferGLES* small = pool.Acquire(64, 8);
    small->RecordUse();
    AdvanceFrames(DataBufferPoolGLES::kBusyFrames);
    large->Release();
    small->Release();
    EXPECT_EQ(pool.FreeCount(8), 2u);
    AdvanceFrames(6); // frame multiple of 10, 10 frames idle: score 60
    EXPECT_EQ(pool.FreeCount(8), 1u);
    DataBufferGLES* kept = pool.Acquire(64, 8);
    EXPECT_EQ(kept, small);
    delete kept;
}

TEST(DataBufferPoolGLES, InvalidUsageIsReportedAndStillWorks)
{
    Device();
    ConsoleCapture console;
    DataBufferGLES* buffer = DataBufferPoolGLES::Get().Acquire(16, 9);
    EXPECT_TRUE(console.Contains("ERROR: Invalid DataBufferGLES usage: 9\n"));
    const uint8_t bytes[16] = {7};
    buffer->Upload(0, 16, bytes);
    EXPECT_NE(buffer->GetGLName(), 0u);
    delete buffer;
}

TEST(DrawBufferGLES, StagedWriteAtAnOffsetLandsThere)
{
    GfxDeviceGLES& device = Device();
    GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    const bool mapping = gles.hasMapBufferRange;
    for (bool mapped : {false, true})
    {
        gles.hasMapBufferRange = mapped;
        IndexBuffer* indices = device.CreateIndexBuffer();
        const std::vector<uint8_t> zeros(512, 0);
        device.UpdateIndexBuffer(indices, 1, 0, zeros.size(), zeros.data(), 0);
        DataBufferPoolGLES::Get().NextFrame();
        uint8_t* write = static_cast<uint8_t*>(device.BeginIndexBufferWrite(indices, 256, mapped ? 16 : 0));
        ASSERT_NE(write, nullptr);
        for (int i = 0; i < 16; ++i)
            write[i] = static_cast<uint8_t>(0x40 + i);
        device.EndIndexBufferWrite(indices, 16);
        const DataBufferGLES* buffer = static_cast<IndexBufferGLES*>(indices)->state.buffer;
        const std::vector<uint8_t> bytes = ReadBuffer(buffer->GetGLName(), 512);
        EXPECT_EQ(bytes[256], 0x40) << mapped;
        EXPECT_EQ(bytes[271], 0x4F) << mapped;
        if (!mapped) // a mapped write invalidates the rest
        {
            EXPECT_EQ(bytes[255], 0);
        }
        device.DeleteIndexBuffer(indices);
    }
    gles.hasMapBufferRange = mapping;
    device.InvalidateState();
}

TEST(DataBufferPoolGLES, UnusedBufferIsNotBusy)
{
    Device();
    DataBufferGLES* fresh = DataBufferPoolGLES::Get().Acquire(32, 1);
    EXPECT_FALSE(fresh->IsBusy());
    fresh->RecordUse();
    EXPECT_TRUE(fresh->IsBusy());
    delete fresh;
}

TEST(GenericDynamicVBO, EachChunkOfAFrameLandsInADeviceBufferOfItsOwn)
{
    GfxDeviceGLES& device = Device();
    auto* vbo = dynamic_cast<GenericDynamicVBO*>(&device.GetDynamicVBO());
    ASSERT_NE(vbo, nullptr);
    EXPECT_EQ(vbo->GetMode(), 1);
    device.FinishDynamicVBOFrame();

    // A small chunk, then a larger one, in the same frame.
    const size_t before = vbo->GetVertexBufferCount();
    for (uint32_t vertices : {4u, 1000u})
    {
        SCOPED_TRACE(vertices);
        DynamicVBOWriteHandle chunk;
        ASSERT_TRUE(vbo->Reserve(16, vertices, 6, kPrimitiveTriangles, chunk));
        ASSERT_NE(chunk.vertices, nullptr);
        ASSERT_NE(chunk.indices, nullptr);
        for (int i = 0; i < 48; ++i)
            chunk.vertices[i] = static_cast<uint8_t>(i + vertices);
        const uint16_t indices[3] = {2, 1, 0};
        std::memcpy(chunk.indices, indices, sizeof(indices));
        vbo->Commit(chunk, 3, 3);
        EXPECT_TRUE(chunk.record->indexed);
        EXPECT_EQ(chunk.record->vertexCount, 3u);
        EXPECT_EQ(chunk.record->indexCount, 3u);
        EXPECT_EQ(chunk.record->vertexBuffer->GetBufferSize(), 16u * vertices);
        const DataBufferGLES* vertexData = static_cast<VertexBufferGLES*>(chunk.record->vertexBuffer)->state.buffer;
        const DataBufferGLES* indexData = static_cast<IndexBufferGLES*>(chunk.record->indexBuffer)->state.buffer;
        const std::vector<uint8_t> written = ReadBuffer(vertexData->GetGLName(), 48);
        EXPECT_EQ(written[0], static_cast<uint8_t>(vertices));
        EXPECT_EQ(written[47], static_cast<uint8_t>(47 + vertices));
        const std::vector<uint8_t> writtenIndices = ReadBuffer(indexData->GetGLName(), 6);
        EXPECT_EQ(std::memcmp(writtenIndices.data(), indices, sizeof(indices)), 0);
    }
    EXPECT_GE(vbo->GetVertexBufferCount(), before + 1);
    const size_t live = GenericDynamicVBO::GetLiveRecordCount();
    device.FinishDynamicVBOFrame();
    EXPECT_EQ(GenericDynamicVBO::GetLiveRecordCount(), live - 2);
    device.InvalidateState();
}
