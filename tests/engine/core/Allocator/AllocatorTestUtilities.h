// Helpers shared by the tests that look at blocks and at the allocators' counters.
#pragma once

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"

#include <cstdint>

inline uintptr_t Address(const void* p)
{
    return reinterpret_cast<uintptr_t>(p);
}

// Blocks live in the allocator that serves `label`.
inline int LiveAllocations(MemLabel label)
{
    return GetMemoryManager().GetAllocator(label)->GetNumberOfAllocations();
}
