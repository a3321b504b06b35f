#include "engine/serialize/FileCacherRead.h"

#include "SerializeTestSupport.h"

#include "engine/serialize/BlockReadCursor.h"

#include "engine/core/Files/AsyncReadManager.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
constexpr size_t kBlock = 64;

// Runs `body` once reading synchronously and once through the asynchronous read manager.
template <class Body>
void ForBothReadModes(Body body)
{
    ASSERT_EQ(nullptr, GetAsyncReadManager());
    body("synchronous");
    CreateAsyncReadManager();
    body("asynchronous");
    DestroyAsyncReadManager();
}

TEST(FileCacherReadTest, BlocksReadAheadOneAndTheLastBlockIsShort)
{
    ScopedTempFolder folder;
    const std::vector<uint8_t> bytes = PatternBytes(3 * kBlock + 10);
    const std::string path = folder.Write("blocks", bytes);
    ForBothReadModes([&](const char* mode) {
        FileCacherRead source(path.c_str(), kBlock);
        EXPECT_EQ(bytes.size(), source.GetLength()) << mode;
        EXPECT_STREQ(path.c_str(), source.GetStreamName());
        // Started reads after each lock: block 0 with 1 ahead, then one more each time, and
        // nothing past the file's end.
        const int32_t startedAfter[] = {2, 3, 4, 4};
        for (int32_t index = 0; index < 4; ++index)
        {
            uint8_t* begin = nullptr;
            uint8_t* end = nullptr;
            source.LockBlock(index, begin, end);
            ASSERT_NE(nullptr, begin) << mode;
            const size_t expectedSize = index < 3 ? kBlock : 10;
            ASSERT_EQ(expectedSize, size_t(end - begin)) << mode << " block " << index;
            EXPECT_EQ(0, memcmp(begin, bytes.data() + index * kBlock, expectedSize)) << mode;
            EXPECT_EQ(startedAfter[index], source.GetStartedBlockReads()) << mode << " block " << index;
            source.UnlockBlock(index);
        }
        uint8_t* begin = reinterpret_cast<uint8_t*>(1);
        uint8_t* end = begin;
        source.LockBlock(4, begin, end);
        EXPECT_EQ(nullptr, begin) << mode;
    });
}

TEST(FileCacherReadTest, CursorReadsObjectsWithBulkAndDirectReads)
{
    ScopedTempFolder folder;
    const std::vector<uint8_t> bytes = PatternBytes(5 * 7168 + 123);
    const std::string path = folder.Write("object", bytes);
    ForBothReadModes([&](const char* mode) {
        FileCacherRead source(path.c_str(), FileCacherRead::kSerializedFileBlockSize);
        BlockReadCursor cursor;
        cursor.Begin(source, 100, bytes.size() - 100);
        uint32_t first = 0;
        cursor.Read(&first, 4);
        std::vector<uint8_t> rest(bytes.size() - 104);
        cursor.ReadDirect(rest.data(), rest.size());
        EXPECT_EQ(0, memcmp(&first, bytes.data() + 100, 4)) << mode;
        EXPECT_EQ(0, memcmp(rest.data(), bytes.data() + 104, rest.size())) << mode;
        EXPECT_FALSE(cursor.IsOutOfRange()) << mode;
        EXPECT_EQ(bytes.size(), cursor.End()) << mode;

        ConsoleCapture console;
        uint8_t tail[8];
        memset(tail, 0xEE, sizeof(tail));
        source.ReadDirect(tail, bytes.size() - 4, 8);
        EXPECT_TRUE(console.Contains("m_FileSize - position < size")) << mode;
        EXPECT_EQ(0, memcmp(tail, bytes.data() + bytes.size() - 4, 4)) << mode;
    });
}

// A file that became shorter after it was opened: the lost block is reported as damage and reads
// yield zeros instead of stale buffer contents.
TEST(FileCacherReadTest, BlockLostAfterOpeningIsReportedAsCorruption)
{
    ScopedTempFolder folder;
    const std::vector<uint8_t> bytes = PatternBytes(4 * kBlock);
    const std::string path = folder.Write("shrinks", bytes);
    ForBothReadModes([&](const char* mode) {
        folder.Write("shrinks", bytes);
        FileCacherRead source(path.c_str(), kBlock);
        ASSERT_EQ(0, truncate(path.c_str(), kBlock));
        ConsoleCapture console;
        BlockReadCursor cursor;
        cursor.Begin(source, 0, bytes.size());
        uint8_t value[4] = {};
        cursor.Skip(3 * kBlock);
        memset(value, 0xEE, sizeof(value));
        cursor.Read(value, 4);
        EXPECT_EQ(0, value[0]) << mode;
        EXPECT_TRUE(cursor.IsOutOfRange()) << mode;
        EXPECT_TRUE(console.Contains(kOutOfBoundsText)) << mode;
        EXPECT_NE(bytes.size(), cursor.End()) << mode;
    });
}
} // namespace
