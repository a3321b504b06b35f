#include "engine/core/Allocator/LowLevelAllocator.h"

#include <cstdlib>

void* LowLevelAllocator::Malloc(size_t size)
{
    return std::malloc(size);
}

void* LowLevelAllocator::Calloc(size_t count, size_t size)
{
    return std::calloc(count, size);
}

void* LowLevelAllocator::Realloc(void* p, size_t size)
{
    return std::realloc(p, size);
}

void LowLevelAllocator::Free(void* p, size_t size)
{
    std::free(p);
}
