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
// Blocks belong to the caller until `Deallocate`. Any thread may call every operation: a
// recursive mutex guards the counters and the ownership structures; the system heap does the
// rest. The memory manager raises alignments to multiples of 16 before they reach here.
#pragma once

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/internal/AddressTable.h"
#include "engine/core/Threads/Mutex.h"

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
    // `Contains` followed by `Deallocate`, with one lock and one walk of the bitmap.
    bool TryDeallocate(void* p) override;
    bool Contains(const void* p) override;
    // The requested size, from the block's header.
    size_t GetPtrSize(const void* p) override;
    // The allocated size plus 23 bytes per live block.
    size_t GetReservedMemorySize() const override;
    // The bitmap's nodes plus 23 bytes per live block.
    size_t GetBookKeepingMemorySize() const override;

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
        uint32_t highWord;
        RootNode* root;
    };
    enum TrackResult
    {
        kTrackedInBitmap,
        kTrackedOutsideBitmap,
        kTrackFailed,
    };

    // All with m_Mutex held.
    Region* FindRegion(uint32_t highWord);
    Region* FindOrClaimRegion(uint32_t highWord);
    bool SetBit(RootNode* root, uintptr_t address);
    bool ClearBit(RootNode* root, uintptr_t address);
    bool TestBit(const RootNode* root, uintptr_t address);
    bool SetBitInThirdLevel(ThirdLevel* third, uintptr_t address);
    // The third-level node of `address`, or null; the recent one when it covers the address.
    ThirdLevel* FindThirdLevel(const RootNode* root, uintptr_t address);
    ThirdLevel* RecentThirdLevel(uintptr_t address) const;
    void SetRecentThirdLevel(uintptr_t address, ThirdLevel* third);
    TrackResult Track(const void* p);
    void Untrack(const void* p);
    bool ReserveNodes();
    void AddBlock(size_t size);
    void RemoveBlock(size_t size);
    Leaf* NewLeaf();
    ThirdLevel* NewThirdLevel();
    SecondLevel* NewSecondLevel();
    RootNode* NewRoot();
    void ReleaseLeaf(Leaf* leaf);

    Region m_Regions[kRegionCount];
    AddressTable m_UntrackedBlocks;
    // One spare node per level, so that a reallocation that already moved its block can always
    // record it. Emptied leaves are kept too (a short list linked through their first word), so
    // that blocks coming and going in one address range do not take a leaf from the system each
    // time.
    Leaf* m_SpareLeaf;
    uint32_t m_SpareLeafCount;
    // The third-level node (never freed) of the most recently walked address, by address bits
    // 18-63, so that blocks in the same 256 KiB skip the walk from the root.
    uintptr_t m_RecentThirdLevelKey;
    ThirdLevel* m_RecentThirdLevel;
    ThirdLevel* m_SpareThirdLevel;
    SecondLevel* m_SpareSecondLevel;
    RootNode* m_SpareRoot;
    bool m_ReportedUntracked;
    Mutex m_Mutex;
};
