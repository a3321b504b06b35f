#include "engine/core/Allocator/ThreadsafeLinearAllocator.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "tests/engine/core/Allocator/AllocatorTestUtilities.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace
{
uint64_t StoredSize(const void* p)
{
    uint64_t size;
    memcpy(&size, static_cast<const char*>(p) - 16, sizeof(size));
    return size;
}

uint32_t HeaderWord(const void* p)
{
    uint32_t word;
    memcpy(&word, static_cast<const char*>(p) - 8, sizeof(word));
    return word;
}

uint32_t Marker(const void* p)
{
    uint32_t marker;
    memcpy(&marker, static_cast<const char*>(p) - 4, sizeof(marker));
    return marker;
}

bool IsOverflowEntry(const void* p)
{
    return (HeaderWord(p) & 1) != 0;
}

int BlockIndex(const void* p)
{
    return int((HeaderWord(p) >> 1) & 0xFF);
}

// `work(thread)` on `count` threads at once, to their ends.
template <class Work>
void RunOnThreads(int count, const Work& work)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < count; ++t)
        threads.emplace_back(work, t);
    for (std::thread& thread : threads)
        thread.join();
}

// A live entry still holds the pattern it was filled with, its size and its marker.
bool EntryIntact(const unsigned char* p, size_t size, unsigned char pattern)
{
    for (size_t b = 0; b < size; ++b)
    {
        if (p[b] != pattern)
            return false;
    }
    return StoredSize(p) == size && Marker(p) == 0xCACEF00Du;
}
} // namespace

TEST(ThreadsafeLinearAllocator, EntriesCarryTheirHeaderAndMarker)
{
    struct Case
    {
        size_t size;
        int align;
    } cases[] = {{1, 16}, {24, 16}, {100, 32}, {7, 64}, {500, 256}, {0, 16}};
    ThreadsafeLinearAllocator allocator(4096, 4, "ALLOC_TEMP_JOB_TEST");
    std::vector<void*> entries;
    for (const Case& c : cases)
    {
        void* p = allocator.Allocate(c.size, c.align);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Address(p) % uintptr_t(c.align), 0u) << "align " << c.align;
        EXPECT_EQ(StoredSize(p), c.size);
        EXPECT_EQ(allocator.GetPtrSize(p), c.size);
        EXPECT_EQ(Marker(p), 0xCACEF00Du);
        EXPECT_FALSE(IsOverflowEntry(p));
        EXPECT_EQ(BlockIndex(p), 0);
        // The span starts at most alignment + 15 bytes in front of the entry.
        EXPECT_GE(HeaderWord(p) >> 9, 16u);
        EXPECT_LE(HeaderWord(p) >> 9, uint32_t(c.align) + 15u);
        EXPECT_TRUE(allocator.Contains(p));
        EXPECT_TRUE(allocator.OwnsEntry(p));
        entries.push_back(p);
    }
    EXPECT_EQ(allocator.GetReservedMemorySize(), 4096u);
    EXPECT_GT(allocator.GetAllocatedMemorySize(), 0u);
    for (void* p : entries)
    {
        allocator.Deallocate(p);
        EXPECT_EQ(Marker(p), 0xCDCDCDCDu);
        EXPECT_FALSE(allocator.OwnsEntry(p));
        EXPECT_TRUE(allocator.Contains(p));
    }
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
}

TEST(ThreadsafeLinearAllocator, RequestsOfABlockOrMoreSpillWithBit0Set)
{
    // The span is size + alignment + 15; a span of the block size or more spills.
    struct Case
    {
        size_t size;
        int align;
        bool spills;
    } cases[] = {
        {4096 - 32, 16, false}, {4096 - 31, 16, true}, {4096 - 80, 64, false},
        {4096 - 79, 64, true},  {4096, 16, true},      {100000, 32, true},
    };
    BaseAllocator* overflowAllocator = GetMemoryManager().GetAllocator(kMemTempOverflow);
    for (const Case& c : cases)
    {
        ThreadsafeLinearAllocator allocator(4096, 4, "ALLOC_TEMP_JOB_TEST");
        const int overflowBefore = overflowAllocator->GetNumberOfAllocations();
        char* p = static_cast<char*>(allocator.Allocate(c.size, c.align));
        ASSERT_NE(p, nullptr);
        memset(p, 0xEE, c.size);
        EXPECT_EQ(IsOverflowEntry(p), c.spills) << "size " << c.size;
        EXPECT_EQ(Address(p) % uintptr_t(c.align), 0u);
        EXPECT_EQ(allocator.GetLiveOverflowCount(), c.spills ? 1 : 0);
        EXPECT_EQ(overflowAllocator->GetNumberOfAllocations(), overflowBefore + (c.spills ? 1 : 0));
        EXPECT_TRUE(allocator.Contains(p));
        EXPECT_TRUE(allocator.OwnsEntry(p));
        EXPECT_EQ(allocator.GetPtrSize(p), c.size);
        EXPECT_TRUE(allocator.TryDeallocate(p));
        EXPECT_EQ(allocator.GetLiveOverflowCount(), 0);
        EXPECT_EQ(overflowAllocator->GetNumberOfAllocations(), overflowBefore);
    }

    // The job allocator of the memory manager: 256 KiB or more goes to label 100 at once.
    for (size_t size : {size_t(0x40000), size_t(0x40000 - 31), size_t(0x100000)})
    {
        void* p = AllocateMemory(size, 16, kMemTempJobAlloc);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(IsOverflowEntry(p)) << "size " << size;
        EXPECT_EQ(StoredSize(p), size);
        FreeMemory(p, kMemTempJobAlloc);
    }
    void* inBlock = AllocateMemory(0x40000 - 32, 16, kMemTempJobAlloc);
    EXPECT_FALSE(IsOverflowEntry(inBlock));
    FreeMemory(inBlock, kMemTempJobAlloc);

    // A size whose span would wrap past the top of the address range is refused, also while the
    // thread's block has room (a wrapped span would fit it).
    ThreadsafeLinearAllocator allocator(4096, 4, "ALLOC_TEMP_JOB_TEST");
    void* held = allocator.Allocate(16, 16);
    ASSERT_FALSE(IsOverflowEntry(held));
    for (size_t size : {SIZE_MAX, SIZE_MAX - 20})
        EXPECT_EQ(allocator.Allocate(size, 16), nullptr) << "size " << size;
    EXPECT_EQ(allocator.GetLiveOverflowCount(), 0);
    allocator.Deallocate(held);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
}

TEST(ThreadsafeLinearAllocator, AnEmptyBlockIsReusedBeforeANewOneIsTaken)
{
    // Each 600-byte entry takes a span of 631 bytes, so one fits a 1024-byte block.
    ThreadsafeLinearAllocator allocator(1024, 4, "ALLOC_TEMP_JOB_TEST");
    void* first = allocator.Allocate(600, 16);
    void* second = allocator.Allocate(600, 16);
    EXPECT_EQ(BlockIndex(first), 0);
    EXPECT_EQ(BlockIndex(second), 1);
    EXPECT_EQ(allocator.GetBlockCount(), 2);

    allocator.Deallocate(first);
    void* third = allocator.Allocate(600, 16);
    EXPECT_EQ(BlockIndex(third), 0);
    EXPECT_EQ(third, first);
    EXPECT_EQ(allocator.GetBlockCount(), 2);
    EXPECT_EQ(allocator.GetReservedMemorySize(), 2048u);
    allocator.Deallocate(second);
    allocator.Deallocate(third);
}

TEST(ThreadsafeLinearAllocator, AllBlocksInUseSpillUntilOneEmpties)
{
    constexpr int kBlocks = 64;
    ThreadsafeLinearAllocator allocator(1024, kBlocks, "ALLOC_TEMP_JOB_TEST");
    void* entries[kBlocks];
    for (int i = 0; i < kBlocks; ++i)
    {
        entries[i] = allocator.Allocate(600, 16);
        ASSERT_EQ(BlockIndex(entries[i]), i);
        ASSERT_FALSE(IsOverflowEntry(entries[i]));
    }
    EXPECT_EQ(allocator.GetBlockCount(), kBlocks);

    std::vector<void*> spilled;
    for (int i = 0; i < 3; ++i)
    {
        spilled.push_back(allocator.Allocate(600, 16));
        EXPECT_TRUE(IsOverflowEntry(spilled.back()));
    }
    EXPECT_EQ(allocator.GetCurrentBlockIndex(), -1);
    EXPECT_EQ(allocator.GetLiveOverflowCount(), 3);

    // The first block to empty becomes current again, from its start.
    allocator.Deallocate(entries[10]);
    EXPECT_EQ(allocator.GetCurrentBlockIndex(), 10);
    allocator.Deallocate(entries[20]);
    EXPECT_EQ(allocator.GetCurrentBlockIndex(), 10);
    void* reused = allocator.Allocate(600, 16);
    EXPECT_EQ(reused, entries[10]);
    EXPECT_FALSE(IsOverflowEntry(reused));

    // Block 10 is full again: the idle block 20 is selected next.
    void* next = allocator.Allocate(600, 16);
    EXPECT_EQ(next, entries[20]);
    EXPECT_EQ(allocator.GetCurrentBlockIndex(), 20);
    entries[10] = reused;
    entries[20] = next;

    // Full again with nothing idle: back to spilling.
    void* more = allocator.Allocate(600, 16);
    EXPECT_TRUE(IsOverflowEntry(more));
    EXPECT_EQ(allocator.GetCurrentBlockIndex(), -1);
    spilled.push_back(more);

    for (void* p : spilled)
        allocator.Deallocate(p);
    for (void* p : entries)
        allocator.Deallocate(p);
    EXPECT_EQ(allocator.GetLiveOverflowCount(), 0);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetBlockCount(), kBlocks);
}

TEST(ThreadsafeLinearAllocator, ReallocateKeepsTheEntryWhenItFitsAndMovesOtherwise)
{
    ThreadsafeLinearAllocator allocator(4096, 4, "ALLOC_TEMP_JOB_TEST");
    char* p = static_cast<char*>(allocator.Allocate(100, 16));
    for (int i = 0; i < 100; ++i)
        p[i] = char(i);

    EXPECT_EQ(allocator.Reallocate(p, 60, 16), p);
    EXPECT_EQ(allocator.GetPtrSize(p), 100u);

    char* grown = static_cast<char*>(allocator.Reallocate(p, 300, 16));
    ASSERT_NE(grown, p);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(grown[i], char(i));
    EXPECT_EQ(Marker(p), 0xCDCDCDCDu);

    int align = 32;
    while (Address(grown) % uintptr_t(align) == 0)
        align *= 2;
    char* aligned = static_cast<char*>(allocator.Reallocate(grown, 300, align));
    ASSERT_NE(aligned, grown);
    EXPECT_EQ(Address(aligned) % uintptr_t(align), 0u);
    EXPECT_EQ(aligned[99], char(99));

    // Into the overflow and back.
    char* spilled = static_cast<char*>(allocator.Reallocate(aligned, 10000, 16));
    EXPECT_TRUE(IsOverflowEntry(spilled));
    EXPECT_EQ(spilled[99], char(99));
    allocator.Deallocate(spilled);
    EXPECT_EQ(allocator.GetLiveOverflowCount(), 0);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
}

TEST(ThreadsafeLinearAllocator, ConcurrentUseLosesAndCorruptsNothing)
{
    constexpr int kThreads = 8;
    constexpr int kIterations = 20000;
    constexpr int kWindow = 16;
    // Small blocks, few of them: block changes, reuse and spills all happen under contention.
    ThreadsafeLinearAllocator allocator(16 * 1024, 8, "ALLOC_TEMP_JOB_TEST");
    BaseAllocator* overflowAllocator = GetMemoryManager().GetAllocator(kMemTempOverflow);
    const int overflowBefore = overflowAllocator->GetNumberOfAllocations();
    std::atomic<int> failures{0};
    std::atomic<int> spills{0};

    auto work = [&](int thread) {
        std::mt19937 random(thread * 7919 + 1);
        struct Live
        {
            unsigned char* p;
            size_t size;
            unsigned char pattern;
        } live[kWindow] = {};
        for (int i = 0; i < kIterations; ++i)
        {
            Live& slot = live[i % kWindow];
            if (slot.p != nullptr)
            {
                if (!EntryIntact(slot.p, slot.size, slot.pattern))
                    failures.fetch_add(1);
                allocator.Deallocate(slot.p);
                slot.p = nullptr;
            }
            const size_t size = random() % 64 == 0 ? 20000 : 1 + random() % 3000;
            const int align = 16 << (random() % 3);
            unsigned char* p = static_cast<unsigned char*>(allocator.Allocate(size, align));
            if (p == nullptr || Address(p) % uintptr_t(align) != 0)
            {
                failures.fetch_add(1);
                continue;
            }
            spills.fetch_add(IsOverflowEntry(p) ? 1 : 0);
            slot = {p, size, static_cast<unsigned char>(thread * 31 + i)};
            memset(p, slot.pattern, size);
        }
        for (Live& slot : live)
        {
            if (slot.p != nullptr)
                allocator.Deallocate(slot.p);
        }
    };
    RunOnThreads(kThreads, work);

    EXPECT_EQ(failures.load(), 0);
    EXPECT_GT(spills.load(), 0);
    EXPECT_EQ(allocator.GetLiveOverflowCount(), 0);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_LE(allocator.GetBlockCount(), 8);
    EXPECT_EQ(overflowAllocator->GetNumberOfAllocations(), overflowBefore);
}

TEST(ThreadsafeLinearAllocator, EachThreadBumpsInABlockOfItsOwn)
{
    ThreadsafeLinearAllocator allocator(4096, 4, "ALLOC_TEMP_JOB_TEST");
    StepThread worker;
    char* mine = static_cast<char*>(allocator.Allocate(100, 16));
    char *theirs = nullptr, *theirsNext = nullptr;
    worker.Run([&] {
        theirs = static_cast<char*>(allocator.Allocate(100, 16));
        theirsNext = static_cast<char*>(allocator.Allocate(100, 16));
    });
    EXPECT_NE(BlockIndex(theirs), BlockIndex(mine));
    EXPECT_EQ(BlockIndex(theirsNext), BlockIndex(theirs));
    EXPECT_GT(theirsNext, theirs);
    EXPECT_EQ(allocator.GetBlockCount(), 2);

    // Freed across threads: the counts of both blocks come back to zero.
    worker.Run([&] { allocator.Deallocate(mine); });
    allocator.Deallocate(theirs);
    allocator.Deallocate(theirsNext);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_FALSE(allocator.OwnsEntry(theirs));

    // A thread's own block, emptied by that thread, bumps from its start (where `mine` was) again.
    allocator.Deallocate(allocator.Allocate(200, 16));
    void* again = allocator.Allocate(200, 16);
    EXPECT_EQ(again, mine);
    allocator.Deallocate(again);
}

TEST(ThreadsafeLinearAllocator, AThreadsCleanupHandsItsBlockToAThreadWithout)
{
    // Two blocks, one 600-byte entry each: the worker holds one, this thread the other.
    ThreadsafeLinearAllocator allocator(1024, 2, "ALLOC_TEMP_JOB_TEST");
    StepThread worker;
    void* held = nullptr;
    worker.Run([&] { held = allocator.Allocate(600, 16); });
    void* mine = allocator.Allocate(600, 16);
    EXPECT_NE(BlockIndex(mine), BlockIndex(held));

    // Both blocks taken: this thread spills, even once the worker's block is empty, while the
    // worker still holds it.
    void* spilled = allocator.Allocate(600, 16);
    EXPECT_TRUE(IsOverflowEntry(spilled));
    EXPECT_EQ(allocator.GetCurrentBlockIndex(), -1);
    worker.Run([&] { allocator.Deallocate(held); });
    void* stillSpilled = allocator.Allocate(600, 16);
    EXPECT_TRUE(IsOverflowEntry(stillSpilled));

    // The worker lets go of its block: it becomes this thread's, no third block is taken.
    worker.Run([&] { allocator.ThreadCleanup(); });
    EXPECT_EQ(allocator.GetCurrentBlockIndex(), BlockIndex(held));
    void* reused = allocator.Allocate(600, 16);
    EXPECT_FALSE(IsOverflowEntry(reused));
    EXPECT_EQ(reused, held);
    EXPECT_EQ(allocator.GetBlockCount(), 2);

    for (void* p : {mine, spilled, stillSpilled, reused})
        allocator.Deallocate(p);
    EXPECT_EQ(allocator.GetLiveOverflowCount(), 0);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
}

TEST(ThreadsafeLinearAllocator, FreesFromOtherThreadsCountOnceTheHolderLetsGoOfItsBlock)
{
    // Each 300-byte entry takes a span of 331 bytes: three fit a 1024-byte block.
    ThreadsafeLinearAllocator allocator(1024, 4, "ALLOC_TEMP_JOB_TEST");
    StepThread worker;
    void* first[3];
    for (void*& p : first)
        p = allocator.Allocate(300, 16);
    ASSERT_EQ(BlockIndex(first[2]), 0);
    worker.Run([&] {
        allocator.Deallocate(first[0]);
        allocator.Deallocate(first[1]);
    });

    // Block 0 full with one entry live: the next block is taken, then a third, never block 0.
    std::vector<void*> second;
    for (int i = 0; i < 4; ++i)
        second.push_back(allocator.Allocate(300, 16));
    EXPECT_EQ(BlockIndex(second[0]), 1);
    EXPECT_EQ(BlockIndex(second[2]), 1);
    EXPECT_EQ(BlockIndex(second[3]), 2);
    EXPECT_EQ(allocator.GetBlockCount(), 3);
    EXPECT_EQ(Marker(first[2]), 0xCACEF00Du);
    EXPECT_GT(allocator.GetAllocatedMemorySize(), 0u);

    // Its last entry freed on the worker too: block 0 is idle and taken again from its start.
    worker.Run([&] { allocator.Deallocate(first[2]); });
    second.push_back(allocator.Allocate(300, 16));
    second.push_back(allocator.Allocate(300, 16));
    void* reused = allocator.Allocate(300, 16);
    EXPECT_EQ(reused, first[0]);
    EXPECT_EQ(allocator.GetBlockCount(), 3);

    allocator.Deallocate(reused);
    worker.Run([&] {
        for (void* p : second)
            allocator.Deallocate(p);
    });
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetLiveOverflowCount(), 0);
}

TEST(ThreadsafeLinearAllocator, AHeldBlockEmptiedByOtherThreadsStartsOverOrGoesToAThreadWithout)
{
    // Two blocks: the worker's three 300-byte entries fill block 0, this thread's 600 bytes block 1.
    ThreadsafeLinearAllocator allocator(1024, 2, "ALLOC_TEMP_JOB_TEST");
    StepThread worker;
    void* theirs[3];
    worker.Run([&] {
        for (void*& p : theirs)
            p = allocator.Allocate(300, 16);
    });
    void* mine = allocator.Allocate(600, 16);
    ASSERT_EQ(BlockIndex(theirs[2]), 0);
    ASSERT_EQ(BlockIndex(mine), 1);

    // Freed here, the worker's block has nothing live: the worker's next entry that does not fit
    // starts it over instead of spilling.
    for (void* p : theirs)
        allocator.Deallocate(p);
    void* again = nullptr;
    worker.Run([&] { again = allocator.Allocate(300, 16); });
    EXPECT_EQ(again, theirs[0]);
    EXPECT_FALSE(IsOverflowEntry(again));

    // This thread spills; the worker's entry freed here, the worker's cleanup hands its block over.
    void* spilled = allocator.Allocate(600, 16);
    ASSERT_TRUE(IsOverflowEntry(spilled));
    allocator.Deallocate(again);
    worker.Run([&] { allocator.ThreadCleanup(); });
    EXPECT_EQ(allocator.GetCurrentBlockIndex(), 0);
    void* taken = allocator.Allocate(600, 16);
    EXPECT_EQ(taken, theirs[0]);
    EXPECT_EQ(allocator.GetBlockCount(), 2);

    for (void* p : {mine, spilled, taken})
        allocator.Deallocate(p);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetLiveOverflowCount(), 0);
}

TEST(ThreadsafeLinearAllocator, EntriesHandedBetweenThreadsUnderContentionStayIntact)
{
    // Each thread frees the entries of the thread before it in a ring: most frees come from
    // another thread while the entry's block is still its holder's current block.
    constexpr int kThreads = 6;
    constexpr int kIterations = 12000;
    ThreadsafeLinearAllocator allocator(8 * 1024, 8, "ALLOC_TEMP_JOB_TEST");
    struct Entry
    {
        unsigned char* p;
        size_t size;
        unsigned char pattern;
    };
    struct Mailbox
    {
        std::mutex mutex;
        std::vector<Entry> entries;
    } mailboxes[kThreads];
    std::atomic<int> failures{0};
    std::atomic<int> running{kThreads};

    const auto check = [&](const Entry& entry) {
        if (!EntryIntact(entry.p, entry.size, entry.pattern))
            failures.fetch_add(1);
        allocator.Deallocate(entry.p);
    };
    const auto work = [&](int thread) {
        std::mt19937 random(thread * 104729 + 3);
        Mailbox& next = mailboxes[(thread + 1) % kThreads];
        Mailbox& own = mailboxes[thread];
        std::vector<Entry> received;
        for (int i = 0; i < kIterations; ++i)
        {
            const size_t size = random() % 128 == 0 ? 9000 : 1 + random() % 700;
            const int align = 16 << (random() % 3);
            auto* p = static_cast<unsigned char*>(allocator.Allocate(size, align));
            if (p == nullptr || Address(p) % uintptr_t(align) != 0)
            {
                failures.fetch_add(1);
                continue;
            }
            const Entry entry{p, size, static_cast<unsigned char>(thread * 37 + i)};
            memset(p, entry.pattern, size);
            // Every third entry is freed by its own thread, the rest by the next one.
            if (i % 3 == 0)
            {
                check(entry);
                continue;
            }
            {
                std::lock_guard<std::mutex> lock(next.mutex);
                next.entries.push_back(entry);
            }
            {
                std::lock_guard<std::mutex> lock(own.mutex);
                received.swap(own.entries);
            }
            for (const Entry& r : received)
                check(r);
            received.clear();
        }
        running.fetch_sub(1);
        // What the thread before sends until it ends.
        for (bool last = false; !last;)
        {
            last = running.load() == 0;
            {
                std::lock_guard<std::mutex> lock(own.mutex);
                received.swap(own.entries);
            }
            for (const Entry& r : received)
                check(r);
            received.clear();
            std::this_thread::yield();
        }
    };
    RunOnThreads(kThreads, work);

    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(allocator.GetLiveOverflowCount(), 0);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_LE(allocator.GetBlockCount(), 8);
}
