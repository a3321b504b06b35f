/*
 * Checks the sink that collects written blocks in one growing array: a write cursor locks blocks
 * in it, the array grows by whole blocks meanwhile, and completing the writing cuts it to the
 * bytes really written. The result is read back through the memory reader.
 */
#include "engine/serialize/MemoryCacheWriter.h"

#include "SerializeTestSupport.h"

#include "engine/serialize/BlockWriteCursor.h"
#include "engine/serialize/MemoryCacheReader.h"

#include <gtest/gtest.h>

namespace
{
TEST(MemoryCacheWriterTest, CompletionCutsBlockSlackToTheWrittenSize)
{
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    BlockWriteCursor cursor;
    cursor.Begin(sink);
    const std::vector<uint8_t> pattern = PatternBytes(300);
    cursor.WriteBytes(pattern.data(), pattern.size());
    // 300 bytes need two blocks of 256, so the array holds 512 until completion.
    EXPECT_EQ(512u, bytes.size());
    ASSERT_TRUE(cursor.CompleteWriting());
    EXPECT_EQ(300u, bytes.size());
    EXPECT_EQ(300u, bytes.capacity());
    EXPECT_EQ(0, sink.GetLockedBlockCount());
    EXPECT_EQ(0, memcmp(bytes.data(), pattern.data(), 300));

    // What the writer filled reads back through the memory reader.
    MemoryCacheReader source(bytes);
    EXPECT_EQ(bytes.data(), source.GetAddressOfMemory());
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    source.LockBlock(1, begin, end);
    // Block 1 starts at 256, which leaves 300 - 256 = 44 bytes; block 2 would start at 512, past
    // the end, and gives null.
    EXPECT_EQ(44, end - begin);
    source.LockBlock(2, begin, end);
    EXPECT_EQ(nullptr, begin);
}

TEST(MemoryCacheWriterTest, BorrowedArrayBecomesAnOwnedCopyWhenItGrows)
{
    uint8_t outside[16] = {};
    DynamicArray<uint8_t> bytes;
    // Empty, with room for 16 bytes. The value's 4 bytes would fit, but the writer asks for a
    // whole block, so the array must allocate its own memory and leave the borrowed bytes
    // untouched.
    bytes.AssignBorrowed(outside, 0, sizeof(outside));
    MemoryCacheWriter sink(bytes);
    BlockWriteCursor cursor;
    cursor.Begin(sink);
    const uint32_t value = 0xA1B2C3D4;
    cursor.Write(&value, 4);
    ASSERT_TRUE(cursor.CompleteWriting());
    EXPECT_TRUE(bytes.OwnsData());
    ASSERT_EQ(4u, bytes.size());
    EXPECT_EQ(0, memcmp(bytes.data(), &value, 4));
    EXPECT_EQ(0, outside[0]);
}

TEST(MemoryCacheWriterTest, SinkWithoutOneMemoryRangeReportsAddressQueries)
{
    DynamicArray<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    ConsoleCapture console;
    EXPECT_EQ(nullptr, sink.GetAddressOfMemory());
    EXPECT_TRUE(console.Contains("GetAddressOfMemory called on CacheWriterBase which does not support it"));
}
} // namespace
