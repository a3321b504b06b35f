// Allocation for native containers that hold managed references: blocks the collector scans for
// pointers but never frees on its own (Boehm's uncollectable kind), so a managed object stored
// only in such a container stays alive. `ScannedAllocator<T>` is the standard-allocator face of
// it. Any attached thread.
#pragma once

#include <cstddef>

namespace Runtime
{
void* AllocateScanned(size_t bytes);
void FreeScanned(void* block);

template <class T>
struct ScannedAllocator
{
    using value_type = T;

    ScannedAllocator() = default;
    template <class U>
    ScannedAllocator(const ScannedAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t count) { return static_cast<T*>(AllocateScanned(count * sizeof(T))); }
    void deallocate(T* block, size_t) noexcept { FreeScanned(block); }

    template <class U>
    bool operator==(const ScannedAllocator<U>&) const noexcept
    {
        return true;
    }
};
} // namespace Runtime
