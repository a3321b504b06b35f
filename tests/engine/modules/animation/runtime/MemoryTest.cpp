/*
 * Checks the block bookkeeping of the chained allocator and the offset-based pointers. The
 * allocator tests pick sizes that just fit or just miss, then read the block count, capacity and
 * free bytes to see whether a new block was opened. The pointer test builds a small tree in a byte
 * buffer, copies the bytes elsewhere and wipes the original, so a pointer that still led there
 * would be caught.
 */
#include "engine/modules/animation/runtime/Memory.h"
#include "engine/modules/animation/runtime/OffsetPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using quorvin::BlobArray;
using quorvin::OffsetPtr;
using quorvin::memory::ChainedAllocator;

TEST(ChainedAllocatorTest, BlockTable)
{
    // 16 bytes at alignment 16 with exactly 16 left: 31 are reserved for the check.
    ChainedAllocator a(4096);
    // At alignment 1 nothing extra is reserved, so exactly 4096 - 4080 = 16 bytes remain.
    ASSERT_NE(a.Allocate(4080, 1), nullptr);
    EXPECT_EQ(a.GetBlockCount(), 1u);
    EXPECT_EQ(a.GetCurrentFree(), 16u);
    // The check asks for 16 + 15 = 31 bytes whatever the current address is, so 16 free bytes are
    // not enough and a second block is opened.
    void* sixteen = a.Allocate(16, 16);
    ASSERT_NE(sixteen, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(sixteen) % 16, 0u);
    EXPECT_EQ(a.GetBlockCount(), 2u);
    EXPECT_EQ(a.GetCurrentCapacity(), 4096u);

    // A request larger than the block size gets a block of its own; at most 15 bytes stay free.
    ChainedAllocator b(4096);
    ASSERT_NE(b.Allocate(10000, 16), nullptr);
    // The count is 2 after this first request, and the capacity reported is that of the newest
    // block: 10000 + 15.
    EXPECT_EQ(b.GetBlockCount(), 2u);
    EXPECT_EQ(b.GetCurrentCapacity(), 10015u);
    EXPECT_LE(b.GetCurrentFree(), 15u);
    // One byte at alignment 16 needs 1 + 15 = 16, more than the 15 that can be left, so a third
    // block of the normal size follows.
    ASSERT_NE(b.Allocate(1, 16), nullptr);
    EXPECT_EQ(b.GetBlockCount(), 3u);
    EXPECT_EQ(b.GetCurrentCapacity(), 4096u);

    // Reset of an empty chain does nothing; allocation after reset starts a fresh first block.
    ChainedAllocator c(4096);
    c.Reset();
    EXPECT_EQ(c.GetBlockCount(), 0u);
    ASSERT_NE(c.Allocate(8, 8), nullptr);
    c.Allocate(100, 4);
    c.Reset();
    EXPECT_EQ(c.GetBlockCount(), 0u);
    EXPECT_EQ(c.GetCurrentCapacity(), 0u);
    ASSERT_NE(c.Allocate(8, 8), nullptr);
    EXPECT_EQ(c.GetBlockCount(), 1u);
    // The 7 spare bytes count only in the check; they are not used up when the address is already
    // aligned.
    EXPECT_EQ(c.GetCurrentFree(), 4096u - 8u);
}

TEST(ChainedAllocatorTest, ReserveGivesOneExactBlockThenFallsBackToBlockSize)
{
    ChainedAllocator a(4096);
    a.Reserve(0);
    EXPECT_EQ(a.GetBlockCount(), 0u);
    a.Reserve(100);
    EXPECT_EQ(a.GetBlockCount(), 1u);
    EXPECT_EQ(a.GetCurrentCapacity(), 100u);
    // 60 + 3 fits the 100; 40 + 7 does not fit the 40 left after it.
    ASSERT_NE(a.Allocate(60, 4), nullptr);
    EXPECT_EQ(a.GetBlockCount(), 1u);
    ASSERT_NE(a.Allocate(40, 8), nullptr);
    EXPECT_EQ(a.GetBlockCount(), 2u);
    // The follow-up block takes the size given to the constructor, not the reserved 100.
    EXPECT_EQ(a.GetCurrentCapacity(), 4096u);
}

TEST(ChainedAllocatorTest, OversizedAndMalformedRequestsFailWithoutTouchingTheChain)
{
    ChainedAllocator a(4096);
    ASSERT_NE(a.Allocate(32, 16), nullptr);
    const uint64_t free = a.GetCurrentFree();
    // Adding the alignment slack to UINT64_MAX would wrap round to 14 and seem to fit, so the size
    // must be tested before the sum.
    for (uint64_t size : {ChainedAllocator::kMaxRequest + 1, UINT64_MAX, UINT64_MAX - 20})
        EXPECT_EQ(a.Allocate(size, 16), nullptr) << size;
    EXPECT_EQ(a.Allocate(ChainedAllocator::kMaxRequest, 16), nullptr);
    // An alignment must be a non-zero power of two, which rules out 0 and 24; 2^63 is a power of
    // two but needs an impossible amount of slack.
    EXPECT_EQ(a.Allocate(8, 0), nullptr);
    EXPECT_EQ(a.Allocate(8, 24), nullptr);
    EXPECT_EQ(a.Allocate(8, uint64_t(1) << 63), nullptr);
    a.Reserve(UINT64_MAX - 10);
    // Failed requests must leave the count and free bytes as they were, and the next normal
    // request is served from the same block.
    EXPECT_EQ(a.GetBlockCount(), 1u);
    EXPECT_EQ(a.GetCurrentFree(), free);
    EXPECT_NE(a.Allocate(8, 8), nullptr);
    EXPECT_EQ(a.GetBlockCount(), 1u);
}

namespace
{
struct Leaf
{
    uint32_t value = 0;
};
struct Root
{
    OffsetPtr<Leaf> leaf;
    BlobArray<uint32_t> values;
};
} // namespace

TEST(OffsetPtrTest, TreeCopiedAsBytesResolvesIntoItsNewPlace)
{
    alignas(16) uint8_t first[128] = {};
    // Root sits at 0, the leaf at 48 and the values at 64, so Root must not grow past 48 bytes or
    // they would overlap.
    Root* root = new (first) Root();
    Leaf* leaf = new (first + 48) Leaf{7};
    uint32_t* values = reinterpret_cast<uint32_t*>(first + 64);
    values[0] = 11;
    values[1] = 12;
    root->leaf.Set(leaf);
    root->values.Set(values, 2);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&root->values.m_Data) % 8, 0u);

    alignas(16) uint8_t second[128];
    std::memcpy(second, first, sizeof(first));
    // With the first buffer zeroed, a pointer that still led there would read 0 instead of 7.
    std::memset(first, 0, sizeof(first));
    Root* moved = reinterpret_cast<Root*>(second);
    ASSERT_EQ(reinterpret_cast<uint8_t*>(moved->leaf.Get()), second + 48);
    EXPECT_EQ(moved->leaf->value, 7u);
    ASSERT_EQ(moved->values.size(), 2u);
    EXPECT_EQ(moved->values[1], 12u);

    // Null is offset 0, and an empty array has a null pointer.
    Root empty;
    EXPECT_TRUE(empty.leaf.IsNull());
    EXPECT_EQ(empty.leaf.Get(), nullptr);
    // The address passed in is not null, but with a count of 0 it must not be kept.
    empty.values.Set(values, 0);
    EXPECT_EQ(empty.values.data(), nullptr);
}
