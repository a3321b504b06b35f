// The job-lifetime allocator "ALLOC_TEMP_JOB" behind label 99 "TempJobAlloc": lock-free bump
// allocation in large blocks of one table shared by all threads. Each thread slot
// (internal/ThreadSlot.h) has a current block of its own, so that threads bump apart; an entry
// may be freed on any thread. A block is reused once all of its entries are freed and no slot
// holds it, when a slot's current block fills (or at once, for a slot that has no current block
// because all were in use); blocks go back to the system only when the allocator is destroyed.
// A slot's current block, emptied by the slot's own thread, bumps from its start again. Requests
// of a block or more, and every request while all blocks are in use, spill to label 100
// "TempOverflow". A thread's `ThreadCleanup` lets go of its slot's block; an exited thread's
// slot otherwise keeps it for the next thread in the slot.
//
// Entry header in front of the caller's pointer p: p - 16 the requested size (64-bit); p - 8 a
// 32-bit word (bit 0 overflow, bits 1-8 block index, bits 9-31 distance from the start of the
// reserved span to p); p - 4 the marker 0xCACEF00D while live, 0xCDCDCDCD once freed.
//
// Any thread may call every operation. The allocation path takes one atomic addition (a block's
// used bytes and live count change together) on the slot's own block and the free path one; the
// mutex serialises only block selection and the reset of a freed block. Threads without a slot
// share one current block, as all threads would.
// Deallocate trusts its caller (no ownership test); `OwnsEntry` is the exact test for callers
// that must not hand it foreign pointers.
#pragma once

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/internal/ThreadSlot.h"
#include "engine/core/Threads/Mutex.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>

class AddressTable;

class ThreadsafeLinearAllocator final : public BaseAllocator
{
public:
    // At most 256 blocks (the header's block index has 8 bits); more are clamped to 256.
    ThreadsafeLinearAllocator(int blockSize, int maxBlocks, const char* name);
    ~ThreadsafeLinearAllocator() override;

    // Null when the spill fails, or when the alignment is too large for the entry header
    // (8 MiB or more).
    // Inline for the memory manager's label-99 path: the common case places the entry in the
    // current block with one atomic addition; the rest is out of line.
    void* Allocate(size_t size, int align) override
    {
        const uintptr_t alignment = uintptr_t(align > 0 ? align : 1);
        const uint64_t blockSize = uint64_t(m_BlockSize);
        SlotBlock& slot = CallerSlot();
        const int32_t index = slot.current.load();
        if (index < 0 || alignment > kMaxEntryAlignment || size >= blockSize || alignment + 15 >= blockSize - size)
            return AllocateOutsideBlocks(size, align);
        const uint64_t span = size + alignment + 15;
        Block& block = m_Blocks[index];
        const uint32_t start = UsedBytes(block.usage.fetch_add(kOneEntry + span));
        if (start + span > blockSize)
            return AllocateAfterFullAttempt(size, alignment, span, index, slot);
        return WriteEntry(block.memory + start, size, alignment, uint32_t(index) << 1);
    }
    void* Reallocate(void* p, size_t size, int align) override;
    // Inline for the memory manager's label-99 path: an entry of a block is one atomic
    // subtraction; overflow entries are freed out of line.
    void Deallocate(void* p) override
    {
        if (p == nullptr)
            return;
        uint32_t word;
        memcpy(&word, static_cast<char*>(p) - 8, sizeof(word));
        if ((word & 1) != 0)
        {
            DeallocateOverflow(p, word);
            return;
        }
        const uint32_t marker = kFreedMarker;
        memcpy(static_cast<char*>(p) - 4, &marker, sizeof(marker));
        const int32_t index = int32_t((word >> 1) & 0xFF);
        if (LiveCount(m_Blocks[index].usage.fetch_sub(kOneEntry)) == 1)
            BlockEmptied(index);
    }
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

    // Lets go of the calling thread's current block, for any slot to select once it is empty.
    void ThreadCleanup() override;

    int GetBlockCount() const { return m_NumBlocks.load(); }
    // The calling thread's current block; -1 when it has none.
    int GetCurrentBlockIndex();
    int GetLiveOverflowCount() const { return m_OverflowCount.load(); }

    enum : uint32_t
    {
        kLiveMarker = 0xCACEF00D,
        kFreedMarker = 0xCDCDCDCD,
    };

private:
    // The record: the block's memory, then its used bytes and its live-allocation count (signed
    // 32-bit each, in that order), held in one 64-bit word so that an allocation adds to both
    // with one atomic addition: the used bytes in the low half, the count in the high half.
    // A cache line each, so that threads bumping in their own blocks do not share one.
    struct alignas(64) Block
    {
        char* memory = nullptr;
        std::atomic<uint64_t> usage{0};
    };
    // Kept apart from the blocks, so that selection looks at whom a block belongs to without
    // taking the line its holder bumps in: `holder` is the slot whose current block it is, or -1,
    // and `lastHolder` the slot that held it last (a slot takes back its own idle blocks first,
    // whose memory its processor's cache still holds); both written under the mutex.
    struct BlockHolder
    {
        std::atomic<int32_t> holder{-1};
        std::atomic<int32_t> lastHolder{-1};
    };
    static constexpr int32_t kNotSelected = -2;
    static constexpr int32_t kStarving = -1;
    // A slot's current block: an index, kNotSelected before the slot's first allocation, or -1
    // once selection failed (the slot is then counted in m_StarvingSlots). Written under the mutex.
    struct alignas(64) SlotBlock
    {
        std::atomic<int32_t> current{kNotSelected};
    };
    static constexpr uint64_t kOneEntry = uint64_t(1) << 32;
    // The distance field of the entry header has 23 bits; the distance is at most alignment + 15.
    static constexpr uintptr_t kMaxEntryAlignment = (uintptr_t(1) << 23) - 1 - 15;

    // The used bytes as an unsigned figure: a full block's keep growing under concurrent attempts
    // (at most one per thread beyond the block size), far below 2^32 for blocks of the 32-bit
    // size range and any realistic thread count.
    static uint32_t UsedBytes(uint64_t usage) { return uint32_t(usage); }
    static int32_t LiveCount(uint64_t usage) { return int32_t(uint32_t(usage >> 32)); }

    // Places an entry in a span and writes its header; answers the caller's pointer.
    static void* WriteEntry(char* spanStart, uint64_t size, uintptr_t align, uint32_t lowBits)
    {
        const uintptr_t start = reinterpret_cast<uintptr_t>(spanStart);
        char* p = spanStart + (((start + 16 + align - 1) & ~(align - 1)) - start);
        const uint32_t word = uint32_t((p - spanStart) << 9) | lowBits;
        const uint32_t marker = kLiveMarker;
        memcpy(p - 16, &size, sizeof(size));
        memcpy(p - 8, &word, sizeof(word));
        memcpy(p - 4, &marker, sizeof(marker));
        return p;
    }

    SlotBlock& CallerSlot()
    {
        const int slot = CurrentThreadSlot();
        return m_SlotBlocks[slot >= 0 ? slot : kThreadSlotCount];
    }
    int32_t SlotIndex(const SlotBlock& slot) const { return int32_t(&slot - m_SlotBlocks); }

    // The attempt on block `index` did not fit: gives its count back, selects the slot's next
    // block and places the entry there or in the overflow.
    void* AllocateAfterFullAttempt(size_t size, uintptr_t align, uint64_t span, int32_t index, SlotBlock& slot);
    // No current block, a request of a block or more, or an alignment the header cannot hold.
    void* AllocateOutsideBlocks(size_t size, int align);
    void DeallocateOverflow(void* p, uint32_t word);
    // The last entry of block `index` went. The calling thread's own current block bumps from its
    // start again; one that no slot holds goes to a slot without a block (ReuseIdleBlock).
    void BlockEmptied(int32_t index);
    // The last entry of `block`, which no slot holds, went while a slot has no current block:
    // makes it current for the freeing thread's slot when that one has none, else for the first
    // slot without one.
    void ReuseIdleBlock(Block& block, int32_t index);
    void* AllocateOverflow(size_t size, uintptr_t align, size_t span);
    // Mutex held: lets go of the slot's current block and makes an idle block (or a new one)
    // current for the slot; false (the slot then has none) when there is none.
    bool SelectBlock(SlotBlock& slot);
    // Mutex held: `index` becomes the slot's current block.
    void Hold(SlotBlock& slot, int32_t index);
    // Mutex held: zeroes the used bytes of a block whose live count is 0; false (nothing done)
    // when an entry went live in it meanwhile.
    static bool ResetIdleBlock(Block& block);
    bool IsLiveOverflowEntry(const void* p);

    Block* m_Blocks;
    BlockHolder* m_Holders;
    void* m_BlockTable;
    std::atomic<int32_t> m_NumBlocks;
    std::atomic<int32_t> m_OverflowCount;
    int32_t m_BlockSize;
    int32_t m_MaxBlocks;
    Mutex m_Mutex;
    // The live spilled entries, by caller's pointer, so that ownership of a pointer outside the
    // blocks is decided without reading memory in front of it.
    Mutex m_OverflowMutex;
    AddressTable* m_OverflowEntries;
    // Slots whose selection failed; read by every free that empties a block no slot holds.
    alignas(64) std::atomic<int32_t> m_StarvingSlots;
    // One a thread slot, and the last one for the threads without a slot.
    SlotBlock m_SlotBlocks[kThreadSlotCount + 1];
};
