#include "engine/serialize/BlockReadCursor.h"

#include "SerializeTestSupport.h"

#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/MemoryCacherReadBlocks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
constexpr size_t kSmallBlock = 8;

// Reads values of mixed sizes from every start offset of a stream cut into 8-byte blocks, so
// that every size straddles a block end at every possible split; and the same with 12-byte
// blocks (block sizes that are not powers of two, as the file reader's are).
TEST(BlockReadCursorTest, ValuesStraddlingBlockEndsAreAssembledFromBothBlocks)
{
    const std::vector<uint8_t> bytes = PatternBytes(200);
    const size_t sizes[] = {1, 2, 4, 8};
    for (const size_t blockSize : {kSmallBlock, size_t(12)})
    {
        SplitBlocks blocks(bytes, blockSize);
        for (size_t start = 0; start < 2 * blockSize; ++start)
        {
            MemoryCacherReadBlocks source(blocks.Blocks(), bytes.size(), blockSize);
            BlockReadCursor cursor;
            cursor.Begin(source, start, bytes.size() - start);
            size_t position = start;
            for (size_t i = 0; position + 8 <= bytes.size(); ++i)
            {
                const size_t size = sizes[(i + start) % 4];
                uint8_t value[8] = {};
                cursor.Read(value, size);
                ASSERT_EQ(0, memcmp(value, bytes.data() + position, size))
                    << "block " << blockSize << " start " << start << " at " << position;
                position += size;
                ASSERT_EQ(position, cursor.GetPosition());
            }
            EXPECT_FALSE(cursor.IsOutOfRange());
            EXPECT_EQ(position, cursor.End());
        }
    }
}

// One cursor reading objects from sources of different block sizes in turn (as a transfer reused
// across files does): every object's positions split into blocks by its own source's size, and
// the memory reader's block held locked from each of its objects' start to its end.
TEST(BlockReadCursorTest, ACursorReusedAcrossSourcesSplitsByEachSourcesBlockSize)
{
    const std::vector<uint8_t> bytes = PatternBytes(1000);
    SplitBlocks hundred(bytes, 100);
    SplitBlocks eight(bytes, kSmallBlock);
    MemoryCacheReader memory(bytes.data(), bytes.size());
    MemoryCacherReadBlocks split100(hundred.Blocks(), bytes.size(), 100);
    MemoryCacherReadBlocks split8(eight.Blocks(), bytes.size(), kSmallBlock);
    const struct
    {
        CacheReaderBase* source;
        size_t start;
    } objects[] = {{&memory, 300}, {&split100, 530}, {&split100, 250}, {&split8, 77}, {&memory, 610}, {&split8, 900}};
    BlockReadCursor cursor;
    for (const auto& object : objects)
    {
        cursor.Begin(*object.source, object.start, 40);
        uint8_t value[40] = {};
        for (size_t at = 0; at < sizeof(value); at += 4)
            cursor.Read(value + at, 4);
        EXPECT_EQ(object.source == &memory ? 1 : 0, memory.GetLockedBlockCount()) << object.start;
        EXPECT_EQ(0, memcmp(value, bytes.data() + object.start, sizeof(value)))
            << object.source->GetBlockSize() << ": " << object.start;
        EXPECT_FALSE(cursor.IsOutOfRange());
        EXPECT_EQ(object.start + 40, cursor.End());
        EXPECT_EQ(0, memory.GetLockedBlockCount());
    }
}

TEST(BlockReadCursorTest, FourByteValueTwoBytesBeforeBlockEndEndsTwoBytesIntoNextBlock)
{
    const std::vector<uint8_t> bytes = PatternBytes(64);
    SplitBlocks blocks(bytes, kSmallBlock);
    MemoryCacherReadBlocks source(blocks.Blocks(), bytes.size(), kSmallBlock);
    BlockReadCursor cursor;
    cursor.Begin(source, 6, 20);
    uint32_t value = 0;
    cursor.Read(&value, 4);
    uint32_t expected = 0;
    memcpy(&expected, bytes.data() + 6, 4);
    EXPECT_EQ(expected, value);
    EXPECT_EQ(10u, cursor.GetPosition());
    EXPECT_EQ(10u, cursor.End());
}

TEST(BlockReadCursorTest, BulkReadsMatchTheStreamFromAnyOffset)
{
    const std::vector<uint8_t> bytes = PatternBytes(3000);
    const struct
    {
        size_t start;
        size_t size;
    } cases[] = {{0, 3000}, {3, 2000}, {256, 512}, {255, 2}, {100, 0}, {1000, 1999}};
    // 256-byte memory blocks, and 100-byte blocks (not a power of two).
    SplitBlocks blocks(bytes, 100);
    for (const auto& c : cases)
    {
        MemoryCacheReader memory(bytes.data(), bytes.size());
        MemoryCacherReadBlocks split(blocks.Blocks(), bytes.size(), 100);
        for (CacheReaderBase* source : {static_cast<CacheReaderBase*>(&memory), static_cast<CacheReaderBase*>(&split)})
        {
            BlockReadCursor cursor;
            cursor.Begin(*source, 0, bytes.size());
            cursor.Skip(c.start);
            std::vector<uint8_t> out(c.size + 1, 0xEE);
            cursor.ReadDirect(out.data(), c.size);
            EXPECT_EQ(0, memcmp(out.data(), bytes.data() + c.start, c.size))
                << source->GetBlockSize() << ": " << c.start << "+" << c.size;
            EXPECT_EQ(0xEE, out[c.size]);
            // The cursor continues right after the bulk read.
            if (c.start + c.size < bytes.size())
            {
                uint8_t next = 0;
                cursor.Read(&next, 1);
                EXPECT_EQ(bytes[c.start + c.size], next);
            }
            EXPECT_FALSE(cursor.IsOutOfRange());
            cursor.End();
        }
        EXPECT_EQ(0, memory.GetLockedBlockCount());
    }
}

TEST(BlockReadCursorTest, ReadPastObjectEndZeroFillsReportsOnceAndStaysZero)
{
    const std::vector<uint8_t> bytes = PatternBytes(256);
    MemoryCacheReader source(bytes.data(), bytes.size());
    ConsoleCapture console;
    BlockReadCursor cursor;
    // Object [16, 32) inside the first block: four bytes at end - 2 cross the object's end only.
    cursor.Begin(source, 16, 16);
    cursor.Skip(14);
    uint32_t value = 0xFFFFFFFF;
    cursor.Read(&value, 4);
    EXPECT_EQ(0u, value);
    EXPECT_TRUE(cursor.IsOutOfRange());
    EXPECT_EQ(1u, CountOccurrences(console.Text(), kOutOfBoundsText));
    EXPECT_NE(std::string::npos, console.Text().find("The file 'MemoryStream' is corrupted! Remove it and launch nuvra again!"));

    // Every later read of the object yields zeros, also where the bytes exist, without messages.
    cursor.ReadAtPosition(&value, 4, 16);
    EXPECT_EQ(0u, value);
    uint8_t bulk[40];
    memset(bulk, 0xEE, sizeof(bulk));
    cursor.ReadDirect(bulk, sizeof(bulk));
    for (uint8_t b : bulk)
        ASSERT_EQ(0, b);
    EXPECT_EQ(1u, CountOccurrences(console.Text(), kOutOfBoundsText));
    EXPECT_NE(32u, cursor.End());
}

TEST(BlockReadCursorTest, RangeChecksReportEachFailedTest)
{
    // Two 256-byte blocks; the objects lie in the second.
    const std::vector<uint8_t> bytes = PatternBytes(400);
    const struct
    {
        const char* what;
        size_t start, size, readAt;
        size_t messages;
    } cases[] = {
        {"past the stream and the object", 392, 2, 398, 2},
        // An object that claims more than the stream holds.
        {"past the stream only", 300, 200, 398, 1},
        // Random access into an earlier block, before the object's start.
        {"before the object", 300, 16, 8, 1},
        {"inside", 300, 16, 304, 0},
    };
    for (const auto& c : cases)
    {
        MemoryCacheReader source(bytes.data(), bytes.size());
        ConsoleCapture console;
        BlockReadCursor cursor;
        cursor.Begin(source, c.start, c.size);
        uint32_t value = 0xFFFFFFFF;
        cursor.ReadAtPosition(&value, 4, c.readAt);
        if (c.messages == 0)
        {
            uint32_t expected;
            memcpy(&expected, bytes.data() + c.readAt, 4);
            EXPECT_EQ(expected, value) << c.what;
        }
        else
        {
            EXPECT_EQ(0u, value) << c.what;
        }
        EXPECT_EQ(c.messages, CountOccurrences(console.Text(), kOutOfBoundsText)) << c.what;
        cursor.End();
    }
}

TEST(BlockReadCursorTest, AlignMovesToMultiplesOfFourOfTheStreamPosition)
{
    const std::vector<uint8_t> bytes = PatternBytes(64);
    SplitBlocks blocks(bytes, kSmallBlock);
    MemoryCacherReadBlocks source(blocks.Blocks(), bytes.size(), kSmallBlock);
    BlockReadCursor cursor;
    cursor.Begin(source, 5, 40);
    cursor.Align();
    EXPECT_EQ(8u, cursor.GetPosition());
    cursor.Align();
    EXPECT_EQ(8u, cursor.GetPosition());
    cursor.Skip(5);
    cursor.Align();
    EXPECT_EQ(16u, cursor.GetPosition());
    uint8_t next = 0;
    cursor.Read(&next, 1);
    EXPECT_EQ(bytes[16], next);
    cursor.End();
}
} // namespace

namespace
{
// A memory source that counts its block locks.
class LockCountingReader : public MemoryCacheReader
{
public:
    using MemoryCacheReader::MemoryCacheReader;
    void LockBlock(int32_t index, uint8_t*& begin, uint8_t*& end) override
    {
        ++locks;
        MemoryCacheReader::LockBlock(index, begin, end);
    }
    size_t locks = 0;
};

// Objects that end inside a later block than the one they start in, read value by value up to
// their end: every byte as stored, then a value crossing the end is zeros and reported once, in
// whichever block the end lies and whatever the source (one memory range read in place, blocks
// locked one at a time).
TEST(BlockReadCursorTest, ReadsStopAtTheObjectsEndInEveryBlock)
{
    const std::vector<uint8_t> bytes = PatternBytes(1200);
    SplitBlocks blocks(bytes, kSmallBlock);
    const struct
    {
        size_t start, size;
    } objects[] = {{2, 10}, {6, 30}, {250, 12}, {300, 602}, {0, 1198}};
    for (const auto& object : objects)
    {
        for (const bool oneRange : {true, false})
        {
            LockCountingReader memory(bytes.data(), bytes.size());
            MemoryCacherReadBlocks split(blocks.Blocks(), bytes.size(), kSmallBlock);
            CacheReaderBase& source = oneRange ? static_cast<CacheReaderBase&>(memory) : split;
            ConsoleCapture console;
            BlockReadCursor cursor;
            cursor.Begin(source, object.start, object.size);
            size_t position = object.start;
            for (; position + 2 <= object.start + object.size; position += 2)
            {
                uint16_t value = 0;
                cursor.Read(&value, 2);
                ASSERT_EQ(0, memcmp(&value, bytes.data() + position, 2)) << object.start << " at " << position;
            }
            // Two bytes before the end (an even size leaves none): four bytes cross it.
            cursor.Skip(object.start + object.size - position);
            cursor.Skip(0);
            EXPECT_FALSE(cursor.IsOutOfRange());
            uint32_t crossing = 0xFFFFFFFF;
            const size_t end = object.start + object.size;
            cursor.ReadAtPosition(&crossing, 4, end - 2);
            EXPECT_EQ(0u, crossing) << object.start << (oneRange ? " one range" : " blocks");
            EXPECT_TRUE(cursor.IsOutOfRange());
            EXPECT_EQ(1u, CountOccurrences(console.Text(), kOutOfBoundsText));
            cursor.End();
            if (oneRange)
            {
                // Read in place: only the first block is ever locked, and it is unlocked at the end.
                EXPECT_EQ(1u, memory.locks);
                EXPECT_EQ(0, memory.GetLockedBlockCount());
            }
        }
    }
}
} // namespace
