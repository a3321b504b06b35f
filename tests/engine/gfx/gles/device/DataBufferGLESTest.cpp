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

TEST(GenericDynamicVBO, ChunksLandInTheDeviceBuffers)
{
    GfxDeviceGLES& device = Device();
    auto* vbo = dynamic_cast<GenericDynamicVBO*>(&device.GetDynamicVBO());
    ASSERT_NE(vbo, nullptr);
    DynamicVBOChunk failed;
    failed.handle = vbo->CreateChunkHandle();
    EXPECT_FALSE(vbo->GetChunk(0, 4, 6, 0, failed));
    EXPECT_EQ(failed.handle, nullptr);
    EXPECT_EQ(failed.vertices, nullptr);

    // A small chunk, then one larger than the buffers hold so far.
    for (uint32_t vertices : {4u, 1000u})
    {
        SCOPED_TRACE(vertices);
        DynamicVBOChunk chunk;
        ASSERT_TRUE(vbo->GetChunk(16, vertices, 6, 0, chunk));
        ASSERT_NE(chunk.vertices, nullptr);
        ASSERT_NE(chunk.indices, nullptr);
        EXPECT_GE(vbo->GetVertexCapacity(), 16u * vertices);
        auto* bytes = static_cast<uint8_t*>(chunk.vertices);
        for (int i = 0; i < 48; ++i)
            bytes[i] = static_cast<uint8_t>(i + vertices);
        const uint16_t indices[3] = {2, 1, 0};
        std::memcpy(chunk.indices, indices, sizeof(indices));
        vbo->ReleaseChunk(chunk, 3, 3);
        EXPECT_TRUE(chunk.handle->indexed);
        EXPECT_EQ(chunk.handle->stride, 16u);
        EXPECT_EQ(chunk.handle->vertexCount, 3u);
        EXPECT_EQ(chunk.handle->indexCount, 3u);
        const DataBufferGLES* vertexData = static_cast<VertexBufferGLES*>(vbo->GetVertexBuffer())->state.buffer;
        const DataBufferGLES* indexData = static_cast<IndexBufferGLES*>(vbo->GetIndexBuffer())->state.buffer;
        const std::vector<uint8_t> written = ReadBuffer(vertexData->GetGLName(), 48);
        EXPECT_EQ(written[0], static_cast<uint8_t>(vertices));
        EXPECT_EQ(written[47], static_cast<uint8_t>(47 + vertices));
        const std::vector<uint8_t> writtenIndices = ReadBuffer(indexData->GetGLName(), 6);
        EXPECT_EQ(std::memcmp(writtenIndices.data(), indices, sizeof(indices)), 0);
        device.FinishDynamicVBOFrame();
    }
    device.InvalidateState();
}

TEST(GenericDynamicVBO, FrameEndFreesTheRecordsUsedUpToIt)
{
    GfxDeviceGLES& device = Device();
    auto* vbo = dynamic_cast<GenericDynamicVBO*>(&device.GetDynamicVBO());
    ASSERT_NE(vbo, nullptr);
    device.FinishDynamicVBOFrame();
    const size_t kept = vbo->GetLiveHandleCount(); // records made ahead by earlier tests
    const uint32_t frame = vbo->GetFrameNumber();

    DynamicVBOChunk used;
    ASSERT_TRUE(vbo->GetChunk(8, 2, 0, 1, used));
    EXPECT_EQ(used.handle->frame, frame);
    EXPECT_FALSE(used.handle->indexed);
    vbo->ReleaseChunk(used, 7, 0); // more than the room asked for
    EXPECT_EQ(used.handle->vertexCount, 2u);
    DynamicVBOChunkHandle* ahead = vbo->CreateChunkHandle();
    EXPECT_EQ(ahead->frame, kDynamicVBONoFrame);
    EXPECT_EQ(vbo->GetLiveHandleCount(), kept + 2);
    device.FinishDynamicVBOFrame();
    EXPECT_EQ(vbo->GetFrameNumber(), frame + 1);
    EXPECT_EQ(vbo->GetLiveHandleCount(), kept + 1); // the record made ahead stays

    // A chunk on the record made ahead stamps it; it goes at the end of that frame.
    DynamicVBOChunk reused;
    reused.handle = ahead;
    ASSERT_TRUE(vbo->GetChunk(8, 2, 0, 0, reused));
    EXPECT_EQ(reused.handle, ahead);
    EXPECT_EQ(ahead->frame, frame + 1);
    vbo->ReleaseChunk(reused, 2, 0);
    device.FinishDynamicVBOFrame();
    EXPECT_EQ(vbo->GetLiveHandleCount(), kept);

    // The frame number wraps to 0 before reaching the stamp of records made ahead.
    vbo->SetFrameNumber(kDynamicVBONoFrame - 1);
    DynamicVBOChunk last;
    ASSERT_TRUE(vbo->GetChunk(8, 1, 0, 0, last));
    vbo->ReleaseChunk(last, 1, 0);
    vbo->CreateChunkHandle();
    device.FinishDynamicVBOFrame();
    EXPECT_EQ(vbo->GetFrameNumber(), 0u);
    EXPECT_EQ(vbo->GetLiveHandleCount(), kept + 1);
}
