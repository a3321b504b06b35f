/*
 * Checks that a reference-counted object is destroyed exactly once, by whichever call drops the
 * last reference. The first test follows the count and the live allocations of one label in a
 * single thread, the second lets four threads add and drop references together. Both read the
 * outcome from a counter that the test record's destructor increments.
 */
#include "engine/core/Utilities/ThreadSharedObject.h"

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "tests/engine/core/Allocator/AllocatorTestUtilities.h"

#include <gtest/gtest.h>

#include <new>
#include <thread>
#include <vector>

namespace
{
// The virtual destructor and the padding give this base a size, which pushes the shared base
// behind it to a non-zero offset.
struct OtherBase
{
    virtual ~OtherBase() = default;
    int padding[6] = {};
};

// The shared base is not the first one, so its address is not the block's.
struct SharedRecord : OtherBase, ThreadSharedObject
{
    explicit SharedRecord(int* destroyed) : destroyed(destroyed) {}
    ~SharedRecord() override { ++*destroyed; }
    int* destroyed;
};
} // namespace

TEST(ThreadSharedObject, LastReleaseDestroysAndFreesUnderTheLabel)
{
    const int before = LiveAllocations(kMemDefault);
    int destroyed = 0;
    void* block = AllocateMemory(sizeof(SharedRecord), alignof(SharedRecord), kMemDefault);
    ThreadSharedObject* shared = new (block) SharedRecord(&destroyed);
    // Without this offset the test could not show that the release frees the block's own address
    // and not that of the shared base.
    ASSERT_NE(static_cast<void*>(shared), block);
    EXPECT_EQ(shared->GetRefCount(), 1);

    shared->AddRef();
    shared->Release(kMemDefault);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(shared->GetRefCount(), 1);
    EXPECT_EQ(LiveAllocations(kMemDefault), before + 1);

    shared->Release(kMemDefault);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(LiveAllocations(kMemDefault), before);

    // Several references at once: dropping all but the creator's keeps it, the last drop of
    // several destroys it.
    destroyed = 0;
    block = AllocateMemory(sizeof(SharedRecord), alignof(SharedRecord), kMemDefault);
    shared = new (block) SharedRecord(&destroyed);
    shared->AddRefs(5);
    EXPECT_EQ(shared->GetRefCount(), 6);
    shared->Release(kMemDefault, 5);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(shared->GetRefCount(), 1);
    shared->AddRefs(2);
    // The count is 1 + 2 = 3 here, so one call takes it straight to zero.
    shared->Release(kMemDefault, 3);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(LiveAllocations(kMemDefault), before);
}

TEST(ThreadSharedObject, ReferencesFromManyThreadsDestroyOnce)
{
    int destroyed = 0;
    ThreadSharedObject* shared = new SharedRecord(&destroyed);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        // Each thread's reference is taken before the thread starts. Taken inside the thread, it
        // would depend on the creator's reference still being there.
        shared->AddRef();
        threads.emplace_back([shared] {
            for (int i = 0; i < 20000; ++i)
            {
                shared->AddRef();
                shared->ReleaseDeleting();
            }
            shared->ReleaseDeleting();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(shared->GetRefCount(), 1);
    shared->ReleaseDeleting();
    EXPECT_EQ(destroyed, 1);
}
