// The system-allocation shim under the heap allocators: every block they take from or give back
// to the system heap goes through here, never through the memory manager or operator new.
// Blocks belong to the caller, who returns them with `Free` (or resizes them with `Realloc`).
// Any thread may call it; the system heap does the locking. Null means the system refused.
#pragma once

#include <cstddef>
#include <cstdlib>

class LowLevelAllocator
{
public:
    static void* Malloc(size_t size) { return std::malloc(size); }
    // count * size bytes, zero-filled; null when the product overflows.
    static void* Calloc(size_t count, size_t size);
    // On failure the old block stays valid and null is returned.
    static void* Realloc(void* p, size_t size);
    // The size is accepted for callers that know it and is otherwise ignored; null does nothing.
    static void Free(void* p, size_t size = 0) { std::free(p); }
};
