/*
 * Runs `GenericDynamicVBO` and its record pool against CPU buffers and checks where reservations
 * land, what a commit ends and what a draw issues. The usual path is reserve, fill, commit, draw;
 * the tests then read the handle's record, the device's `ends` and its `draws`. Each fixture test
 * gets a new global device and builds its own vertex buffer object with the mode and sizes it
 * needs. The frame number and the live record count are static, so they outlast a single object
 * and are compared with values read or set in the test.
 */
#include "engine/gfx/device/ChunkRecordPool.h"
#include "engine/gfx/device/DynamicVBO.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/device/GpuProgram.h"

#include "tests/engine/gfx/device/CpuBufferDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
class GenericDynamicVBOTest : public testing::Test
{
protected:
    GenericDynamicVBOTest() : device(CpuBufferDevice::CreateGlobal()) {}
    // Runs after the test body, so the test's local `GenericDynamicVBO` is gone before the device
    // it refers to.
    ~GenericDynamicVBOTest() override { DestroyGfxDevice(); }

    // Reserves, fills every vertex byte with `fill` and commits in full.
    static DynamicVBOWriteHandle Put(GenericDynamicVBO& vbo, uint32_t stride, uint32_t vertices, uint32_t indices,
                                     int topology, uint8_t fill = 0)
    {
        DynamicVBOWriteHandle handle;
        // A failed expectation doesn't stop the helper, hence the null checks before the writes
        // below.
        EXPECT_TRUE(vbo.Reserve(stride, vertices, indices, topology, handle));
        if (handle.vertices != nullptr)
            std::memset(handle.vertices, fill, static_cast<size_t>(stride) * vertices);
        // Each index equals its position, which makes the order after a quad conversion easy to
        // read.
        for (uint32_t i = 0; i < indices && handle.indices != nullptr; ++i)
            handle.indices[i] = static_cast<uint16_t>(i);
        vbo.Commit(handle, vertices, indices);
        return handle;
    }

    CpuBufferDevice* device;
    ChannelMap channels;
};

TEST_F(GenericDynamicVBOTest, ModeTwoPacksChunksAtStrideAlignedOffsetsAndRewindsEachFrame)
{
    GenericDynamicVBO vbo(*device, 2, 4194304, 65536);
    const DynamicVBOWriteHandle a = Put(vbo, 20, 5, 0, kPrimitiveTriangles);
    const DynamicVBOWriteHandle b = Put(vbo, 20, 5, 0, kPrimitiveTriangles);
    const DynamicVBOWriteHandle c = Put(vbo, 24, 5, 0, kPrimitiveTriangles);
    // Five vertices of 20 bytes take 100, so the second chunk starts at 100 and ends at 200. The
    // third needs a multiple of its own stride, 24, and the next one is 216.
    EXPECT_EQ(a.record->vertexOffset, 0u);
    EXPECT_EQ(b.record->vertexOffset, 100u);
    EXPECT_EQ(c.record->vertexOffset, 216u);
    ASSERT_EQ(vbo.GetVertexBufferCount(), 1u);
    EXPECT_EQ(vbo.GetVertexBuffer(0)->GetBufferSize(), 4194304u);
    EXPECT_EQ(c.record->vertexBuffer, vbo.GetVertexBuffer(0));

    // 216 bytes are 9 whole vertices of 24 bytes: the draw starts there.
    vbo.Draw(c, channels, nullptr);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].ranges[0].firstVertex, 9);
    EXPECT_EQ(device->draws[0].ranges[0].vertexCount, 5);
    EXPECT_EQ(device->draws[0].indices, nullptr);

    // A chunk larger than the room left gets a buffer of its own, sized to a power of two.
    const DynamicVBOWriteHandle big = Put(vbo, 1, 5000000, 0, kPrimitiveTriangles);
    // The first buffer has 336 bytes in use, leaving 4193968, too few for 5000000. The next power
    // of two above 5000000 is 8388608; 4194304 would be too small.
    ASSERT_EQ(vbo.GetVertexBufferCount(), 2u);
    EXPECT_EQ(big.record->vertexBuffer, vbo.GetVertexBuffer(1));
    EXPECT_EQ(vbo.GetVertexBuffer(1)->GetBufferSize(), 8388608u);
    EXPECT_EQ(big.record->vertexOffset, 0u);

    vbo.AdvanceFrame();
    const DynamicVBOWriteHandle next = Put(vbo, 20, 5, 0, kPrimitiveTriangles);
    // The new frame starts again at the front of the first buffer, and the larger one is kept
    // rather than released.
    EXPECT_EQ(next.record->vertexBuffer, vbo.GetVertexBuffer(0));
    EXPECT_EQ(next.record->vertexOffset, 0u);
    EXPECT_EQ(vbo.GetVertexBufferCount(), 2u);
}

TEST_F(GenericDynamicVBOTest, ModeOneGivesEveryReservationABufferSizedExactly)
{
    GenericDynamicVBO vbo(*device, 1, 0, 0);
    const DynamicVBOWriteHandle a = Put(vbo, 16, 3, 3, kPrimitiveTriangles);
    const DynamicVBOWriteHandle b = Put(vbo, 16, 10, 6, kPrimitiveTriangles);
    const DynamicVBOWriteHandle c = Put(vbo, 8, 2, 0, kPrimitiveLines);
    ASSERT_EQ(vbo.GetVertexBufferCount(), 3u);
    // The third reservation asks for no indices, so it adds a vertex buffer but no index buffer.
    EXPECT_EQ(vbo.GetIndexBufferCount(), 2u);
    EXPECT_NE(a.record->vertexBuffer, b.record->vertexBuffer);
    // Sizes are stride times vertices, 16 * 3 = 48, 16 * 10 = 160 and 8 * 2 = 16, and two bytes
    // per index, 6 * 2 = 12.
    EXPECT_EQ(a.record->vertexBuffer->GetBufferSize(), 48u);
    EXPECT_EQ(b.record->vertexBuffer->GetBufferSize(), 160u);
    EXPECT_EQ(b.record->indexBuffer->GetBufferSize(), 12u);
    EXPECT_EQ(c.record->vertexBuffer->GetBufferSize(), 16u);

    vbo.Draw(b, channels, nullptr);
    ASSERT_EQ(device->draws.size(), 1u);
    const DrawBuffersRange& range = device->draws[0].ranges[0];
    EXPECT_EQ(device->draws[0].indices, b.record->indexBuffer);
    EXPECT_EQ(range.indexCount, 6);
    // With a buffer to itself the chunk starts at its beginning, so neither the base vertex nor
    // the index offset has to shift the draw.
    EXPECT_EQ(range.baseVertex, 0);
    EXPECT_EQ(range.firstIndexByte, 0);
    EXPECT_EQ(device->draws[0].stream.stride, 16);
}

TEST_F(GenericDynamicVBOTest, QuadsBecomeTrianglesOnADeviceWithoutQuads)
{
    // The expected values below hold only where quads must be converted, so the test stops here on
    // a device that draws them natively.
    ASSERT_FALSE(GetGraphicsCaps().hasNativeQuads);
    GenericDynamicVBO vbo(*device, 1, 0, 0);
    // Indexed quads: the collected indices are converted at the commit.
    DynamicVBOWriteHandle indexed = Put(vbo, 12, 8, 8, kPrimitiveQuads);
    // The commit rewrites the record itself: two quads of four indices become four triangles, 2 *
    // 6 = 12 indices.
    EXPECT_EQ(indexed.record->topology, kPrimitiveTriangles);
    EXPECT_EQ(indexed.record->indexCount, 12u);
    vbo.Draw(indexed, channels, nullptr);
    ASSERT_EQ(device->draws.size(), 1u);
    // Corners 0, 1, 2, 3 split along the diagonal from 0 to 2, giving 0, 1, 2 and 0, 2, 3; the
    // second quad does the same from 4.
    EXPECT_EQ(device->draws[0].indexValues, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(device->draws[0].ranges[0].topology, kPrimitiveTriangles);

    // Quads without indices become an indexed chunk of 12 indices.
    DynamicVBOWriteHandle plain = Put(vbo, 12, 8, 0, kPrimitiveQuads);
    EXPECT_TRUE(plain.record->indexed);
    vbo.Draw(plain, channels, nullptr);
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->draws[1].indexValues, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));

    // Fewer than four corners give an empty triangle chunk, which draws nothing.
    DynamicVBOWriteHandle few = Put(vbo, 12, 3, 0, kPrimitiveQuads);
    // Three corners hold no whole quad, so no indices are made.
    EXPECT_EQ(few.record->indexCount, 0u);
    vbo.Draw(few, channels, nullptr);
    EXPECT_EQ(device->draws.size(), 2u);
}

TEST_F(GenericDynamicVBOTest, CommitsClampToTheRoomAndEmptyChunksDrawNothing)
{
    GenericDynamicVBO vbo(*device, 2, 0, 0);
    DynamicVBOWriteHandle handle;
    ASSERT_TRUE(vbo.Reserve(8, 4, 6, kPrimitiveTriangles, handle));
    device->ends.clear();
    vbo.Commit(handle, 9, 100);
    // The commit asks for 9 vertices and 100 indices but only 4 and 6 were reserved. The writes
    // therefore end with 4 * 8 = 32 and 6 * 2 = 12 bytes, vertices first.
    EXPECT_EQ(handle.record->vertexCount, 4u);
    EXPECT_EQ(handle.record->indexCount, 6u);
    ASSERT_EQ(device->ends.size(), 2u);
    EXPECT_EQ(device->ends[0].bytes, 32u);
    EXPECT_EQ(device->ends[1].bytes, 12u);
    // The commit clears the pointer, so the handle can't be used to write into a buffer whose
    // write has ended.
    EXPECT_EQ(handle.vertices, nullptr);
    // A second commit of the same reservation ends nothing more.
    vbo.Commit(handle, 4, 6);
    EXPECT_EQ(device->ends.size(), 2u);

    // Committed with all four vertices and drawn last, as the contrast: a chunk without indices
    // does draw when it has vertices.
    DynamicVBOWriteHandle empty = Put(vbo, 8, 4, 0, kPrimitiveTriangles);
    DynamicVBOWriteHandle none;
    ASSERT_TRUE(vbo.Reserve(8, 4, 0, kPrimitiveTriangles, none));
    vbo.Commit(none, 0, 0);
    vbo.Draw(none, channels, nullptr);
    DynamicVBOWriteHandle noIndices;
    ASSERT_TRUE(vbo.Reserve(8, 4, 3, kPrimitiveTriangles, noIndices));
    // Reserved with indices but committed with none: the draw is skipped and doesn't fall back to
    // the four vertices alone.
    vbo.Commit(noIndices, 4, 0);
    vbo.Draw(noIndices, channels, nullptr);
    EXPECT_TRUE(device->draws.empty());
    vbo.Draw(empty, channels, nullptr);
    EXPECT_EQ(device->draws.size(), 1u);
}

TEST_F(GenericDynamicVBOTest, FailedReservationsClearThePointersAndEndTheWritesBegun)
{
    GenericDynamicVBO vbo(*device, 2, 1024, 1024);
    // Creates the shared index buffer so that it can be marked. Its three indices use only 6 of
    // the 1024 bytes, so the next reservation goes to the same buffer and meets the failure.
    const DynamicVBOWriteHandle first = Put(vbo, 4, 1, 3, kPrimitiveTriangles);
    static_cast<CpuBufferDevice::CpuIndexBuffer*>(first.record->indexBuffer)->unmappable = true;
    device->ends.clear();
    // The vertices map, the indices do not: the vertex write begun is ended with 0 bytes.
    DynamicVBOWriteHandle handle;
    EXPECT_FALSE(vbo.Reserve(4, 2, 3, kPrimitiveTriangles, handle));
    EXPECT_EQ(handle.vertices, nullptr);
    EXPECT_EQ(handle.indices, nullptr);
    ASSERT_EQ(device->ends.size(), 1u);
    EXPECT_EQ(device->ends[0].buffer, vbo.GetVertexBuffer(0));
    EXPECT_EQ(device->ends[0].bytes, 0u);
    // Committing a handle whose reservation failed ends no write a second time.
    vbo.Commit(handle, 2, 3);
    EXPECT_EQ(device->ends.size(), 1u);

    // Overflowing sizes fail before anything is taken.
    DynamicVBOWriteHandle huge;
    // 0xFFFFFFFF * 16 is 68719476720 bytes, which doesn't fit in 32 bits.
    EXPECT_FALSE(vbo.Reserve(0xFFFFFFFFu, 16, 0, kPrimitiveTriangles, huge));
    EXPECT_EQ(huge.vertices, nullptr);
    EXPECT_FALSE(vbo.LastReservationSucceeded());
    vbo.Commit(huge, 16, 0);
    vbo.Draw(huge, channels, nullptr);
    EXPECT_TRUE(device->draws.empty());
}

TEST_F(GenericDynamicVBOTest, AdvanceFrameFreesTheFramesRecordsAndTheCounterSkipsMinusOne)
{
    GenericDynamicVBO vbo(*device, 2, 0, 0);
    vbo.AdvanceFrame();
    // The count is static, so the test compares with this baseline instead of assuming zero.
    const size_t before = GenericDynamicVBO::GetLiveRecordCount();
    const int32_t frame = GenericDynamicVBO::GetFrameNumber();
    DynamicVBOWriteHandle used = Put(vbo, 8, 2, 0, kPrimitiveTriangles);
    EXPECT_EQ(used.record->frame, frame);
    // A record that never reserved successfully is fresh and goes at the next advance too.
    DynamicVBOChunkHandle* fresh = vbo.AllocateChunkRecord();
    // -1 marks a record without a frame, which is why the frame counter must never take that value
    // itself.
    EXPECT_EQ(fresh->frame, -1);
    EXPECT_EQ(fresh->topology, -1);
    EXPECT_EQ(GenericDynamicVBO::GetLiveRecordCount(), before + 2);
    vbo.AdvanceFrame();
    EXPECT_EQ(GenericDynamicVBO::GetFrameNumber(), frame + 1);
    EXPECT_EQ(GenericDynamicVBO::GetLiveRecordCount(), before);

    // One step on from -2 would be -1, so the advance goes to 0. The record stamped -2 is freed as
    // usual.
    GenericDynamicVBO::SetFrameNumber(-2);
    Put(vbo, 8, 1, 0, kPrimitiveTriangles);
    vbo.AdvanceFrame();
    EXPECT_EQ(GenericDynamicVBO::GetFrameNumber(), 0);
    EXPECT_EQ(GenericDynamicVBO::GetLiveRecordCount(), before);
}

TEST(ChunkRecordPool, BlocksOf255RecordsAreReusedAfterFree)
{
    ChunkRecordPool pool;
    std::vector<DynamicVBOChunkHandle*> records;
    // One record more than a block holds, so the last one opens a second block.
    for (int i = 0; i < 256; ++i)
        records.push_back(pool.Allocate());
    EXPECT_EQ(pool.GetBlockCount(), 2u);
    // Records 17 and 3 both lie in the first block, and 17 is freed before 3.
    DynamicVBOChunkHandle* freed = records[17];
    pool.Free(freed);
    pool.Free(records[3]);
    // The block last allocated from (the second) still has room: it serves first.
    DynamicVBOChunkHandle* next = pool.Allocate();
    EXPECT_NE(next, freed);
    // The second block already holds the 256th record and `next`; 253 more make its 255.
    for (int i = 0; i < 253; ++i)
        pool.Allocate();
    // The second block is now full: the first block's free chain gives its latest free first.
    EXPECT_EQ(pool.Allocate(), records[3]);
    // The free chain works last in, first out: 3 was freed last and came back first, then 17. Both
    // fit in the existing blocks, so no third one is made.
    EXPECT_EQ(pool.Allocate(), freed);
    EXPECT_EQ(pool.GetBlockCount(), 2u);
    DynamicVBOChunkHandle outside{};
    pool.Free(&outside); // not the pool's: ignored
    EXPECT_EQ(pool.GetBlockCount(), 2u);
}
} // namespace
