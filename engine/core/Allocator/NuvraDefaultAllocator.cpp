#include "engine/core/Allocator/NuvraDefaultAllocator.h"

#include "engine/core/Allocator/LowLevelAllocator.h"
#include "engine/core/Allocator/internal/AllocationHeader.h"
#include "engine/core/Logging/LogAssert.h"

#include <cstring>

// Bitmap levels, indexed by bits of the caller's pointer: root 25-31, second level 18-24, third
// level 13-17, leaf word 9-12, bit 4-8. Inner nodes are never freed; a leaf is released when its
// last bit clears.
struct NuvraDefaultAllocator::Leaf
{
    uint32_t words[16];
    uint32_t count;
};

struct NuvraDefaultAllocator::ThirdLevel
{
    Leaf* children[32];
    uint32_t count;
};

struct NuvraDefaultAllocator::SecondLevel
{
    ThirdLevel* children[128];
    uint32_t count;
};

struct NuvraDefaultAllocator::RootNode
{
    SecondLevel* children[128];
    uint32_t count;
};

namespace
{
const char* const kUntrackedMessage = "Using memoryadresses from more that 16GB of memory";
// Emptied leaves kept for reuse: 32 x 136 bytes at most.
constexpr uint32_t kMaxSpareLeaves = 32;

inline uint32_t HighWord(uintptr_t address)
{
    return static_cast<uint32_t>(static_cast<uint64_t>(address) >> 32);
}
inline unsigned RootIndex(uintptr_t a) { return (a >> 25) & 127; }
inline unsigned SecondIndex(uintptr_t a) { return (a >> 18) & 127; }
inline unsigned ThirdIndex(uintptr_t a) { return (a >> 13) & 31; }
inline unsigned WordIndex(uintptr_t a) { return (a >> 9) & 15; }
inline uint32_t BitMask(uintptr_t a) { return 1u << ((a >> 4) & 31); }
// Address bits 18-63 name one third-level node.
inline uintptr_t ThirdLevelKey(uintptr_t a) { return a >> 18; }

template <class Node>
Node* TakeOrCreate(Node*& spare)
{
    Node* node = spare;
    if (node != nullptr)
    {
        spare = nullptr;
        return node;
    }
    return static_cast<Node*>(LowLevelAllocator::Calloc(1, sizeof(Node)));
}

template <class Node>
bool FillSpare(Node*& spare)
{
    if (spare == nullptr)
        spare = static_cast<Node*>(LowLevelAllocator::Calloc(1, sizeof(Node)));
    return spare != nullptr;
}
} // namespace

NuvraDefaultAllocator::NuvraDefaultAllocator(const char* name)
    : BaseAllocator(name)
    , m_Regions()
    , m_SpareLeaf(nullptr)
    , m_SpareLeafCount(0)
    , m_RecentThirdLevelKey(UINTPTR_MAX)
    , m_RecentThirdLevel(nullptr)
    , m_SpareThirdLevel(nullptr)
    , m_SpareSecondLevel(nullptr)
    , m_SpareRoot(nullptr)
    , m_ReportedUntracked(false)
{
}

NuvraDefaultAllocator::~NuvraDefaultAllocator()
{
    for (Region& region : m_Regions)
    {
        RootNode* const root = region.root;
        if (root == nullptr)
            continue;
        for (SecondLevel* second : root->children)
        {
            if (second == nullptr)
                continue;
            for (ThirdLevel* third : second->children)
            {
                if (third == nullptr)
                    continue;
                for (Leaf* leaf : third->children)
                    LowLevelAllocator::Free(leaf, sizeof(Leaf));
                LowLevelAllocator::Free(third, sizeof(ThirdLevel));
            }
            LowLevelAllocator::Free(second, sizeof(SecondLevel));
        }
        LowLevelAllocator::Free(root, sizeof(RootNode));
        region.root = nullptr;
    }
    while (m_SpareLeafCount != 0)
        LowLevelAllocator::Free(NewLeaf(), sizeof(Leaf));
    LowLevelAllocator::Free(m_SpareThirdLevel, sizeof(ThirdLevel));
    LowLevelAllocator::Free(m_SpareSecondLevel, sizeof(SecondLevel));
    LowLevelAllocator::Free(m_SpareRoot, sizeof(RootNode));
}

NuvraDefaultAllocator::Leaf* NuvraDefaultAllocator::NewLeaf()
{
    Leaf* const leaf = m_SpareLeaf;
    if (leaf == nullptr)
        return static_cast<Leaf*>(LowLevelAllocator::Calloc(1, sizeof(Leaf)));
    // A kept leaf is all zero but for the link to the next one.
    memcpy(&m_SpareLeaf, leaf->words, sizeof(m_SpareLeaf));
    memset(leaf->words, 0, sizeof(m_SpareLeaf));
    --m_SpareLeafCount;
    return leaf;
}

NuvraDefaultAllocator::ThirdLevel* NuvraDefaultAllocator::NewThirdLevel()
{
    return TakeOrCreate(m_SpareThirdLevel);
}

NuvraDefaultAllocator::SecondLevel* NuvraDefaultAllocator::NewSecondLevel()
{
    return TakeOrCreate(m_SpareSecondLevel);
}

NuvraDefaultAllocator::RootNode* NuvraDefaultAllocator::NewRoot()
{
    return TakeOrCreate(m_SpareRoot);
}

void NuvraDefaultAllocator::ReleaseLeaf(Leaf* leaf)
{
    if (m_SpareLeafCount >= kMaxSpareLeaves)
    {
        LowLevelAllocator::Free(leaf, sizeof(Leaf));
        return;
    }
    // An empty leaf is all zero; its first word links it to the kept ones.
    memcpy(leaf->words, &m_SpareLeaf, sizeof(m_SpareLeaf));
    m_SpareLeaf = leaf;
    ++m_SpareLeafCount;
}

bool NuvraDefaultAllocator::ReserveNodes()
{
    if (m_SpareLeaf == nullptr)
    {
        if ((m_SpareLeaf = static_cast<Leaf*>(LowLevelAllocator::Calloc(1, sizeof(Leaf)))) == nullptr)
            return false;
        m_SpareLeafCount = 1;
    }
    if (!FillSpare(m_SpareThirdLevel) ||
        !FillSpare(m_SpareSecondLevel) || !FillSpare(m_SpareRoot))
        return false;
    if (m_Regions[kRegionCount - 1].root != nullptr)
        return m_UntrackedBlocks.Reserve(m_UntrackedBlocks.GetCount() + 1);
    return true;
}

NuvraDefaultAllocator::Region* NuvraDefaultAllocator::FindRegion(uint32_t highWord)
{
    if (highWord == 0)
        return m_Regions[0].root != nullptr ? &m_Regions[0] : nullptr;
    for (int i = 1; i < kRegionCount; ++i)
    {
        if (m_Regions[i].root != nullptr && m_Regions[i].highWord == highWord)
            return &m_Regions[i];
    }
    return nullptr;
}

NuvraDefaultAllocator::Region* NuvraDefaultAllocator::FindOrClaimRegion(uint32_t highWord)
{
    if (Region* const found = FindRegion(highWord))
        return found;

    Region* free = nullptr;
    if (highWord == 0)
        free = &m_Regions[0];
    for (int i = 1; free == nullptr && i < kRegionCount; ++i)
    {
        if (m_Regions[i].root == nullptr)
            free = &m_Regions[i];
    }
    if (free == nullptr)
        return nullptr;

    RootNode* const root = NewRoot();
    if (root == nullptr)
        return nullptr;
    free->highWord = highWord;
    free->root = root;
    m_BookKeepingMemoryUsage += kTopNodeBookKeeping;
    return free;
}

bool NuvraDefaultAllocator::ClaimAddressRegion(uint32_t highWord)
{
    Mutex::AutoLock lock(m_Mutex);
    return FindOrClaimRegion(highWord) != nullptr;
}

size_t NuvraDefaultAllocator::GetUntrackedBlockCount()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_UntrackedBlocks.GetCount();
}

NuvraDefaultAllocator::ThirdLevel* NuvraDefaultAllocator::RecentThirdLevel(uintptr_t a) const
{
    return ThirdLevelKey(a) == m_RecentThirdLevelKey ? m_RecentThirdLevel : nullptr;
}

void NuvraDefaultAllocator::SetRecentThirdLevel(uintptr_t a, ThirdLevel* third)
{
    m_RecentThirdLevelKey = ThirdLevelKey(a);
    m_RecentThirdLevel = third;
}

NuvraDefaultAllocator::ThirdLevel* NuvraDefaultAllocator::FindThirdLevel(const RootNode* root, uintptr_t a)
{
    if (ThirdLevel* const recent = RecentThirdLevel(a))
        return recent;
    if (root == nullptr)
        return nullptr;
    const SecondLevel* const second = root->children[RootIndex(a)];
    if (second == nullptr)
        return nullptr;
    ThirdLevel* const third = second->children[SecondIndex(a)];
    if (third != nullptr)
        SetRecentThirdLevel(a, third);
    return third;
}

bool NuvraDefaultAllocator::SetBit(RootNode* root, uintptr_t a)
{
    ThirdLevel* third = RecentThirdLevel(a);
    if (third == nullptr)
    {
        SecondLevel*& second = root->children[RootIndex(a)];
        if (second == nullptr)
        {
            if ((second = NewSecondLevel()) == nullptr)
                return false;
            ++root->count;
            m_BookKeepingMemoryUsage += kTopNodeBookKeeping;
        }
        ThirdLevel*& slot = second->children[SecondIndex(a)];
        if (slot == nullptr)
        {
            if ((slot = NewThirdLevel()) == nullptr)
                return false;
            ++second->count;
            m_BookKeepingMemoryUsage += kThirdLevelBookKeeping;
        }
        third = slot;
        SetRecentThirdLevel(a, third);
    }
    return SetBitInThirdLevel(third, a);
}

bool NuvraDefaultAllocator::SetBitInThirdLevel(ThirdLevel* third, uintptr_t a)
{
    Leaf*& leaf = third->children[ThirdIndex(a)];
    if (leaf == nullptr)
    {
        if ((leaf = NewLeaf()) == nullptr)
            return false;
        ++third->count;
        m_BookKeepingMemoryUsage += kLeafBookKeeping;
    }
    uint32_t& word = leaf->words[WordIndex(a)];
    if ((word & BitMask(a)) == 0)
    {
        word |= BitMask(a);
        ++leaf->count;
    }
    return true;
}

bool NuvraDefaultAllocator::ClearBit(RootNode* root, uintptr_t a)
{
    ThirdLevel* const third = FindThirdLevel(root, a);
    if (third == nullptr)
        return false;
    Leaf*& leaf = third->children[ThirdIndex(a)];
    if (leaf == nullptr)
        return false;
    uint32_t& word = leaf->words[WordIndex(a)];
    if ((word & BitMask(a)) == 0)
        return false;
    word &= ~BitMask(a);
    if (--leaf->count == 0)
    {
        ReleaseLeaf(leaf);
        leaf = nullptr;
        --third->count;
        m_BookKeepingMemoryUsage -= kLeafBookKeeping;
    }
    return true;
}

bool NuvraDefaultAllocator::TestBit(const RootNode* root, uintptr_t a)
{
    const ThirdLevel* const third = FindThirdLevel(root, a);
    if (third == nullptr)
        return false;
    const Leaf* const leaf = third->children[ThirdIndex(a)];
    return leaf != nullptr && (leaf->words[WordIndex(a)] & BitMask(a)) != 0;
}

NuvraDefaultAllocator::TrackResult NuvraDefaultAllocator::Track(const void* p)
{
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    if (ThirdLevel* const recent = RecentThirdLevel(a))
        return SetBitInThirdLevel(recent, a) ? kTrackedInBitmap : kTrackFailed;
    if (Region* const region = FindOrClaimRegion(HighWord(a)))
        return SetBit(region->root, a) ? kTrackedInBitmap : kTrackFailed;
    return m_UntrackedBlocks.Insert(p, 0) ? kTrackedOutsideBitmap : kTrackFailed;
}

void NuvraDefaultAllocator::Untrack(const void* p)
{
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    Region* const region = FindRegion(HighWord(a));
    if (region != nullptr && ClearBit(region->root, a))
        return;
    m_UntrackedBlocks.Erase(p);
}

// Each live block adds its size to the allocated size, 23 bytes to the bookkeeping and both to
// the reserved size; the last two are read as sums over the live blocks (see the getters), so a
// block changes only the allocated size and the count here.
void NuvraDefaultAllocator::AddBlock(size_t size)
{
    const uint64_t allocated = m_TotalAllocatedBytes + size;
    m_TotalAllocatedBytes = allocated;
    if (allocated > m_PeakAllocatedBytes)
        m_PeakAllocatedBytes = allocated;
    ++m_NumAllocations;
}

void NuvraDefaultAllocator::RemoveBlock(size_t size)
{
    m_TotalAllocatedBytes -= size;
    --m_NumAllocations;
}

size_t NuvraDefaultAllocator::GetReservedMemorySize() const
{
    return size_t(m_TotalAllocatedBytes + uint64_t(kBlockBookKeeping) * uint64_t(uint32_t(m_NumAllocations)));
}

size_t NuvraDefaultAllocator::GetBookKeepingMemorySize() const
{
    return size_t(m_BookKeepingMemoryUsage + uint64_t(kBlockBookKeeping) * uint64_t(uint32_t(m_NumAllocations)));
}

void* NuvraDefaultAllocator::Allocate(size_t size, int align)
{
    void* const block = LowLevelAllocator::Malloc(AllocationHeader::GetSystemBlockSize(size, align));
    if (block == nullptr)
        return nullptr;
    void* const p = AllocationHeader::Set(block, size, align);
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);

    Mutex::AutoLock lock(m_Mutex);
    // The common case: a leaf of the recently walked third-level node covers the block.
    if (ThirdLevel* const recent = RecentThirdLevel(a))
    {
        if (Leaf* const leaf = recent->children[ThirdIndex(a)])
        {
            uint32_t& word = leaf->words[WordIndex(a)];
            if ((word & BitMask(a)) == 0)
            {
                word |= BitMask(a);
                ++leaf->count;
            }
            AddBlock(size);
            return p;
        }
    }
    const TrackResult result = Track(p);
    if (result == kTrackFailed)
    {
        lock.ScopedLockRelease();
        LowLevelAllocator::Free(block);
        return nullptr;
    }
    AddBlock(size);
    const bool report = result == kTrackedOutsideBitmap && !m_ReportedUntracked;
    if (report)
        m_ReportedUntracked = true;
    lock.ScopedLockRelease();

    // Reported outside the lock: reporting may allocate from this allocator on this thread or
    // wait for a logging lock that another thread holds while it allocates.
    if (report)
        NUVRA_ERROR_MSG(kUntrackedMessage);
    return p;
}

void* NuvraDefaultAllocator::Reallocate(void* p, size_t size, int align)
{
    if (p == nullptr)
        return Allocate(size, align);

    const size_t oldSize = AllocationHeader::GetRequestedSize(p);
    const size_t oldPadding = AllocationHeader::GetPadding(p);
    void* const oldBlock = AllocationHeader::GetSystemBlock(p);
    const size_t kept = size < oldSize ? size : oldSize;
    // With a smaller alignment than before the old data may sit further into the block than
    // the new padding; the new block must still reach its end so that realloc keeps it.
    size_t blockSize = AllocationHeader::GetSystemBlockSize(size, align);
    const size_t oldDataEnd = oldPadding + AllocationHeader::kHeaderSize + kept;
    if (blockSize < oldDataEnd)
        blockSize = oldDataEnd;

    // The lock spans the system realloc: once realloc has released the old address, another
    // thread may receive it and record it, and the old block's bit must be gone by then.
    Mutex::AutoLock lock(m_Mutex);
    if (!ReserveNodes())
        return nullptr;
    uint8_t* const block = static_cast<uint8_t*>(LowLevelAllocator::Realloc(oldBlock, blockSize));
    if (block == nullptr)
        return nullptr;

    RemoveBlock(oldSize);
    Untrack(p);
    const size_t padding = AllocationHeader::CalculatePadding(block, align);
    if (padding != oldPadding)
    {
        std::memmove(block + padding + AllocationHeader::kHeaderSize,
                     block + oldPadding + AllocationHeader::kHeaderSize, kept);
    }
    void* const result = AllocationHeader::SetWithPadding(block, size, padding);
    // Cannot fail: the spare nodes and the table room were reserved above.
    const TrackResult tracked = Track(result);
    AddBlock(size);
    const bool report = tracked == kTrackedOutsideBitmap && !m_ReportedUntracked;
    if (report)
        m_ReportedUntracked = true;
    lock.ScopedLockRelease();

    if (report)
        NUVRA_ERROR_MSG(kUntrackedMessage);
    return result;
}

void NuvraDefaultAllocator::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    const size_t size = AllocationHeader::GetRequestedSize(p);
    void* const block = AllocationHeader::GetSystemBlock(p);
    {
        Mutex::AutoLock lock(m_Mutex);
        RemoveBlock(size);
        Untrack(p);
    }
    LowLevelAllocator::Free(block);
}

bool NuvraDefaultAllocator::TryDeallocate(void* p)
{
    if (p == nullptr)
        return false;
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    {
        Mutex::AutoLock lock(m_Mutex);
        // Clearing the bit is the ownership test: a missing node or a clear bit leaves the
        // bitmap as it was. The common case: a leaf of the recently walked third-level node
        // that keeps other blocks.
        ThirdLevel* const recent = RecentThirdLevel(a);
        Leaf* const leaf = recent != nullptr ? recent->children[ThirdIndex(a)] : nullptr;
        if (leaf != nullptr && (leaf->words[WordIndex(a)] & BitMask(a)) != 0 && leaf->count > 1)
        {
            leaf->words[WordIndex(a)] &= ~BitMask(a);
            --leaf->count;
        }
        else
        {
            // Blocks near the last one walked skip the region search.
            Region* const region = recent != nullptr ? nullptr : FindRegion(HighWord(a));
            if (!ClearBit(region != nullptr ? region->root : nullptr, a))
            {
                if (m_UntrackedBlocks.GetCount() == 0 || !m_UntrackedBlocks.Find(p))
                    return false;
                m_UntrackedBlocks.Erase(p);
            }
        }
        RemoveBlock(AllocationHeader::GetRequestedSize(p));
    }
    LowLevelAllocator::Free(AllocationHeader::GetSystemBlock(p));
    return true;
}

bool NuvraDefaultAllocator::Contains(const void* p)
{
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    Mutex::AutoLock lock(m_Mutex);
    const Region* const region = FindRegion(HighWord(a));
    if (region != nullptr && TestBit(region->root, a))
        return true;
    return m_UntrackedBlocks.GetCount() != 0 && m_UntrackedBlocks.Find(p);
}

size_t NuvraDefaultAllocator::GetPtrSize(const void* p)
{
    return AllocationHeader::GetRequestedSize(p);
}
