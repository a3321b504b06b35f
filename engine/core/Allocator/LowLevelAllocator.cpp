/*
 * Hands both requests to the C library unchanged, so its results, null included, reach the caller.
 */
#include "engine/core/Allocator/LowLevelAllocator.h"

#include <cstdlib>

void* LowLevelAllocator::Calloc(size_t count, size_t size)
{
    return std::calloc(count, size);
}

void* LowLevelAllocator::Realloc(void* p, size_t size)
{
    return std::realloc(p, size);
}
