// The common interface of every engine allocator. The memory manager routes each memory label
// to one allocator; allocators lock themselves (the manager takes no lock on the allocation
// path). Counters are plain fields that each allocator keeps under its own lock.
//
// Alignments handed to allocators are already raised to a multiple of 16 by the memory manager.
#pragma once

#include "engine/core/Utilities/NonCopyable.h"

#include <cstddef>
#include <cstdint>

class BaseAllocator : public NonCopyable
{
public:
    explicit BaseAllocator(const char* name);
    virtual ~BaseAllocator();

    // Null on failure.
    virtual void* Allocate(size_t size, int align) = 0;
    virtual void* Reallocate(void* p, size_t size, int align) = 0;
    virtual void Deallocate(void* p) = 0;
    // Frees the block when it is this allocator's own; answers whether it was.
    virtual bool TryDeallocate(void* p);
    virtual bool Contains(const void* p) = 0;
    virtual size_t GetPtrSize(const void* p) = 0;

    virtual bool IsAvailable() { return true; }
    virtual bool CheckIntegrity() { return true; }

    virtual size_t GetAllocatedMemorySize() const { return m_TotalAllocatedBytes; }
    virtual size_t GetReservedMemorySize() const { return m_TotalReservedBytes; }
    virtual size_t GetPeakAllocatedMemorySize() const { return m_PeakAllocatedBytes; }
    virtual size_t GetBookKeepingMemorySize() const { return m_BookKeepingMemoryUsage; }
    virtual int GetNumberOfAllocations() const { return m_NumAllocations; }

    // Per-thread set-up and clean-up; only the thread-temporary allocator uses them.
    virtual void ThreadInitialize(BaseAllocator* allocator) {}
    virtual void ThreadCleanup() {}
    // Called once a frame (cleanup false) and once at engine clean-up (cleanup true).
    virtual void FrameMaintenance(bool cleanup) {}

    const char* GetName() const { return m_Name; }
    int32_t GetAllocatorIdentifier() const { return m_AllocatorIdentifier; }

protected:
    // Raises the peak to the current allocated size when that is higher.
    void UpdatePeak()
    {
        if (m_TotalAllocatedBytes > m_PeakAllocatedBytes)
            m_PeakAllocatedBytes = m_TotalAllocatedBytes;
    }

    const char* m_Name;
    int32_t m_AllocatorIdentifier;
    int32_t m_NumAllocations;
    uint64_t m_TotalAllocatedBytes;
    uint64_t m_TotalReservedBytes;
    uint64_t m_PeakAllocatedBytes;
    uint64_t m_BookKeepingMemoryUsage;
};
