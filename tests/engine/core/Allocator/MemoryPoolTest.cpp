/*
 * Checks a pool that cuts fixed-size blocks from larger bubbles, which it takes from the memory
 * manager under a given label. A new pool has no bubble; Allocate adds one when no free block is
 * left and growth is allowed, and Deallocate puts a block at the front of the free list. The tests
 * follow that cycle through block addresses, bubble counts and the byte counters of the allocator
 * behind the label. The last one covers pools handed over to the runtime statics.
 */
#include "engine/core/Allocator/MemoryPool.h"

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace
{
TEST(MemoryPoolTest, ConstructorNormalisesBlockAndBubbleSizes)
{
    // Blocks are at least 8 bytes and bubbles are rounded up to a multiple of 4096, at least one:
    // 5000 becomes 8192, which holds 8192 / 8 = 1024 blocks. The division drops the rest, so 4096
    // / 24 gives 170. For the largest block the rounded bubble, 0x7FFFF000, stays below the block
    // size, which leaves 0 blocks.
    const struct
    {
        int blockSize;
        int bubbleSize;
        int expectedBlockSize;
        int expectedBubbleSize;
        int expectedBlocksPerBubble;
    } cases[] = {
        {4, 5000, 8, 8192, 1024},
        {24, 4096, 24, 4096, 170},
        {328, 0x8000, 328, 0x8000, 99},
        {8, 4097, 8, 8192, 1024},
        {-3, 1, 8, 4096, 512},
        // A bubble smaller than one block still holds one.
        {5000, 4096, 5000, 8192, 1},
        {24, 0, 24, 4096, 170},
        // No bubble can hold a block this large: the pool stays empty.
        {0x7FFFFFFF, 0, 0x7FFFFFFF, 0x7FFFF000, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "block " << c.blockSize << " bubble " << c.bubbleSize);
        MemoryPool pool(false, "test", c.blockSize, c.bubbleSize, kMemPoolAlloc, 16);
        EXPECT_EQ(pool.GetBlockSize(), c.expectedBlockSize);
        EXPECT_EQ(pool.GetBubbleSize(), c.expectedBubbleSize);
        EXPECT_EQ(pool.GetBlocksPerBubble(), c.expectedBlocksPerBubble);
        // Construction takes no memory for blocks; the first bubble comes with the first Allocate.
        EXPECT_EQ(pool.GetBubbleCount(), 0);
        EXPECT_TRUE(pool.GetAllowGrowth());
        if (c.expectedBlocksPerBubble == 0)
        {
            EXPECT_EQ(pool.Allocate(), nullptr);
        }
    }
}

TEST(MemoryPoolTest, BubbleHandsOutAscendingBlocksThenAnotherBubbleIsAdded)
{
    // 13 is a stride that keeps no alignment: 315 blocks fit into 4096 bytes, and only the first
    // is checked to lie on 16 bytes.
    for (const int blockSize : {24, 13})
    {
        SCOPED_TRACE(blockSize);
        MemoryPool pool(false, "test", blockSize, 4096, kMemPoolAlloc, 16);
        const int perBubble = pool.GetBlocksPerBubble();
        std::vector<char*> blocks;
        for (int i = 0; i < perBubble; ++i)
            blocks.push_back(static_cast<char*>(pool.Allocate()));
        EXPECT_EQ(pool.GetBubbleCount(), 1);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[0]) % 16, 0u);
        for (int i = 1; i < perBubble; ++i)
            ASSERT_EQ(blocks[i], blocks[0] + i * blockSize) << "block " << i;

        char* next = static_cast<char*>(pool.Allocate(size_t(blockSize)));
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(pool.GetBubbleCount(), 2);
        // The new block must lie outside the 4096 bytes of the first bubble, on either side, as
        // the heap may place the second one lower.
        EXPECT_TRUE(next < blocks[0] || next >= blocks[0] + 4096);
        EXPECT_EQ(pool.Allocate(), next + blockSize);
        // Whole blocks are the caller's: filling them leaves the free list intact.
        for (char* block : blocks)
            memset(block, 0xAB, size_t(blockSize));
        for (char* block : blocks)
            pool.Deallocate(block);
        // The last block freed comes back first, even though its bytes were overwritten while it
        // was in use.
        EXPECT_EQ(pool.Allocate(), blocks.back());
    }
}

TEST(MemoryPoolTest, OversizedRequestIsReportedAndYieldsNull)
{
    ConsoleCapture capture;
    MemoryPool pool(false, "test", 24, 4096, kMemPoolAlloc, 16);
    // One byte too many is refused before a bubble is added, so the count below stays 0.
    EXPECT_EQ(pool.Allocate(25), nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 0);
    ASSERT_EQ(capture.scriptLogs.size(), 1u);
    EXPECT_EQ(capture.scriptLogs[0].message, "requested larger amount than block size! requested: 25, blocksize: 24");
    EXPECT_EQ(capture.scriptLogs[0].logType, kLogTypeError);

    // The comparison is unsigned: a negative size taken as a huge one is refused too.
    EXPECT_EQ(pool.Allocate(size_t(-1)), nullptr);
    ASSERT_EQ(capture.scriptLogs.size(), 2u);
    // The refused size is printed as a signed number, so the huge value appears as -1.
    EXPECT_EQ(capture.scriptLogs[1].message, "requested larger amount than block size! requested: -1, blocksize: 24");

    EXPECT_NE(pool.Allocate(24), nullptr);
    // A request for 0 bytes gets a whole block and is not reported.
    EXPECT_NE(pool.Allocate(0), nullptr);
    EXPECT_EQ(capture.scriptLogs.size(), 2u);
}

TEST(MemoryPoolTest, LastFreedBlockIsFirstReused)
{
    MemoryPool pool(false, "test", 24, 4096, kMemPoolAlloc, 16);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    // Null is ignored; if it entered the free list, it would disturb the order checked below.
    pool.Deallocate(nullptr);
    pool.Deallocate(a);
    EXPECT_EQ(pool.Allocate(), a);
    pool.Deallocate(a);
    pool.Deallocate(b);
    // After freeing a and then b the list runs b, a, so the blocks return in that order without a
    // second bubble.
    EXPECT_EQ(pool.Allocate(), b);
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_EQ(pool.GetBubbleCount(), 1);
}

TEST(MemoryPoolTest, NoBubbleIsAddedWhileGrowthIsDisabled)
{
    ConsoleCapture capture;
    // 4096 / 1024 gives four blocks per bubble, so the four allocations below use up exactly one.
    MemoryPool pool(false, "test", 1024, 4096, kMemPoolAlloc, 16);
    pool.SetAllowGrowth(false);
    EXPECT_EQ(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 0);

    pool.SetAllowGrowth(true);
    std::set<void*> blocks;
    for (int i = 0; i < 4; ++i)
        blocks.insert(pool.Allocate());
    EXPECT_EQ(blocks.size(), 4u);
    pool.SetAllowGrowth(false);
    // The bubble is full and no other may be added, so the result is null. A freed block can still
    // be reused, as shown below.
    EXPECT_EQ(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 1);

    void* freed = *blocks.begin();
    pool.Deallocate(freed);
    EXPECT_EQ(pool.Allocate(), freed);
    // Running out of blocks is silent, unlike an oversized request.
    EXPECT_TRUE(capture.lines.empty());
}

TEST(MemoryPoolTest, DeallocateAllReturnsEveryBubble)
{
    BaseAllocator* allocator = GetMemoryManager().GetAllocator(kMemPoolAlloc);
    ASSERT_NE(allocator, nullptr);
    const size_t before = allocator->GetAllocatedMemorySize();
    {
        MemoryPool pool(false, "test", 64, 4096, kMemPoolAlloc, 16);
        for (int i = 0; i < 200; ++i)
            ASSERT_NE(pool.Allocate(), nullptr);
        // 4096 / 64 = 64 blocks per bubble, so 200 blocks fill three and put 8 into a fourth.
        EXPECT_EQ(pool.GetBubbleCount(), 4);
        EXPECT_GT(allocator->GetAllocatedMemorySize(), before);
        // The 200 blocks are still in use here; their memory goes with the bubbles, so their
        // pointers must not be used afterwards.
        pool.DeallocateAll();
        EXPECT_EQ(pool.GetBubbleCount(), 0);
        EXPECT_EQ(allocator->GetAllocatedMemorySize(), before);

        // The pool starts over with a fresh bubble.
        ASSERT_NE(pool.Allocate(), nullptr);
        EXPECT_EQ(pool.GetBubbleCount(), 1);
    }
    // The destructor has returned the bubble added after DeallocateAll, although its block was not
    // freed.
    EXPECT_EQ(allocator->GetAllocatedMemorySize(), before);
}

// Registered pools are destroyed with the runtime statics, which are process-wide: exercised in
// a fresh child process.
void RunRegisteredPoolScenario()
{
    // Two labels keep the figures apart: the pool objects are counted under kMemPoolAlloc, their
    // bubbles under kMemTerrain.
    BaseAllocator* poolAllocator = GetMemoryManager().GetAllocator(kMemPoolAlloc);
    BaseAllocator* bubbleAllocator = GetMemoryManager().GetAllocator(kMemTerrain);
    const size_t poolBytesBefore = poolAllocator->GetAllocatedMemorySize();
    const size_t bubbleBytesBefore = bubbleAllocator->GetAllocatedMemorySize();
    for (int i = 0; i < 20; ++i)
    {
        void* memory = NewWithLabel(sizeof(MemoryPool), kMemPoolAlloc, nullptr, 16);
        // 0x8000 / 40 gives 819 blocks, so 1000 allocations make each pool take a second bubble.
        MemoryPool* pool = new (memory) MemoryPool(false, "registered", 40, 0x8000, kMemTerrain, 16);
        for (int j = 0; j < 1000; ++j)
            pool->Allocate();
        // From here on the pool belongs to the registry, so the scenario does not delete it.
        RegisterMemoryPool(pool);
    }
    // Without this check the scenario would also pass if nothing had been allocated at all.
    const bool grew = bubbleAllocator->GetAllocatedMemorySize() > bubbleBytesBefore &&
                      poolAllocator->GetAllocatedMemorySize() > poolBytesBefore;
    DestroyRuntimeStatics();
    const bool released = bubbleAllocator->GetAllocatedMemorySize() == bubbleBytesBefore &&
                          poolAllocator->GetAllocatedMemorySize() == poolBytesBefore;
    exit(grew && released ? 0 : 1);
}

TEST(MemoryPoolTest, RegisteredPoolsAreDestroyedAtShutdown)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The "threadsafe" style starts the test program anew for the child instead of going on from a
    // fork. The former style is put back below so that later death tests are not affected.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunRegisteredPoolScenario(), testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}
} // namespace
