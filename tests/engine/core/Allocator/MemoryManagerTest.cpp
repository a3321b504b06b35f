/*
 * Exercises the process-wide memory manager end to end: a label picks the allocator for a new
 * block, while a free finds the owner by the block's address. The tests allocate through
 * AllocateMemory, ReallocateMemory or operator new, then ask the manager who owns the address. The
 * manager is shared with the rest of the process, so a test that counts an allocator's blocks
 * takes a baseline first. Work that would disturb the main thread's state runs on a worker thread
 * or in a child process.
 */
#include "engine/core/Allocator/MemoryManager.h"

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/StackAllocator.h"
#include "engine/core/Allocator/TLSAllocator.h"
#include "engine/core/Allocator/ThreadsafeLinearAllocator.h"
#include "engine/core/Logging/LogAssert.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
// An object and the buffer it owns, two blocks of the fallback.
struct EarlyBlock
{
    // Owned, and released with delete[] even when it came straight from the fallback; that works
    // because the global delete goes by the owner of the address.
    char* bytes;
    ~EarlyBlock() { delete[] bytes; }
};

// Allocated by a static initialiser, before the test main activates the manager.
EarlyBlock* g_EarlyBlock = new EarlyBlock{new char[1000]};

// The static initialiser's block the first time; after that (a repeated run) the same two
// blocks taken straight from the fallback, which is all a block from before activation is.
EarlyBlock* TakeEarlyBlock()
{
    // The exchange clears the global, so a repeated run cannot get back the block that the first
    // run deleted.
    if (EarlyBlock* block = std::exchange(g_EarlyBlock, nullptr))
        return block;
    BaseAllocator* fallback = GetMemoryManager().GetFallbackAllocator();
    char* bytes = static_cast<char*>(fallback->Allocate(1000, 16));
    return new (fallback->Allocate(sizeof(EarlyBlock), 16)) EarlyBlock{bytes};
}

// Looks the owner up by address, not by label, so it shows where a block really lives. The
// "(none)" text gives string comparisons something to print, also for a block already freed.
const char* OwnerName(const void* p)
{
    BaseAllocator* owner = GetMemoryManager().GetAllocatorContainingPtr(p);
    return owner ? owner->GetName() : "(none)";
}

// Returns the first registered allocator with this name, or null. The per-thread temporary
// allocator is not in this list and cannot be found here.
BaseAllocator* RegisteredAllocator(const char* name)
{
    MemoryManager& manager = GetMemoryManager();
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
    {
        if (strcmp(manager.GetAllocatorAtIndex(i)->GetName(), name) == 0)
            return manager.GetAllocatorAtIndex(i);
    }
    return nullptr;
}
} // namespace

TEST(MemoryManager, BuiltInAllocatorsAreRegisteredInOrder)
{
    MemoryManager& manager = GetMemoryManager();
    ASSERT_TRUE(manager.IsActive());
    const char* expected[] = {"ALLOC_DEFAULT", "ALLOC_TEMP_JOB", "IOS new_delete", "ALLOC_GAMEOBJECT", "ALLOC_GFX", "ALLOC_PROFILER"};
    // Asserted rather than expected: the loop below reads indices 0 to 5, so another count has to
    // stop the test first.
    ASSERT_EQ(manager.GetAllocatorCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(manager.GetAllocatorAtIndex(i)->GetName(), expected[i]);
}

TEST(MemoryManager, LabelsRouteToTheirAllocators)
{
    // Several labels may share one allocator, as kMemDynamicGeometry and kMemTexture do. The plain
    // numbers at the end, one of them negative, must resolve to ALLOC_DEFAULT instead of failing.
    struct Case
    {
        MemLabel label;
        const char* allocator;
    } cases[] = {
        {kMemDefault, "ALLOC_DEFAULT"},         {kMemNewDelete, "IOS new_delete"},
        {kMemBaseObject, "ALLOC_GAMEOBJECT"},   {kMemDynamicGeometry, "ALLOC_GFX"},
        {kMemTexture, "ALLOC_GFX"},             {kMemParticles, "ALLOC_DEFAULT"},
        {kMemProfiler, "ALLOC_PROFILER"},       {kMemMemoryProfilerString, "ALLOC_PROFILER"},
        {kMemTempAlloc, "ALLOC_TEMP_THREAD"},   {kMemTempJobAlloc, "ALLOC_TEMP_JOB"},
        {kMemTempOverflow, "ALLOC_DEFAULT"},    {kMemString, "ALLOC_DEFAULT"},
        {200, "ALLOC_DEFAULT"},                 {-3, "ALLOC_DEFAULT"},
        {1000000, "ALLOC_DEFAULT"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(GetMemoryManager().GetAllocator(c.label)->GetName(), c.allocator) << "label " << c.label;
}

TEST(MemoryManager, LabelsOutsideTheTableAreServedAndFreedAsDefault)
{
    for (MemLabel label : {-1, -1000, 200, 626, 627, 1 << 30})
    {
        void* p = AllocateMemory(48, 16, label);
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(OwnerName(p), "ALLOC_DEFAULT");
        FreeMemory(p, label);
        // The address is only looked up, not read. No owner is left, so the free under the odd
        // label did reach ALLOC_DEFAULT.
        EXPECT_STREQ(OwnerName(p), "(none)");
    }
}

TEST(MemoryManager, OperatorNewOfZeroGivesDistinctBlocksUnderNewDelete)
{
    // The operator is called directly because a compiler may leave out the allocation of a
    // new-expression, but not this call.
    void* a = ::operator new(0);
    void* b = ::operator new(0);
    EXPECT_NE(a, b);
    EXPECT_STREQ(OwnerName(a), "IOS new_delete");
    // The size is read while the block is live. A request for 0 bytes is recorded as 4 through
    // operator new, but as 1 through AllocateMemory below.
    EXPECT_EQ(GetMemoryManager().GetAllocatorContainingPtr(a)->GetPtrSize(a), 4u);
    ::operator delete(a);
    ::operator delete(b);

    void* one = AllocateMemory(0, 16, kMemDefault);
    EXPECT_EQ(GetMemoryManager().GetAllocator(kMemDefault)->GetPtrSize(one), 1u);
    FreeMemory(one, kMemDefault);
}

TEST(MemoryManager, AlignmentIsRaisedToSixteenAndLargerIsKept)
{
    // Anything below 16 is served at 16, and 17 goes up to 32 rather than down to 16, which would
    // break the caller's request.
    const struct
    {
        int requested;
        int served;
    } alignments[] = {{1, 16}, {4, 16}, {8, 16}, {16, 16}, {17, 32}, {32, 32}, {64, 64}, {256, 256}};
    for (const auto& a : alignments)
    {
        EXPECT_EQ(MemoryManager::RaiseAlignment(a.requested), a.served);
        // These five labels lead to five different allocators, so each one's own way of aligning a
        // block is covered.
        for (MemLabel label : {kMemDefault, kMemNewDelete, kMemTempAlloc, kMemTempJobAlloc, kMemBaseObject})
        {
            // Passes the requested alignment, not the raised one, so the raising has to happen on
            // the way to the allocator.
            void* p = AllocateMemory(24, a.requested, label);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % uintptr_t(a.served), 0u) << "label " << label << " align " << a.requested;
            FreeMemory(p, label);
        }
    }
}

TEST(MemoryManager, OverAlignedNewUsesTheTypeAlignment)
{
    // An alignment above the default one for new makes the compiler call the overloads of operator
    // new and delete that take an alignment. They must end in the same allocator as the plain
    // ones.
    struct alignas(128) Wide
    {
        char bytes[128];
    };
    Wide* w = new Wide;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(w) % 128, 0u);
    EXPECT_STREQ(OwnerName(w), "IOS new_delete");
    delete w;
}

TEST(MemoryManager, TempAllocOnAThreadWithoutStackAllocatorIsServedByDefault)
{
    std::string owner;
    bool freed = false;
    // The worker does not call ThreadInitialize, so it has no temporary stack and the request has
    // to go elsewhere. The results are kept in locals and checked by the test's own thread.
    std::thread worker([&] {
        void* p = AllocateMemory(128, 16, kMemTempAlloc);
        owner = OwnerName(p);
        FreeMemory(p, kMemTempAlloc);
        freed = GetMemoryManager().GetAllocatorContainingPtr(p) == nullptr;
    });
    // Joining first makes the worker's writes to owner and freed visible to the checks below.
    worker.join();
    EXPECT_EQ(owner, "ALLOC_DEFAULT");
    EXPECT_TRUE(freed);
}

TEST(MemoryManager, TempAllocOnTheMainThreadComesFromItsStack)
{
    StackAllocator* stack = TLSAllocator::GetCurrentAllocator();
    ASSERT_NE(stack, nullptr);
    // Baselines, because the main thread's stack may already hold temporary blocks when the test
    // starts.
    const size_t allocatedBefore = stack->GetAllocatedMemorySize();
    const int countBefore = stack->GetNumberOfAllocations();

    void* p = AllocateMemory(128, 16, kMemTempAlloc);
    EXPECT_STREQ(OwnerName(p), "ALLOC_TEMP_THREAD");
    void* zero = AllocateMemory(0, 4, kMemTempAlloc);
    void* aligned = AllocateMemory(40, 64, kMemTempAlloc);
    EXPECT_EQ(StackAllocator::GetEntrySize(zero), 1u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 64, 0u);
    // The size counts payload only: 128 + 1 + 40 = 169 bytes, with neither headers nor the padding
    // for the 64-byte alignment. The request for 0 bytes counts as 1.
    EXPECT_EQ(stack->GetAllocatedMemorySize(), allocatedBefore + 128 + 1 + 40);
    EXPECT_EQ(stack->GetNumberOfAllocations(), countBefore + 3);

    // Out of order: the space comes back once the top is gone.
    FreeMemory(p, kMemTempAlloc);
    FreeMemory(aligned, kMemTempAlloc);
    // p lies below zero on the stack, yet it no longer counts although zero is still live. Freeing
    // zero then brings both figures back to the baseline.
    EXPECT_EQ(stack->GetNumberOfAllocations(), countBefore + 1);
    FreeMemory(zero, kMemTempAlloc);
    EXPECT_EQ(stack->GetAllocatedMemorySize(), allocatedBefore);
    EXPECT_EQ(stack->GetNumberOfAllocations(), countBefore);
    // IsEmpty can be expected only if nothing else was on the stack before the test.
    if (countBefore == 0)
    {
        EXPECT_TRUE(stack->IsEmpty());
    }
    FreeMemory(nullptr, kMemTempAlloc);

    // A block of another allocator freed under the temporary label reaches its owner.
    void* other = AllocateMemory(64, 16, kMemDefault);
    FreeMemory(other, kMemTempAlloc);
    EXPECT_FALSE(GetMemoryManager().GetAllocator(kMemDefault)->Contains(other));
}

TEST(MemoryManager, FreeingUnderAWrongLabelFreesThroughTheOwner)
{
    BaseAllocator* gameObjects = RegisteredAllocator("ALLOC_GAMEOBJECT");
    const int before = gameObjects->GetNumberOfAllocations();
    void* p = AllocateMemory(64, 16, kMemBaseObject);
    EXPECT_EQ(gameObjects->GetNumberOfAllocations(), before + 1);
    // The label is deliberately wrong. If it decided the route, the count of the game object
    // allocator would stay at before + 1.
    FreeMemory(p, kMemDefault);
    EXPECT_EQ(gameObjects->GetNumberOfAllocations(), before);
}

TEST(MemoryManager, BlocksFromBeforeActivationAreFreedByTheFallback)
{
    BaseAllocator* fallback = GetMemoryManager().GetFallbackAllocator();
    EarlyBlock* early = TakeEarlyBlock();
    ASSERT_EQ(GetMemoryManager().GetAllocatorContainingPtr(early), fallback);
    ASSERT_EQ(GetMemoryManager().GetAllocatorContainingPtr(early->bytes), fallback);
    // Taken after TakeEarlyBlock, which on a repeated run allocates the two blocks itself.
    // Deleting early frees bytes in the destructor and then the object, hence the drop by 2.
    const int before = fallback->GetNumberOfAllocations();
    delete early;
    EXPECT_EQ(fallback->GetNumberOfAllocations(), before - 2);
}

TEST(MemoryManager, ReallocateToZeroFreesAndReturnsNull)
{
    BaseAllocator* defaults = GetMemoryManager().GetAllocator(kMemDefault);
    const int before = defaults->GetNumberOfAllocations();
    void* p = AllocateMemory(100, 16, kMemDefault);
    // Size 0 acts as a free: null is the expected result here, not a failure, and p must not be
    // used or freed again.
    EXPECT_EQ(ReallocateMemory(p, 0, 16, kMemDefault), nullptr);
    EXPECT_EQ(defaults->GetNumberOfAllocations(), before);
}

TEST(MemoryManager, ReallocateMovesABlockIntoTheLabelsAllocatorKeepingItsBytes)
{
    // The cases cover moves between allocators, growing and shrinking, and blocks that stay under
    // their label, including a temporary one growing from 100 to 5000 bytes.
    struct Case
    {
        MemLabel from;
        MemLabel to;
        size_t newSize;
    } cases[] = {
        {kMemDefault, kMemBaseObject, 200},  {kMemBaseObject, kMemDefault, 50},
        {kMemTempAlloc, kMemDefault, 300},   {kMemNewDelete, kMemTexture, 64},
        {kMemDefault, kMemDefault, 4000},    {kMemTempAlloc, kMemTempAlloc, 5000},
        {kMemTempJobAlloc, kMemTempJobAlloc, 900},
    };
    for (const Case& c : cases)
    {
        unsigned char* p = static_cast<unsigned char*>(AllocateMemory(100, 16, c.from));
        // Multiples of 7 modulo 256 do not repeat within 100 bytes, so a copy shifted by even one
        // byte shows up.
        for (int i = 0; i < 100; ++i)
            p[i] = static_cast<unsigned char>(i * 7);
        unsigned char* q = static_cast<unsigned char*>(ReallocateMemory(p, c.newSize, 16, c.to));
        ASSERT_NE(q, nullptr);
        // Only the smaller of the two sizes is defined afterwards: 100 to 50 keeps 50 bytes, 100
        // to 300 keeps 100.
        const size_t kept = c.newSize < 100 ? c.newSize : 100;
        for (size_t i = 0; i < kept; ++i)
            ASSERT_EQ(q[i], static_cast<unsigned char>(i * 7)) << "from " << c.from << " to " << c.to;
        const char* expected = GetMemoryManager().GetAllocator(c.to)->GetName();
        EXPECT_STREQ(OwnerName(q), expected);
        // Only q is freed; p was given up to ReallocateMemory, whether or not the block moved.
        FreeMemory(q, c.to);
    }
}

TEST(MemoryManager, OutOfMemoryReportNamesTheLabelAndTheCaller)
{
    // 2^62 bytes is more than the system can provide, so the failure does not depend on the
    // machine's memory. It needs a 64-bit size_t.
    const size_t huge = size_t(1) << 62;
    {
        ConsoleCapture capture;
        // With this option the caller handles the failure itself: null comes back and nothing is
        // printed.
        EXPECT_EQ(AllocateMemory(huge, 8, 300, kAllocateOptionReturnNullIfOutOfMemory, "quiet.cpp", 1), nullptr);
        EXPECT_EQ(capture.Text(), "");
    }
    struct Case
    {
        MemLabel label;
        const char* name;
    } cases[] = {{300, "Custom"}, {kMemTexture, "Texture"}, {kMemDefault, "Default"}};
    for (const Case& c : cases)
    {
        ConsoleCapture capture;
        // Without the option the failure is reported, but the call still returns null. The
        // alignment of 8 appears as 16 in the report because it has been raised by then.
        EXPECT_EQ(AllocateMemory(huge, 8, c.label, 0, "caller.cpp", 77), nullptr);
        const std::string expectedHead = "Could not allocate memory: System out of memory!\n"
                                         "Trying to allocate: " + std::to_string(huge) + "B with 16 alignment. MemoryLabel: " + c.name + "\n"
                                         "Allocation happend at: Line:77 in caller.cpp\n"
                                         "Memory overview\n\n[ ALLOC_DEFAULT ] used: ";
        const std::string console = capture.Text();
        // Only the head is compared, since the figures after it depend on what is live. Finding
        // the last registered allocator below shows that the overview ran to its end.
        EXPECT_EQ(console.compare(0, expectedHead.size(), expectedHead), 0) << console;
        EXPECT_NE(console.find("[ ALLOC_PROFILER ] used: "), std::string::npos);
    }
}

TEST(MemoryManager, AJobAllocationThatCannotSpillReportsTheOverflowThenTheJobLabel)
{
    const size_t huge = size_t(1) << 62;
    const struct
    {
        int options;
        bool jobReport;
    } cases[] = {{0, true}, {kAllocateOptionReturnNullIfOutOfMemory, false}};
    for (const auto& c : cases)
    {
        ConsoleCapture capture;
        EXPECT_EQ(AllocateMemory(huge, 8, kMemTempJobAlloc, c.options, "jobs.cpp", 12), nullptr);
        const std::string console = capture.Text();
        // The spill asks label 100 for the whole span (size + alignment + 15) and reports itself.
        const size_t spill = console.find("Trying to allocate: " + std::to_string(huge + 31) +
                                          "B with 16 alignment. MemoryLabel: TempOverflow\n"
                                          "Allocation happend at: Line:133 in ThreadsafeLinearAllocator.cpp\n");
        // Expected in both cases: the caller's option silences the report for the job label, not
        // the one for the spill.
        EXPECT_NE(spill, std::string::npos) << console;
        const size_t job = console.find("Trying to allocate: " + std::to_string(huge) +
                                        "B with 16 alignment. MemoryLabel: TempJobAlloc\n"
                                        "Allocation happend at: Line:12 in jobs.cpp\n");
        EXPECT_EQ(job != std::string::npos, c.jobReport) << console;
        // A missing text gives npos, the largest value, which would make the comparison of
        // positions meaningless.
        if (job != std::string::npos && spill != std::string::npos)
        {
            EXPECT_LT(spill, job);
        }
    }
    // The failed spills must not be left counted as live overflow blocks.
    EXPECT_EQ(static_cast<ThreadsafeLinearAllocator*>(GetMemoryManager().GetAllocator(kMemTempJobAlloc))->GetLiveOverflowCount(), 0);
}

TEST(MemoryManager, OverviewListsEveryRegisteredAllocatorWithItsCounters)
{
    EngineString text;
    GetMemoryManager().GetMemoryOverview(text);
    EXPECT_EQ(text.compare(0, 17, "Memory overview\n\n"), 0);
    BaseAllocator* newDelete = RegisteredAllocator("IOS new_delete");
    ASSERT_NE(newDelete, nullptr);
    char line[256];
    // These counters are read after the overview was written, so they match only if no operator
    // new or delete changes them in between. The std::string copy below is made once the line is
    // complete.
    snprintf(line, sizeof(line), "[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", newDelete->GetName(),
             newDelete->GetAllocatedMemorySize(), newDelete->GetPeakAllocatedMemorySize(), newDelete->GetReservedMemorySize());
    EXPECT_NE(std::string(text.c_str()).find(line), std::string::npos) << text.c_str();
}

TEST(MemoryManager, TotalReservedCountsEveryRegisteredAllocatorAndTheThreadStacks)
{
    MemoryManager& manager = GetMemoryManager();
    // The thread stacks are added separately because their allocator is not among the registered
    // ones.
    uint64_t sum = manager.GetThreadTempAllocator()->GetReservedMemorySize();
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
        sum += manager.GetAllocatorAtIndex(i)->GetReservedMemorySize();
    EXPECT_EQ(manager.GetTotalReservedMemory(), sum);
    EXPECT_GE(sum, 0x100000u);
}

TEST(MemoryManager, ThreadTempAllocatorSizeCanBeSetWhileTheStackIsEmpty)
{
    size_t reserved = 0;
    // Runs on its own thread so that the main thread's stack keeps its size.
    std::thread worker([&] {
        GetMemoryManager().ThreadInitialize(0);
        TLSAllocator* tls = static_cast<TLSAllocator*>(GetMemoryManager().GetThreadTempAllocator());
        const size_t initial = tls->GetCurrentAllocator()->GetReservedMemorySize();
        // Has to come before the first temporary allocation, while the stack is still empty.
        GetMemoryManager().SetThreadTempAllocatorSize(256 * 1024);
        reserved = tls->GetCurrentAllocator()->GetReservedMemorySize();
        // 204800 bytes would not fit the initial 65536 but do fit 262144, so being served from the
        // stack proves that the new size is in use.
        void* p = AllocateMemory(200 * 1024, 16, kMemTempAlloc);
        EXPECT_STREQ(OwnerName(p), "ALLOC_TEMP_THREAD");
        FreeMemory(p, kMemTempAlloc);
        GetMemoryManager().ThreadCleanup();
        EXPECT_EQ(initial, 0x10000u);
    });
    worker.join();
    EXPECT_EQ(reserved, 256u * 1024u);
}

TEST(MemoryManagerDeathTest, MainThreadCleanupRoutesEverythingToTheFallback)
{
    // Cleaning up on the main thread takes the manager down for the whole process, hence the
    // child. Each step folds its result into ok, and the exit code carries it to the parent. The
    // child leaves with _exit, which skips static destructors and exit handlers.
    EXPECT_EXIT(
        {
            MemoryManager& manager = GetMemoryManager();
            void* before = AllocateMemory(64, 16, kMemDefault);
            manager.ThreadCleanup();
            bool ok = !manager.IsActive() && manager.IsInitialized() && manager.GetAllocatorCount() == 0;
            EngineString text;
            manager.GetMemoryOverview(text);
            ok = ok && text == "Memory overview\n\n";
            void* after = AllocateMemory(64, 16, kMemTexture);
            ok = ok && after != nullptr && manager.GetAllocatorContainingPtr(after) == manager.GetFallbackAllocator();
            FreeMemory(after, kMemTexture);
            // The job label's direct route ends with the job allocator.
            void* job = AllocateMemory(64, 16, kMemTempJobAlloc);
            ok = ok && job != nullptr && manager.GetAllocatorContainingPtr(job) == manager.GetFallbackAllocator();
            const int fallbackBlocks = manager.GetFallbackAllocator()->GetNumberOfAllocations();
            FreeMemory(job, kMemTempJobAlloc);
            ok = ok && manager.GetFallbackAllocator()->GetNumberOfAllocations() == fallbackBlocks - 1;
            // A block of a destroyed allocator is left alone.
            FreeMemory(before, kMemDefault);
            // The built-in allocators are never built twice.
            manager.ThreadInitialize(0);
            ok = ok && !manager.IsActive();
            _exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
