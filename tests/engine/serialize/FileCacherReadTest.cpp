#include "engine/serialize/FileCacherRead.h"

#include "SerializeTestSupport.h"

#include "engine/serialize/BlockReadCursor.h"

#include "engine/core/Files/AsyncReadCommand.h"
#include "engine/core/Files/AsyncReadManager.h"
#include "tests/engine/core/Files/ReadThreadBlocker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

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

// The read manager serves requests in submission order: once one submitted now is done, every
// read started before it is done too.
void FinishStartedReads(const std::string& path)
{
    if (GetAsyncReadManager() == nullptr)
        return;
    uint8_t byte = 0;
    AsyncReadCommand request;
    request.kind = AsyncReadCommand::kKindRead;
    request.path = path;
    request.offset = 0;
    request.size = 1;
    request.buffer = &byte;
    AsyncReadRequest(&request);
    AsyncReadWaitDone(&request);
}

// Locks the block, compares it with the file's bytes and unlocks it; false when the lock gave
// nothing.
bool LockMatches(FileCacherRead& source, int32_t index, const std::vector<uint8_t>& bytes, size_t blockSize)
{
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    source.LockBlock(index, begin, end);
    if (begin == nullptr)
        return false;
    const size_t offset = size_t(index) * blockSize;
    const size_t size = std::min(blockSize, bytes.size() - offset);
    EXPECT_EQ(size, size_t(end - begin)) << "block " << index;
    EXPECT_EQ(0, memcmp(begin, bytes.data() + offset, size)) << "block " << index;
    source.UnlockBlock(index);
    return true;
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
// Locking the block again reads nothing; after a jump the block is read with the one after it,
// and the short last block reads nothing ahead.
TEST(FileCacherReadTest, RepeatedLocksReadNothingAndAJumpReadsOneAhead)
{
    ScopedTempFolder folder;
    const std::vector<uint8_t> bytes = PatternBytes(8 * kBlock + 10);
    const std::string path = folder.Write("jumps", bytes);
    ForBothReadModes([&](const char* mode) {
        FileCacherRead source(path.c_str(), kBlock);
        struct Step
        {
            int32_t block;
            int32_t startedAfter;
        };
        const Step steps[] = {{0, 2}, {0, 2}, {1, 3}, {1, 3}, {5, 5}, {6, 6}, {8, 7}, {8, 7}, {0, 9}};
        for (const Step& step : steps)
        {
            // Every read started so far has finished, so neither slot is busy.
            FinishStartedReads(path);
            ASSERT_TRUE(LockMatches(source, step.block, bytes, kBlock)) << mode << " block " << step.block;
            EXPECT_EQ(step.startedAfter, source.GetStartedBlockReads()) << mode << " block " << step.block;
        }
    });
}

// A read that fails in the middle of the file (it was cut short after the reader had started)
// gives nothing, and once the bytes are back the next locks of those blocks read them again,
// the block whose read-ahead failed included.
// The file is longer than any buffer the file layer keeps, so that the lost blocks are gone.
TEST(FileCacherReadTest, BlocksThatFailedAreReadAgainByTheNextLock)
{
    ScopedTempFolder folder;
    const std::vector<uint8_t> bytes = PatternBytes(200 * kBlock);
    const std::string path = folder.Write("midway", bytes);
    ForBothReadModes([&](const char* mode) {
        folder.Write("midway", bytes);
        FileCacherRead source(path.c_str(), kBlock);
        ASSERT_TRUE(LockMatches(source, 0, bytes, kBlock)) << mode;
        FinishStartedReads(path);
        ASSERT_EQ(0, truncate(path.c_str(), kBlock + 8));
        EXPECT_FALSE(LockMatches(source, 150, bytes, kBlock)) << mode;
        // The read-ahead of block 151 has failed as well.
        FinishStartedReads(path);
        // Rewritten in place: the reader's open file sees the bytes again.
        folder.Write("midway", bytes);
        for (int32_t index : {151, 150, 152, 1, 0})
            EXPECT_TRUE(LockMatches(source, index, bytes, kBlock)) << mode << " block " << index;
    });
}

// The read thread is held while reads queue behind it: a lock waits for its block, and the
// reader's destruction waits for the read-ahead still queued (its buffer and request must live
// until the read thread is done with them).
TEST(FileCacherReadTest, LocksAndDestructionWaitForReadsQueuedBehindABusyReadThread)
{
    ScopedTempFolder folder;
    const std::vector<uint8_t> bytes = PatternBytes(6 * kBlock + 5);
    const std::string path = folder.Write("held", bytes);
    CreateAsyncReadManager();
    // Holds the read thread, lets `whileHeld` run, and releases the thread from another thread
    // after a pause; `released` is set just before the release.
    std::atomic<bool> released{false};
    const auto holdReadThread = [&](const char* name, auto whileHeld, auto afterRelease) {
        ReadThreadBlocker blocker(path + name);
        AsyncReadRequest(&blocker.request);
        whileHeld();
        released = false;
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            released = true;
            blocker.Release();
        });
        afterRelease();
        releaser.join();
    };
    std::unique_ptr<FileCacherRead> source(new FileCacherRead(path.c_str(), kBlock));
    ASSERT_TRUE(LockMatches(*source, 0, bytes, kBlock));
    FinishStartedReads(path);
    holdReadThread(
        ".first", [&] { EXPECT_TRUE(LockMatches(*source, 1, bytes, kBlock)); },
        [&] {
            // Block 2 was queued behind the held thread by the lock of block 1.
            EXPECT_TRUE(LockMatches(*source, 2, bytes, kBlock));
            EXPECT_TRUE(released.load()) << "the lock returned before its block was read";
        });
    FinishStartedReads(path);
    holdReadThread(
        ".second", [&] { EXPECT_TRUE(LockMatches(*source, 3, bytes, kBlock)); },
        [&] {
            // Block 4 is queued; the reader goes away now.
            source.reset();
            EXPECT_TRUE(released.load()) << "destroyed before its queued read was done";
        });
    DestroyAsyncReadManager();
}

// Several threads read files through their own readers at once (two of them the same file, whose
// handle each reader's destruction closes); every byte arrives where it belongs.
TEST(FileCacherReadTest, ManyReadersAtOnceEachGetTheirBytes)
{
    ScopedTempFolder folder;
    constexpr int kFiles = 3;
    constexpr int kThreads = 6;
    std::vector<std::vector<uint8_t>> contents;
    std::vector<std::string> paths;
    for (int i = 0; i < kFiles; ++i)
    {
        contents.push_back(PatternBytes(size_t(150 + 40 * i) * kBlock + size_t(7 * i)));
        for (size_t k = 0; k < contents.back().size(); ++k)
            contents.back()[k] = uint8_t(contents.back()[k] + 17 * i);
        paths.push_back(folder.Write(("many" + std::to_string(i)).c_str(), contents.back()));
    }
    CreateAsyncReadManager();
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            const std::vector<uint8_t>& bytes = contents[size_t(t % kFiles)];
            for (int round = 0; round < 3; ++round)
            {
                FileCacherRead source(paths[size_t(t % kFiles)].c_str(), kBlock);
                BlockReadCursor cursor;
                cursor.Begin(source, 0, bytes.size());
                std::vector<uint8_t> got(bytes.size(), 0);
                size_t position = 0;
                for (int step = 0; position < got.size(); ++step)
                {
                    // Small reads mostly, now and then a bulk read of several blocks.
                    const size_t size = std::min(step % 41 == 40 ? 5 * kBlock + 3 : size_t(4), got.size() - position);
                    if (size > kBlock)
                        cursor.ReadDirect(got.data() + position, size);
                    else
                        cursor.Read(got.data() + position, size);
                    position += size;
                }
                if (cursor.IsOutOfRange() || cursor.End() != bytes.size() || got != bytes)
                    wrong.fetch_add(1);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, wrong.load());
    DestroyAsyncReadManager();
}
} // namespace
