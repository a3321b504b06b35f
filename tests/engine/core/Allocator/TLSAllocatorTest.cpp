/*
 * Checks that one shared TLSAllocator serves each thread from a stack tied to that thread, while
 * its size totals add up over threads. Worker threads attach a stack, allocate, free and detach
 * it, and store what they saw in locals that the main thread checks after joining. The first test
 * holds its workers between two barriers so the totals can be read while their blocks are live.
 * The others cover a thread that has no stack and a second allocator instance.
 */
#include "engine/core/Allocator/TLSAllocator.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Allocator/StackAllocator.h"
#include "engine/core/Logging/LogAssert.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
TLSAllocator* ThreadTempAllocator()
{
    // The cast is unchecked, so these tests rely on the manager's thread temp allocator being a
    // TLSAllocator.
    return static_cast<TLSAllocator*>(GetMemoryManager().GetThreadTempAllocator());
}

// Spins until every one of `count` threads has arrived.
void ArriveAndWait(std::atomic<int>& arrived, int count)
{
    // The counter is never reset, so each meeting point needs its own atomic. The count includes
    // the main thread: 4 workers + 1 = 5 arrivals.
    arrived.fetch_add(1);
    while (arrived.load() < count)
        std::this_thread::yield();
}
} // namespace

TEST(TLSAllocator, EachThreadIsServedByItsOwnStack)
{
    constexpr int kThreads = 4;
    TLSAllocator* tls = ThreadTempAllocator();
    const size_t reservedBefore = tls->GetReservedMemorySize();
    const size_t allocatedBefore = tls->GetAllocatedMemorySize();

    std::atomic<int> initialised{0};
    std::atomic<int> measured{0};
    std::vector<StackAllocator*> stacks(kThreads);
    std::vector<void*> blocks(kThreads);
    // One int per thread: a worker writes its own element, so no lock is needed, and the sum is
    // read after the join.
    std::vector<int> failures(kThreads, 0);
    size_t reservedDuring = 0;
    size_t allocatedDuring = 0;

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&, t] {
            GetMemoryManager().ThreadInitialize(0);
            stacks[t] = tls->GetCurrentAllocator();
            blocks[t] = AllocateMemory(1000, 16, kMemTempAlloc);
            failures[t] += !tls->IsAvailable();
            failures[t] += !stacks[t]->Contains(blocks[t]);
            // Looking up the pointer must yield the shared front allocator, not the stack behind
            // it.
            failures[t] += GetMemoryManager().GetAllocatorContainingPtr(blocks[t]) != tls;
            // All stacks are alive at once here, so their addresses must differ; without the
            // barrier a later stack could reuse the address of one already released.
            ArriveAndWait(initialised, kThreads + 1);
            ArriveAndWait(measured, kThreads + 1);
            // Other threads' blocks are not this thread's.
            for (int other = 0; other < kThreads; ++other)
                failures[t] += other != t && tls->Contains(blocks[other]);
            FreeMemory(blocks[t], kMemTempAlloc);
            failures[t] += !stacks[t]->IsEmpty();
            GetMemoryManager().ThreadCleanup();
            failures[t] += tls->IsAvailable();
        });
    }
    ArriveAndWait(initialised, kThreads + 1);
    reservedDuring = tls->GetReservedMemorySize();
    allocatedDuring = tls->GetAllocatedMemorySize();
    EXPECT_FALSE(tls->Contains(blocks[0]));
    ArriveAndWait(measured, kThreads + 1);
    for (std::thread& thread : threads)
        thread.join();

    for (int t = 0; t < kThreads; ++t)
    {
        EXPECT_EQ(failures[t], 0) << "thread " << t;
        for (int other = 0; other < t; ++other)
            EXPECT_NE(stacks[t], stacks[other]);
    }
    // 4 * 0x10000 = 262144 bytes more than before, one 64 KiB stack per worker.
    EXPECT_EQ(reservedDuring, reservedBefore + kThreads * 0x10000u);
    // Requested bytes are counted, 4 * 1000 = 4000, without rounding up to the alignment of 16.
    EXPECT_EQ(allocatedDuring, allocatedBefore + kThreads * 1000u);
    EXPECT_EQ(tls->GetReservedMemorySize(), reservedBefore);
}

TEST(TLSAllocator, AThreadWithoutAStackGetsNothing)
{
    TLSAllocator* tls = ThreadTempAllocator();
    void* mainBlock = AllocateMemory(64, 16, kMemTempAlloc);
    bool available = true;
    // Starting from non-null pointers and true flags makes the checks below fail unless the calls
    // really return null and false.
    void* allocated = &available;
    void* reallocated = &available;
    bool freed = true;
    bool contains = true;
    std::thread worker([&] {
        available = tls->IsAvailable();
        allocated = tls->Allocate(64, 16);
        reallocated = tls->Reallocate(nullptr, 64, 16);
        freed = tls->TryDeallocate(mainBlock);
        contains = tls->Contains(mainBlock);
        tls->FrameMaintenance(false);
    });
    worker.join();
    EXPECT_FALSE(available);
    EXPECT_EQ(allocated, nullptr);
    EXPECT_EQ(reallocated, nullptr);
    EXPECT_FALSE(freed);
    EXPECT_FALSE(contains);
    // The worker's refused free must have left the block with this thread's stack.
    EXPECT_TRUE(tls->Contains(mainBlock));
    FreeMemory(mainBlock, kMemTempAlloc);
}

TEST(TLSAllocator, SecondInstanceReportsAndStillWorks)
{
    // Only the construction is captured; the instance outlives the capture.
    std::optional<ConsoleCapture> capture;
    capture.emplace();
    TLSAllocator second("ALLOC_TEMP_SECOND");
    const std::string console = capture->Text();
    capture.reset();
    EXPECT_NE(console.find("Only one instance of the TLS allocator is allowed because of TLS implementation"), std::string::npos)
        << console;

    // The per-thread value is shared, so the extra instance is used on a thread of its own.
    size_t reserved = 0;
    bool served = false;
    bool freed = false;
    std::thread worker([&] {
        void* memory = AllocateMemory(sizeof(StackAllocator), 16, kMemManager);
        // The stack is built in place in kMemManager memory and handed over; the test does not
        // release it itself.
        second.ThreadInitialize(new (memory) StackAllocator(0x4000, "ALLOC_TEMP_THREAD"));
        reserved = second.GetReservedMemorySize();
        void* p = second.Allocate(128, 16);
        served = p != nullptr && second.Contains(p) && second.GetPtrSize(p) == 128;
        // The left operand runs first, so the size is read after the free.
        freed = second.TryDeallocate(p) && second.GetAllocatedMemorySize() == 0;
        second.ThreadCleanup();
    });
    worker.join();
    EXPECT_EQ(reserved, 0x4000u);
    EXPECT_TRUE(served);
    EXPECT_TRUE(freed);
    EXPECT_EQ(second.GetReservedMemorySize(), 0u);
}
