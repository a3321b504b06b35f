/*
 * Numbers allocators from one shared atomic counter, the first getting 1, and supplies a default
 * try-free built on the virtual `Contains` and `Deallocate`.
 */
#include "engine/core/Allocator/BaseAllocator.h"

#include <atomic>

namespace
{
std::atomic<int32_t> s_NextAllocatorIdentifier{0};
}

BaseAllocator::BaseAllocator(const char* name)
    : m_Name(name)
    , m_AllocatorIdentifier(s_NextAllocatorIdentifier.fetch_add(1) + 1)
    , m_NumAllocations(0)
    , m_TotalAllocatedBytes(0)
    , m_TotalReservedBytes(0)
    , m_PeakAllocatedBytes(0)
    , m_BookKeepingMemoryUsage(0)
{
}

BaseAllocator::~BaseAllocator() = default;

bool BaseAllocator::TryDeallocate(void* p)
{
    // Two separate virtual calls: a lock taken inside one does not span both.
    if (!Contains(p))
        return false;
    Deallocate(p);
    return true;
}
