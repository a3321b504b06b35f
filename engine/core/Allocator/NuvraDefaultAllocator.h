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
// counters and the bitmap's bits are atomic: allocating and freeing a block whose bitmap nodes
// exist takes no lock, and every caller reads the same counters and ownership answers as if each
// operation ran alone. The recursive mutex serialises only what changes the bitmap's shape
// (claiming a region, creating nodes), the table of blocks outside the bitmap and reallocation.
// Bitmap nodes, leaves included, live until the allocator is destroyed: a leaf whose last bit
// clears stays in place for the next block in its 8 KiB, and the bookkeeping size counts the
// leaves that hold bits. The memory manager raises alignments to multiples of 16 before they
// reach here.
#pragma once

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/internal/AddressTable.h"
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

    void AddBlock(size_t size);
    void RemoveBlock(size_t size);

    // The counters, on a cache line of their own: every allocation and free of every thread
    // changes them, while the fields below are read on every call and written rarely. The base
    // class's plain counters stay zero; the getters read these.
    struct alignas(64) Counters
    {
        std::atomic<uint64_t> allocated{0};
        std::atomic<uint64_t> peak{0};
        std::atomic<uint64_t> bookKeeping{0};
        std::atomic<int32_t> count{0};
    };
    Counters m_Counters;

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
