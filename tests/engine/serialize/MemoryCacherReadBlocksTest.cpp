/*
 * Checks that data kept as a list of separate blocks can be read like one continuous file. A block
 * writer produces the list, and the reader gets its blocks, total length and block size, so the
 * sink must outlive the reader.
 */
#include "engine/serialize/MemoryCacherReadBlocks.h"

#include "SerializeTestSupport.h"

#include "engine/serialize/BlockMemoryCacheWriter.h"
#include "engine/serialize/BlockReadCursor.h"
#include "engine/serialize/BlockWriteCursor.h"

#include <gtest/gtest.h>

namespace
{
// What a block writer wrote reads back through the block list, also with direct reads that
// take their bytes from two blocks.
TEST(MemoryCacherReadBlocksTest, ReadsBackWhatTheBlockWriterWrote)
{
    // With blocks of 256 bytes, 600 bytes fill two blocks and leave 88 in the third.
    const std::vector<uint8_t> pattern = PatternBytes(600);
    BlockMemoryCacheWriter sink(kMemSerialization);
    BlockWriteCursor writer;
    writer.Begin(sink);
    writer.WriteBytes(pattern.data(), pattern.size());
    ASSERT_TRUE(writer.CompleteWriting());
    ASSERT_EQ(600u, sink.GetLength());
    ASSERT_EQ(3u, sink.GetBlockCount());

    MemoryCacherReadBlocks source(sink.GetBlocks(), sink.GetLength(), BlockMemoryCacheWriter::kBlockSize);
    uint8_t ten[10] = {};
    // Bytes 250 to 259 cross a block border: six come from block 0 and four from block 1.
    source.ReadDirect(ten, 250, 10);
    EXPECT_EQ(0, memcmp(ten, pattern.data() + 250, 10));

    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    source.LockBlock(2, begin, end);
    EXPECT_EQ(88, end - begin);

    BlockReadCursor cursor;
    cursor.Begin(source, 0, 600);
    std::vector<uint8_t> all(600);
    cursor.ReadDirect(all.data(), 600);
    EXPECT_EQ(pattern, all);
    EXPECT_EQ(600u, cursor.End());
}
} // namespace
