/*
 * Exercises ThreadedStreamBuffer as a ring between a writer and a reader, as a growable recording
 * and as a reader over the caller's own bytes. In the ring, data is written, handed over with
 * WriteSubmitData, read, and its space given back with ReadReleaseData. Both sides must ask for
 * the same sizes and alignments in the same order, because each works out its own positions. The
 * callbacks are plain functions that keep their state in globals, so a test sets those globals
 * first. Refused calls are recognised by a null or zero result and by the number of captured
 * console lines.
 */
#include "engine/core/Threads/ThreadedStreamBuffer.h"

#include "tests/engine/core/Logging/ConsoleCapture.h"

#include "tests/engine/core/TestWatchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// Filled in by the callback on the writer thread while the test thread polls it, hence the
// atomics.
struct WaitRecord
{
    std::atomic<int> sleeps{0};
    std::atomic<int> wakes{0};
    std::atomic<bool> timesOrdered{true};
    std::atomic<double> lastTotal{0.0};
};
WaitRecord gWriterWaits;

// Called with sleeping == 1 when the writer goes to sleep; any other value counts as a wake-up.
// Only a wake-up carries times worth checking: previous must not lie below the total stored at the
// last wake-up, and total must not lie below previous.
void RecordWriterWait(int sleeping, double total, double previous)
{
    if (sleeping == 1)
    {
        gWriterWaits.sleeps.fetch_add(1);
        return;
    }
    gWriterWaits.wakes.fetch_add(1);
    if (total < previous || previous < gWriterWaits.lastTotal.load())
        gWriterWaits.timesOrdered = false;
    gWriterWaits.lastTotal = total;
}

// Copies the start of the buffer into words, so that the layout can be compared without casting
// the char pointer. The byte count must be a multiple of 4: for 28 the vector holds 7 words and
// memcpy fills them exactly.
std::vector<uint32_t> Words(const ThreadedStreamBuffer& buffer, uint32_t bytes)
{
    std::vector<uint32_t> words(bytes / 4);
    memcpy(words.data(), buffer.GetBuffer(), bytes);
    return words;
}
} // namespace

// Sends three times the ring's capacity through it: 786432 values of 4 bytes against 1048576
// bytes, which is 262144 values. The writer therefore cannot finish without waiting for released
// space.
TEST(ThreadedStreamBufferTest, SlowReaderGetsThreeMebibytesInOrderWhileTheWriterSleeps)
{
    TestWatchdog watchdog("threaded stream test", 120);
    constexpr uint32_t kValues = 3 * 1024 * 1024 / 4;
    // 256 values make 1024 bytes for each submit and each release. 786432 is a multiple of 256, so
    // the last batch is already complete inside the loops.
    constexpr uint32_t kSubmitEvery = 256;
    ThreadedStreamBuffer stream(ThreadedStreamBuffer::kModeThreaded, 0x100000);
    // The record is a global that outlives the test, so it is cleared here, before the callback is
    // installed and the writer thread starts.
    gWriterWaits.sleeps = 0;
    gWriterWaits.wakes = 0;
    gWriterWaits.timesOrdered = true;
    gWriterWaits.lastTotal = 0.0;
    stream.SetWriterWaitCallback(&RecordWriterWait);

    std::thread writer([&stream] {
        for (uint32_t i = 0; i < kValues; ++i)
        {
            // The product wraps modulo 2^32, and the odd multiplier gives each index a different
            // value. A lost, repeated or swapped word therefore shows up as a mismatch.
            stream.WriteValueType<uint32_t>(i * 2654435761u);
            if (i % kSubmitEvery == kSubmitEvery - 1)
                stream.WriteSubmitData();
        }
        stream.WriteSubmitData();
    });

    uint32_t mismatches = 0;
    uint32_t firstMismatch = 0;
    for (uint32_t i = 0; i < kValues; ++i)
    {
        // The increment runs only when the values differ, and its old value is 0 only once, so
        // firstMismatch keeps the earliest index. Counting here and checking once at the end
        // avoids up to 786432 separate failure messages.
        if (stream.ReadValueType<uint32_t>() != i * 2654435761u && mismatches++ == 0)
            firstMismatch = i;
        if (i % kSubmitEvery == kSubmitEvery - 1)
            stream.ReadReleaseData();
        // A slow reader: before the first and the second mebibyte it waits until the writer has
        // filled the ring and gone to sleep; in between it pauses now and then.
        if (i == 0 || i == kValues / 3)
        {
            const int sleeps = i == 0 ? 1 : 2;
            while (gWriterWaits.sleeps.load() < sleeps)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        else if (i % 16384 == 0)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    stream.ReadReleaseData();
    // The checks below need final numbers. After the join no callback can still be running, so a
    // sleep without its wake-up would be a real difference and not a matter of timing.
    writer.join();

    EXPECT_EQ(0u, mismatches) << "first wrong value at index " << firstMismatch;
    EXPECT_GT(stream.GetWriterWaitTime(), 0.0);
    EXPECT_GE(gWriterWaits.sleeps.load(), 2);
    EXPECT_EQ(gWriterWaits.sleeps.load(), gWriterWaits.wakes.load());
    EXPECT_TRUE(gWriterWaits.timesOrdered.load());
    // The total passed to the last wake-up must be the same figure that the buffer reports itself.
    EXPECT_DOUBLE_EQ(stream.GetWriterWaitTime(), gWriterWaits.lastTotal.load());
}

TEST(ThreadedStreamBufferTest, ValueThatPassesTheRingEndIsPlacedAtItsStartOnBothSides)
{
    ThreadedStreamBuffer stream(ThreadedStreamBuffer::kModeThreaded, 64);
    for (uint32_t i = 0; i < 13; ++i)
        stream.WriteValueType<uint32_t>(i);
    stream.WriteSubmitData();
    for (uint32_t i = 0; i < 13; ++i)
        EXPECT_EQ(i, stream.ReadValueType<uint32_t>());
    // Gives the 52 bytes back. The next block needs the start of the ring, and with a single
    // thread nobody else could release it while the writer waits.
    stream.ReadReleaseData();

    // 52 bytes used: 16 more would end at 68, so the block goes to the start of the ring.
    const char block[16] = "fifteen chars..";
    void* slot = stream.GetWriteDataPointer(sizeof(block), 4);
    ASSERT_EQ(static_cast<void*>(stream.GetBuffer()), slot);
    memcpy(slot, block, sizeof(block));
    // Follows the block at offset 16, already a multiple of 8, so no padding comes between them.
    stream.WriteValueType<uint64_t>(0x1122334455667788ull);
    stream.WriteSubmitData();

    // The reader also stands at 52 and has to make the same jump from the same size and alignment.
    // If it asked for less, such as 4 bytes, the request would still fit at 52 and it would read
    // the skipped tail.
    const void* read = stream.GetReadDataPointer(sizeof(block), 4);
    ASSERT_EQ(static_cast<const void*>(stream.GetBuffer()), read);
    EXPECT_EQ(0, memcmp(block, read, sizeof(block)));
    EXPECT_EQ(0x1122334455667788ull, stream.ReadValueType<uint64_t>());
    stream.ReadReleaseData();
}

// The largest block has 10000 bytes and the ring 256, so the streaming calls must hand over and
// release space chunk by chunk. This works only while both threads run at the same time.
TEST(ThreadedStreamBufferTest, StreamedBlocksPassThroughARingMuchSmallerThanThem)
{
    TestWatchdog watchdog("threaded stream test", 60);
    struct Case
    {
        uint32_t size;
        uint32_t alignment;
        uint32_t chunkSize;
    };
    // Besides the large block there are sizes that leave a partial last chunk (4097 in chunks of
    // 100 leaves 97), a block smaller than its chunk, an empty one, and an alignment of 64 bytes.
    const Case cases[] = {{10000, 4, 64}, {4097, 16, 100}, {3, 1, 4}, {0, 4, 64}, {777, 64, 128}};

    ThreadedStreamBuffer stream(ThreadedStreamBuffer::kModeThreaded, 256);
    std::vector<std::vector<char>> blocks;
    for (const Case& c : cases)
    {
        std::vector<char> block(c.size);
        // The byte pattern depends on the block size as well as the index, so the non-empty blocks
        // start with different bytes and cannot be mistaken for each other.
        for (uint32_t i = 0; i < c.size; ++i)
            block[i] = char(i * 7 + c.size);
        blocks.push_back(block);
    }

    // All blocks are built before this thread starts and neither side changes them afterwards, so
    // both may read them without a lock.
    std::thread writer([&] {
        for (size_t k = 0; k < blocks.size(); ++k)
        {
            stream.WriteStreamingData(blocks[k].data(), cases[k].size, cases[k].alignment, cases[k].chunkSize);
            // A numbered word after each block shows that the reader stopped exactly where the
            // writer did. For the empty block it is the only evidence.
            stream.WriteValueType<uint32_t>(0xC0FFEE00u + uint32_t(k));
            stream.WriteSubmitData();
        }
    });
    for (size_t k = 0; k < blocks.size(); ++k)
    {
        std::vector<char> received(cases[k].size, 0);
        stream.ReadStreamingData(received.data(), cases[k].size, cases[k].alignment, cases[k].chunkSize);
        EXPECT_EQ(blocks[k], received) << "block " << k;
        EXPECT_EQ(0xC0FFEE00u + uint32_t(k), stream.ReadValueType<uint32_t>());
        stream.ReadReleaseData();
    }
    writer.join();
}

TEST(ThreadedStreamBufferTest, StreamedBlockLayoutIsLengthThenPaddedChunksWithMarkers)
{
    ThreadedStreamBuffer recording(ThreadedStreamBuffer::kModeGrowable, 0);
    const char data[10] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
    recording.WriteStreamingData(data, sizeof(data), 1, 4);

    // 4 bytes of length, then three chunks of 4 bytes, each followed by a 4-byte marker: 4 + 3 * 8
    // = 28. The 10 data bytes split into 4, 4 and 2, and the last chunk is filled up with two
    // zeros.
    ASSERT_EQ(28u, recording.GetCurrentSize());
    const std::vector<uint32_t> words = Words(recording, 28);
    EXPECT_EQ(10u, words[0]);
    EXPECT_EQ(0, memcmp(&words[1], "abcd", 4));
    EXPECT_EQ(1234u, words[2]);
    EXPECT_EQ(0, memcmp(&words[3], "efgh", 4));
    EXPECT_EQ(1234u, words[4]);
    EXPECT_EQ(0, memcmp(&words[5], "ij\0\0", 4));
    EXPECT_EQ(1234u, words[6]);

    // Played back through a reader over the recorded bytes.
    std::vector<char> copy(recording.GetBuffer(), recording.GetBuffer() + recording.GetCurrentSize());
    ThreadedStreamBuffer reader;
    reader.CreateReadOnly(copy.data(), uint32_t(copy.size()));
    char restored[10] = {};
    reader.ReadStreamingData(restored, sizeof(restored), 1, 4);
    EXPECT_EQ(0, memcmp(data, restored, sizeof(data)));

    // Without a destination the block is consumed and dropped.
    reader.CreateReadOnly(copy.data(), uint32_t(copy.size()));
    reader.ReadStreamingData(nullptr, sizeof(restored), 1, 4);
    ConsoleCapture capture;
    // All 28 bytes must have been consumed, so even 4 more are refused. The capture starts after
    // the streaming read and counts only this refusal.
    EXPECT_EQ(nullptr, reader.GetReadDataPointer(4, 4));
    EXPECT_EQ(1u, capture.lines.size());
}

TEST(ThreadedStreamBufferTest, GrowableBufferGrowsKeepsItsBytesAndRewinds)
{
    ThreadedStreamBuffer recording;
    recording.Create(ThreadedStreamBuffer::kModeGrowable, 0);
    // A start size of 0 allocates nothing until the first write.
    EXPECT_EQ(nullptr, recording.GetBuffer());

    recording.WriteValueType<uint32_t>(7);
    EXPECT_EQ(8192u, recording.GetBufferSize());
    EXPECT_EQ(4u, recording.GetCurrentSize());
    // An 8-byte value goes to the next 8-byte boundary.
    recording.WriteValueType<uint64_t>(0xAABBCCDDEEFF0011ull);
    EXPECT_EQ(16u, recording.GetCurrentSize());

    // A block larger than the grow step grows the buffer by at least its own size.
    std::vector<char> big(20000, 'x');
    void* slot = recording.GetWriteDataPointer(uint32_t(big.size()), 16);
    ASSERT_NE(nullptr, slot);
    memcpy(slot, big.data(), big.size());
    // The block starts at 16, already a multiple of its alignment, and ends at 20016, far beyond
    // the 8192 bytes allocated so far. The values read back below show that growing kept the
    // earlier bytes.
    EXPECT_GE(recording.GetBufferSize(), 16u + 20000u);
    EXPECT_EQ(16u + 20000u, recording.GetCurrentSize());
    recording.WriteSubmitData();

    // The same thread reads the recording back.
    EXPECT_EQ(7u, recording.ReadValueType<uint32_t>());
    EXPECT_EQ(0xAABBCCDDEEFF0011ull, recording.ReadValueType<uint64_t>());
    const void* read = recording.GetReadDataPointer(uint32_t(big.size()), 16);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(0, memcmp(big.data(), read, big.size()));

    const uint32_t allocated = recording.GetBufferSize();
    // Rewinding drops the contents but keeps the allocation, so a buffer used repeatedly need not
    // grow again. The next value lands at offset 0.
    recording.ResetGrowable();
    EXPECT_EQ(0u, recording.GetCurrentSize());
    EXPECT_EQ(allocated, recording.GetBufferSize());
    recording.WriteValueType<uint32_t>(99);
    EXPECT_EQ(99u, *reinterpret_cast<const uint32_t*>(recording.GetBuffer()));

    recording.Destroy();
    EXPECT_EQ(ThreadedStreamBuffer::kModeReadOnly, recording.GetMode());
    EXPECT_EQ(nullptr, recording.GetBuffer());
    EXPECT_EQ(0u, recording.GetBufferSize());
}

namespace
{
int gRefillsLeft = 0;
// Supplies one value per call until gRefillsLeft reaches 0, then returns false to say that nothing
// more will come. The counter drops before the write, so a start of 2 gives 101 and then 100.
bool RefillTwoValues(ThreadedStreamBuffer& buffer)
{
    if (gRefillsLeft == 0)
        return false;
    --gRefillsLeft;
    buffer.WriteValueType<uint32_t>(100 + gRefillsLeft);
    buffer.WriteSubmitData();
    return true;
}
} // namespace

TEST(ThreadedStreamBufferTest, ReaderOverAFilledBlockReadsItAllAndNothingMore)
{
    // The 8-byte value sits at offset 8. The block itself is aligned to 8, so that the value's
    // address is aligned too.
    alignas(8) uint32_t block[6] = {1, 2, 0, 0, 5, 6};
    const uint64_t wide = 0x0102030405060708ull;
    memcpy(&block[2], &wide, sizeof(wide));

    ThreadedStreamBuffer reader;
    reader.CreateReadOnly(block, sizeof(block));
    EXPECT_EQ(sizeof(block), reader.GetCurrentSize());
    EXPECT_EQ(1u, reader.ReadValueType<uint32_t>());
    EXPECT_EQ(2u, reader.ReadValueType<uint32_t>());
    EXPECT_EQ(wide, reader.ReadValueType<uint64_t>());
    EXPECT_EQ(5u, reader.ReadValueType<uint32_t>());

    {
        ConsoleCapture capture;
        // 8 bytes asked, 4 left: refused, and the 4 bytes are still there afterwards.
        EXPECT_EQ(nullptr, reader.GetReadDataPointer(8, 4));
        // Writing would overwrite the caller's block.
        EXPECT_EQ(nullptr, reader.GetWriteDataPointer(4, 4));
        EXPECT_EQ(2u, capture.lines.size());
    }
    EXPECT_EQ(6u, reader.ReadValueType<uint32_t>());
    EXPECT_EQ(1u, block[0]);

    // The refill callback is asked for more when the reader runs dry.
    ThreadedStreamBuffer recording(ThreadedStreamBuffer::kModeGrowable, 64);
    recording.SetReaderRefillCallback(&RefillTwoValues);
    gRefillsLeft = 2;
    EXPECT_EQ(101u, recording.ReadValueType<uint32_t>());
    EXPECT_EQ(100u, recording.ReadValueType<uint32_t>());
    ConsoleCapture capture;
    // The third call to the callback returns false. The read then yields 0 and logs one line
    // instead of waiting for data.
    EXPECT_EQ(0u, recording.ReadValueType<uint32_t>());
    EXPECT_EQ(1u, capture.lines.size());
}

TEST(ThreadedStreamBufferTest, ImpossibleReservationsAreReportedAndChangeNothing)
{
    struct Case
    {
        const char* name;
        uint32_t size;
        uint32_t alignment;
    };
    const Case cases[] = {
        {"larger than the ring", 65, 4},
        {"alignment not a power of two", 4, 12},
        {"past every position", 0xFFFFFFFFu, 4},
    };
    for (const Case& c : cases)
    {
        ThreadedStreamBuffer ring(ThreadedStreamBuffer::kModeThreaded, 64);
        ring.WriteValueType<uint32_t>(1);
        ConsoleCapture capture;
        EXPECT_EQ(nullptr, ring.GetWriteDataPointer(c.size, c.alignment)) << c.name;
        // Submits only the value 1. The refused reservation must not have moved the write
        // position, which is checked below by the next slot lying at offset 4.
        ring.WriteSubmitData();
        EXPECT_EQ(nullptr, ring.GetReadDataPointer(c.size, c.alignment)) << c.name;
        EXPECT_EQ(2u, capture.lines.size()) << c.name;
        // Both sides carry on where they were.
        EXPECT_EQ(1u, ring.ReadValueType<uint32_t>()) << c.name;
        EXPECT_EQ(static_cast<void*>(ring.GetBuffer() + 4), ring.GetWriteDataPointer(4, 4)) << c.name;
    }

    ThreadedStreamBuffer recording(ThreadedStreamBuffer::kModeGrowable, 0);
    ThreadedStreamBuffer ring(ThreadedStreamBuffer::kModeThreaded, 64);
    const char data[100] = {};
    ConsoleCapture capture;
    // A chunk size of 0 would never make progress, and one of 65 bytes can never fit into a ring
    // of 64. Both are refused before even the length word is written, so the recording stays empty
    // and the ring's next slot is still its start.
    recording.WriteStreamingData(data, sizeof(data), 4, 0);
    ring.WriteStreamingData(data, sizeof(data), 4, 65);
    EXPECT_EQ(2u, capture.lines.size());
    EXPECT_EQ(0u, recording.GetCurrentSize());
    ring.WriteSubmitData();
    EXPECT_EQ(static_cast<void*>(ring.GetBuffer()), ring.GetWriteDataPointer(4, 4));
}
