/*
 * Hands out and releases the uncollectable Boehm blocks behind ScannedAllocator.
 */
#include "platform/runtime/ScannedAllocator.h"

#include <gc/gc.h>

#include <new>

namespace Runtime
{
void* AllocateScanned(size_t bytes)
{
    // Asking for at least one byte leaves null to mean failure only.
    void* block = GC_MALLOC_UNCOLLECTABLE(bytes == 0 ? 1 : bytes);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void FreeScanned(void* block)
{
    if (block != nullptr)
        GC_FREE(block);
}
} // namespace Runtime
