// Counting the heap blocks that every thread takes, for tests that check that a steady path
// allocates nothing: through the address sanitizer's allocation hook, so only in the sanitizer
// build (`InstallHeapBlockCounter` answers false elsewhere). Any thread.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime (its interface header is not installed with the compiler).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*allocated)(const volatile void*, size_t),
                                                         void (*freed)(const volatile void*));
#endif

namespace HeapBlockCounting
{
inline std::atomic<bool> gCounting{false};
inline std::atomic<int64_t> gBlocks{0};

inline void Allocated(const volatile void*, size_t)
{
    if (gCounting.load(std::memory_order_relaxed))
        gBlocks.fetch_add(1, std::memory_order_relaxed);
}

inline void Freed(const volatile void*) {}
} // namespace HeapBlockCounting

// Installs the counting hook; whether it is in. The sanitizer keeps a handful of hooks for the
// process and drops none: one, once.
inline bool InstallHeapBlockCounter()
{
#if defined(__SANITIZE_ADDRESS__)
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(&HeapBlockCounting::Allocated, &HeapBlockCounting::Freed) != 0;
    return installed;
#else
    return false;
#endif
}

// The fewest heap blocks that one of `runs` runs of `frames` calls of `frame` took (the runs stop
// at one that took none). Needs the counter installed.
template <class Frame>
int64_t FewestHeapBlocks(int runs, int frames, Frame&& frame)
{
    int64_t fewest = -1;
    for (int run = 0; run < runs && fewest != 0; ++run)
    {
        HeapBlockCounting::gBlocks = 0;
        HeapBlockCounting::gCounting = true;
        for (int i = 0; i < frames; ++i)
            frame();
        HeapBlockCounting::gCounting = false;
        const int64_t taken = HeapBlockCounting::gBlocks.load();
        fewest = fewest < 0 ? taken : std::min(fewest, taken);
    }
    return fewest;
}
