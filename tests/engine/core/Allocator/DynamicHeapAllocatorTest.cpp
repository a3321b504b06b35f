/*
 * Exercises a heap that cuts small requests out of 64 KiB pools and passes big ones to the system
 * as separate large blocks. The tests watch it from outside: reserved memory tells which of the
 * two served a request, and the allocated, book-keeping and block counters must return to zero
 * once everything is freed. Byte patterns written into the blocks show whether contents survive
 * reallocation and whether blocks overlap. Most tests build their own allocator, so the counters
 * start from zero and exact values can be expected.
 */
#include "engine/core/Allocator/DynamicHeapAllocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <vector>

namespace
{
// 65536 bytes, which puts the quarter that decides whether a request may open a pool at 16384.
constexpr size_t kPoolSize = 64 * 1024;
// What a large block costs beyond its size at alignment 16: alignment - 1 + the 8-byte header.
constexpr uint64_t kLargeBookKeeping = 16 - 1 + 8;

// Byte i becomes seed + i * 13 modulo 256, so seed 5 gives 5, 18, 31 and so on. As 13 is odd, the
// pattern repeats only after 256 bytes, and a copy shifted by fewer bytes does not match.
void Fill(void* p, size_t size, unsigned char seed)
{
    auto* bytes = static_cast<unsigned char*>(p);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>(seed + i * 13);
}

// A size smaller than the filled one checks just the front part, which is what a shrinking
// reallocation has to keep.
bool HoldsPattern(const void* p, size_t size, unsigned char seed)
{
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < size; ++i)
    {
        if (bytes[i] != static_cast<unsigned char>(seed + i * 13))
            return false;
    }
    return true;
}

bool IsAligned(const void* p, size_t align)
{
    return reinterpret_cast<uintptr_t>(p) % align == 0;
}
} // namespace

TEST(DynamicHeapAllocator, RoundsRequestsToTheHeapSizeClasses)
{
    struct Case
    {
        size_t size;
        int align;
        size_t served;
    };
    // The larger sizes are rounded to the alignment and then to a step of 1/32 of the power of two
    // below them. 4097 becomes 4112 and then 4224, a multiple of 128; 9000 at 64 becomes 9024 and
    // then 9216, a multiple of 256.
    const Case cases[] = {
        {1100, 16, 1120}, // 1104, then a multiple of 32
        {1000, 16, 1008}, // already a multiple of 16
        {1, 16, 24}, // the heap's minimum block
        {24, 16, 32},     {8, 8, 24},     {32, 32, 32},     {33, 8, 40},
        {100, 32, 128},   {300, 16, 304},   {4097, 16, 4224}, {9000, 64, 9216},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size << " at " << c.align);
        // A fresh allocator for each case makes the reserved size exactly one pool and the
        // allocated size exactly this block.
        DynamicHeapAllocator allocator(kPoolSize, 0, true, "TEST_DHA");
        void* p = allocator.Allocate(c.size, c.align);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(IsAligned(p, c.align));
        EXPECT_EQ(allocator.GetPtrSize(p), c.served);
        EXPECT_EQ(allocator.GetAllocatedMemorySize(), c.served);
        EXPECT_EQ(allocator.GetReservedMemorySize(), kPoolSize);
        allocator.Deallocate(p);
    }
}

TEST(DynamicHeapAllocator, RequestSizeChoosesAPoolOrALargeBlock)
{
    enum Served
    {
        kExistingPool,
        kNewPool,
        kLargeBlock
    };
    struct Case
    {
        const char* what;
        size_t size;
        bool poolOpen;
        Served served;
    };
    // These sizes already lie on the heap's size steps (15872 is a multiple of 256, 40960 of
    // 1024), so the test can expect GetPtrSize to equal the request without rounding.
    const Case cases[] = {
        {"below a quarter opens a pool", kPoolSize / 4 - 512, false, kNewPool},
        {"a quarter never opens a pool", kPoolSize / 4, false, kLargeBlock},
        {"above a quarter never opens a pool", 40960, false, kLargeBlock},
        {"a quarter fits the open pool", kPoolSize / 4, true, kExistingPool},
        {"above a quarter fits the open pool", 40960, true, kExistingPool},
        {"the pool size goes large", kPoolSize, true, kLargeBlock},
        {"above the pool size goes large", 3 * kPoolSize, true, kLargeBlock},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DynamicHeapAllocator allocator(kPoolSize, 0, true, "TEST_DHA");
        // The small block opens a pool in advance. Without it `warm` stays null, and the
        // Deallocate at the end of the loop relies on null being accepted.
        void* warm = c.poolOpen ? allocator.Allocate(64, 16) : nullptr;
        // Both counters are read after the warm-up, so the differences below belong to the tested
        // request alone.
        const uint64_t reserved = allocator.GetReservedMemorySize();
        const uint64_t bookKeeping = allocator.GetBookKeepingMemorySize();

        void* p = allocator.Allocate(c.size, 16);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(allocator.Contains(p));
        EXPECT_EQ(allocator.GetPtrSize(p), c.size);
        const uint64_t reservedGrowth = allocator.GetReservedMemorySize() - reserved;
        switch (c.served)
        {
        case kExistingPool: EXPECT_EQ(reservedGrowth, 0u); break;
        case kNewPool: EXPECT_EQ(reservedGrowth, kPoolSize); break;
        case kLargeBlock:
            // Only the block's own size counts as reserved. The 23 bytes for alignment and header
            // show up under book-keeping instead.
            EXPECT_EQ(reservedGrowth, c.size);
            EXPECT_EQ(allocator.GetBookKeepingMemorySize() - bookKeeping, kLargeBookKeeping);
            break;
        }

        allocator.Deallocate(p);
        allocator.Deallocate(warm);
        EXPECT_EQ(allocator.GetReservedMemorySize(), 0u);
        EXPECT_EQ(allocator.GetBookKeepingMemorySize(), 0u);
        EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
        EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
    }
}

TEST(DynamicHeapAllocator, SplitThresholdSeparatesThePoolLists)
{
    struct Case
    {
        size_t splitThreshold;
        uint64_t reserved;
    };
    // A small and a larger request: one pool when both use the same list, two otherwise.
    const Case cases[] = {{0, kPoolSize}, {256, 2 * kPoolSize}, {4096, kPoolSize}};
    // Threshold 256 lies between the requests of 100 and 1000 bytes, so each opens a pool of its
    // own and 131072 bytes are reserved. With 4096 both fall below the threshold and share one
    // pool, as they do with 0.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.splitThreshold);
        DynamicHeapAllocator allocator(kPoolSize, c.splitThreshold, false, "TEST_DHA");
        void* small = allocator.Allocate(100, 16);
        void* larger = allocator.Allocate(1000, 16);
        ASSERT_TRUE(small && larger);
        EXPECT_EQ(allocator.GetReservedMemorySize(), c.reserved);
        EXPECT_TRUE(allocator.CheckIntegrity());
        allocator.Deallocate(small);
        allocator.Deallocate(larger);
        EXPECT_EQ(allocator.GetReservedMemorySize(), 0u);
    }
}

TEST(DynamicHeapAllocator, EmptiedPoolIsReturnedAtOnce)
{
    DynamicHeapAllocator allocator(kPoolSize, 0, true, "TEST_DHA");
    // Fill more than one pool with blocks below a quarter of the pool size.
    std::vector<void*> blocks;
    // At most eight blocks of 8000 bytes fit into 65536, so the ninth request at the latest opens
    // the second pool. The loop stops right after the request that did so.
    while (allocator.GetReservedMemorySize() < 2 * kPoolSize)
    {
        void* p = allocator.Allocate(8000, 16);
        ASSERT_NE(p, nullptr);
        blocks.push_back(p);
    }
    ASSERT_EQ(allocator.GetReservedMemorySize(), 2 * kPoolSize);
    // The newest pool holds exactly the last block.
    void* lonely = blocks.back();
    blocks.pop_back();
    allocator.Deallocate(lonely);
    EXPECT_EQ(allocator.GetReservedMemorySize(), kPoolSize);
    // The address lay in the pool that was just returned, so it must no longer be claimed.
    EXPECT_FALSE(allocator.Contains(lonely));

    // The older pool stays while any of its blocks is live.
    for (size_t i = 1; i < blocks.size(); ++i)
        allocator.Deallocate(blocks[i]);
    // `blocks[0]` was left out of the loop; this one live block must hold the whole pool.
    EXPECT_EQ(allocator.GetReservedMemorySize(), kPoolSize);
    EXPECT_TRUE(allocator.CheckIntegrity());
    allocator.Deallocate(blocks[0]);
    EXPECT_EQ(allocator.GetReservedMemorySize(), 0u);
    EXPECT_FALSE(allocator.Contains(blocks[0]));
}

TEST(DynamicHeapAllocator, ContainsOnlyItsOwnLiveBlocks)
{
    DynamicHeapAllocator allocator(kPoolSize, 0, false, "TEST_DHA");
    DynamicHeapAllocator other(kPoolSize, 0, false, "TEST_OTHER");
    // Both allocators get a pooled and a large block, because the two kinds are recognised
    // differently: a pooled block by its pool, a large one by its exact pointer.
    void* pooled = allocator.Allocate(200, 16);
    void* large = allocator.Allocate(2 * kPoolSize, 16);
    void* foreignPooled = other.Allocate(200, 16);
    void* foreignLarge = other.Allocate(2 * kPoolSize, 16);
    void* system = std::malloc(64);
    int onStack = 0;
    ASSERT_TRUE(pooled && large && foreignPooled && foreignLarge && system);

    EXPECT_TRUE(allocator.Contains(pooled));
    EXPECT_TRUE(allocator.Contains(large));
    EXPECT_FALSE(allocator.Contains(static_cast<char*>(large) + 16)) << "only a large block's own pointer counts";
    EXPECT_FALSE(allocator.Contains(foreignPooled));
    EXPECT_FALSE(allocator.Contains(foreignLarge));
    EXPECT_FALSE(allocator.Contains(system));
    EXPECT_FALSE(allocator.Contains(&onStack));
    EXPECT_FALSE(allocator.Contains(nullptr));
    // A refused TryDeallocate must leave the block alone: `foreignLarge` and `system` are freed by
    // their real owners at the end of the test.
    EXPECT_FALSE(allocator.TryDeallocate(foreignLarge));
    EXPECT_FALSE(allocator.TryDeallocate(system));

    // Off the main thread the same answers come under the lock.
    std::thread([&] {
        // The main thread waits in join meanwhile, so these calls never overlap with others on an
        // allocator created with `false`.
        EXPECT_TRUE(allocator.Contains(pooled));
        EXPECT_FALSE(allocator.Contains(foreignLarge));
        EXPECT_EQ(allocator.GetPtrSize(large), 2 * kPoolSize);
    }).join();

    allocator.Deallocate(pooled);
    allocator.Deallocate(large);
    // `pooled` was the only block in its pool, so the pool is gone as well; `large` must have left
    // the record of large blocks.
    EXPECT_FALSE(allocator.Contains(pooled));
    EXPECT_FALSE(allocator.Contains(large));
    EXPECT_TRUE(other.Contains(foreignPooled));
    EXPECT_TRUE(other.TryDeallocate(foreignPooled));
    EXPECT_TRUE(other.TryDeallocate(foreignLarge));
    // Null counts as successfully freed here, whereas IphoneNewLabelAllocator's TryDeallocate
    // answers false for it.
    EXPECT_TRUE(allocator.TryDeallocate(nullptr));
    std::free(system);
}

TEST(DynamicHeapAllocator, ReallocateKeepsContents)
{
    struct Case
    {
        const char* what;
        size_t from;
        size_t to;
        int align;
    };
    // The rows cover each move between pool and large block in both directions, besides growing
    // and shrinking within one kind. Every block starts at alignment 16, so the rows with 256 and
    // 64 also raise the alignment.
    const Case cases[] = {
        {"pool grows", 100, 3000, 16},
        {"pool shrinks", 3000, 100, 16},
        {"pool to a larger alignment", 100, 200, 256},
        {"pool to large", 1000, 2 * kPoolSize, 16},
        {"large to pool", 2 * kPoolSize, 1000, 16},
        {"large grows", 2 * kPoolSize, 3 * kPoolSize, 64},
        {"large shrinks", 3 * kPoolSize, 2 * kPoolSize, 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DynamicHeapAllocator allocator(kPoolSize, 0, true, "TEST_DHA");
        // Keeps a pool open while `p` moves out of it or into it, and gives the counters a second
        // block to account for.
        void* neighbour = allocator.Allocate(500, 16);
        void* p = allocator.Allocate(c.from, 16);
        ASSERT_TRUE(neighbour && p);
        Fill(p, c.from, 5);
        void* q = allocator.Reallocate(p, c.to, c.align);
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(IsAligned(q, c.align));
        EXPECT_TRUE(allocator.Contains(q));
        EXPECT_GE(allocator.GetPtrSize(q), c.to);
        // Only the smaller of the two sizes is defined after the move: going from 3000 to 100
        // bytes checks 100, from 100 to 3000 also 100.
        EXPECT_TRUE(HoldsPattern(q, std::min(c.from, c.to), 5));
        EXPECT_EQ(allocator.GetNumberOfAllocations(), 2);
        // The counter adds up served sizes, not requested ones. A move that forgot to subtract the
        // old block would leave the sum too high.
        EXPECT_EQ(allocator.GetAllocatedMemorySize(), allocator.GetPtrSize(neighbour) + allocator.GetPtrSize(q));
        EXPECT_TRUE(allocator.CheckIntegrity());
        allocator.Deallocate(q);
        allocator.Deallocate(neighbour);
        EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
        EXPECT_EQ(allocator.GetReservedMemorySize(), 0u);
    }

    DynamicHeapAllocator allocator(kPoolSize, 0, true, "TEST_DHA");
    // Reallocating null allocates, and reallocating to size zero frees the block and returns null.
    // Here that empties the pool, so the reserved size drops to zero too.
    void* fresh = allocator.Reallocate(nullptr, 300, 16);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 1);
    EXPECT_EQ(allocator.Reallocate(fresh, 0, 16), nullptr);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
    EXPECT_EQ(allocator.GetReservedMemorySize(), 0u);
}

TEST(DynamicHeapAllocator, UnservableSizesFailWithoutSideEffects)
{
    DynamicHeapAllocator allocator(kPoolSize, 0, true, "TEST_DHA");
    void* pooled = allocator.Allocate(1000, 16);
    void* large = allocator.Allocate(2 * kPoolSize, 16);
    ASSERT_TRUE(pooled && large);
    Fill(pooled, 1000, 1);
    Fill(large, 2 * kPoolSize, 2);
    const uint64_t allocated = allocator.GetAllocatedMemorySize();
    const uint64_t reserved = allocator.GetReservedMemorySize();

    // Sizes whose rounding or system request would wrap around.
    for (size_t size : {SIZE_MAX, SIZE_MAX - 8, SIZE_MAX - 40})
    {
        // Adding the 23 bytes of a large block's book-keeping wraps for SIZE_MAX and SIZE_MAX - 8.
        // SIZE_MAX - 40 leaves room for them, so a check on that sum alone would not catch it.
        SCOPED_TRACE(size);
        EXPECT_EQ(allocator.Allocate(size, 16), nullptr);
        // A failed Reallocate must not free or change the old block, which stays with the caller.
        // The counters and patterns below confirm it for a pooled and a large block.
        EXPECT_EQ(allocator.Reallocate(pooled, size, 16), nullptr);
        EXPECT_EQ(allocator.Reallocate(large, size, 16), nullptr);
    }
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), allocated);
    EXPECT_EQ(allocator.GetReservedMemorySize(), reserved);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 2);
    EXPECT_TRUE(HoldsPattern(pooled, 1000, 1));
    EXPECT_TRUE(HoldsPattern(large, 2 * kPoolSize, 2));
    EXPECT_TRUE(allocator.CheckIntegrity());
    allocator.Deallocate(pooled);
    allocator.Deallocate(large);
}

TEST(DynamicHeapAllocator, CheckIntegrityReportsATrampledPool)
{
    DynamicHeapAllocator allocator(kPoolSize, 0, false, "TEST_DHA");
    void* a = allocator.Allocate(64, 16);
    void* b = allocator.Allocate(64, 16);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(allocator.CheckIntegrity());
    // An overrun of `b` by a few bytes reaches the header of the free block that follows it.
    unsigned char* after = static_cast<unsigned char*>(b) + allocator.GetPtrSize(b);
    // The eight bytes are saved and put back so that the two frees below work on an intact pool.
    unsigned char saved[8];
    std::memcpy(saved, after, sizeof saved);
    std::memset(after, 0xFF, sizeof saved);
    EXPECT_FALSE(allocator.CheckIntegrity());
    std::memcpy(after, saved, sizeof saved);
    // Passing again after the restore shows that those eight bytes alone caused the failure.
    EXPECT_TRUE(allocator.CheckIntegrity());
    allocator.Deallocate(a);
    allocator.Deallocate(b);
}

TEST(DynamicHeapAllocator, RandomRunKeepsCountersAndPoolsConsistent)
{
    // With a split at 1024, the common sizes of 1 to 2000 bytes fall on both sides of it, so both
    // pool lists are in use.
    DynamicHeapAllocator allocator(kPoolSize, 1024, false, "TEST_DHA");
    // The fixed seed repeats the same numbers in every run. Which block a number picks can still
    // differ, because `live` is ordered by address.
    std::mt19937 random(1234567);
    struct Live
    {
        size_t size;
        unsigned char seed;
    };
    // The test's own record of each live block, with its requested size and the seed of its
    // pattern. Everything the allocator reports is compared with it.
    std::map<void*, Live> live;
    const int aligns[] = {16, 16, 32, 64};
    unsigned char nextSeed = 0;
    uint64_t peak = 0;
    bool sawLarge = false;
    bool sawSeveralPools = false;
    for (int step = 0; step < 4000; ++step)
    {
        // Values 0 to 4 allocate, 5 to 7 free and 8 or 9 reallocate. Allocations outnumber frees,
        // so the number of live blocks tends to grow over the run.
        const unsigned op = random() % 10;
        // About one request in twenty asks for 10000 to 109999 bytes, which reaches past the pool
        // size and so into large blocks.
        const size_t size = random() % 20 == 0 ? 10000 + random() % 100000 : 1 + random() % 2000;
        if (op < 5 || live.empty())
        {
            void* p = allocator.Allocate(size, aligns[random() % 4]);
            ASSERT_NE(p, nullptr);
            // An address handed out while it is still recorded as live would mean two owners for
            // one block.
            ASSERT_EQ(live.count(p), 0u);
            Fill(p, size, ++nextSeed);
            live[p] = {size, nextSeed};
        }
        else
        {
            auto it = live.begin();
            std::advance(it, random() % live.size());
            void* p = it->first;
            // The pattern was written when the block was last filled, so a mismatch means that
            // some later step wrote into it.
            ASSERT_TRUE(HoldsPattern(p, it->second.size, it->second.seed)) << "step " << step;
            if (op < 8)
            {
                allocator.Deallocate(p);
                live.erase(it);
            }
            else
            {
                const int align = aligns[random() % 4];
                void* q = allocator.Reallocate(p, size, align);
                ASSERT_NE(q, nullptr);
                ASSERT_TRUE(IsAligned(q, align));
                // The old size and seed are read through `it`, so this check has to come before
                // the erase.
                ASSERT_TRUE(HoldsPattern(q, std::min(size, it->second.size), it->second.seed)) << "step " << step;
                // The old entry goes before the new one is stored. When the block stays in place,
                // `q` equals `p`, and erasing afterwards would drop the new entry.
                live.erase(it);
                // A grown block has undefined bytes behind the kept part, so the whole block is
                // filled anew for the next check.
                Fill(q, size, ++nextSeed);
                live[q] = {size, nextSeed};
            }
        }

        // The total is counted afresh from the live blocks at each step, so an error in the
        // allocator's running counter shows at the step that caused it.
        uint64_t allocated = 0;
        for (const auto& [p, block] : live)
        {
            ASSERT_GE(allocator.GetPtrSize(p), block.size);
            allocated += allocator.GetPtrSize(p);
            sawLarge |= allocator.GetPtrSize(p) >= kPoolSize;
        }
        ASSERT_EQ(allocator.GetAllocatedMemorySize(), allocated) << "step " << step;
        ASSERT_EQ(allocator.GetNumberOfAllocations(), int(live.size()));
        peak = std::max(peak, allocated);
        // The test samples between steps, while a Reallocate may hold the old and the new block at
        // once. The allocator's peak can therefore be higher than the one seen here.
        ASSERT_GE(allocator.GetPeakAllocatedMemorySize(), peak);
        ASSERT_GE(allocator.GetReservedMemorySize(), allocated);
        sawSeveralPools |= allocator.GetReservedMemorySize() >= 3 * kPoolSize;
        if (step % 50 == 0)
        {
            ASSERT_TRUE(allocator.CheckIntegrity()) << "step " << step;
        }
    }
    // The two flags prove that the run reached a block of at least 65536 bytes and a reserved size
    // of at least 196608. A change to the sizes or step count that loses this coverage fails here.
    EXPECT_TRUE(sawLarge);
    EXPECT_TRUE(sawSeveralPools);
    EXPECT_TRUE(allocator.CheckIntegrity());

    for (const auto& [p, block] : live)
        allocator.Deallocate(p);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetReservedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetBookKeepingMemorySize(), 0u);
}

TEST(DynamicHeapAllocator, LockingAllocatorServesSeveralThreads)
{
    DynamicHeapAllocator allocator(kPoolSize, 0, true, "TEST_DHA");
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 4; ++t)
    {
        // `t` is captured by value because the loop goes on changing it while the threads run.
        threads.emplace_back([&allocator, t] {
            std::mt19937 random(t + 1);
            std::vector<std::pair<void*, unsigned char>> mine;
            for (int i = 0; i < 2000; ++i)
            {
                if (mine.empty() || random() % 3 != 0)
                {
                    // At least 16 bytes, since 16 are written below and byte 15 is read back
                    // later. One request in fifty has the pool size and becomes a large block, so
                    // both paths run concurrently.
                    const size_t size = random() % 50 == 0 ? kPoolSize : 16 + random() % 1000;
                    void* p = allocator.Allocate(size, 16);
                    ASSERT_NE(p, nullptr);
                    std::memset(p, int(t), 16);
                    mine.emplace_back(p, static_cast<unsigned char>(t));
                }
                else
                {
                    const size_t index = random() % mine.size();
                    void* p = mine[index].first;
                    ASSERT_TRUE(allocator.Contains(p));
                    // Each thread marks its blocks with its own number, so a block given to two
                    // threads can show the other's mark.
                    ASSERT_EQ(static_cast<unsigned char*>(p)[15], mine[index].second);
                    allocator.Deallocate(p);
                    // The last entry fills the gap, which removes an element without shifting the
                    // rest.
                    mine[index] = mine.back();
                    mine.pop_back();
                }
            }
            for (auto& [p, seed] : mine)
                allocator.Deallocate(p);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(allocator.CheckIntegrity());
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetReservedMemorySize(), 0u);
}

TEST(DynamicHeapAllocator, DestructionLeavesLargeBlocksWithTheirOwners)
{
    // The optional lets the test end the allocator's life at a chosen point and go on using
    // `large` afterwards.
    std::optional<DynamicHeapAllocator> allocator;
    allocator.emplace(kPoolSize, 0, true, "TEST_DHA");
    void* pooled = allocator->Allocate(100, 16);
    void* large = allocator->Allocate(2 * kPoolSize, 64);
    ASSERT_TRUE(pooled && large);
    allocator.reset();

    // The large block is still the caller's: writable, and freed through its own header.
    std::memset(large, 0x11, 2 * kPoolSize);
    uint64_t header;
    // The eight bytes before a large block hold its size shifted left by one. Bit 0 tells whether
    // padding lies in front of the header.
    std::memcpy(&header, static_cast<unsigned char*>(large) - 8, sizeof header);
    EXPECT_EQ(header >> 1, 2 * kPoolSize);
    // With bit 0 set, the four bytes before the header give the padding. If the system block
    // starts 16 past a multiple of 64, then 40 bytes of padding and the 8-byte header reach the
    // next multiple, and `large` - 8 - 40 leads back to the start.
    uint32_t padCount = 0;
    if (header & 1)
        std::memcpy(&padCount, static_cast<unsigned char*>(large) - 12, sizeof padCount);
    std::free(static_cast<unsigned char*>(large) - 8 - padCount);
}
