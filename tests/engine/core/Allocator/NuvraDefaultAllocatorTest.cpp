#include "engine/core/Allocator/NuvraDefaultAllocator.h"

#include "engine/core/Allocator/internal/AllocationHeader.h"
#include "engine/core/Allocator/internal/ThreadSlot.h"
#include "engine/core/Logging/LogAssert.h"
#include "tests/engine/core/Allocator/AllocatorTestUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Exposes the region hook so a test can take every region with address ranges no block uses.
class RegionControlledAllocator : public NuvraDefaultAllocator
{
public:
    RegionControlledAllocator() : NuvraDefaultAllocator("TEST_DEFAULT") {}
    void TakeAllRegions()
    {
        for (uint32_t i = 1; i < kRegionCount; ++i)
            ASSERT_TRUE(ClaimAddressRegion(0xFFFF0000u + i));
        ASSERT_FALSE(ClaimAddressRegion(0xFFFF1000u));
    }
    using NuvraDefaultAllocator::GetUntrackedBlockCount;
};

void FillPattern(void* p, size_t size, uint8_t seed)
{
    uint8_t* bytes = static_cast<uint8_t*>(p);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
}

bool HasPattern(const void* p, size_t size, uint8_t seed)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < size; ++i)
    {
        if (bytes[i] != static_cast<uint8_t>(seed + i * 7))
            return false;
    }
    return true;
}

// Checks the header layout of a live block byte by byte.
void ExpectHeader(const void* p, size_t size, int align)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(p);
    uint64_t word;
    std::memcpy(&word, bytes - 8, sizeof word);
    const size_t padding = AllocationHeader::GetPadding(p);
    EXPECT_LT(padding, static_cast<size_t>(align));
    if (padding == 0)
    {
        EXPECT_EQ(word, static_cast<uint64_t>(size) << 1);
        return;
    }
    EXPECT_EQ(word, (static_cast<uint64_t>(size) << 1) | 1);
    uint32_t count;
    std::memcpy(&count, bytes - 12, sizeof count);
    EXPECT_EQ(count, padding);
    const uint8_t* start = bytes - 8 - padding;
    EXPECT_EQ(AllocationHeader::GetSystemBlock(p), start);
    for (size_t i = 0; i + 4 < padding; ++i)
        EXPECT_EQ(start[i], 0xAA) << "padding byte " << i;
}

std::vector<std::string>& CapturedMessages()
{
    static std::vector<std::string> messages;
    return messages;
}

void CaptureAllocatorMessage(const char* message, const char*, int)
{
    CapturedMessages().push_back(message);
}
} // namespace

TEST(NuvraDefaultAllocator, BlockIsAlignedBehindItsHeader)
{
    struct Case
    {
        size_t size;
        int align;
    };
    const Case cases[] = {{1, 16}, {100, 16}, {24, 32}, {1, 64}, {1000, 64}, {3, 128}, {4096, 4096},
                          {40, 48}};
    NuvraDefaultAllocator allocator("TEST_DEFAULT");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " align " << c.align);
        // Several blocks per case, so that the system heap hands out several paddings.
        std::vector<void*> blocks;
        for (int i = 0; i < 8; ++i)
        {
            void* p = allocator.Allocate(c.size, c.align);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(Address(p) % c.align, 0u);
            EXPECT_EQ(allocator.GetPtrSize(p), c.size);
            ExpectHeader(p, c.size, c.align);
            std::memset(p, 0x5C, c.size);
            blocks.push_back(p);
        }
        for (void* p : blocks)
            allocator.Deallocate(p);
    }
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
}

TEST(NuvraDefaultAllocator, ContainsOnlyItsLiveBlocks)
{
    NuvraDefaultAllocator allocator("TEST_DEFAULT");
    NuvraDefaultAllocator other("TEST_OTHER");
    void* p = allocator.Allocate(256, 16);
    void* q = allocator.Allocate(64, 64);
    void* foreign = other.Allocate(256, 16);
    void* plain = std::malloc(256);
    int onStack = 0;
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);

    EXPECT_TRUE(allocator.Contains(p));
    EXPECT_TRUE(allocator.Contains(q));
    EXPECT_FALSE(allocator.Contains(nullptr));
    EXPECT_FALSE(allocator.Contains(static_cast<char*>(p) + 16));
    EXPECT_FALSE(allocator.Contains(static_cast<char*>(p) + 128));
    EXPECT_FALSE(allocator.Contains(foreign));
    EXPECT_FALSE(allocator.Contains(plain));
    EXPECT_FALSE(allocator.Contains(&onStack));
    EXPECT_FALSE(other.Contains(p));
    // A free of an address inside a live block, next to live blocks, is refused and changes
    // nothing.
    EXPECT_FALSE(allocator.TryDeallocate(static_cast<char*>(p) + 16));
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 2);
    EXPECT_TRUE(allocator.Contains(p));

    allocator.Deallocate(p);
    EXPECT_FALSE(allocator.Contains(p));
    EXPECT_TRUE(allocator.Contains(q));
    // Freed once already: the second free is refused while its neighbours stay.
    EXPECT_FALSE(allocator.TryDeallocate(p));
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 1);
    EXPECT_TRUE(allocator.Contains(q));
    EXPECT_TRUE(allocator.TryDeallocate(q));
    EXPECT_FALSE(allocator.Contains(q));
    EXPECT_FALSE(allocator.TryDeallocate(foreign));
    EXPECT_TRUE(other.Contains(foreign));

    other.Deallocate(foreign);
    std::free(plain);
}

TEST(NuvraDefaultAllocator, CountersFollowLiveBlocks)
{
    const size_t nodes = 2 * NuvraDefaultAllocator::kTopNodeBookKeeping +
                         NuvraDefaultAllocator::kThirdLevelBookKeeping;
    const size_t leaf = NuvraDefaultAllocator::kLeafBookKeeping;
    NuvraDefaultAllocator allocator("TEST_DEFAULT");

    void* p = allocator.Allocate(100, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 1);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 100u);
    EXPECT_EQ(allocator.GetPeakAllocatedMemorySize(), 100u);
    EXPECT_EQ(allocator.GetReservedMemorySize(), 123u);
    EXPECT_EQ(allocator.GetBookKeepingMemorySize(), 23 + nodes + leaf);

    void* q = allocator.Allocate(50, 64);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 2);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 150u);
    EXPECT_EQ(allocator.GetReservedMemorySize(), 123u + 73u);

    allocator.Deallocate(p);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 50u);
    EXPECT_EQ(allocator.GetPeakAllocatedMemorySize(), 150u);
    // The ownership-testing free keeps the same accounting.
    EXPECT_TRUE(allocator.TryDeallocate(q));
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetReservedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetPeakAllocatedMemorySize(), 150u);

    // Inner nodes stay, leaves go.
    NuvraDefaultAllocator single("TEST_SINGLE");
    single.Deallocate(single.Allocate(8, 16));
    EXPECT_EQ(single.GetBookKeepingMemorySize(), nodes);
    EXPECT_TRUE(single.TryDeallocate(single.Allocate(8, 16)));
    EXPECT_EQ(single.GetBookKeepingMemorySize(), nodes);
}

TEST(NuvraDefaultAllocator, BitmapStaysExactWhileLeavesEmptyAndFillAgain)
{
    // Blocks of a few KiB spread over many 8 KiB leaves; freeing them in different orders empties
    // leaves that later blocks take again.
    NuvraDefaultAllocator allocator("TEST_DEFAULT");
    std::mt19937 random(7);
    std::vector<void*> live;
    std::vector<void*> freed;
    for (int round = 0; round < 6; ++round)
    {
        for (int i = 0; i < 200; ++i)
        {
            void* p = allocator.Allocate(16 + random() % 6000, 16);
            ASSERT_NE(p, nullptr);
            live.push_back(p);
        }
        std::shuffle(live.begin(), live.end(), random);
        const size_t keep = round % 2 == 0 ? live.size() / 3 : 0;
        while (live.size() > keep)
        {
            void* p = live.back();
            live.pop_back();
            if (random() % 2)
                allocator.Deallocate(p);
            else
                ASSERT_TRUE(allocator.TryDeallocate(p));
            freed.push_back(p);
        }
        for (void* p : live)
            ASSERT_TRUE(allocator.Contains(p));
        for (void* p : freed)
        {
            if (std::find(live.begin(), live.end(), p) == live.end())
            {
                ASSERT_FALSE(allocator.Contains(p));
            }
        }
        freed.clear();
    }
    for (void* p : live)
        allocator.Deallocate(p);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
    EXPECT_EQ(allocator.GetReservedMemorySize(), 0u);
    for (void* p : live)
        EXPECT_FALSE(allocator.Contains(p));
}

TEST(NuvraDefaultAllocator, ReallocateKeepsContentsAndHeader)
{
    struct Case
    {
        size_t oldSize;
        int oldAlign;
        size_t newSize;
        int newAlign;
    };
    const Case cases[] = {
        {100, 16, 5000, 16}, // grows, usually moves
        {5000, 16, 40, 16},  // shrinks
        {300, 16, 300, 64},  // larger alignment
        {300, 64, 300, 16},  // smaller alignment: the old data may lie past the new padding
        {2000, 128, 3000, 16},
        {64, 64, 70000, 64},
    };
    NuvraDefaultAllocator allocator("TEST_DEFAULT");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.oldSize << "@" << c.oldAlign << " -> " << c.newSize
                                        << "@" << c.newAlign);
        for (int round = 0; round < 8; ++round)
        {
            void* p = allocator.Allocate(c.oldSize, c.oldAlign);
            ASSERT_NE(p, nullptr);
            FillPattern(p, c.oldSize, 3);
            void* r = allocator.Reallocate(p, c.newSize, c.newAlign);
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(Address(r) % c.newAlign, 0u);
            EXPECT_TRUE(HasPattern(r, c.newSize < c.oldSize ? c.newSize : c.oldSize, 3));
            ExpectHeader(r, c.newSize, c.newAlign);
            EXPECT_TRUE(allocator.Contains(r));
            if (r != p)
            {
                EXPECT_FALSE(allocator.Contains(p));
            }
            EXPECT_EQ(allocator.GetNumberOfAllocations(), 1);
            EXPECT_EQ(allocator.GetAllocatedMemorySize(), c.newSize);
            std::memset(r, 0, c.newSize);
            allocator.Deallocate(r);
        }
    }
}

TEST(NuvraDefaultAllocator, ReallocateMovesDataWhenPaddingChanges)
{
    // Alternating alignments change the padding whatever addresses the system heap returns: at
    // 16 it is always 8, at 64 it is 8 only for one start address in four.
    NuvraDefaultAllocator allocator("TEST_DEFAULT");
    std::vector<void*> spacers;
    size_t size = 40;
    void* p = allocator.Allocate(size, 64);
    ASSERT_NE(p, nullptr);
    FillPattern(p, size, 9);
    int paddingChanges = 0;
    for (int step = 0; step < 64; ++step)
    {
        const int align = step % 2 ? 64 : 16;
        const size_t padding = AllocationHeader::GetPadding(p);
        // A live neighbour keeps the system heap from always resizing in place.
        spacers.push_back(allocator.Allocate(24, 16));
        const size_t newSize = size + 48;
        void* r = allocator.Reallocate(p, newSize, align);
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(Address(r) % align, 0u);
        ASSERT_TRUE(HasPattern(r, size, 9)) << "step " << step;
        ExpectHeader(r, newSize, align);
        if (AllocationHeader::GetPadding(r) != padding)
            ++paddingChanges;
        FillPattern(r, newSize, 9);
        p = r;
        size = newSize;
    }
    EXPECT_GT(paddingChanges, 0);
    allocator.Deallocate(p);
    for (void* s : spacers)
        allocator.Deallocate(s);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
}

TEST(NuvraDefaultAllocator, BlockOutsideTheBitmapIsStillOwnedAndFreedAtItsBase)
{
    RegionControlledAllocator allocator;
    allocator.TakeAllRegions();
    const size_t bookKeepingBefore = allocator.GetBookKeepingMemorySize();
    CapturedMessages().clear();
    SetScriptLogCallback(CaptureAllocatorMessage, true);

    std::vector<void*> blocks;
    for (int i = 0; i < 3; ++i)
    {
        void* p = allocator.Allocate(100, 64);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Address(p) % 64, 0u);
        std::memset(p, 0x11, 100);
        blocks.push_back(p);
    }
    SetScriptLogCallback(nullptr, false);
    ASSERT_EQ(CapturedMessages().size(), 1u);
    EXPECT_EQ(CapturedMessages()[0], "Using memoryadresses from more that 16GB of memory");

    EXPECT_EQ(allocator.GetUntrackedBlockCount(), 3u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 3);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 300u);
    for (void* p : blocks)
    {
        EXPECT_TRUE(allocator.Contains(p));
        EXPECT_FALSE(allocator.Contains(static_cast<char*>(p) + 16));
        EXPECT_EQ(allocator.GetPtrSize(p), 100u);
    }

    // Reallocation keeps such a block owned; the memory manager frees blocks through
    // TryDeallocate, which must find them and free them at their system base.
    blocks[1] = allocator.Reallocate(blocks[1], 5000, 16);
    ASSERT_NE(blocks[1], nullptr);
    EXPECT_TRUE(allocator.Contains(blocks[1]));
    for (void* p : blocks)
    {
        EXPECT_TRUE(allocator.TryDeallocate(p));
        EXPECT_FALSE(allocator.Contains(p));
    }
    EXPECT_EQ(allocator.GetUntrackedBlockCount(), 0u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetReservedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetBookKeepingMemorySize(), bookKeepingBefore);
}

TEST(NuvraDefaultAllocator, ThreadsShareOneAllocator)
{
    NuvraDefaultAllocator allocator("TEST_DEFAULT");
    std::atomic<int> failures{0};
    auto work = [&](unsigned seed) {
        std::mt19937 random(seed);
        const uint8_t tag = static_cast<uint8_t>(seed);
        std::vector<void*> live;
        for (int i = 0; i < 4000; ++i)
        {
            const unsigned op = live.empty() ? 0 : random() % 3;
            const size_t size = 1 + random() % 600;
            if (op == 0)
            {
                void* p = allocator.Allocate(size, 16 << (random() % 3));
                if (p == nullptr)
                {
                    ++failures;
                    continue;
                }
                *static_cast<uint8_t*>(p) = tag;
                live.push_back(p);
                continue;
            }
            void*& p = live[random() % live.size()];
            if (!allocator.Contains(p) || *static_cast<uint8_t*>(p) != tag)
                ++failures;
            if (op == 1)
            {
                void* r = allocator.Reallocate(p, size, 16);
                if (r == nullptr || allocator.GetPtrSize(r) != size || *static_cast<uint8_t*>(r) != tag)
                    ++failures;
                p = r;
                continue;
            }
            allocator.Deallocate(p);
            p = live.back();
            live.pop_back();
        }
        for (void* p : live)
            allocator.Deallocate(p);
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 4; ++t)
        threads.emplace_back(work, 100 + t);
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
}

// The bookkeeping the bitmap should report for the blocks ever allocated (its inner nodes stay)
// and those live now (their leaves and their 23 bytes each).
size_t ExpectedBookKeeping(const std::vector<void*>& ever, const std::vector<void*>& live)
{
    std::set<uintptr_t> regions;
    std::set<uintptr_t> seconds;
    std::set<uintptr_t> thirds;
    std::set<uintptr_t> leaves;
    for (void* p : ever)
    {
        regions.insert(Address(p) >> 32);
        seconds.insert(Address(p) >> 25);
        thirds.insert(Address(p) >> 18);
    }
    for (void* p : live)
        leaves.insert(Address(p) >> 13);
    return NuvraDefaultAllocator::kTopNodeBookKeeping * (regions.size() + seconds.size()) +
           NuvraDefaultAllocator::kThirdLevelBookKeeping * thirds.size() +
           NuvraDefaultAllocator::kLeafBookKeeping * leaves.size() +
           NuvraDefaultAllocator::kBlockBookKeeping * live.size();
}

TEST(NuvraDefaultAllocator, CountersAndOwnershipStayExactUnderManyThreads)
{
    // Every thread allocates its blocks, then (after all have) frees every other block of the
    // next thread's, and every pair of threads races to free one shared set. A counter or a bit
    // changed without an atomic operation loses updates here; the peak is the total before the
    // first free, exactly.
    constexpr int kThreads = 8;
    constexpr int kBlocks = 3000;
    constexpr int kShared = 400;
    NuvraDefaultAllocator allocator("TEST_DEFAULT");
    std::vector<std::vector<void*>> blocks(kThreads);
    std::vector<void*> shared;
    size_t sharedBytes = 0;
    for (int i = 0; i < kShared; ++i)
    {
        shared.push_back(allocator.Allocate(40, 16));
        sharedBytes += 40;
    }
    // Sizes of one class of the system heap's (and a sanitizer's), so that the blocks stay in the
    // few address ranges the bitmap covers.
    auto sizeOf = [](int thread, int i) { return size_t(33 + (i * 7 + thread) % 16); };
    std::atomic<int> allocated{0};
    std::atomic<int> sharedFrees{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kBlocks; ++i)
                blocks[t].push_back(allocator.Allocate(sizeOf(t, i), 16));
            allocated.fetch_add(1);
            while (allocated.load() < kThreads)
                std::this_thread::yield();
            const std::vector<void*>& next = blocks[(t + 1) % kThreads];
            for (int i = 1; i < kBlocks; i += 2)
            {
                if (!allocator.TryDeallocate(next[i]))
                    failures.fetch_add(1);
            }
            for (void* p : shared)
            {
                if (allocator.TryDeallocate(p))
                    sharedFrees.fetch_add(1);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(sharedFrees.load(), kShared);

    size_t total = sharedBytes;
    size_t liveBytes = 0;
    std::vector<void*> ever = shared;
    std::vector<void*> live;
    for (int t = 0; t < kThreads; ++t)
    {
        for (int i = 0; i < kBlocks; ++i)
        {
            void* p = blocks[t][i];
            ASSERT_NE(p, nullptr);
            ever.push_back(p);
            total += sizeOf(t, i);
            if (i % 2 == 0)
            {
                live.push_back(p);
                liveBytes += sizeOf(t, i);
            }
        }
    }
    EXPECT_EQ(allocator.GetPeakAllocatedMemorySize(), total);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), int(live.size()));
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), liveBytes);
    EXPECT_EQ(allocator.GetReservedMemorySize(), liveBytes + 23 * live.size());
    std::set<uintptr_t> ranges;
    for (void* p : ever)
        ranges.insert(Address(p) >> 32);
    const bool allInBitmap = ranges.size() <= size_t(NuvraDefaultAllocator::kRegionCount);
    if (allInBitmap)
    {
        EXPECT_EQ(allocator.GetBookKeepingMemorySize(), ExpectedBookKeeping(ever, live));
    }
    for (int t = 0; t < kThreads; ++t)
    {
        for (int i = 0; i < kBlocks; ++i)
            ASSERT_EQ(allocator.Contains(blocks[t][i]), i % 2 == 0) << "thread " << t << " block " << i;
    }
    for (void* p : live)
        allocator.Deallocate(p);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
    if (allInBitmap)
    {
        EXPECT_EQ(allocator.GetBookKeepingMemorySize(), ExpectedBookKeeping(ever, {}));
    }
}

TEST(NuvraDefaultAllocator, BlocksFreedOnAnotherThreadLeaveTheBitmapExact)
{
    NuvraDefaultAllocator allocator("TEST_DEFAULT");
    std::vector<void*> blocks;
    for (int round = 0; round < 2; ++round)
    {
        blocks.clear();
        for (int i = 0; i < 64; ++i)
            blocks.push_back(allocator.Allocate(48, 16));
        for (void* p : blocks)
            ASSERT_TRUE(allocator.Contains(p));
        // Freed by a thread that never walked to these blocks; in the second round this thread
        // allocates again where the first round's leaves were released.
        std::thread worker([&] {
            for (void* p : blocks)
                EXPECT_TRUE(allocator.TryDeallocate(p));
            for (void* p : blocks)
                EXPECT_FALSE(allocator.Contains(p));
        });
        worker.join();
        for (void* p : blocks)
            EXPECT_FALSE(allocator.Contains(p)) << "round " << round;
        EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
        EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
        EXPECT_EQ(allocator.GetReservedMemorySize(), 0u);
    }
}

TEST(NuvraDefaultAllocator, AllocatorBuiltAgainInTheSameStorageStartsAFreshBitmap)
{
    alignas(NuvraDefaultAllocator) unsigned char storage[sizeof(NuvraDefaultAllocator)];
    auto* first = new (storage) NuvraDefaultAllocator("TEST_FIRST");
    void* old = first->Allocate(64, 16);
    ASSERT_TRUE(first->Contains(old));
    first->Deallocate(old);
    first->~NuvraDefaultAllocator();

    // Same address, blocks in the same address range: nothing of the first one's nodes is used.
    auto* second = new (storage) NuvraDefaultAllocator("TEST_SECOND");
    void* p = second->Allocate(64, 16);
    EXPECT_TRUE(second->Contains(p));
    EXPECT_EQ(second->GetNumberOfAllocations(), 1);
    EXPECT_TRUE(second->TryDeallocate(p));
    EXPECT_FALSE(second->Contains(p));
    second->~NuvraDefaultAllocator();
}

TEST(NuvraDefaultAllocator, PeakCountsRoomFreedOnOtherThreadsAndExitedOnes)
{
    // Each thread keeps its own counters; the peak must still be the highest total, whichever
    // thread freed the room an allocation reuses, and after that thread has exited.
    NuvraDefaultAllocator allocator("TEST_DEFAULT");
    std::thread([&] { allocator.Deallocate(allocator.Allocate(1000, 16)); }).join();
    EXPECT_EQ(allocator.GetPeakAllocatedMemorySize(), 1000u);

    void* held = allocator.Allocate(800, 16);
    EXPECT_EQ(allocator.GetPeakAllocatedMemorySize(), 1000u) << "800 fit under the exited thread's 1000";
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 800u);

    // 800 held here, 500 more on a worker: a new peak of 1300.
    StepThread worker;
    void* more = nullptr;
    worker.Run([&] { more = allocator.Allocate(500, 16); });
    EXPECT_EQ(allocator.GetPeakAllocatedMemorySize(), 1300u);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 1300u);

    // Freed across: the worker frees this thread's block and this thread the worker's.
    worker.Run([&] { allocator.Deallocate(held); });
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 500u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 1);
    EXPECT_TRUE(allocator.TryDeallocate(more));
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
    EXPECT_EQ(allocator.GetReservedMemorySize(), 0u);

    // All 1300 of room is spread over two threads now; taking it all again is no new peak.
    void* a = nullptr;
    worker.Run([&] { a = allocator.Allocate(1200, 16); });
    void* b = allocator.Allocate(100, 16);
    EXPECT_EQ(allocator.GetPeakAllocatedMemorySize(), 1300u);
    void* c = allocator.Allocate(1, 16);
    EXPECT_EQ(allocator.GetPeakAllocatedMemorySize(), 1301u);
    for (void* p : {a, b, c})
        allocator.Deallocate(p);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
}

TEST(NuvraDefaultAllocator, ThreadsBeyondTheSlotsAndExitedThreadsKeepTheCountersExact)
{
    // More threads at once than there are thread slots: the extra ones share one set of
    // counters. Every thread leaves blocks behind and exits; its slot goes back, its figures stay.
    constexpr int kThreads = kThreadSlotCount + 8;
    constexpr int kBlocks = 20;
    NuvraDefaultAllocator allocator("TEST_DEFAULT");
    const int slotsBefore = UsedThreadSlotCount();
    std::vector<std::vector<void*>> blocks(kThreads);
    std::atomic<int> started{0};
    std::atomic<int> withoutSlot{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kBlocks; ++i)
                blocks[t].push_back(allocator.Allocate(size_t(16 + i), 16));
            if (CurrentThreadSlot() == kNoThreadSlot)
                withoutSlot.fetch_add(1);
            // All alive together, so that the slots run out.
            started.fetch_add(1);
            while (started.load() < kThreads)
                std::this_thread::yield();
            // Half of each thread's blocks freed here, the rest by the main thread below.
            for (int i = 0; i < kBlocks; i += 2)
                allocator.Deallocate(blocks[t][i]);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_GE(withoutSlot.load(), kThreads - (kThreadSlotCount - slotsBefore));
    EXPECT_EQ(UsedThreadSlotCount(), slotsBefore);

    size_t live = 0;
    for (int i = 1; i < kBlocks; i += 2)
        live += size_t(16 + i);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), kThreads * kBlocks / 2);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), kThreads * live);
    for (int t = 0; t < kThreads; ++t)
    {
        for (int i = 1; i < kBlocks; i += 2)
        {
            ASSERT_TRUE(allocator.Contains(blocks[t][i]));
            EXPECT_TRUE(allocator.TryDeallocate(blocks[t][i]));
        }
    }
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetReservedMemorySize(), 0u);
}

TEST(NuvraDefaultAllocator, BlocksHandedBetweenThreadsKeepThePeakWithinWhatWasLive)
{
    // Each thread allocates, hands its block to the next thread, and frees what it was handed:
    // every free lands on another thread than the allocation. A thread's live blocks are at most
    // its queue, the blocks it took from the queue and is freeing, and the one in its hand. Room
    // that a free does not give back (to its own thread or to whoever gathers it) would push the
    // peak up round after round, far past that bound.
    constexpr int kThreads = 6;
    constexpr int kRounds = 4000;
    constexpr size_t kSize = 64;
    constexpr size_t kQueue = 8;
    NuvraDefaultAllocator allocator("TEST_DEFAULT");
    struct Queue
    {
        std::mutex mutex;
        std::vector<void*> blocks;
    };
    std::vector<Queue> queues(kThreads);
    std::atomic<bool> finished[kThreads] = {};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&, t] {
            Queue& out = queues[(t + 1) % kThreads];
            Queue& in = queues[t];
            auto freeHanded = [&] {
                std::vector<void*> handed;
                {
                    std::lock_guard<std::mutex> lock(in.mutex);
                    handed.swap(in.blocks);
                }
                for (void* q : handed)
                {
                    if (!allocator.TryDeallocate(q))
                        failures.fetch_add(1);
                }
            };
            for (int round = 0; round < kRounds; ++round)
            {
                void* p = allocator.Allocate(kSize, 16);
                for (bool queued = false; !queued;)
                {
                    {
                        std::lock_guard<std::mutex> lock(out.mutex);
                        queued = out.blocks.size() < kQueue;
                        if (queued)
                            out.blocks.push_back(p);
                    }
                    freeHanded();
                    // The next thread is done and will not empty its queue again.
                    if (!queued && finished[(t + 1) % kThreads].load())
                    {
                        allocator.Deallocate(p);
                        queued = true;
                    }
                }
            }
            finished[t].store(true);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    for (Queue& queue : queues)
    {
        for (void* p : queue.blocks)
            allocator.Deallocate(p);
    }
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    // Twice the bound: room freed on a thread while another gathers, behind its last pass, may
    // raise the peak once by what was live then.
    const size_t live = kThreads * (2 * kQueue + 1) * kSize;
    EXPECT_LE(allocator.GetPeakAllocatedMemorySize(), 2 * live);
    EXPECT_GE(allocator.GetPeakAllocatedMemorySize(), kSize);
}

TEST(NuvraDefaultAllocator, HeadroomTakenFromBusyThreadsIsNeitherLostNorCountedTwice)
{
    // Churning threads allocate and free their own blocks without a pause, so their headroom
    // changes all the time, while one thread allocates large blocks that another thread frees:
    // each of its allocations finds no room of its own and takes what the others hold, and the
    // freeing thread reads the counters meanwhile. Room taken by both the gathering thread and
    // its owner would leave the allocated size above 0 once everything is freed; room kept by
    // both would let a block the size of the peak fit below it with room to spare.
    constexpr int kChurners = 4;
    constexpr int kLive = 16;
    constexpr size_t kLarge = 4096;
    constexpr size_t kQueue = 4;
    constexpr int kLargeBlocks = 3000;
    NuvraDefaultAllocator allocator("TEST_DEFAULT");
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kChurners; ++t)
    {
        threads.emplace_back([&, t] {
            void* live[kLive] = {};
            for (unsigned i = 0; !done.load(std::memory_order_relaxed); ++i)
            {
                void*& slot = live[i % kLive];
                if (slot != nullptr && !allocator.TryDeallocate(slot))
                    failures.fetch_add(1);
                slot = allocator.Allocate(16 + 16 * ((i + unsigned(t)) % 16), 16);
            }
            for (void* p : live)
                allocator.Deallocate(p);
        });
    }
    std::mutex queueMutex;
    std::vector<void*> queue;
    std::thread gatherer([&] {
        for (int i = 0; i < kLargeBlocks;)
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            if (queue.size() < kQueue)
            {
                queue.push_back(allocator.Allocate(kLarge, 16));
                ++i;
            }
        }
    });
    const size_t liveBound = kChurners * kLive * 256 + (kQueue + 1) * kLarge;
    for (int freed = 0; freed < kLargeBlocks;)
    {
        std::vector<void*> taken;
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            taken.swap(queue);
        }
        for (void* p : taken)
        {
            if (!allocator.TryDeallocate(p))
                failures.fetch_add(1);
            ++freed;
        }
        const size_t allocated = allocator.GetAllocatedMemorySize();
        const int count = allocator.GetNumberOfAllocations();
        EXPECT_LE(allocated, allocator.GetPeakAllocatedMemorySize());
        EXPECT_LE(count, kChurners * kLive + int(kQueue) + 1);
        EXPECT_GE(allocator.GetBookKeepingMemorySize(), size_t(count) * NuvraDefaultAllocator::kBlockBookKeeping);
    }
    gatherer.join();
    done.store(true);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    const size_t peak = allocator.GetPeakAllocatedMemorySize();
    EXPECT_LE(peak, 2 * liveBound);
    void* const whole = allocator.Allocate(peak, 16);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), peak);
    EXPECT_EQ(allocator.GetPeakAllocatedMemorySize(), peak);
    allocator.Deallocate(whole);
}
