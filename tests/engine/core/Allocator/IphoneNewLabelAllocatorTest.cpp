/*
 * Exercises an allocator that recognises its own blocks by their exact start address and reports
 * the size that was requested. Blocks from malloc, the stack and a NuvraDefaultAllocator serve as
 * foreign pointers, which it must refuse without touching them. Reallocation is tested at small
 * and larger alignments, and the last test lets several threads allocate together and then free
 * one another's blocks.
 */
#include "engine/core/Allocator/IphoneNewLabelAllocator.h"

#include "engine/core/Allocator/NuvraDefaultAllocator.h"
#include "tests/engine/core/Allocator/AllocatorTestUtilities.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

TEST(IphoneNewLabelAllocator, BlocksAreAlignedAndKnowTheirRequestedSize)
{
    struct Case
    {
        size_t size;
        int align;
    };
    // The rows include alignments far above the size, such as 10 bytes at 4096, where the reported
    // size must still be 10.
    const Case cases[] = {{1, 8}, {4, 16}, {100, 16}, {33, 32}, {1000, 64}, {10, 4096},
                          {200000, 16}};
    IphoneNewLabelAllocator allocator("TEST_NEW_DELETE");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " align " << c.align);
        void* p = allocator.Allocate(c.size, c.align);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Address(p) % c.align, 0u);
        EXPECT_EQ(allocator.GetPtrSize(p), c.size);
        EXPECT_TRUE(allocator.Contains(p));
        std::memset(p, 0x3C, c.size);
        allocator.Deallocate(p);
        EXPECT_FALSE(allocator.Contains(p));
    }
    // It keeps no counters: the overview shows zeros.
    void* p = allocator.Allocate(64, 16);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetReservedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetPeakAllocatedMemorySize(), 0u);
    allocator.Deallocate(p);
}

TEST(IphoneNewLabelAllocator, ForeignPointersAreNeitherClaimedNorTouched)
{
    IphoneNewLabelAllocator allocator("TEST_NEW_DELETE");
    NuvraDefaultAllocator other("TEST_DEFAULT");
    void* own = allocator.Allocate(256, 16);
    void* plain = std::malloc(256);
    void* foreign = other.Allocate(256, 16);
    int onStack = 0;
    ASSERT_NE(own, nullptr);

    // Two entries point into the live block `own`: 16 bytes in, which is still aligned, and 1 byte
    // in, which is not. Neither may pass for the block itself.
    const void* notOwned[] = {nullptr, &onStack, plain, foreign, static_cast<char*>(foreign) + 32,
                              static_cast<char*>(own) + 16, static_cast<char*>(own) + 1};
    for (const void* p : notOwned)
    {
        EXPECT_FALSE(allocator.Contains(p)) << p;
        EXPECT_EQ(allocator.GetPtrSize(p), 0u) << p;
    }
    // Freeing them must leave them alone (the sanitizer reports a free of the stack or of a
    // block's middle).
    allocator.Deallocate(&onStack);
    allocator.Deallocate(static_cast<char*>(own) + 16);
    allocator.Deallocate(plain);
    EXPECT_FALSE(allocator.TryDeallocate(foreign));
    EXPECT_TRUE(allocator.Contains(own));

    // Reallocating a foreign block gives a fresh block and keeps the old one valid.
    std::memset(plain, 0x77, 256);
    void* fresh = allocator.Reallocate(plain, 512, 16);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, plain);
    EXPECT_TRUE(allocator.Contains(fresh));
    // The old block must still hold its bytes. What `fresh` contains is not checked, since the
    // allocator reports size 0 for a foreign block.
    EXPECT_EQ(static_cast<unsigned char*>(plain)[255], 0x77);

    // The ownership test and the release in one: an own block is freed once, never twice.
    EXPECT_FALSE(allocator.TryDeallocate(nullptr));
    EXPECT_FALSE(allocator.TryDeallocate(&onStack));
    EXPECT_TRUE(allocator.TryDeallocate(own));
    EXPECT_FALSE(allocator.Contains(own));
    EXPECT_FALSE(allocator.TryDeallocate(own));

    allocator.Deallocate(fresh);
    other.Deallocate(foreign);
    std::free(plain);
}

TEST(IphoneNewLabelAllocator, ReallocateKeepsContents)
{
    struct Case
    {
        size_t oldSize;
        size_t newSize;
        int align;
    };
    // The second column of sizes both grows and shrinks the block at alignment 8 and at 16, as the
    // two take different routes. The last row keeps the size and raises nothing but the page-sized
    // alignment demand on a new block.
    const Case cases[] = {
        {100, 5000, 8},    // system realloc
        {5000, 10, 8},
        {100, 5000, 16},   // allocate, copy, free
        {5000, 10, 16},
        {64, 300000, 64},
        {300, 300, 4096},
    };
    IphoneNewLabelAllocator allocator("TEST_NEW_DELETE");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.oldSize << " -> " << c.newSize << " align " << c.align);
        // A live neighbour makes the system move a growing block now and then.
        void* neighbour = allocator.Allocate(16, c.align);
        void* p = allocator.Allocate(c.oldSize, c.align);
        ASSERT_NE(p, nullptr);
        for (size_t i = 0; i < c.oldSize; ++i)
            static_cast<uint8_t*>(p)[i] = static_cast<uint8_t>(i * 13);
        void* r = allocator.Reallocate(p, c.newSize, c.align);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(Address(r) % c.align, 0u);
        // Going from 5000 to 10 bytes leaves 10 to compare, from 100 to 5000 leaves 100.
        const size_t kept = c.newSize < c.oldSize ? c.newSize : c.oldSize;
        for (size_t i = 0; i < kept; ++i)
            ASSERT_EQ(static_cast<uint8_t*>(r)[i], static_cast<uint8_t>(i * 13)) << i;
        EXPECT_EQ(allocator.GetPtrSize(r), c.newSize);
        EXPECT_TRUE(allocator.Contains(r));
        // The old address must be forgotten only if the block moved. After a resize in place it is
        // the same pointer, and still owned.
        if (r != p)
        {
            EXPECT_FALSE(allocator.Contains(p));
        }
        std::memset(r, 0, c.newSize);
        allocator.Deallocate(r);
        allocator.Deallocate(neighbour);
    }

    void* p = allocator.Allocate(32, 16);
    // Size zero frees the block and returns null; null as the old block simply allocates.
    EXPECT_EQ(allocator.Reallocate(p, 0, 16), nullptr);
    EXPECT_FALSE(allocator.Contains(p));
    void* q = allocator.Reallocate(nullptr, 24, 16);
    EXPECT_TRUE(allocator.Contains(q));
    allocator.Deallocate(q);
}

TEST(IphoneNewLabelAllocator, ThreadsAllocateAndFreeEachOthersBlocks)
{
    IphoneNewLabelAllocator allocator("TEST_NEW_DELETE");
    constexpr int kThreads = 4;
    constexpr int kBlocks = 3000;
    // The outer vector gets its full size before the threads start, and each thread appends only
    // to its own entry, so no lock is needed.
    std::vector<std::vector<void*>> made(kThreads);
    std::atomic<int> failures{0};

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&, t] {
            std::mt19937 random(t);
            for (int i = 0; i < kBlocks; ++i)
            {
                const size_t size = 1 + random() % 300;
                void* p = allocator.Allocate(size, 16);
                if (p == nullptr || !allocator.Contains(p) || allocator.GetPtrSize(p) != size)
                    ++failures;
                // Every third block is reallocated, with the alignment alternating: i = 0 uses 16,
                // i = 3 uses 8, i = 6 uses 16. Both ways of reallocating thus run while other
                // threads allocate.
                if (i % 3 == 0)
                    p = allocator.Reallocate(p, size + 100, i % 2 ? 8 : 16);
                made[t].push_back(p);
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    // All threads of the first phase have been joined, so `made` is complete and no longer changes
    // when the second phase reads it.
    threads.clear();
    // Each thread frees the blocks another thread made.
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&, t] {
            // Thread 0 frees what thread 1 made, and thread 3 wraps round to thread 0. Each list
            // has exactly one reader, so no block is freed twice.
            for (void* p : made[(t + 1) % kThreads])
            {
                if (!allocator.Contains(p))
                    ++failures;
                allocator.Deallocate(p);
                // This holds only because nobody allocates in this phase. Otherwise another thread
                // could already own a new block at the same address.
                if (allocator.Contains(p))
                    ++failures;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
}
