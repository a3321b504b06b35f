/*
 * Checks memory file data that is stored in separately allocated blocks. The tests write patterned
 * bytes, read them back across block ends and count the allocated blocks, so both the contents and
 * the memory cost of sparse writes, cuts and growth are covered. Some tests use 16-byte blocks to
 * make a short write span several of them.
 */
#include "engine/serialize/files/MultiBlocksMemoryFileData.h"

#include "engine/core/Allocator/MemLabel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// Holds the creator's reference for the test's duration.
struct Blocks
{
    explicit Blocks(uint64_t blockSize = MultiBlocksMemoryFileData::kDefaultBlockSize)
        : data(MultiBlocksMemoryFileData::Create(kMemFile, blockSize))
    {
    }
    ~Blocks()
    {
        // A failed creation ends the test through its ASSERT, and this destructor still runs then,
        // with a null pointer.
        if (data != nullptr)
            data->Release();
    }
    MultiBlocksMemoryFileData* data;
};

// Byte i is seed + 7 * i modulo 256, so Pattern(70, 3) starts 3, 10, 17. Values repeat only after
// 256 bytes, which makes a mix-up of neighbouring 16-byte blocks show as a mismatch.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(seed + i * 7);
    return bytes;
}

TEST(MultiBlocksMemoryFileDataTest, SparseWriteAllocatesOnlyTheTouchedBlock)
{
    Blocks b;
    ASSERT_NE(b.data, nullptr);
    const uint8_t one = 0xAB;
    EXPECT_EQ(b.data->WriteBytes(20000, 1, &one), 1u);
    EXPECT_EQ(b.data->GetSize(), 20001u);
    EXPECT_EQ(b.data->AllocatedBlockCount(), 1u);

    // Filled with 0xFF so that the zeros compared below must come from the read itself.
    std::vector<uint8_t> head(8192, 0xFF);
    EXPECT_EQ(b.data->ReadBytes(0, head.size(), head.data()), 8192u);
    EXPECT_EQ(std::vector<uint8_t>(8192, 0), head);
    EXPECT_EQ(b.data->AllocatedBlockCount(), 1u); // reading unwritten regions costs nothing

    uint8_t tail[4] = {1, 1, 1, 1};
    EXPECT_EQ(b.data->ReadBytes(19999, 4, tail), 2u); // clipped at the size
    EXPECT_EQ(tail[0], 0);
    EXPECT_EQ(tail[1], 0xAB);
    EXPECT_EQ(b.data->ReadBytes(20001, 4, tail), 0u);
}

TEST(MultiBlocksMemoryFileDataTest, WritesAndReadsCrossBlockEnds)
{
    // Small blocks so one write spans several; offsets straddle the boundaries.
    Blocks b(16);
    ASSERT_NE(b.data, nullptr);
    const std::vector<uint8_t> bytes = Pattern(70, 3);
    // The write covers offsets 10 to 79, which touches blocks 0 to 4.
    EXPECT_EQ(b.data->WriteBytes(10, bytes.size(), bytes.data()), 70u);
    EXPECT_EQ(b.data->GetSize(), 80u);
    EXPECT_EQ(b.data->AllocatedBlockCount(), 5u);

    const struct
    {
        // With 16-byte blocks, {15, 2} takes the last byte of one block and the first of the next,
        // {16, 16} is exactly one block, and {31, 33} runs from a block's last byte through two
        // whole blocks.
        uint64_t offset, size;
    } reads[] = {{10, 70}, {15, 2}, {16, 16}, {31, 33}, {0, 80}};
    for (const auto& r : reads)
    {
        SCOPED_TRACE(testing::Message() << "offset " << r.offset << " size " << r.size);
        std::vector<uint8_t> got(r.size, 0xEE);
        ASSERT_EQ(b.data->ReadBytes(r.offset, r.size, got.data()), r.size);
        for (uint64_t i = 0; i < r.size; ++i)
        {
            const uint64_t at = r.offset + i;
            // The pattern was written from offset 10, so offset 31 holds bytes[21]. The ten bytes
            // before it were never written and read as zeros, although their block is allocated.
            ASSERT_EQ(got[i], at < 10 ? 0 : bytes[at - 10]) << "byte " << at;
        }
    }

    // Overwriting across a boundary replaces just those bytes.
    const uint8_t patch[3] = {9, 8, 7};
    EXPECT_EQ(b.data->WriteBytes(31, 3, patch), 3u);
    uint8_t got[5];
    ASSERT_EQ(b.data->ReadBytes(30, 5, got), 5u);
    // The patch covers offsets 31 to 33; offsets 30 and 34 on either side still hold bytes[20] and
    // bytes[24].
    EXPECT_EQ(got[0], bytes[20]);
    EXPECT_EQ(0, memcmp(got + 1, patch, 3));
    EXPECT_EQ(got[4], bytes[24]);
}

TEST(MultiBlocksMemoryFileDataTest, SetSizeKeepsBlocksBelowTheNewSizeAndClearsTheCut)
{
    Blocks b;
    ASSERT_NE(b.data, nullptr);
    const std::vector<uint8_t> bytes = Pattern(10000, 1);
    ASSERT_EQ(b.data->WriteBytes(0, bytes.size(), bytes.data()), 10000u);
    ASSERT_EQ(b.data->AllocatedBlockCount(), 2u);

    ASSERT_TRUE(b.data->SetSize(100));
    EXPECT_EQ(b.data->GetSize(), 100u);
    EXPECT_EQ(b.data->AllocatedBlockCount(), 1u);
    std::vector<uint8_t> got(200, 0xEE);
    EXPECT_EQ(b.data->ReadBytes(0, got.size(), got.data()), 100u);
    EXPECT_EQ(0, memcmp(got.data(), bytes.data(), 100));

    // Growing again shows zeros, not the bytes that were cut off.
    ASSERT_TRUE(b.data->SetSize(10000));
    std::vector<uint8_t> grown(10000, 0xEE);
    EXPECT_EQ(b.data->ReadBytes(0, grown.size(), grown.data()), 10000u);
    EXPECT_EQ(0, memcmp(grown.data(), bytes.data(), 100));
    // The range covers both the rest of the block that was kept, which has to be cleared, and the
    // block that was freed.
    for (size_t i = 100; i < grown.size(); ++i)
        ASSERT_EQ(grown[i], 0) << "byte " << i;

    ASSERT_TRUE(b.data->SetSize(0));
    EXPECT_EQ(b.data->AllocatedBlockCount(), 0u);
}

TEST(MultiBlocksMemoryFileDataTest, LockContentsGivesOneContiguousBlock)
{
    Blocks b(16);
    ASSERT_NE(b.data, nullptr);
    EXPECT_EQ(b.data->LockContents(), nullptr); // empty
    b.data->UnlockContents(nullptr);

    const std::vector<uint8_t> bytes = Pattern(40, 5);
    b.data->WriteBytes(0, bytes.size(), bytes.data());
    // Forty bytes lie in three 16-byte blocks, so no single block can serve as the result. The
    // pointer is handed back to UnlockContents when done.
    void* whole = b.data->LockContents();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(0, memcmp(whole, bytes.data(), bytes.size()));
    b.data->UnlockContents(whole);

    // Within one block the block itself is handed out, also when it was never written.
    Blocks grown;
    ASSERT_TRUE(grown.data->SetSize(10));
    void* first = grown.data->LockContents();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(0, memcmp(first, std::vector<uint8_t>(10, 0).data(), 10));
    grown.data->UnlockContents(first);
}

TEST(MultiBlocksMemoryFileDataTest, OutOfReachOffsetsWriteNothing)
{
    Blocks b;
    ASSERT_NE(b.data, nullptr);
    const uint8_t one = 1;
    // This write's end, UINT64_MAX, still fits in 64 bits and is refused all the same. In the next
    // one the end wraps round to 4, which must not pass for a small valid size.
    EXPECT_EQ(b.data->WriteBytes(UINT64_MAX - 1, 1, &one), 0u);
    EXPECT_EQ(b.data->WriteBytes(UINT64_MAX, 5, &one), 0u);
    EXPECT_EQ(b.data->GetSize(), 0u);
    EXPECT_FALSE(b.data->SetSize(UINT64_MAX));
    EXPECT_EQ(b.data->GetSize(), 0u);
}
} // namespace
