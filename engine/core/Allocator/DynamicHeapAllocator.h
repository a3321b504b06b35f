// An allocator of pools, each a two-level segregated-fit heap over one block of system memory,
// plus large blocks taken one by one from the system. It is the memory manager's fallback
// ("ALLOC_FALLBACK"): it serves every label before the engine's set-up and after its shutdown,
// including static initialisers and the global operators, so it takes all its memory and records
// from `LowLevelAllocator` and never allocates through the memory manager or `operator new`.
//
// Requests are rounded to the heap's size classes. Those whose rounded size is below the split
// threshold use the first pool list, the others the second. A request below a quarter of the
// pool size may open a new pool; one of at least the pool size always becomes a large block. A
// pool is returned to the system as soon as its last block is freed.
//
// Threads: with the locking flag every operation runs under the allocator's recursive mutex;
// without it only list changes are locked, and `Contains` / `GetPtrSize` lock whenever the caller
// is not the main thread. Destruction returns every pool to the system; large blocks still
// allocated stay valid and belong to whoever holds them.
#pragma once

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Threads/Mutex.h"

#include <cstddef>
#include <cstdint>

class DynamicHeapAllocator : public BaseAllocator
{
public:
    DynamicHeapAllocator(size_t poolSize, size_t splitThreshold, bool useLocking, const char* name);
    ~DynamicHeapAllocator() override;

    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* p, size_t size, int align) override;
    void Deallocate(void* p) override;
    bool TryDeallocate(void* p) override;
    bool Contains(const void* p) override;
    size_t GetPtrSize(const void* p) override;
    // Runs the heap's consistency check and a walk over every pool; false when a pool is
    // inconsistent or holds a different number of used blocks than it has handed out.
    bool CheckIntegrity() override;

private:
    struct PoolElement;
    struct LargeAllocation;
    struct PoolList
    {
        PoolElement* first;
        PoolElement* last;
    };

    // The pool whose memory holds `p`, and the list it is in; null when none does.
    PoolElement* FindPool(const void* p, PoolList*& list);
    LargeAllocation* FindLargeAllocation(const void* p);
    void* AllocateFromPools(PoolList& list, size_t size, size_t align, PoolElement*& pool);
    PoolElement* CreatePool(PoolList& list, size_t size);
    void ReleasePool(PoolList& list, PoolElement* pool);
    void* AllocateLarge(size_t size, size_t align);
    void PushFront(PoolList& list, PoolElement* pool);
    void Unlink(PoolList& list, PoolElement* pool);

    size_t m_SplitThreshold;
    PoolList m_SmallTLSFPools;
    PoolList m_LargeTLSFPools;
    Mutex m_DHAMutex;
    bool m_UseLocking;
    size_t m_PoolSize;
    LargeAllocation* m_FirstLargeAllocation;
};
