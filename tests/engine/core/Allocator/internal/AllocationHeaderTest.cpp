/*
 * Pins down the memory layout around an aligned allocation: optional padding, then an 8-byte
 * header word, then the caller's bytes. One test builds blocks at chosen offsets and reads the
 * size, padding and block start back from the caller's pointer. The other checks the worst-case
 * block size, including sizes near SIZE_MAX.
 */
#include "engine/core/Allocator/internal/AllocationHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

TEST(AllocationHeader, LayoutForEachStartOffset)
{
    struct Case
    {
        size_t offset; // of the system block from a 128-aligned base
        int align;
        size_t padding;
    };
    // Padding is what puts the byte after the header on the alignment. At offset 16 with alignment
    // 64, 16 + 8 is 24, so 40 bytes of padding move the caller's pointer to 64.
    const Case cases[] = {
        {0, 16, 8},  {8, 16, 0},   {0, 64, 56}, {16, 64, 40}, {40, 64, 16},
        {56, 64, 0}, {24, 128, 96}, {0, 32, 24}, {8, 8, 0},    {0, 1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " align " << c.align);
        alignas(128) uint8_t buffer[512];
        std::memset(buffer, 0x11, sizeof buffer);
        uint8_t* start = buffer + c.offset;
        const size_t size = 100;
        ASSERT_LE(c.offset + AllocationHeader::GetSystemBlockSize(size, c.align), sizeof buffer);

        EXPECT_EQ(AllocationHeader::CalculatePadding(start, c.align), c.padding);
        uint8_t* p = static_cast<uint8_t*>(AllocationHeader::Set(start, size, c.align));
        EXPECT_EQ(p, start + c.padding + 8);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % c.align, 0u);
        EXPECT_EQ(AllocationHeader::GetRequestedSize(p), size);
        EXPECT_EQ(AllocationHeader::GetPadding(p), c.padding);
        EXPECT_EQ(AllocationHeader::GetSystemBlock(p), start);

        uint64_t word;
        std::memcpy(&word, p - 8, sizeof word);
        // The size sits above bit 0, which tells whether padding exists: 100 gives 200 without
        // padding and 201 with it.
        EXPECT_EQ(word, (uint64_t{size} << 1) | (c.padding != 0 ? 1 : 0));
        // The last four padding bytes are left out of the fill check. Adding 4 to i, instead of
        // subtracting it from the padding, keeps a padding of 0 from wrapping.
        for (size_t i = 0; i + 4 < c.padding; ++i)
            EXPECT_EQ(start[i], 0xAA) << i;
        if (c.offset != 0)
        {
            EXPECT_EQ(start[-1], 0x11); // nothing is written before the block
        }
        EXPECT_EQ(p[0], 0x11); // nor into the caller's bytes
    }
}

TEST(AllocationHeader, SystemBlockSizeSaturatesInsteadOfWrapping)
{
    // The worst case adds the 8-byte header and alignment - 1 bytes of padding: 100 + 8 + 15 =
    // 123.
    EXPECT_EQ(AllocationHeader::GetSystemBlockSize(100, 16), 123u);
    EXPECT_EQ(AllocationHeader::GetSystemBlockSize(0, 64), 71u);
    EXPECT_EQ(AllocationHeader::GetSystemBlockSize(SIZE_MAX - 30, 16), SIZE_MAX - 7);
    // SIZE_MAX - 22 + 23 would wrap to 0, so the result stays at SIZE_MAX.
    EXPECT_EQ(AllocationHeader::GetSystemBlockSize(SIZE_MAX - 22, 16), SIZE_MAX);
    EXPECT_EQ(AllocationHeader::GetSystemBlockSize(SIZE_MAX - 10, 16), SIZE_MAX);
    EXPECT_EQ(AllocationHeader::GetSystemBlockSize(SIZE_MAX, 4096), SIZE_MAX);
}
