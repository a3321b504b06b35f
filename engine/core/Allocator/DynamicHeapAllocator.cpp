/*
 * Rounds a request, picks one of two pool lists by size and tries the front pool, then the others,
 * then a new pool; what the pools cannot serve becomes a system block with a header and a linked
 * record. Frees and resizes find their way back by address: a pointer inside a pool's memory
 * belongs to that pool, otherwise the large records or the header answer. Each pool counts its
 * used blocks, and the free that brings the count to 0 releases the pool. The byte counters must
 * be changed by the same amounts on both paths. Public methods call one another while holding the
 * mutex, so it has to be recursive.
 */
#include "engine/core/Allocator/DynamicHeapAllocator.h"

#include "deps/tlsf/tlsf.h"
#include "engine/core/Allocator/LowLevelAllocator.h"
#include "engine/core/Allocator/internal/AllocationHeader.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Threads/Thread.h"

#include <cstring>
#include <initializer_list>

// The record is a system allocation of its own, outside the pool memory it describes. `size` is 32
// bits wide, which is why `CreatePool` refuses larger pools.
struct DynamicHeapAllocator::PoolElement
{
    PoolElement* prev;
    PoolElement* next;
    tlsf_t tlsfPool;
    void* memory;
    uint32_t size;
    uint32_t allocationCount;

    bool Holds(const void* p) const
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(p);
        const uintptr_t start = reinterpret_cast<uintptr_t>(memory);
        // Subtracting first avoids forming `start + size`, which could overflow for memory at the
        // top of the address space.
        return address >= start && address - start < size;
    }
};

// `allocation` and `allocationSize` are what the system gave and must get back; `userPtr` is the
// address handed out. `requestedSize` is the size after rounding, not the caller's original
// figure.
struct DynamicHeapAllocator::LargeAllocation
{
    LargeAllocation* next;
    void* allocation;
    void* userPtr;
    size_t allocationSize;
    size_t requestedSize;
};

namespace
{
constexpr int kLargeAllocationAttempts = 5;
// Multiplied by the attempt number: the four waits are 0.05, 0.10, 0.15 and 0.20, so a request
// that fails for good sleeps 0.5 in total.
constexpr double kLargeAllocationRetryDelay = 0.05;
constexpr size_t kSizeClassRoundingStart = 32;
constexpr int kSizeClassSubdivisionLog2 = 5;

// Locks for its scope only when asked to.
class OptionalLock : public NonCopyable
{
public:
    OptionalLock(Mutex& mutex, bool lock) : m_Mutex(lock ? &mutex : nullptr)
    {
        if (m_Mutex)
            m_Mutex->Lock();
    }
    ~OptionalLock()
    {
        if (m_Mutex)
            m_Mutex->Unlock();
    }

private:
    Mutex* m_Mutex;
};

size_t AlignmentOf(int align)
{
    // Zero and negative alignments become 1, which keeps the mask arithmetic in
    // `RoundUpToAlignment` valid.
    return align > 1 ? static_cast<size_t>(align) : 1;
}

// `size` rounded up to `align` (a power of two); SIZE_MAX when that does not fit.
size_t RoundUpToAlignment(size_t size, size_t align)
{
    if (size > SIZE_MAX - (align - 1))
        return SIZE_MAX;
    return (size + align - 1) & ~(align - 1);
}

// The size a request is served with: rounded up to the alignment and, above 32 bytes, further up
// to a multiple of 2^(floor(log2) - 5) so that it starts one of the pool heap's size classes and
// the heap hands out exactly that size.
size_t RoundRequestSize(size_t size, size_t align)
{
    size = RoundUpToAlignment(size, align);
    if (size <= kSizeClassRoundingStart || size == SIZE_MAX)
        return size;
    // For 5000 bytes at alignment 16 the first rounding gives 5008; floor(log2) is 12, the step is
    // 2^7 = 128 and the result is 5120. From 33 to 63 the step is 1 and changes nothing.
    const int log2 = 63 - __builtin_clzll(static_cast<unsigned long long>(size));
    return RoundUpToAlignment(size, size_t(1) << (log2 - kSizeClassSubdivisionLog2));
}

void CountUsedBlock(void* ptr, size_t size, int used, void* user)
{
    if (used)
        ++*static_cast<uint32_t*>(user);
}
} // namespace

DynamicHeapAllocator::DynamicHeapAllocator(size_t poolSize, size_t splitThreshold, bool useLocking, const char* name)
    : BaseAllocator(name)
    , m_SplitThreshold(splitThreshold)
    , m_SmallTLSFPools{nullptr, nullptr}
    , m_LargeTLSFPools{nullptr, nullptr}
    , m_UseLocking(useLocking)
    , m_PoolSize(poolSize)
    , m_FirstLargeAllocation(nullptr)
{
}

DynamicHeapAllocator::~DynamicHeapAllocator()
{
    Mutex::AutoLock lock(m_DHAMutex);
    for (PoolList* list : {&m_SmallTLSFPools, &m_LargeTLSFPools})
    {
        // `ReleasePool` unlinks the pool it is given, so `first` moves on each time and the loop
        // ends.
        while (list->first)
            ReleasePool(*list, list->first);
    }
    // The blocks themselves stay valid for whoever still holds them; only the records go.
    while (LargeAllocation* record = m_FirstLargeAllocation)
    {
        m_FirstLargeAllocation = record->next;
        LowLevelAllocator::Free(record, sizeof(LargeAllocation));
    }
}

void* DynamicHeapAllocator::Allocate(size_t size, int align)
{
    OptionalLock lock(m_DHAMutex, m_UseLocking);
    const size_t alignment = AlignmentOf(align);
    const size_t rounded = RoundRequestSize(size, alignment);
    // A rounded size equal to the threshold goes to the large list.
    PoolList& list = rounded < m_SplitThreshold ? m_SmallTLSFPools : m_LargeTLSFPools;

    PoolElement* pool = nullptr;
    void* p = AllocateFromPools(list, rounded, alignment, pool);
    if (p)
    {
        ++pool->allocationCount;
        // Counts the block's real size, which can exceed the rounded request; `TryDeallocate`
        // subtracts the same measure.
        m_TotalAllocatedBytes += tlsf_block_size(p);
    }
    else
    {
        p = AllocateLarge(rounded, alignment);
        if (!p)
            return nullptr;
    }
    UpdatePeak();
    ++m_NumAllocations;
    return p;
}

// With a pool size of 16 MiB, a request of 4 MiB up to just under 16 MiB tries the front pool
// only, and a smaller one may search the whole list and open a pool. On success `pool` is set to
// the owner, whose count the caller raises; on null it is untouched.
void* DynamicHeapAllocator::AllocateFromPools(PoolList& list, size_t size, size_t align, PoolElement*& pool)
{
    if (size < m_PoolSize && list.first)
    {
        if (void* p = tlsf_memalign(list.first->tlsfPool, align, size))
        {
            pool = list.first;
            return p;
        }
    }
    if (size >= m_PoolSize / 4)
        return nullptr;

    // The front pool has just failed; the others are tried from the back.
    for (PoolElement* candidate = list.last; candidate && candidate != list.first; candidate = candidate->prev)
    {
        if (void* p = tlsf_memalign(candidate->tlsfPool, align, size))
        {
            // The pool that had room moves to the front, where the next request looks first.
            // Relinking changes `prev`, so the loop must not continue after it.
            Unlink(list, candidate);
            PushFront(list, candidate);
            pool = candidate;
            return p;
        }
    }

    PoolElement* created = CreatePool(list, size);
    if (!created)
        return nullptr;
    void* p = tlsf_memalign(created->tlsfPool, align, size);
    if (!p)
    {
        // Only an alignment too large for a whole pool gets here; an empty pool is not kept.
        ReleasePool(list, created);
        return nullptr;
    }
    pool = created;
    return p;
}

// Halves the pool size while the system refuses, as long as it stays above twice the request. For
// a 1 MiB request and 16 MiB pools it tries 16, 8 and 4 MiB and gives up at 2 MiB.
DynamicHeapAllocator::PoolElement* DynamicHeapAllocator::CreatePool(PoolList& list, size_t size)
{
    size_t poolSize = m_PoolSize;
    void* memory = LowLevelAllocator::Malloc(poolSize);
    while (!memory)
    {
        poolSize /= 2;
        if (poolSize <= size * 2)
            return nullptr;
        memory = LowLevelAllocator::Malloc(poolSize);
    }

    tlsf_t heap = poolSize <= UINT32_MAX ? tlsf_create_with_pool(memory, poolSize) : nullptr;
    PoolElement* pool = heap ? static_cast<PoolElement*>(LowLevelAllocator::Malloc(sizeof(PoolElement))) : nullptr;
    // Covers both a heap that could not be set up and a missing record; the reserved counter has
    // not been raised yet, so only the memory needs undoing.
    if (!pool)
    {
        LowLevelAllocator::Free(memory, poolSize);
        return nullptr;
    }
    pool->prev = nullptr;
    pool->next = nullptr;
    pool->tlsfPool = heap;
    pool->memory = memory;
    pool->size = static_cast<uint32_t>(poolSize);
    pool->allocationCount = 0;
    m_TotalReservedBytes += poolSize;
    PushFront(list, pool);
    return pool;
}

void DynamicHeapAllocator::ReleasePool(PoolList& list, PoolElement* pool)
{
    // The record goes last because the steps before it still read its fields. The pool pointer is
    // dead once this returns.
    Unlink(list, pool);
    tlsf_destroy(pool->tlsfPool);
    m_TotalReservedBytes -= pool->size;
    LowLevelAllocator::Free(pool->memory, pool->size);
    LowLevelAllocator::Free(pool, sizeof(PoolElement));
}

void* DynamicHeapAllocator::AllocateLarge(size_t size, size_t align)
{
    // The system block is larger than `size` because it also has to hold the allocation header.
    const size_t systemSize = AllocationHeader::GetSystemBlockSize(size, static_cast<int>(align));
    void* block = nullptr;
    // A size whose system request does not fit cannot succeed later: no probes, no waiting.
    if (systemSize != SIZE_MAX)
    {
        for (int attempt = 1;; ++attempt)
        {
            block = LowLevelAllocator::Malloc(systemSize);
            // The fifth failure leaves without a probe message or a wait and is reported below as
            // out of memory.
            if (block || attempt == kLargeAllocationAttempts)
                break;
            printf_console("DynamicHeapAllocator allocation probe %d failed - Could not get memory for large allocation %llu.\n",
                           attempt, static_cast<unsigned long long>(size));
            Thread::Sleep(attempt * kLargeAllocationRetryDelay);
        }
    }
    // A block without a record could not be found again when freed, so failing to get the record
    // fails the whole request.
    LargeAllocation* record =
        block ? static_cast<LargeAllocation*>(LowLevelAllocator::Malloc(sizeof(LargeAllocation))) : nullptr;
    if (!record)
    {
        LowLevelAllocator::Free(block, systemSize);
        printf_console("DynamicHeapAllocator out of memory - Could not get memory for large allocation %llu!\n",
                       static_cast<unsigned long long>(size));
        return nullptr;
    }

    void* p = AllocationHeader::Set(block, size, static_cast<int>(align));
    record->allocation = block;
    record->userPtr = p;
    record->allocationSize = systemSize;
    record->requestedSize = size;
    {
        Mutex::AutoLock listLock(m_DHAMutex);
        record->next = m_FirstLargeAllocation;
        m_FirstLargeAllocation = record;
    }
    m_TotalReservedBytes += size;
    m_TotalAllocatedBytes += size;
    // Only the excess over `size` is book-keeping; `size` itself counts as reserved and allocated.
    // `TryDeallocate` reverses all three from the record.
    m_BookKeepingMemoryUsage += systemSize - size;
    return p;
}

void* DynamicHeapAllocator::Reallocate(void* p, size_t size, int align)
{
    if (!p)
        return Allocate(size, align);
    if (size == 0)
    {
        Deallocate(p);
        return nullptr;
    }

    OptionalLock lock(m_DHAMutex, m_UseLocking);
    size_t oldSize;
    PoolList* list = nullptr;
    if (PoolElement* pool = FindPool(p, list))
    {
        // Must be read before the resize, which may free or change the old block.
        oldSize = tlsf_block_size(p);
        const size_t alignment = AlignmentOf(align);
        // Rounds to the alignment only, not to a size class as `Allocate` does. The block stays in
        // the same pool, so neither the pool's count nor the number of allocations changes.
        if (void* resized = tlsf_realloc_aligned(pool->tlsfPool, p, alignment, RoundUpToAlignment(size, alignment)))
        {
            // The new size is added before the old one is removed, so the peak sees both. With
            // 1000 bytes in total, growing a block from 200 to 300 offers 1300 as the peak and
            // leaves 1100.
            m_TotalAllocatedBytes += tlsf_block_size(resized);
            UpdatePeak();
            m_TotalAllocatedBytes -= oldSize;
            return resized;
        }
    }
    else
    {
        oldSize = AllocationHeader::GetRequestedSize(p);
    }

    // Reached when the pool has no room, and for every large block, even one that shrinks. The new
    // block may come from another pool or list. On failure the old block is still valid and stays
    // with the caller.
    void* moved = Allocate(size, align);
    if (!moved)
        return nullptr;
    std::memcpy(moved, p, oldSize < size ? oldSize : size);
    Deallocate(p);
    return moved;
}

void DynamicHeapAllocator::Deallocate(void* p)
{
    TryDeallocate(p);
}

bool DynamicHeapAllocator::TryDeallocate(void* p)
{
    // Null counts as handled and answers true.
    if (!p)
        return true;
    OptionalLock lock(m_DHAMutex, m_UseLocking);

    PoolList* list = nullptr;
    if (PoolElement* pool = FindPool(p, list))
    {
        // The size has to be read while the block is still allocated.
        m_TotalAllocatedBytes -= tlsf_block_size(p);
        --m_NumAllocations;
        --pool->allocationCount;
        tlsf_free(pool->tlsfPool, p);
        if (pool->allocationCount == 0)
            ReleasePool(*list, pool);
        return true;
    }

    LargeAllocation* record = nullptr;
    {
        Mutex::AutoLock listLock(m_DHAMutex);
        // `link` points at the pointer that leads to the current record, so the head and later
        // records are removed by the same assignment.
        for (LargeAllocation** link = &m_FirstLargeAllocation; *link; link = &(*link)->next)
        {
            if ((*link)->userPtr == p)
            {
                record = *link;
                *link = record->next;
                break;
            }
        }
    }
    // Neither a pool nor a record knows the address: no counter has changed, and `Deallocate`
    // drops this answer.
    if (!record)
        return false;
    m_TotalAllocatedBytes -= record->requestedSize;
    m_TotalReservedBytes -= record->requestedSize;
    m_BookKeepingMemoryUsage -= record->allocationSize - record->requestedSize;
    --m_NumAllocations;
    LowLevelAllocator::Free(record->allocation, record->allocationSize);
    LowLevelAllocator::Free(record, sizeof(LargeAllocation));
    return true;
}

bool DynamicHeapAllocator::Contains(const void* p)
{
    OptionalLock lock(m_DHAMutex, m_UseLocking || !Thread::CurrentThreadIsMainThread());
    PoolList* list = nullptr;
    return FindPool(p, list) != nullptr || FindLargeAllocation(p) != nullptr;
}

size_t DynamicHeapAllocator::GetPtrSize(const void* p)
{
    OptionalLock lock(m_DHAMutex, m_UseLocking || !Thread::CurrentThreadIsMainThread());
    PoolList* list = nullptr;
    // A pool block reports its usable size, which may exceed what was asked for; any other pointer
    // is assumed to have a header in front of it.
    if (FindPool(p, list))
        return tlsf_block_size(const_cast<void*>(p));
    return AllocationHeader::GetRequestedSize(p);
}

bool DynamicHeapAllocator::CheckIntegrity()
{
    Mutex::AutoLock lock(m_DHAMutex);
    bool consistent = true;
    for (PoolList* list : {&m_SmallTLSFPools, &m_LargeTLSFPools})
    {
        for (PoolElement* pool = list->first; pool; pool = pool->next)
        {
            if (tlsf_check(pool->tlsfPool) != 0)
            {
                consistent = false;
                // A faulty heap is not walked, but the remaining pools are still checked.
                continue;
            }
            uint32_t used = 0;
            tlsf_walk_pool(pool->tlsfPool, CountUsedBlock, &used);
            if (used != pool->allocationCount)
                consistent = false;
        }
    }
    return consistent;
}

DynamicHeapAllocator::PoolElement* DynamicHeapAllocator::FindPool(const void* p, PoolList*& list)
{
    for (PoolList* candidate : {&m_SmallTLSFPools, &m_LargeTLSFPools})
    {
        for (PoolElement* pool = candidate->first; pool; pool = pool->next)
        {
            // Any address inside the pool matches, not just the start of a block, whereas
            // `FindLargeAllocation` accepts only the exact address handed out. `Contains` inherits
            // this difference.
            if (pool->Holds(p))
            {
                list = candidate;
                return pool;
            }
        }
    }
    return nullptr;
}

DynamicHeapAllocator::LargeAllocation* DynamicHeapAllocator::FindLargeAllocation(const void* p)
{
    for (LargeAllocation* record = m_FirstLargeAllocation; record; record = record->next)
    {
        if (record->userPtr == p)
            return record;
    }
    return nullptr;
}

// List changes are locked even without the locking flag.
void DynamicHeapAllocator::PushFront(PoolList& list, PoolElement* pool)
{
    Mutex::AutoLock lock(m_DHAMutex);
    pool->prev = nullptr;
    pool->next = list.first;
    if (list.first)
        list.first->prev = pool;
    else
        list.last = pool;
    list.first = pool;
}

void DynamicHeapAllocator::Unlink(PoolList& list, PoolElement* pool)
{
    Mutex::AutoLock lock(m_DHAMutex);
    // A missing neighbour means the pool is at that end of the list, so the list's own pointer is
    // moved instead.
    if (pool->prev)
        pool->prev->next = pool->next;
    else
        list.first = pool->next;
    if (pool->next)
        pool->next->prev = pool->prev;
    else
        list.last = pool->prev;
    pool->prev = nullptr;
    pool->next = nullptr;
}
