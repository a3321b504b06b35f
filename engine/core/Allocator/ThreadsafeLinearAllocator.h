// The job-lifetime allocator "ALLOC_TEMP_JOB" behind label 99 "TempJobAlloc": lock-free bump
// allocation in large blocks shared by all threads. A block is reused once all of its entries are
// freed and the current block fills (or at once, when no block is current); blocks go back to the
// system only when the allocator is destroyed. Requests of a block or more, and every request
// while all blocks are in use, spill to label 100 "TempOverflow".
//
// Entry header in front of the caller's pointer p: p - 16 the requested size (64-bit); p - 8 a
// 32-bit word (bit 0 overflow, bits 1-8 block index, bits 9-31 distance from the start of the
// reserved span to p); p - 4 the marker 0xCACEF00D while live, 0xCDCDCDCD once freed.
//
// Any thread may call every operation. The allocation path takes two atomic additions and the
// free path one; the mutex serialises only block selection and the reset of a freed block.
// Deallocate trusts its caller (no ownership test); `OwnsEntry` is the exact test for callers
// that must not hand it foreign pointers.
#pragma once

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Threads/Mutex.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class AddressTable;

class ThreadsafeLinearAllocator : public BaseAllocator
{
public:
    // At most 256 blocks (the header's block index has 8 bits); more are clamped to 256.
    ThreadsafeLinearAllocator(int blockSize, int maxBlocks, const char* name);
    ~ThreadsafeLinearAllocator() override;

    // Null when the spill fails, or when the alignment is too large for the entry header
    // (8 MiB or more).
    void* Allocate(size_t size, int align) override;
    void* Reallocate(void* p, size_t size, int align) override;
    void Deallocate(void* p) override;
    // Deallocate, answering true: no ownership test.
    bool TryDeallocate(void* p) override;
    // Inside one of the blocks, or (while spills are live) a live spilled entry or a block the
    // label-100 allocator claims.
    bool Contains(const void* p) override;
    size_t GetPtrSize(const void* p) override;

    // Whether `p` is exactly one of this allocator's live entries: inside one of its blocks with
    // a consistent header, or a live spilled entry, and in both cases marked live. Reads no
    // memory it does not own.
    bool OwnsEntry(const void* p);

    size_t GetAllocatedMemorySize() const override;
    size_t GetReservedMemorySize() const override;

    int GetBlockCount() const { return m_NumBlocks.load(); }
    int GetCurrentBlockIndex() const { return m_CurrentBlock.load(); }
    int GetLiveOverflowCount() const { return m_OverflowCount.load(); }

    enum : uint32_t
    {
        kLiveMarker = 0xCACEF00D,
        kFreedMarker = 0xCDCDCDCD,
    };

private:
    struct Block;

    void* AllocateOverflow(size_t size, uintptr_t align, size_t span);
    // Mutex held: makes an idle block (or a new one) current; false when there is none.
    bool SelectBlock();
    void SetCurrentBlock(int32_t index);
    bool IsLiveOverflowEntry(const void* p);

    Block* m_Blocks;
    std::atomic<int32_t> m_CurrentBlock;
    std::atomic<int32_t> m_NumBlocks;
    std::atomic<int32_t> m_OverflowCount;
    int32_t m_BlockSize;
    int32_t m_MaxBlocks;
    Mutex m_Mutex;
    // The live spilled entries, by caller's pointer, so that ownership of a pointer outside the
    // blocks is decided without reading memory in front of it.
    Mutex m_OverflowMutex;
    AddressTable* m_OverflowEntries;
};
