/*
 * Checks that requests of exactly kDecompressorCachedBufferSize share one kept buffer and that
 * requests of other sizes get blocks of their own. A test learns the cached buffer's address by
 * allocating and freeing it once, then compares later results with that address. The cache
 * outlives a single test, so the fixture empties it before and after each one.
 */
#include "engine/core/Allocator/DecompressorWorkBuffers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>

namespace
{
// Each test starts without a cached buffer.
class DecompressorWorkBuffers : public testing::Test
{
protected:
    void SetUp() override { DecompressorWorkBuffersCleanup(nullptr); }
    void TearDown() override { DecompressorWorkBuffersCleanup(nullptr); }
};

bool IsAligned16(const void* p)
{
    return reinterpret_cast<uintptr_t>(p) % 16 == 0;
}
} // namespace

TEST_F(DecompressorWorkBuffers, CachedBufferIsLentToOneHolderAtATime)
{
    void* first = DecompressorAllocate(kDecompressorCachedBufferSize);
    void* second = DecompressorAllocate(kDecompressorCachedBufferSize);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(IsAligned16(first));
    EXPECT_TRUE(IsAligned16(second));
    std::memset(first, 1, kDecompressorCachedBufferSize);
    std::memset(second, 2, kDecompressorCachedBufferSize);

    // Freeing the cached buffer keeps it for the next request; the other block is freed.
    DecompressorFree(first);
    void* third = DecompressorAllocate(kDecompressorCachedBufferSize);
    EXPECT_EQ(third, first);
    DecompressorFree(second);
    DecompressorFree(third);
    // `second` was freed before `third`, yet the request gets `first` again: freeing an ordinary
    // block does not put it in the cache.
    EXPECT_EQ(DecompressorAllocate(kDecompressorCachedBufferSize), first);
    DecompressorFree(first);
}

TEST_F(DecompressorWorkBuffers, ConcurrentRequestsGetTheCachedBufferAndAFreshBlock)
{
    void* cached = DecompressorAllocate(kDecompressorCachedBufferSize);
    DecompressorFree(cached);

    void* got[2] = {nullptr, nullptr};
    std::atomic<int> ready{0};
    std::atomic<bool> release{false};
    auto request = [&](int i) {
        got[i] = DecompressorAllocate(kDecompressorCachedBufferSize);
        std::memset(got[i], i, 4096);
        ++ready;
        // Each thread keeps its block until both have one. If the first could free early, the
        // second might get the same address and the inequality below would fail.
        while (!release.load())
            std::this_thread::yield();
        DecompressorFree(got[i]);
    };
    std::thread a(request, 0);
    std::thread b(request, 1);
    while (ready.load() != 2)
        std::this_thread::yield();
    ASSERT_NE(got[0], nullptr);
    ASSERT_NE(got[1], nullptr);
    EXPECT_NE(got[0], got[1]);
    EXPECT_TRUE(got[0] == cached || got[1] == cached);
    release = true;
    a.join();
    b.join();
    EXPECT_EQ(DecompressorAllocate(kDecompressorCachedBufferSize), cached);
    DecompressorFree(cached);
}

TEST_F(DecompressorWorkBuffers, OtherSizesAreOrdinaryBlocks)
{
    void* cached = DecompressorAllocate(kDecompressorCachedBufferSize);
    DecompressorFree(cached);
    // The cache matches the exact size: even a request 16 bytes smaller, which would fit the idle
    // buffer, must get another block.
    const size_t sizes[] = {1, 4096, kDecompressorCachedBufferSize - 16,
                            kDecompressorCachedBufferSize + 1};
    for (size_t size : sizes)
    {
        void* p = DecompressorAllocate(size);
        ASSERT_NE(p, nullptr) << size;
        EXPECT_NE(p, cached) << size;
        EXPECT_TRUE(IsAligned16(p)) << size;
        std::memset(p, 0, size);
        DecompressorFree(p);
    }
    // Freeing null is accepted and must leave the idle cached buffer in place, as the next request
    // shows.
    DecompressorFree(nullptr);
    EXPECT_EQ(DecompressorAllocate(kDecompressorCachedBufferSize), cached);
    DecompressorFree(cached);
}

TEST_F(DecompressorWorkBuffers, CleanupFreesAnIdleBufferAndForgetsALentOne)
{
    // Lent out during the clean-up: its holder's free must free it exactly once.
    void* lent = DecompressorAllocate(kDecompressorCachedBufferSize);
    ASSERT_NE(lent, nullptr);
    DecompressorWorkBuffersCleanup(nullptr);
    void* next = DecompressorAllocate(kDecompressorCachedBufferSize);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, lent);
    // The clean-up ended only the cache's hold on the buffer; the memory is still the holder's to
    // write.
    std::memset(lent, 3, kDecompressorCachedBufferSize);
    // `next` is the cached buffer by now, so this free must treat `lent` as an ordinary block and
    // not keep it.
    DecompressorFree(lent);

    // Idle during the clean-up: freed (the leak checker reports it otherwise).
    DecompressorFree(next);
    DecompressorWorkBuffersCleanup(nullptr);
    void* again = DecompressorAllocate(kDecompressorCachedBufferSize);
    // No address is compared here, since the heap may hand out the freed buffer's address again.
    ASSERT_NE(again, nullptr);
    DecompressorFree(again);
}
