/*
 * Checks the bytes the blob writer produces: blocks appended at their alignment, values aligned
 * inside them, and pointer fields stored as the distance from the field to its target. A helper
 * writes a small struct with or without a pointed-to pair, and the tests read the result back at
 * fixed offsets. The pair's block is opened right after its pointer field and closed before the
 * struct's block.
 */
#include "engine/serialize/RelocatableBlobWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Copies the bytes out, since an offset into the vector need not suit an int64_t; 8 bytes must
// remain from `at`.
int64_t OffsetAt(const std::vector<uint8_t>& blob, size_t at)
{
    int64_t value = 0;
    std::memcpy(&value, blob.data() + at, 8);
    return value;
}

int32_t IntAt(const std::vector<uint8_t>& blob, size_t at)
{
    int32_t value = 0;
    std::memcpy(&value, blob.data() + at, 4);
    return value;
}

// {int32 a; int32 (*p)[2];} with p set or null, written as the structures' functions do.
std::vector<uint8_t> WriteStructWithPointer(bool withTarget, RelocatableBlobWriter::OffsetPointerInfo& info)
{
    std::vector<uint8_t> blob;
    RelocatableBlobWriter writer(blob);
    EXPECT_TRUE(writer.IsRunningPlatform());
    const int32_t pair[2] = {7, 9};
    EXPECT_TRUE(writer.NeedsNewBlock());
    writer.BeginBlock(24, &blob, 8);
    writer.WriteInt32(5);
    writer.WriteOffsetPointer(withTarget, info, alignof(int32_t));
    if (withTarget)
    {
        EXPECT_TRUE(writer.NeedsNewBlock());
        writer.BeginBlock(sizeof(pair), pair, alignof(int32_t));
        writer.WriteInt32(pair[0]);
        writer.WriteInt32(pair[1]);
        writer.EndBlock();
    }
    writer.EndBlock();
    EXPECT_EQ(writer.GetBlockDepth(), 0u);
    return blob;
}

TEST(RelocatableBlobWriterTest, PointerFieldsBecomeSelfRelativeOffsets)
{
    RelocatableBlobWriter::OffsetPointerInfo info{};
    const std::vector<uint8_t> blob = WriteStructWithPointer(true, info);
    ASSERT_EQ(blob.size(), 32u);
    EXPECT_EQ(IntAt(blob, 0), 5);
    // 4 bytes of a, 4 of alignment gap, the 16-byte pointer field at 8.
    EXPECT_EQ(OffsetAt(blob, 8), 16);
    EXPECT_EQ(OffsetAt(blob, 16), 0);
    EXPECT_EQ(IntAt(blob, 24), 7);
    EXPECT_EQ(IntAt(blob, 28), 9);
    EXPECT_EQ(info.position, 8u);
    // The pair's block starts at 24, already a multiple of 4, and 24 - 8 gives the 16 stored in
    // the field.
    EXPECT_EQ(info.target, 24u);
    EXPECT_EQ(info.arrayLength, 24u);

    const std::vector<uint8_t> empty = WriteStructWithPointer(false, info);
    ASSERT_EQ(empty.size(), 24u);
    EXPECT_EQ(OffsetAt(empty, 8), 0);
    // `info` still held 8 from the first call, so a null pointer must overwrite the position.
    EXPECT_EQ(info.position, 0xFFFFFu);
}

TEST(RelocatableBlobWriterTest, BlocksStartAtTheirAlignmentZeroFilled)
{
    std::vector<uint8_t> blob(20, 0xAB);
    RelocatableBlobWriter writer(blob);
    writer.BeginBlock(8, nullptr, 16);
    // 20 rounds up to 32 for alignment 16, and the 8-byte block ends at 40.
    ASSERT_EQ(blob.size(), 40u);
    for (size_t i = 20; i < 40; ++i)
        EXPECT_EQ(blob[i], 0) << i;
    // Values at their natural alignment inside the block: the byte at 32, the 4-byte value at 36.
    writer.WriteUInt8(1);
    writer.WriteUInt32(0x01020304);
    EXPECT_EQ(blob[32], 1);
    EXPECT_EQ(IntAt(blob, 36), 0x01020304);
    writer.EndBlock();
}
} // namespace
