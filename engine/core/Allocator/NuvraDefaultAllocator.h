// The engine's general-purpose allocator ("ALLOC_DEFAULT", "ALLOC_GAMEOBJECT", "ALLOC_GFX",
// "ALLOC_PROFILER"): each block is a system-heap block with an `AllocationHeader` in front, and
// every live block sets one bit in an address bitmap so that `Contains` is a fixed-depth walk
// that never reads the candidate pointer's memory.
//
// The bitmap has five regions, each covering one 4 GiB range of addresses (one value of address
// bits 32-63): region 0 is the range below 4 GiB, regions 1-4 are claimed by the first other
// ranges that hold blocks. A block in a sixth range is reported once per allocator ("Using
// memoryadresses from more that 16GB of memory") and kept in a separate address table instead,
// so it is still owned, claimed by `Contains` and freed at its system base.
//
// Blocks belong to the caller until `Deallocate`. Any thread may call every operation. The
// bitmap's bits are atomic and the counters are kept a thread slot each (internal/ThreadSlot.h):
// allocating and freeing a block whose bitmap nodes exist sets or clears the block's bit with one
// locked operation and changes only the calling thread's own cache line otherwise (with plain
// stores until another thread first takes headroom from the slot), whichever thread allocated
// the block. The getters sum the slots, so a read after the operations it follows is
// exact; a block freed on another thread counts against the freeing thread's slot, and an
// exited thread's slot keeps its figures.
// The peak stays exact without a shared line: each slot holds headroom, room below the peak
// that its thread may fill without the lock; a free adds its size to the freeing thread's
// headroom, and an allocation larger than the thread's headroom gathers headroom from the
// others under the counter mutex and raises the peak by what is still missing, so the peak
// rises only when no room is left below it. A slot's thread changes its headroom with plain
// loads and stores, flagging the change as under way, until another thread first takes room
// from it: that thread freezes the slot, makes every thread see that with a process-wide fence
// (internal/ProcessFence.h), waits for a change under way, and marks the slot shared, after
// which its thread changes the headroom with read-modify-writes and others take from it without
// a fence. A frozen slot's thread goes to the counter mutex instead.
// The recursive mutex serialises only what changes the bitmap's shape (claiming a region,
// creating nodes), the table of blocks outside the bitmap and reallocation.
// Bitmap nodes, leaves included, live until the allocator is destroyed: a leaf whose last bit
// clears stays in place for the next block in its 8 KiB, and the bookkeeping size counts the
// leaves that hold bits (found by a walk of the bitmap when it is read). The memory manager
// raises alignments to multiples of 16 before they reach here.
#pragma once

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/internal/AddressTable.h"
#include "engine/core/Allocator/internal/ThreadSlot.h"
#include "engine/core/Threads/Mutex.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

class NuvraDefaultAllocator : public BaseAllocator
{
public:
    explicit NuvraDefaultAllocator(const char* name);
    // Returns the bitmap's memory; blocks still allocated stay with their owners.
    ~NuvraDefaultAllocator() override;

    void* Allocate(size_t size, int align) override;
    // Null with the old block untouched when the system refuses.
    void* Reallocate(void* p, size_t size, int align) override;
    void Deallocate(void* p) override;
    // `Contains` followed by `Deallocate`, with one walk of the bitmap.
    bool TryDeallocate(void* p) override;
    bool Contains(const void* p) override;
    // The requested size, from the block's header.
    size_t GetPtrSize(const void* p) override;

    size_t GetAllocatedMemorySize() const override;
    // The allocated size plus 23 bytes per live block.
    size_t GetReservedMemorySize() const override;
    size_t GetPeakAllocatedMemorySize() const override;
    // The bitmap's nodes plus 23 bytes per live block.
    size_t GetBookKeepingMemorySize() const override;
    int GetNumberOfAllocations() const override;

    enum
    {
        kRegionCount = 5,
        // Bookkeeping charged per block, and per bitmap node by level.
        kBlockBookKeeping = 23,
        kTopNodeBookKeeping = 1032,
        kThirdLevelBookKeeping = 264,
        kLeafBookKeeping = 136,
    };

protected:
    // Takes a free region (1-4) for the 4 GiB address range `highWord` (address bits 32-63),
    // as a block in that range would. Answers whether the range has a region afterwards. Lets
    // tests (and platforms that know their heap ranges) decide which ranges the bitmap covers.
    bool ClaimAddressRegion(uint32_t highWord);
    // Blocks kept outside the bitmap because all regions were taken.
    size_t GetUntrackedBlockCount();

private:
    struct Leaf;
    struct ThirdLevel;
    struct SecondLevel;
    struct RootNode;
    struct Region
    {
        // Written once, before `root` is published.
        uint32_t highWord;
        std::atomic<RootNode*> root;
    };
    enum TrackResult
    {
        kTrackedInBitmap,
        kTrackedOutsideBitmap,
        kTrackFailed,
    };

    // Without the mutex: the leaf that covers `address`, or null when a node on the way is
    // missing.
    Leaf* FindLeaf(uintptr_t address) const;
    RootNode* FindRoot(uint32_t highWord) const;
    // Sets the block's bit; answers whether it was clear.
    bool MarkBit(Leaf* leaf, uintptr_t address);
    // Clears the block's bit; answers whether it was set.
    bool UnmarkBit(Leaf* leaf, uintptr_t address);

    // All with m_Mutex held.
    Region* FindOrClaimRegion(uint32_t highWord);
    // The leaf of `address`, creating the nodes on the way; null when the system refuses one.
    Leaf* MakeLeaf(RootNode* root, uintptr_t address);
    TrackResult Track(const void* p);
    // False when the block is neither in the bitmap nor in the table.
    bool Untrack(const void* p);
    bool ReserveNodes();
    Leaf* NewLeaf();
    ThirdLevel* NewThirdLevel();
    SecondLevel* NewSecondLevel();
    RootNode* NewRoot();

    // One thread slot's counters, on a cache line of their own. The slot's thread changes them
    // with plain loads and stores (the headroom with `busy` set, unless `frozen`); the shared
    // entry (threads without a slot) with read-modify-writes; other threads only take headroom,
    // under the counter mutex.
    struct alignas(64) SlotCounters
    {
        std::atomic<uint64_t> headroom{0};
        std::atomic<int64_t> count{0};
        // Set by the slot's thread while it changes the headroom with plain stores.
        std::atomic<uint32_t> busy{0};
        // Set by a gathering thread, under the counter mutex, while it takes the headroom.
        std::atomic<uint32_t> frozen{0};
        // Set by the first gathering thread that takes from the slot: its thread changes the
        // headroom with read-modify-writes from then on.
        std::atomic<uint32_t> shared{0};
    };
    SlotCounters& CallerCounters();
    void AddBlock(size_t size);
    void RemoveBlock(size_t size);
    // The slot's thread, without the counter mutex: `change` added to its headroom unless that
    // takes it below 0 or the slot is frozen; answers whether it was.
    bool ChangeOwnHeadroom(SlotCounters& mine, int64_t change);
    // Counter mutex not held: the caller's headroom is below `size`.
    void RaisePeakFor(SlotCounters& mine, uint64_t size);
    // Counter mutex held: headroom of the other slots added to `gathered` until it reaches
    // `size`; answers whether it found some.
    bool GatherHeadroom(const SlotCounters& mine, uint64_t size, uint64_t& gathered);
    // Counter mutex held: the headroom of every slot.
    uint64_t SummedHeadroom() const;
    // The slots' counts summed (a value the slots' threads may be changing meanwhile).
    int64_t SummedCount() const;
    // The bookkeeping of the leaves that hold a bit.
    uint64_t LeafBookKeeping() const;

    SlotCounters m_SlotCounters[kThreadSlotCount + 1];
    // The peak, written under the counter mutex, and the bitmap's inner nodes (under m_Mutex).
    struct alignas(64) SharedCounters
    {
        std::atomic<uint64_t> peak{0};
        std::atomic<uint64_t> nodeBookKeeping{0};
    };
    SharedCounters m_Counters;
    mutable Mutex m_CounterMutex;
    // The slots' threads change their headroom with plain stores (a process-wide fence exists).
    const bool m_PlainHeadroom;

    alignas(64) Region m_Regions[kRegionCount];
    // Blocks in the table, so that the lock-free paths look there only when it holds any.
    std::atomic<size_t> m_UntrackedCount;
    AddressTable m_UntrackedBlocks;
    // One spare node per level, so that a reallocation that already moved its block can always
    // record it.
    Leaf* m_SpareLeaf;
    ThirdLevel* m_SpareThirdLevel;
    SecondLevel* m_SpareSecondLevel;
    RootNode* m_SpareRoot;
    bool m_ReportedUntracked;
    Mutex m_Mutex;
};
