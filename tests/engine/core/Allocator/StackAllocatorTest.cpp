/*
 * Places entries in stack allocators, resizes and frees them, and checks the resulting addresses,
 * sizes and counters. Entries sit one behind another in a single block with header space in front
 * of each, so a test can compute where the next one must land. A request that does not fit goes to
 * the temp job allocator and counts as overflow until it is freed; frame maintenance on an emptied
 * stack then enlarges the block. Some tests also use the shared memory manager and must give back
 * what they take from it.
 */
#include "engine/core/Allocator/StackAllocator.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Allocator/TLSAllocator.h"
#include "tests/engine/core/Allocator/AllocatorTestUtilities.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace
{
// Runs `body` on a new thread that has its own temporary stack, as every engine thread does.
void RunOnEngineThread(const std::function<void()>& body)
{
    std::thread worker([&] {
        // ThreadInitialize has to come before the body and ThreadCleanup after it, both on the
        // worker itself. A failed ASSERT in the body only returns from the body, so the cleanup
        // still runs.
        GetMemoryManager().ThreadInitialize(0);
        body();
        GetMemoryManager().ThreadCleanup();
    });
    worker.join();
}
} // namespace

TEST(StackAllocator, FreesInAnyOrderEmptyTheStackOnceAllAreGone)
{
    const size_t sizes[3] = {100, 200, 300};
    // Indexes into entries, oldest first: {2, 1, 0} frees from the top down, while {0, 1, 2} keeps
    // the space held until the last free.
    const int orders[][3] = {{2, 1, 0}, {0, 1, 2}, {1, 0, 2}, {0, 2, 1}, {1, 2, 0}};
    for (const auto& order : orders)
    {
        StackAllocator stack(4096, "ALLOC_TEMP_TEST");
        void* entries[3];
        for (int i = 0; i < 3; ++i)
            entries[i] = stack.Allocate(sizes[i], 16);
        // 600 is 100 + 200 + 300 as requested: padding between entries is not counted, and the
        // headers are reported apart as 3 * 16 = 48 bytes.
        EXPECT_EQ(stack.GetAllocatedMemorySize(), 600u);
        EXPECT_EQ(stack.GetBookKeepingMemorySize(), 48u);
        EXPECT_EQ(stack.GetNumberOfAllocations(), 3);

        size_t live = 600;
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_TRUE(stack.TryDeallocate(entries[order[k]]));
            live -= sizes[order[k]];
            // The counter drops at the free itself, even when the space cannot be reused yet: for
            // {0, 1, 2} it reads 500, 300, 0.
            EXPECT_EQ(stack.GetAllocatedMemorySize(), live) << "order " << order[0] << order[1] << order[2];
            EXPECT_EQ(stack.IsEmpty(), k == 2) << "order " << order[0] << order[1] << order[2] << " step " << k;
        }
        EXPECT_EQ(stack.GetNumberOfAllocations(), 0);
        EXPECT_EQ(stack.GetBookKeepingMemorySize(), 0u);
        // Every byte is back: the next entry takes the first one's place.
        void* again = stack.Allocate(100, 16);
        EXPECT_EQ(again, entries[0]);
        stack.Deallocate(again);
    }
}

TEST(StackAllocator, DeferredSpaceComesBackOnlyWhenEverythingAboveIsFreed)
{
    StackAllocator stack(4096, "ALLOC_TEMP_TEST");
    char* a = static_cast<char*>(stack.Allocate(64, 16));
    char* b = static_cast<char*>(stack.Allocate(64, 16));
    char* c = static_cast<char*>(stack.Allocate(64, 16));

    // B freed out of order still holds its space.
    stack.Deallocate(b);
    char* d = static_cast<char*>(stack.Allocate(64, 16));
    EXPECT_GT(d, c);
    stack.Deallocate(d);
    EXPECT_FALSE(stack.IsEmpty());

    // Freeing C pops B too: the next entry lands where B was.
    stack.Deallocate(c);
    EXPECT_EQ(stack.Allocate(64, 16), b);
    // b now names the new entry at the old address, so this is that entry's first free, not a
    // second free of B.
    stack.Deallocate(b);
    stack.Deallocate(a);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(StackAllocator, EntriesAreAlignedBehindTheirHeader)
{
    // The {16, 0} row shows that an empty entry is still a real one: it gets an aligned address,
    // reports size 0 and has to be freed like the rest.
    struct Case
    {
        int align;
        size_t size;
    } cases[] = {{16, 1}, {32, 40}, {64, 100}, {256, 8}, {16, 0}, {128, 300}};
    StackAllocator stack(8192, "ALLOC_TEMP_TEST");
    void* entries[6];
    uintptr_t previousEnd = 0;
    for (int i = 0; i < 6; ++i)
    {
        const Case& c = cases[i];
        entries[i] = stack.Allocate(c.size, c.align);
        ASSERT_TRUE(stack.Contains(entries[i]));
        EXPECT_EQ(Address(entries[i]) % uintptr_t(c.align), 0u) << "align " << c.align;
        EXPECT_EQ(stack.GetPtrSize(entries[i]), c.size);
        if (previousEnd != 0)
        {
            EXPECT_GE(Address(entries[i]), previousEnd + StackAllocator::kHeaderSize) << "align " << c.align;
        }
        previousEnd = Address(entries[i]) + c.size;
    }
    for (int i = 5; i >= 0; --i)
        stack.Deallocate(entries[i]);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(StackAllocator, SpillGrowsTheBlockAtTheFirstEmptyFrame)
{
    // In the first five rows grown is block plus spill rounded up to a power of two: 0x10000 +
    // 0x19000 = 0x29000 gives 0x40000, and 1000 + 1000 gives 2048. The last row adds up to
    // 0x280000 and expects 0x300000, the next multiple of 0x100000, not 0x400000.
    struct Case
    {
        size_t block;
        size_t spill;
        size_t grown;
    } cases[] = {
        {0x10000, 100 * 1024, 0x40000}, {0x10000, 0x10000, 0x20000},     {1000, 1000, 2048},
        {0x80000, 0x80000, 0x100000},   {0x80000, 0x90000, 0x200000},     {0x100000, 0x180000, 0x300000},
    };
    for (const Case& c : cases)
    {
        StackAllocator stack(c.block, "ALLOC_TEMP_TEST");
        void* p = stack.Allocate(c.spill, 16);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(stack.GetOverflowAllocatedSize(), c.spill);
        // The spilled entry lies outside the block, yet the stack still answers for it: it is
        // found, sized and freed through the same calls.
        EXPECT_TRUE(stack.Contains(p));
        EXPECT_EQ(stack.GetPtrSize(p), c.spill);

        // Nothing grows while the spill is live.
        stack.FrameMaintenance(false);
        EXPECT_EQ(stack.GetBlockSize(), c.block);

        stack.Deallocate(p);
        EXPECT_EQ(stack.GetOverflowAllocatedSize(), 0u);
        stack.FrameMaintenance(false);
        EXPECT_EQ(stack.GetBlockSize(), c.grown) << "block " << c.block << " spill " << c.spill;
        EXPECT_EQ(stack.GetReservedMemorySize(), c.grown);
        EXPECT_EQ(stack.GetOverflowPeak(), 0u);

        // The same request now fits.
        void* q = stack.Allocate(c.spill, 16);
        EXPECT_EQ(stack.GetOverflowAllocatedSize(), 0u);
        stack.Deallocate(q);
        EXPECT_TRUE(stack.IsEmpty());
    }
}

// An entry is placed while its header space and its size rounded up to the alignment fit
// between the aligned free position and the block's end: the largest such size fits to the last
// byte, one byte more spills. Blocks whose end is and is not a multiple of the alignment (nor of
// 16, nor of 4), after an empty stack and after an entry.
TEST(StackAllocator, EntriesFitUpToTheBlocksLastByte)
{
    for (size_t blockSize : {size_t(4096), size_t(4096 + 40), size_t(4096 + 20)})
        for (int align : {1, 4, 16, 32, 64, 256})
            for (size_t below : {size_t(0), size_t(100)})
            {
                SCOPED_TRACE(testing::Message() << "block " << blockSize << " align " << align << " below " << below);
                StackAllocator stack(blockSize, "ALLOC_TEMP_TEST");
                // The block's start, from the first entry of an empty stack (malloc's blocks are
                // 16-aligned).
                const uintptr_t first = reinterpret_cast<uintptr_t>(stack.Allocate(1, 16));
                ASSERT_EQ(first % 16, 0u);
                // Only the number is kept. The probe is freed so that the stack is empty again,
                // and taking the header off its address gives the block's start, because alignment
                // 16 adds no padding in a 16-aligned block.
                stack.Deallocate(reinterpret_cast<void*>(first));
                const uintptr_t start = first - StackAllocator::kHeaderSize;
                const uintptr_t end = start + blockSize;
                void* under = below != 0 ? stack.Allocate(below, 16) : nullptr;
                const uintptr_t freePosition = below != 0 ? reinterpret_cast<uintptr_t>(under) + below : start;
                const uintptr_t a = uintptr_t(align);
                // The header space is rounded up so that an aligned position plus this space stays
                // aligned: 16 for alignments up to 16, 32 for 32, 256 for 256. The mask works only
                // for powers of two.
                const uintptr_t headerSpace = (StackAllocator::kHeaderSize + a - 1) & ~(a - 1);
                const uintptr_t position = (freePosition + a - 1) & ~(a - 1);
                // Cutting the room down to a multiple of the alignment accounts for the size being
                // rounded up. With a 4116-byte block, align 16 and an empty stack, 4116 becomes
                // 4112, and less 16 gives 4096; a size of 4097 would round to 4112 and need 4128
                // bytes.
                const size_t largest = ((end - position) & ~(a - 1)) - headerSpace;
                void* fits = stack.Allocate(largest, align);
                EXPECT_EQ(reinterpret_cast<uintptr_t>(fits), position + headerSpace);
                EXPECT_EQ(stack.GetOverflowAllocatedSize(), 0u);
                stack.Deallocate(fits);
                void* spills = stack.Allocate(largest + 1, align);
                EXPECT_GE(stack.GetOverflowAllocatedSize(), largest + 1);
                stack.Deallocate(spills);
                if (under != nullptr)
                    stack.Deallocate(under);
                EXPECT_TRUE(stack.IsEmpty());
            }
}

TEST(StackAllocator, ThreadTempAllocationLargerThanTheBlockUsesTheJobAllocator)
{
    RunOnEngineThread([] {
        MemoryManager& manager = GetMemoryManager();
        // The cast is unchecked and relies on the thread temp allocator being a TLSAllocator. The
        // stack's counters follow the temp label's allocations made on this thread.
        StackAllocator* stack = static_cast<TLSAllocator*>(manager.GetThreadTempAllocator())->GetCurrentAllocator();
        ASSERT_NE(stack, nullptr);
        ASSERT_EQ(stack->GetBlockSize(), 0x10000u);

        void* small = AllocateMemory(100, 16, kMemTempAlloc);
        void* big = AllocateMemory(100 * 1024, 16, kMemTempAlloc);
        // 100 * 1024 is 102400 bytes, more than the block's 65536, so the job allocator serves the
        // temp label here while the stack only keeps the count.
        EXPECT_EQ(manager.GetAllocatorContainingPtr(big), manager.GetAllocator(kMemTempJobAlloc));
        EXPECT_EQ(stack->GetOverflowAllocatedSize(), 100u * 1024u);

        FreeMemory(big, kMemTempAlloc);
        EXPECT_EQ(stack->GetOverflowAllocatedSize(), 0u);
        // The stack still holds an entry: no growth yet.
        manager.TempAllocatorFrameMaintenance();
        EXPECT_EQ(stack->GetBlockSize(), 0x10000u);

        FreeMemory(small, kMemTempAlloc);
        manager.TempAllocatorFrameMaintenance();
        EXPECT_EQ(stack->GetBlockSize(), 0x40000u);

        void* again = AllocateMemory(100 * 1024, 16, kMemTempAlloc);
        EXPECT_EQ(manager.GetAllocatorContainingPtr(again), manager.GetThreadTempAllocator());
        EXPECT_EQ(stack->GetOverflowAllocatedSize(), 0u);
        FreeMemory(again, kMemTempAlloc);
    });
}

TEST(StackAllocator, ReallocateResizesInPlaceWhenItCanAndMovesOtherwise)
{
    StackAllocator stack(4096, "ALLOC_TEMP_TEST");
    char* a = static_cast<char*>(stack.Allocate(100, 16));
    char* b = static_cast<char*>(stack.Allocate(100, 16));
    for (int i = 0; i < 100; ++i)
    {
        a[i] = char(i);
        b[i] = char(100 - i);
    }

    // The top entry grows in place; another entry shrinks in place.
    EXPECT_EQ(stack.Reallocate(b, 400, 16), b);
    EXPECT_EQ(stack.GetPtrSize(b), 400u);
    EXPECT_EQ(stack.Reallocate(a, 50, 16), a);
    EXPECT_EQ(stack.GetAllocatedMemorySize(), 450u);

    // An entry below the top cannot grow: it moves and keeps its bytes.
    char* moved = static_cast<char*>(stack.Reallocate(a, 200, 16));
    ASSERT_NE(moved, a);
    // Only 50 bytes are compared because A was cut to 50 before the move. The total then becomes
    // 400 + 200 = 600, so the old copy no longer counts.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(moved[i], char(i));
    EXPECT_EQ(stack.GetAllocatedMemorySize(), 600u);

    // A stricter alignment than the entry has moves it.
    int align = 32;
    // Doubles until the address is no longer a multiple, which forces a move wherever the entry
    // happens to lie. The loop ends because a non-zero address has a lowest set bit.
    while (Address(moved) % uintptr_t(align) == 0)
        align *= 2;
    char* aligned = static_cast<char*>(stack.Reallocate(moved, 200, align));
    ASSERT_NE(aligned, moved);
    EXPECT_EQ(Address(aligned) % uintptr_t(align), 0u);
    EXPECT_EQ(aligned[49], char(49));

    // Growing the top past the block spills; a spilled entry stays with the job allocator.
    char* spilled = static_cast<char*>(stack.Reallocate(aligned, 8000, 16));
    EXPECT_EQ(spilled[49], char(49));
    EXPECT_EQ(stack.GetOverflowAllocatedSize(), 8000u);
    char* grown = static_cast<char*>(stack.Reallocate(spilled, 16000, 16));
    EXPECT_EQ(grown[49], char(49));
    EXPECT_EQ(stack.GetOverflowAllocatedSize(), 16000u);
    // The peak is 16000 and not 24000: the 8000-byte entry and its replacement are not counted
    // together.
    EXPECT_EQ(stack.GetOverflowPeak(), 16000u);

    EXPECT_TRUE(stack.TryDeallocate(grown));
    // The earlier moves already released A's first entry and the copies that followed it, so B is
    // the last one live.
    stack.Deallocate(b);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.GetOverflowAllocatedSize(), 0u);
    EXPECT_EQ(stack.GetAllocatedMemorySize(), 0u);
}

TEST(StackAllocator, EachEntryGoesRightBehindTheTopAlignedUp)
{
    // Small alignments (a private stack may ask for them) between the 16 and more that the
    // memory manager hands in, with sizes that leave the top's end off every boundary.
    struct Case
    {
        int align;
        size_t size;
    } cases[] = {{16, 5}, {4, 3}, {16, 0}, {64, 7}, {8, 9}, {1, 1}, {32, 33}, {16, 17}, {2, 2}, {128, 1}};
    StackAllocator stack(8192, "ALLOC_TEMP_TEST");
    std::vector<void*> entries;
    uintptr_t freePosition = 0;
    for (const Case& c : cases)
    {
        char* p = static_cast<char*>(stack.Allocate(c.size, c.align));
        ASSERT_NE(p, nullptr);
        const uintptr_t alignment = uintptr_t(c.align);
        const uintptr_t headerSpace = (StackAllocator::kHeaderSize + alignment - 1) & ~(alignment - 1);
        if (freePosition != 0)
        {
            // With the first entry at P and size 5, the second starts from P + 5, aligns by 4 to P
            // + 8 and adds 16 for the header, giving P + 24. It ends at P + 27, so the third lands
            // at P + 32 + 16 = P + 48.
            const uintptr_t expected = ((freePosition + alignment - 1) & ~(alignment - 1)) + headerSpace;
            EXPECT_EQ(Address(p), expected) << "align " << c.align << " size " << c.size;
        }
        freePosition = Address(p) + c.size;
        entries.push_back(p);
    }
    // Popping back to an entry places the next one behind it again.
    for (size_t i = entries.size() - 1; i >= 3; --i)
        stack.Deallocate(entries[i]);
    const uintptr_t thirdEnd = Address(entries[2]) + cases[2].size;
    const uintptr_t again = Address(stack.Allocate(10, 16));
    EXPECT_EQ(again, ((thirdEnd + 15) & ~uintptr_t(15)) + 16);
    EXPECT_EQ(Address(stack.Allocate(10, 4)), ((again + 10 + 3) & ~uintptr_t(3)) + 16);
}

TEST(StackAllocator, NextEntryFollowsTheTopEntryAsResizedInPlace)
{
    struct Case
    {
        size_t size;
        size_t resized;
    } cases[] = {{100, 400}, {400, 100}, {64, 0}, {1, 1000}};
    for (const Case& c : cases)
    {
        StackAllocator stack(4096, "ALLOC_TEMP_TEST");
        char* top = static_cast<char*>(stack.Allocate(c.size, 16));
        ASSERT_EQ(stack.Reallocate(top, c.resized, 16), top);
        // The next entry sits right behind the resized top: no overlap after growing, no gap
        // after shrinking.
        char* next = static_cast<char*>(stack.Allocate(32, 16));
        // For {400, 100} the top ends at top + 100, which aligns to top + 112, so the next entry
        // lands at top + 128; going by the old size would give top + 416.
        const uintptr_t expected = ((Address(top) + c.resized + 15) & ~uintptr_t(15)) + StackAllocator::kHeaderSize;
        EXPECT_EQ(Address(next), expected) << c.size << " -> " << c.resized;
        stack.Deallocate(next);
        stack.Deallocate(top);
        EXPECT_TRUE(stack.IsEmpty());
        EXPECT_EQ(stack.Allocate(c.size, 16), top);
        stack.Deallocate(top);
    }
}

TEST(StackAllocator, PointersItDoesNotOwnAreRefusedAndLeftIntact)
{
    StackAllocator stack(4096, "ALLOC_TEMP_TEST");
    MemoryManager& manager = GetMemoryManager();

    void* fromDefault = AllocateMemory(64, 16, kMemDefault);
    void* fromNewDelete = AllocateMemory(64, 16, kMemNewDelete);
    char* jobEntry = static_cast<char*>(AllocateMemory(256, 16, kMemTempJobAlloc));
    memset(jobEntry, 0, 256);
    void* freedJobEntry = AllocateMemory(64, 16, kMemTempJobAlloc);
    FreeMemory(freedJobEntry, kMemTempJobAlloc);
    void* ownFreedEntry = stack.Allocate(32, 16);
    int local = 0;

    struct Case
    {
        const char* what;
        void* p;
    } cases[] = {
        {"default block", fromDefault},   {"new/delete block", fromNewDelete},
        {"inside a job entry", jobEntry + 64}, {"freed job entry", freedJobEntry},
        {"local variable", &local},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(stack.Contains(c.p)) << c.what;
        EXPECT_EQ(stack.GetPtrSize(c.p), 0u) << c.what;
        EXPECT_EQ(stack.Reallocate(c.p, 32, 16), nullptr) << c.what;
        EXPECT_FALSE(stack.TryDeallocate(c.p)) << c.what;
    }
    stack.Deallocate(ownFreedEntry);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_FALSE(stack.Contains(ownFreedEntry));

    // The owners' headers were not touched.
    EXPECT_EQ(manager.GetAllocator(kMemDefault)->GetPtrSize(fromDefault), 64u);
    EXPECT_EQ(manager.GetAllocator(kMemTempJobAlloc)->GetPtrSize(jobEntry), 256u);
    EXPECT_EQ(stack.GetOverflowAllocatedSize(), 0u);

    // A live job entry is the job allocator's own and may be handed over.
    EXPECT_TRUE(stack.Contains(jobEntry));
    EXPECT_EQ(stack.GetPtrSize(jobEntry), 256u);
    // This frees the job entry for good, which is why it is not passed to FreeMemory below.
    EXPECT_TRUE(stack.TryDeallocate(jobEntry));

    FreeMemory(fromDefault, kMemDefault);
    FreeMemory(fromNewDelete, kMemNewDelete);
    EXPECT_EQ(manager.GetAllocatorContainingPtr(fromDefault), nullptr);
}

TEST(StackAllocator, ForeignBlocksUnderTheTempLabelReachTheirOwner)
{
    MemoryManager& manager = GetMemoryManager();
    BaseAllocator* defaultAllocator = manager.GetAllocator(kMemDefault);
    // Taken before the block exists, so equality at the end shows that the resize and the free
    // under the temp label both reached this allocator's own count.
    const int before = defaultAllocator->GetNumberOfAllocations();

    char* p = static_cast<char*>(AllocateMemory(64, 16, kMemDefault));
    // 0x5A fits in a signed char, so the later comparison with q[63], the last byte of the
    // original block, holds whether char is signed or not.
    memset(p, 0x5A, 64);
    char* q = static_cast<char*>(ReallocateMemory(p, 4096, 16, kMemTempAlloc));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(manager.GetAllocatorContainingPtr(q), defaultAllocator);
    EXPECT_EQ(q[63], 0x5A);

    FreeMemory(q, kMemTempAlloc);
    EXPECT_EQ(manager.GetAllocatorContainingPtr(q), nullptr);
    EXPECT_EQ(defaultAllocator->GetNumberOfAllocations(), before);
}
