/*
 * Checks how the client's dynamic vertex buffer stages a chunk and forwards it to the real
 * device's buffer. A chunk goes through Reserve, writes into the handle, Commit with the counts
 * really used, and then one or more draws. Chunks that end up with nothing to draw must leave no
 * trace in the real device's log. When the calling thread owns the device, the same calls run on
 * the real buffer at once.
 */
#include "engine/gfx/threaded/ThreadedDynamicVBO.h"

#include "engine/gfx/device/GpuProgram.h"
#include "tests/engine/gfx/threaded/ThreadedTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Reaches the buffer behind the client. The cast holds because ClientSetup installs a recording
// device as the real one.
RecordingDynamicVBO& RealBuffer(ClientSetup& setup)
{
    return static_cast<RecordingDynamicVBO&>(setup.real->GetDynamicVBO());
}

TEST(ThreadedDynamicVBOTest, ChunksTravelWholeAndDrawWithTheirReleasedCounts)
{
    ClientSetup setup(true);
    DynamicVBO& buffer = setup.client->GetDynamicVBO();
    ChannelMap channels;
    DynamicVBOWriteHandle empty;
    ASSERT_TRUE(buffer.Reserve(12, 100, 0, 0, empty));
    // Reserved for 100 vertices but committed with none, so neither the reservation nor the draw
    // appears in the expected log. Its record must still be returned, which droppedRecords checks
    // at the end.
    buffer.Commit(empty, 0, 0);
    buffer.Draw(empty, channels, nullptr);

    DynamicVBOWriteHandle plain;
    ASSERT_TRUE(buffer.Reserve(12, 4, 0, 0, plain));
    // Four vertices of 12 bytes fill the 48 reserved bytes exactly.
    memset(plain.vertices, 3, 48);
    buffer.Commit(plain, 4, 0);
    buffer.Draw(plain, channels, nullptr);
    // A second draw of the same committed chunk, this time limited to two vertices starting at
    // vertex 1. The log must show no second Reserve or Commit.
    buffer.Draw(plain, channels, nullptr, 0, 1, 2);

    // 10,000 vertex bytes cross in pieces of 4096, 4096 and 1808.
    DynamicVBOWriteHandle large;
    ASSERT_TRUE(buffer.Reserve(20, 500, 6, 0, large));
    // A period of 251 does not divide 4096 (16 * 251 = 4016, leaving 80), so a piece that is
    // repeated, swapped or misplaced by 4096 bytes breaks the pattern.
    for (int i = 0; i < 10000; ++i)
        large.vertices[i] = static_cast<uint8_t>(i % 251);
    for (uint16_t i = 0; i < 6; ++i)
        large.indices[i] = i;
    buffer.Commit(large, 500, 6);
    EXPECT_EQ(static_cast<ThreadedDynamicVBO&>(buffer).GetStagedVertexBytes(), 0u) << "staging is freed per chunk";
    buffer.Draw(large, channels, nullptr);

    const std::vector<std::string> expected = {"Reserve 12 4 0 0",
                                               "Commit 4 0",
                                               "DrawChunk plain first 0 vertices 4 indices 0",
                                               "DrawChunk plain first 1 vertices 2 indices 0",
                                               "Reserve 20 500 6 0",
                                               "Commit 500 6",
                                               "DrawChunk indexed first 0 vertices 500 indices 6"};
    // Calls waits for the worker, so the committed bytes below can be read from this thread
    // afterwards.
    EXPECT_EQ(setup.Calls(), expected);
    RecordingDynamicVBO& real = RealBuffer(setup);
    ASSERT_EQ(real.committedVertices.size(), 10000u);
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(real.committedVertices[i], static_cast<uint8_t>(i % 251)) << i;
    EXPECT_EQ(real.committedIndices, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(real.droppedRecords, 1) << "the chunk released without vertices gave its record back";
}

TEST(ThreadedDynamicVBOTest, AnIndexedChunkReleasedWithoutIndicesIsNotSent)
{
    ClientSetup setup(true);
    DynamicVBO& buffer = setup.client->GetDynamicVBO();
    ChannelMap channels;
    DynamicVBOWriteHandle handle;
    ASSERT_TRUE(buffer.Reserve(8, 3, 3, 0, handle));
    // Three vertices but none of the three reserved indices: an indexed chunk without indices has
    // nothing to draw, so not even its Reserve reaches the real buffer.
    buffer.Commit(handle, 3, 0);
    buffer.Draw(handle, channels, nullptr);
    EXPECT_TRUE(setup.Calls().empty());
}

TEST(ThreadedDynamicVBOTest, WithTheDeviceHeldCallsGoStraightToTheRealBuffer)
{
    ClientSetup setup(true);
    // Lets the worker finish its pending commands before ownership moves to this thread.
    setup.Calls();
    DynamicVBO& buffer = setup.client->GetDynamicVBO();
    setup.client->AcquireThreadOwnership();
    ChannelMap channels;
    DynamicVBOWriteHandle handle;
    ASSERT_TRUE(buffer.Reserve(4, 2, 0, 0, handle));
    EXPECT_EQ(setup.real->lastThread, Thread::GetCurrentThreadID());
    buffer.Commit(handle, 2, 0);
    buffer.Draw(handle, channels, nullptr);
    // The log is read directly, without waiting: the draw ran on this thread and must already be
    // the last entry.
    EXPECT_EQ(setup.real->Log().back(), "DrawChunk plain first 0 vertices 2 indices 0");
    setup.client->ReleaseThreadOwnership();
}
} // namespace
