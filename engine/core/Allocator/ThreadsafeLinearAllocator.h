// The job-lifetime allocator "ALLOC_TEMP_JOB" behind label 99 "TempJobAlloc": bump allocation
// in large blocks of one table shared by all threads. Each thread slot (internal/ThreadSlot.h) has
// a current block of its own, so that threads bump apart; an entry may be freed on any thread. A
// block is reused once all of its entries are freed and no slot holds it, when a slot's current
// block fills (or at once, for a slot that has no current block because all were in use); blocks
// go back to the system only when the allocator is destroyed. A slot's current block, emptied
// (by whichever threads freed its entries), bumps from its start again at the slot's next free or
// once it fills. Requests of a block or more, and every request while all blocks are in use,
// spill to label 100 "TempOverflow". A thread's `ThreadCleanup` lets go of its slot's block; an
// exited thread's slot otherwise keeps it for the next thread in the slot.
//
// Entry header in front of the caller's pointer p: p - 16 the requested size (64-bit); p - 8 a
// 32-bit word (bit 0 overflow, bits 1-8 block index, bits 9-31 distance from the start of the
// reserved span to p); p - 4 the marker 0xCACEF00D while live, 0xCDCDCDCD once freed.
//
// Any thread may call every operation. A slot's thread bumps in its current block and counts its
// entries there with plain stores of its own: the block's shared count is touched when the slot
// takes the block and when it lets go of it, and by each free from another thread (one atomic
// subtraction). Threads without a slot share one current block, bumped and counted with one
// atomic addition an entry. The mutex serialises only block selection and the reset of a freed
// block.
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
    void* Allocate(size_t size, int align) override
    {
        if (void* p = AllocateInHeldBlock(size, uintptr_t(align > 0 ? align : 1)))
            return p;
        return AllocateElsewhere(size, align);
    }
    void* Reallocate(void* p, size_t size, int align) override;
    void Deallocate(void* p) override
    {
        if (!DeallocateInHeldBlock(p))
            DeallocateElsewhere(p);
    }

    // The common case of an allocation, inline for the memory manager's label-99 path: the
    // calling thread's slot has a current block with room for the entry, placed with plain loads
    // and stores. Null (nothing done) otherwise; `Allocate` then takes its full path.
    [[gnu::always_inline]] void* AllocateInHeldBlock(size_t size, uintptr_t align)
    {
        const int me = t_ThreadSlot;
        if (__builtin_expect(me < 0, 0))
            return nullptr;
        SlotBlock& slot = m_SlotBlocks[me];
        const int32_t index = slot.current.load(std::memory_order_acquire);
        // A span fits only when it ends before the block's last byte, so a request of a block
        // or more never does; the bound on the size only keeps the span's sum from wrapping.
        if (index < 0 || size > kMaxHeldSize || align > kMaxEntryAlignment)
            return nullptr;
        const uint64_t span = size + align + 15;
        const uintptr_t start = slot.next.load(std::memory_order_relaxed);
        if (span > slot.limit.load(std::memory_order_relaxed) - start)
            return nullptr;
        return PlaceInHeldBlock(slot, index, start, size, align, span);
    }
    // The common case of a free, inline for the memory manager's label-99 path: an entry of the
    // calling thread's slot's current block, freed with plain loads and stores. False (nothing
    // done) for every other pointer, null included; `Deallocate` then takes its full path.
    [[gnu::always_inline]] bool DeallocateInHeldBlock(void* p)
    {
        const int me = t_ThreadSlot;
        if (p == nullptr || __builtin_expect(me < 0, 0))
            return false;
        uint32_t word;
        memcpy(&word, static_cast<char*>(p) - 8, sizeof(word));
        // Only this thread makes a block current for its slot while the slot has one, and a
        // block becomes current only with nothing live in it: every live entry of the slot's
        // current block was placed by this slot, and is counted in `live`. The overflow bit and
        // the block index are compared in one step with the current index's header bits: an
        // overflow entry (bit 0 set) never matches, nor does any entry while the slot has no
        // block (a negative index).
        SlotBlock& slot = m_SlotBlocks[me];
        const int32_t index = slot.current.load(std::memory_order_relaxed);
        if ((word & 0x1FF) != uint32_t(index) << 1)
            return false;
        const uint32_t marker = kFreedMarker;
        memcpy(static_cast<char*>(p) - 4, &marker, sizeof(marker));
        const int32_t live = slot.live.load(std::memory_order_relaxed) - 1;
        slot.live.store(live, std::memory_order_relaxed);
        // `live` still counts the slot's entries that other threads freed, so it never falls
        // below them: at 0 nothing in the block is live. Otherwise the block can be empty only
        // once another thread freed one of its entries, which that thread marks in the slot.
        if (live == 0 || slot.freedElsewhere.load(std::memory_order_acquire) != 0)
            RestartHeldBlock(slot, index);
        return true;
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
    // 32-bit each, in that order), held in one 64-bit word so that an allocation of the shared
    // slot adds to both with one atomic addition: the used bytes in the low half, the count in the
    // high half. While a thread slot holds the block, the slot keeps its used bytes and its own
    // count; the block's count is then `kHeldBias` less the entries other threads freed, and its
    // used bytes say full (so that a thread that read the block's index from the shared slot long
    // ago places nothing in it). A cache line each, so that threads bumping in their own blocks do
    // not share one.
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
    // For a thread slot, `block` is the current block's record, `next` where its next span starts
    // and `limit` one byte short of its end (a span ends before it, so that a span of the block size
    // or more never fits), `live` the entries the slot placed in it less those its thread freed:
    // written by the slot's thread, and by the thread that makes a block current for the slot
    // (under the mutex, before `current`, while the slot's thread has none and so writes none);
    // read by others only for the figures.
    struct alignas(64) SlotBlock
    {
        std::atomic<int32_t> current{kNotSelected};
        std::atomic<int32_t> live{0};
        std::atomic<uintptr_t> next{0};
        std::atomic<uintptr_t> limit{0};
        std::atomic<Block*> block{nullptr};
        // Set by a free on another thread of an entry in the slot's current block (after its
        // count went down); cleared when the slot takes a block or its block starts over.
        std::atomic<uint8_t> freedElsewhere{0};
    };
    static constexpr uint64_t kOneEntry = uint64_t(1) << 32;
    // A held block's count, beyond any number of entries a block can hold (2^27 at 16 bytes
    // each in the largest block), so that frees from other threads never bring it to zero.
    static constexpr int32_t kHeldBias = int32_t(1) << 30;
    static constexpr int32_t kHeldFloor = int32_t(1) << 29;
    // The distance field of the entry header has 23 bits; the distance is at most alignment + 15.
    static constexpr uintptr_t kMaxEntryAlignment = (uintptr_t(1) << 23) - 1 - 15;
    // Beyond any block size (a signed 32-bit figure).
    static constexpr uint64_t kMaxHeldSize = uint64_t(INT32_MAX);

    // The used bytes as an unsigned figure: a full block's keep growing under concurrent attempts
    // (at most one per thread beyond the block size), far below 2^32 for blocks of the 32-bit
    // size range and any realistic thread count.
    static uint32_t UsedBytes(uint64_t usage) { return uint32_t(usage); }
    static int32_t LiveCount(uint64_t usage) { return int32_t(uint32_t(usage >> 32)); }
    static uint64_t Usage(int32_t live, uint32_t used) { return (uint64_t(uint32_t(live)) << 32) | used; }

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

    // A thread slot's current block `index`, whose next span starts at `start`, has room for the
    // span: bumps and counts it.
    [[gnu::always_inline]] void* PlaceInHeldBlock(SlotBlock& slot, int32_t index, uintptr_t start, uint64_t size,
                                                  uintptr_t align, uint64_t span)
    {
        slot.next.store(start + span, std::memory_order_relaxed);
        slot.live.store(slot.live.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        return WriteEntry(reinterpret_cast<char*>(start), size, align, uint32_t(index) << 1);
    }
    // A thread slot's used bytes in its current block.
    static uint32_t HeldBytes(const SlotBlock& slot)
    {
        const Block* block = slot.block.load(std::memory_order_relaxed);
        return block == nullptr ? 0 : uint32_t(slot.next.load(std::memory_order_relaxed) - uintptr_t(block->memory));
    }

    SlotBlock& CallerSlot()
    {
        const int slot = CurrentThreadSlot();
        return m_SlotBlocks[slot >= 0 ? slot : kThreadSlotCount];
    }
    int32_t SlotIndex(const SlotBlock& slot) const { return int32_t(&slot - m_SlotBlocks); }
    bool IsThreadSlot(const SlotBlock& slot) const { return SlotIndex(slot) < kThreadSlotCount; }
    // The usage a block starts with when it becomes the slot's current block.
    uint64_t HeldUsage(const SlotBlock& slot) const
    {
        return IsThreadSlot(slot) ? Usage(kHeldBias, uint32_t(m_BlockSize)) : 0;
    }

    // Every allocation but the common case: the shared slot's block (one atomic addition), a full
    // block, no current block, a request of a block or more, or an alignment the header cannot
    // hold.
    void* AllocateElsewhere(size_t size, int align);
    // Every free but the common case: an entry of another block (one atomic subtraction) or of
    // the overflow.
    void DeallocateElsewhere(void* p);
    // The shared slot: places an entry in block `index` or, when it is full, in the next block.
    void* AllocateInSharedBlock(size_t size, uintptr_t align, uint64_t span, int32_t index, SlotBlock& slot);
    // The shared slot's attempt on block `index` did not fit: gives its count back, selects the
    // slot's next block and places the entry there or in the overflow.
    void* AllocateAfterFullAttempt(size_t size, uintptr_t align, uint64_t span, int32_t index, SlotBlock& slot);
    // A thread slot's current block has no room for the span: bumps from its start again when
    // nothing in it is live, else selects the slot's next block; the overflow when there is none.
    void* AllocateAfterFullBlock(size_t size, uintptr_t align, uint64_t span, SlotBlock& slot);
    void DeallocateOverflow(void* p, uint32_t word);
    // The last entry of block `index`, which no thread slot holds, went. One that no slot holds
    // goes to a slot without a block (ReuseIdleBlock).
    void BlockEmptied(int32_t index);
    // Nothing live in the thread slot's current block (its count and the block's together): the
    // block bumps from its start again; false when something in it is live.
    bool RestartHeldBlock(SlotBlock& slot, int32_t index);
    // Mutex held or the slot's own thread with no other selection possible: a thread slot lets go
    // of block `index`, whose count becomes its live entries again. Answers that count.
    int32_t ReleaseHeldBlock(SlotBlock& slot, int32_t index);
    // The last entry of `block`, which no slot holds, went while a slot has no current block:
    // makes it current for the freeing thread's slot when that one has none, else for the first
    // slot without one.
    void ReuseIdleBlock(Block& block, int32_t index);
    void* AllocateOverflow(size_t size, uintptr_t align, size_t span);
    // Mutex held: lets go of the slot's current block and makes an idle block (or a new one)
    // current for the slot; false (the slot then has none) when there is none.
    bool SelectBlock(SlotBlock& slot);
    // Mutex held: `index`, whose usage the caller set to `HeldUsage(slot)`, becomes the slot's
    // current block.
    void Hold(SlotBlock& slot, int32_t index);
    // Mutex held: sets the usage of a block whose live count is 0 to `usage`; false (nothing done)
    // when an entry went live in it meanwhile.
    static bool ResetIdleBlock(Block& block, uint64_t usage);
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
