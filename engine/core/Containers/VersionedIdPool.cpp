/*
 * Hands out versioned handles from a growing array whose free entries form a linked list. Freeing
 * pushes an index on the front and allocating pops it, so the index freed last is reused first. A
 * head equal to the array size means that no freed entry is left.
 */
#include "engine/core/Containers/VersionedIdPool.h"

#include "engine/core/Logging/LogAssert.h"

VersionedIdPool::VersionedIdPool(MemLabel label) : m_Entries(label), m_FreeHead(1)
{
    m_Entries.PushBack(kIndexMask);
}

VersionedIdPool::~VersionedIdPool()
{
    m_Entries.ClearDealloc();
    m_FreeHead = -1;
}

uint32_t VersionedIdPool::Allocate()
{
    const uint32_t count = static_cast<uint32_t>(m_Entries.size());
    // In a new pool head and size are both 1: entry 1 is appended linking to 2, the head becomes 2
    // and the handle is 0x01000001.
    if (static_cast<uint32_t>(m_FreeHead) == count)
        m_Entries.PushBack((count + 1) & kIndexMask);
    // Every index is in use: the last link wrapped round to the reserved entry 0.
    if (m_FreeHead == 0)
    {
        NUVRA_ERROR_MSG("VersionedIdPool: all 16777215 identifiers are in use");
        return 0;
    }
    const uint32_t index = static_cast<uint32_t>(m_FreeHead);
    uint32_t& entry = m_Entries[index];
    m_FreeHead = static_cast<int32_t>(entry & kIndexMask);
    entry = index | ((entry + kVersionIncrement) & kVersionMask);
    return entry;
}

void VersionedIdPool::FreeIndex(uint32_t index)
{
    if (index == 0 || index >= m_Entries.size())
        return;
    uint32_t& entry = m_Entries[index];
    entry = (entry & kVersionMask) | (static_cast<uint32_t>(m_FreeHead) & kIndexMask);
    m_FreeHead = static_cast<int32_t>(index);
}

bool VersionedIdPool::IsValid(uint32_t handle) const
{
    const uint32_t index = handle & kIndexMask;
    return index < m_Entries.size() && m_Entries[index] == handle;
}

void VersionedIdPool::FreeAll()
{
    const uint32_t count = static_cast<uint32_t>(m_Entries.size());
    for (uint32_t i = 1; i < count; ++i)
    {
        // Entries already on the free list link elsewhere and are skipped, which keeps their links
        // intact.
        if ((m_Entries[i] & kIndexMask) == i)
            FreeIndex(i);
    }
}
