// The playables' scratch allocator: aligned requests carved one after another, a rewind to a mark
// hands the same memory out again, a request too large for a block gets a block of its own, and
// once a sequence of requests has run it runs again on the blocks it left (no further block).
#include "engine/modules/animation/playables/PlayableScratchAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
uintptr_t Address(const void* p)
{
    return reinterpret_cast<uintptr_t>(p);
}
} // namespace

TEST(PlayableScratchAllocatorTest, RequestsAreAlignedAndApartAndARewindHandsThemOutAgain)
{
    PlayableScratchAllocator scratch;
    EXPECT_EQ(scratch.GetBlockCount(), 0u) << "no block before the first request";
    struct Request
    {
        uint64_t size;
        uint64_t alignment;
    };
    const Request requests[] = {{3, 1}, {16, 16}, {5, 4}, {40, 8}, {64, 64}, {1, 16}};
    const PlayableScratchAllocator::Mark start = scratch.GetMark();
    std::vector<uint8_t*> first;
    for (const Request& r : requests)
    {
        auto* p = static_cast<uint8_t*>(scratch.Allocate(r.size, r.alignment));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Address(p) % r.alignment, 0u) << r.size << " at " << r.alignment;
        std::memset(p, 0xA5, size_t(r.size));
        for (size_t k = 0; k < first.size(); ++k)
            EXPECT_GE(Address(p), Address(first[k]) + requests[k].size) << "after request " << k;
        first.push_back(p);
    }
    EXPECT_EQ(scratch.GetBlockCount(), 1u);

    // Back to a mark between two requests: the later ones come out at the same addresses.
    scratch.Rewind(start);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(scratch.Allocate(requests[k].size, requests[k].alignment), first[k]);
    const PlayableScratchAllocator::Mark middle = scratch.GetMark();
    for (size_t k = 3; k < std::size(requests); ++k)
        EXPECT_EQ(scratch.Allocate(requests[k].size, requests[k].alignment), first[k]);
    scratch.Rewind(middle);
    EXPECT_EQ(scratch.Allocate(requests[3].size, requests[3].alignment), first[3]);
    EXPECT_EQ(scratch.GetBlockCount(), 1u);
}

TEST(PlayableScratchAllocatorTest, BlocksStayForTheNextRunOfTheSameRequests)
{
    PlayableScratchAllocator scratch;
    const uint64_t block = PlayableScratchAllocator::kBlockSize;
    // Nearly a block, one that spills into a second block, one larger than a block, then a small one.
    const uint64_t sizes[] = {block - 64, 512, 3 * block, 16};
    std::vector<void*> first;
    const PlayableScratchAllocator::Mark start = scratch.GetMark();
    for (uint64_t size : sizes)
    {
        void* p = scratch.Allocate(size, 16);
        ASSERT_NE(p, nullptr) << size;
        std::memset(p, 0x5A, size_t(size));
        first.push_back(p);
    }
    const uint32_t blocks = scratch.GetBlockCount();
    EXPECT_EQ(blocks, 3u) << "the first, the spill's, the large one's (whose slack takes the last request)";

    for (int run = 0; run < 3; ++run)
    {
        scratch.Rewind(start);
        for (size_t k = 0; k < std::size(sizes); ++k)
            EXPECT_EQ(scratch.Allocate(sizes[k], 16), first[k]) << "run " << run << ", request " << k;
        EXPECT_EQ(scratch.GetBlockCount(), blocks);
    }

    // A rewind into the first block: a request that no later block holds gets a new one, put after
    // the current block, and the blocks after it are still found by the requests that follow.
    scratch.Rewind(start);
    ASSERT_NE(scratch.Allocate(sizes[0], 16), nullptr);
    ASSERT_NE(scratch.Allocate(5 * block, 16), nullptr);
    EXPECT_EQ(scratch.GetBlockCount(), blocks + 1);
    scratch.Rewind(start);
    for (size_t k = 0; k < std::size(sizes); ++k)
        ASSERT_NE(scratch.Allocate(sizes[k], 16), nullptr);
    EXPECT_EQ(scratch.GetBlockCount(), blocks + 1) << "the earlier blocks serve the same requests again";
}
