// Intermediate renderers of one kind live in a memory pool of their own: `NewInPool` builds one
// in a block of the pool (null when the pool has no block; the block goes back if the
// constructor throws), `DeleteInPool` destroys it and returns its block. Main thread only.
#pragma once

#include "engine/core/Allocator/MemoryPool.h"

#include <new>

template <class T>
T* NewInPool(MemoryPool& pool)
{
    void* block = pool.Allocate();
    if (block == nullptr)
        return nullptr;
    try
    {
        return new (block) T();
    }
    catch (...)
    {
        pool.Deallocate(block);
        throw;
    }
}

template <class T>
void DeleteInPool(T* renderer, MemoryPool& pool)
{
    void* block = renderer;
    renderer->~T();
    pool.Deallocate(block);
}
