#include "engine/core/Strings/EngineString.h"

#include "engine/core/Allocator/MemoryManager.h"

#include <new>

void* EngineContainerAllocate(size_t bytes, MemLabel label)
{
    void* p = AllocateMemory(bytes, 16, label);
    // The memory manager has already reported the exhaustion; a standard container must not be
    // handed null.
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void EngineContainerFree(void* p, MemLabel label)
{
    FreeMemory(p, label);
}
