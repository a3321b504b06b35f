#include "engine/core/Allocator/NuvraDefaultAllocator.h"

#include "engine/core/Allocator/LowLevelAllocator.h"
#include "engine/core/Allocator/internal/AllocationHeader.h"
#include "engine/core/Allocator/internal/ProcessFence.h"
#include "engine/core/Logging/LogAssert.h"

#include <cstring>
#include <new>

// Bitmap levels, indexed by bits of the caller's pointer: root 25-31, second level 18-24, third
// level 13-17, leaf word 9-12, bit 4-8. Child pointers are published with release stores under
// the mutex and read with acquire loads without it; no node is freed before the allocator.
struct NuvraDefaultAllocator::Leaf
{
    // The leaf is charged to the bookkeeping while a word holds a bit.
    std::atomic<uint32_t> words[16];
};

struct NuvraDefaultAllocator::ThirdLevel
{
    std::atomic<Leaf*> children[32];
    uint32_t count;
};

struct NuvraDefaultAllocator::SecondLevel
{
    std::atomic<ThirdLevel*> children[128];
    uint32_t count;
};

struct NuvraDefaultAllocator::RootNode
{
    std::atomic<SecondLevel*> children[128];
    uint32_t count;
};

namespace
{
const char* const kUntrackedMessage = "Using memoryadresses from more that 16GB of memory";
constexpr std::memory_order kRelaxed = std::memory_order_relaxed;
constexpr std::memory_order kAcquire = std::memory_order_acquire;
constexpr std::memory_order kRelease = std::memory_order_release;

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

// The third-level node each thread walked to last, one entry for each of a few allocators (by
// identifier), so that blocks in the same 256 KiB skip the walk from the root. Third-level
// nodes live as long as their allocator, and identifiers are never reused, so an entry of a
// destroyed allocator is never taken for another's.
struct RecentThirdLevel
{
    int32_t owner = 0;
    uintptr_t key = 0;
    const void* third = nullptr;
};
constexpr uint32_t kRecentThirdLevelCount = 4;
thread_local RecentThirdLevel t_RecentThirdLevels[kRecentThirdLevelCount];

// A zeroed node from the system heap, or null.
template <class Node>
Node* CreateNode()
{
    void* const memory = LowLevelAllocator::Calloc(1, sizeof(Node));
    return memory != nullptr ? new (memory) Node() : nullptr;
}

template <class Node>
Node* TakeOrCreate(Node*& spare)
{
    Node* const node = spare;
    if (node == nullptr)
        return CreateNode<Node>();
    spare = nullptr;
    return node;
}

template <class Node>
bool FillSpare(Node*& spare)
{
    if (spare == nullptr)
        spare = CreateNode<Node>();
    return spare != nullptr;
}
} // namespace

NuvraDefaultAllocator::NuvraDefaultAllocator(const char* name)
    : BaseAllocator(name)
    , m_PlainHeadroom(HeavyFenceAvailable())
    , m_Regions()
    , m_UntrackedCount(0)
    , m_SpareLeaf(nullptr)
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
        RootNode* const root = region.root.load(kAcquire);
        if (root == nullptr)
            continue;
        for (std::atomic<SecondLevel*>& secondSlot : root->children)
        {
            SecondLevel* const second = secondSlot.load(kAcquire);
            if (second == nullptr)
                continue;
            for (std::atomic<ThirdLevel*>& thirdSlot : second->children)
            {
                ThirdLevel* const third = thirdSlot.load(kAcquire);
                if (third == nullptr)
                    continue;
                for (std::atomic<Leaf*>& leaf : third->children)
                    LowLevelAllocator::Free(leaf.load(kAcquire), sizeof(Leaf));
                LowLevelAllocator::Free(third, sizeof(ThirdLevel));
            }
            LowLevelAllocator::Free(second, sizeof(SecondLevel));
        }
        LowLevelAllocator::Free(root, sizeof(RootNode));
        region.root.store(nullptr, kRelaxed);
    }
    LowLevelAllocator::Free(m_SpareLeaf, sizeof(Leaf));
    LowLevelAllocator::Free(m_SpareThirdLevel, sizeof(ThirdLevel));
    LowLevelAllocator::Free(m_SpareSecondLevel, sizeof(SecondLevel));
    LowLevelAllocator::Free(m_SpareRoot, sizeof(RootNode));
}

NuvraDefaultAllocator::Leaf* NuvraDefaultAllocator::NewLeaf()
{
    return TakeOrCreate(m_SpareLeaf);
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

bool NuvraDefaultAllocator::ReserveNodes()
{
    if (!FillSpare(m_SpareLeaf) || !FillSpare(m_SpareThirdLevel) || !FillSpare(m_SpareSecondLevel) ||
        !FillSpare(m_SpareRoot))
        return false;
    if (m_Regions[kRegionCount - 1].root.load(kRelaxed) != nullptr)
        return m_UntrackedBlocks.Reserve(m_UntrackedBlocks.GetCount() + 1);
    return true;
}

inline NuvraDefaultAllocator::RootNode* NuvraDefaultAllocator::FindRoot(uint32_t highWord) const
{
    if (highWord == 0)
        return m_Regions[0].root.load(kAcquire);
    for (int i = 1; i < kRegionCount; ++i)
    {
        // A region's high word is written before its root is published and never changes after.
        RootNode* const root = m_Regions[i].root.load(kAcquire);
        if (root != nullptr && m_Regions[i].highWord == highWord)
            return root;
    }
    return nullptr;
}

inline NuvraDefaultAllocator::Leaf* NuvraDefaultAllocator::FindLeaf(uintptr_t a) const
{
    RecentThirdLevel& recent = t_RecentThirdLevels[uint32_t(m_AllocatorIdentifier) % kRecentThirdLevelCount];
    const ThirdLevel* third;
    if (recent.owner == m_AllocatorIdentifier && recent.key == ThirdLevelKey(a))
    {
        third = static_cast<const ThirdLevel*>(recent.third);
    }
    else
    {
        const RootNode* const root = FindRoot(HighWord(a));
        if (root == nullptr)
            return nullptr;
        const SecondLevel* const second = root->children[RootIndex(a)].load(kAcquire);
        if (second == nullptr)
            return nullptr;
        third = second->children[SecondIndex(a)].load(kAcquire);
        if (third == nullptr)
            return nullptr;
        recent.owner = m_AllocatorIdentifier;
        recent.key = ThirdLevelKey(a);
        recent.third = third;
    }
    return third->children[ThirdIndex(a)].load(kAcquire);
}

NuvraDefaultAllocator::Region* NuvraDefaultAllocator::FindOrClaimRegion(uint32_t highWord)
{
    Region* free = nullptr;
    if (highWord == 0)
    {
        if (m_Regions[0].root.load(kRelaxed) != nullptr)
            return &m_Regions[0];
        free = &m_Regions[0];
    }
    for (int i = 1; free == nullptr && i < kRegionCount; ++i)
    {
        if (m_Regions[i].root.load(kRelaxed) == nullptr)
            free = &m_Regions[i];
        else if (m_Regions[i].highWord == highWord)
            return &m_Regions[i];
    }
    // The regions are claimed front to back, so the first free one ends the search.
    if (free == nullptr)
        return nullptr;

    RootNode* const root = NewRoot();
    if (root == nullptr)
        return nullptr;
    free->highWord = highWord;
    m_Counters.nodeBookKeeping.fetch_add(kTopNodeBookKeeping, kRelaxed);
    free->root.store(root, kRelease);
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

NuvraDefaultAllocator::Leaf* NuvraDefaultAllocator::MakeLeaf(RootNode* root, uintptr_t a)
{
    // The child at `index` of `parent`, made, charged and published when missing; null when the
    // system refuses it.
    const auto childOf = [this](auto* parent, unsigned index, auto make, uint64_t charge) {
        auto& slot = parent->children[index];
        auto* child = slot.load(kRelaxed);
        if (child == nullptr && (child = (this->*make)()) != nullptr)
        {
            ++parent->count;
            m_Counters.nodeBookKeeping.fetch_add(charge, kRelaxed);
            slot.store(child, kRelease);
        }
        return child;
    };
    SecondLevel* const second = childOf(root, RootIndex(a), &NuvraDefaultAllocator::NewSecondLevel, kTopNodeBookKeeping);
    if (second == nullptr)
        return nullptr;
    ThirdLevel* const third = childOf(second, SecondIndex(a), &NuvraDefaultAllocator::NewThirdLevel, kThirdLevelBookKeeping);
    if (third == nullptr)
        return nullptr;
    // A leaf is charged to the bookkeeping by its first bit (`MarkBit`).
    return childOf(third, ThirdIndex(a), &NuvraDefaultAllocator::NewLeaf, 0);
}

// A bit is set by the block's allocation and cleared by its free, which the caller orders after
// it; the system heap orders a free before the allocation that receives the same address. So one
// atomic read-modify-write a bit keeps every bit exact.
inline bool NuvraDefaultAllocator::MarkBit(Leaf* leaf, uintptr_t a)
{
    const uint32_t mask = BitMask(a);
    return (leaf->words[WordIndex(a)].fetch_or(mask, kRelaxed) & mask) == 0;
}

inline bool NuvraDefaultAllocator::UnmarkBit(Leaf* leaf, uintptr_t a)
{
    const uint32_t mask = BitMask(a);
    return (leaf->words[WordIndex(a)].fetch_and(~mask, kRelaxed) & mask) != 0;
}

NuvraDefaultAllocator::TrackResult NuvraDefaultAllocator::Track(const void* p)
{
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    if (Region* const region = FindOrClaimRegion(HighWord(a)))
    {
        Leaf* const leaf = MakeLeaf(region->root.load(kRelaxed), a);
        if (leaf == nullptr)
            return kTrackFailed;
        MarkBit(leaf, a);
        return kTrackedInBitmap;
    }
    if (!m_UntrackedBlocks.Insert(p, 0))
        return kTrackFailed;
    m_UntrackedCount.store(m_UntrackedBlocks.GetCount(), kRelaxed);
    return kTrackedOutsideBitmap;
}

bool NuvraDefaultAllocator::Untrack(const void* p)
{
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    Leaf* const leaf = FindLeaf(a);
    if (leaf != nullptr && UnmarkBit(leaf, a))
        return true;
    if (!m_UntrackedBlocks.Erase(p))
        return false;
    m_UntrackedCount.store(m_UntrackedBlocks.GetCount(), kRelaxed);
    return true;
}

// Each live block adds its size to the allocated size, 23 bytes to the bookkeeping and both to
// the reserved size; the last two are read as sums over the live blocks (see the getters), so a
// block changes only the headroom and the count of the caller's slot here.
//
// The peak and the headroom of all slots together exceed the allocated size by exactly the
// headroom: an allocation takes its size out of headroom (its own slot's, or gathered from the
// others), a free puts it back, and the peak rises only by what no slot can give. So the
// allocated size is the peak less the summed headroom, and the peak is the highest allocated
// size in the order the allocations that raised it took effect.
inline NuvraDefaultAllocator::SlotCounters& NuvraDefaultAllocator::CallerCounters()
{
    const int slot = CurrentThreadSlot();
    return m_SlotCounters[slot >= 0 ? slot : kThreadSlotCount];
}

[[gnu::always_inline]] inline bool NuvraDefaultAllocator::ChangeOwnHeadroom(SlotCounters& mine, int64_t change)
{
    const auto changeShared = [&mine, change] {
        uint64_t headroom = mine.headroom.load(kRelaxed);
        do
        {
            if (change < 0 && headroom < uint64_t(-change))
                return false;
        }
        while (!mine.headroom.compare_exchange_weak(headroom, headroom + uint64_t(change), kRelaxed));
        return true;
    };
    if (!m_PlainHeadroom || &mine == &m_SlotCounters[kThreadSlotCount])
        return changeShared();
    // The flag's store comes before the frozen check in program order only: a gathering thread
    // freezes the slot and then fences every thread, so either this check sees the slot frozen
    // or the gathering thread sees the flag set and waits for it to clear. A slot is marked
    // shared before it is unfrozen, so a check that sees it unfrozen again sees it shared.
    mine.busy.store(1, kRelaxed);
    LightFence();
    bool changed = false;
    if (mine.frozen.load(kAcquire) == 0)
    {
        if (mine.shared.load(kRelaxed) != 0)
        {
            mine.busy.store(0, kRelease);
            return changeShared();
        }
        const uint64_t headroom = mine.headroom.load(kRelaxed);
        if (change >= 0 || headroom >= uint64_t(-change))
        {
            mine.headroom.store(headroom + uint64_t(change), kRelaxed);
            changed = true;
        }
    }
    mine.busy.store(0, kRelease);
    return changed;
}

[[gnu::always_inline]] inline void NuvraDefaultAllocator::AddBlock(size_t size)
{
    SlotCounters& mine = CallerCounters();
    if (!ChangeOwnHeadroom(mine, -int64_t(size)))
        RaisePeakFor(mine, size);
    if (&mine == &m_SlotCounters[kThreadSlotCount])
        mine.count.fetch_add(1, kRelaxed);
    else
        mine.count.store(mine.count.load(kRelaxed) + 1, kRelaxed);
}

[[gnu::always_inline]] inline void NuvraDefaultAllocator::RemoveBlock(size_t size)
{
    SlotCounters& mine = CallerCounters();
    if (!ChangeOwnHeadroom(mine, int64_t(size)))
    {
        // Frozen: the gathering thread holds the counter mutex until it is done with the slot.
        Mutex::AutoLock lock(m_CounterMutex);
        mine.headroom.fetch_add(size, kRelaxed);
    }
    if (&mine == &m_SlotCounters[kThreadSlotCount])
        mine.count.fetch_sub(1, kRelaxed);
    else
        mine.count.store(mine.count.load(kRelaxed) - 1, kRelaxed);
}

bool NuvraDefaultAllocator::GatherHeadroom(const SlotCounters& mine, uint64_t size, uint64_t& gathered)
{
    // Only what is missing: the rest stays with the thread that freed it, which would otherwise
    // come back for it on its next allocation.
    const auto take = [&](uint64_t headroom) { return headroom < size - gathered ? headroom : size - gathered; };
    bool found = false;
    SlotCounters& shared = m_SlotCounters[kThreadSlotCount];
    for (uint64_t headroom = shared.headroom.load(kRelaxed); headroom != 0 && gathered < size;)
    {
        const uint64_t taken = take(headroom);
        if (shared.headroom.compare_exchange_weak(headroom, headroom - taken, kRelaxed))
        {
            gathered += taken;
            found = true;
            break;
        }
    }
    // The slots that seem to hold enough between them are frozen. Slots that show no headroom
    // are left alone: room freed there while this runs is what a pass that had just missed it
    // would leave out too.
    uint64_t seen = gathered;
    bool frozen = false;
    for (int slot = 0; slot < kThreadSlotCount && seen < size; ++slot)
    {
        SlotCounters& other = m_SlotCounters[slot];
        const uint64_t headroom = other.headroom.load(kRelaxed);
        if (&other == &mine || headroom == 0)
            continue;
        seen += headroom;
        if (m_PlainHeadroom && other.shared.load(kRelaxed) == 0)
        {
            other.frozen.store(1, kRelaxed);
            frozen = true;
            continue;
        }
        for (uint64_t current = headroom; current != 0 && gathered < size;)
        {
            const uint64_t taken = take(current);
            if (other.headroom.compare_exchange_weak(current, current - taken, kRelaxed))
            {
                gathered += taken;
                found = true;
                break;
            }
        }
    }
    if (!frozen)
        return found;
    HeavyFence();
    for (SlotCounters& other : m_SlotCounters)
    {
        if (other.frozen.load(kRelaxed) == 0)
            continue;
        while (other.busy.load(kAcquire) != 0)
        {
        }
        // No change of the slot's thread is under way, and its next one sees the slot frozen.
        if (const uint64_t headroom = other.headroom.load(kRelaxed); headroom != 0 && gathered < size)
        {
            const uint64_t taken = take(headroom);
            other.headroom.store(headroom - taken, kRelaxed);
            gathered += taken;
            found = true;
        }
        // From now on its thread changes the headroom with read-modify-writes, and the next
        // gathering thread takes from it without a fence.
        other.shared.store(1, kRelaxed);
        other.frozen.store(0, kRelease);
    }
    return found;
}

void NuvraDefaultAllocator::RaisePeakFor(SlotCounters& mine, uint64_t size)
{
    Mutex::AutoLock lock(m_CounterMutex);
    // With the mutex held no one freezes this slot, and its own thread is this one.
    uint64_t gathered = mine.headroom.exchange(0, kRelaxed);
    // Passes until one finds nothing more, since frees on other threads may add room behind a
    // pass. Only room freed during the last, empty pass is left out of the peak's rise.
    while (gathered < size && GatherHeadroom(mine, size, gathered))
    {
    }
    if (gathered < size)
    {
        m_Counters.peak.store(m_Counters.peak.load(kRelaxed) + (size - gathered), kRelaxed);
        gathered = size;
    }
    mine.headroom.fetch_add(gathered - size, kRelaxed);
}

uint64_t NuvraDefaultAllocator::SummedHeadroom() const
{
    uint64_t total = 0;
    for (const SlotCounters& counters : m_SlotCounters)
        total += counters.headroom.load(kRelaxed);
    return total;
}

int64_t NuvraDefaultAllocator::SummedCount() const
{
    int64_t total = 0;
    for (const SlotCounters& counters : m_SlotCounters)
        total += counters.count.load(kRelaxed);
    return total;
}

uint64_t NuvraDefaultAllocator::LeafBookKeeping() const
{
    uint64_t leaves = 0;
    for (const Region& region : m_Regions)
    {
        const RootNode* const root = region.root.load(kAcquire);
        if (root == nullptr)
            continue;
        for (const std::atomic<SecondLevel*>& secondSlot : root->children)
        {
            const SecondLevel* const second = secondSlot.load(kAcquire);
            for (int i = 0; second != nullptr && i < 128; ++i)
            {
                const ThirdLevel* const third = second->children[i].load(kAcquire);
                for (int j = 0; third != nullptr && j < 32; ++j)
                {
                    const Leaf* const leaf = third->children[j].load(kAcquire);
                    if (leaf == nullptr)
                        continue;
                    for (const std::atomic<uint32_t>& word : leaf->words)
                    {
                        if (word.load(kRelaxed) != 0)
                        {
                            ++leaves;
                            break;
                        }
                    }
                }
            }
        }
    }
    return leaves * kLeafBookKeeping;
}

size_t NuvraDefaultAllocator::GetAllocatedMemorySize() const
{
    // Under the counter mutex no headroom is on its way between slots.
    Mutex::AutoLock lock(m_CounterMutex);
    const uint64_t peak = m_Counters.peak.load(kRelaxed);
    const uint64_t headroom = SummedHeadroom();
    // Above the peak only while frees on other threads run alongside this read.
    return size_t(headroom < peak ? peak - headroom : 0);
}

size_t NuvraDefaultAllocator::GetPeakAllocatedMemorySize() const
{
    return size_t(m_Counters.peak.load(kRelaxed));
}

int NuvraDefaultAllocator::GetNumberOfAllocations() const
{
    const int64_t count = SummedCount();
    return count > 0 ? int(count) : 0;
}

size_t NuvraDefaultAllocator::GetReservedMemorySize() const
{
    const uint64_t blocks = uint64_t(GetNumberOfAllocations());
    return GetAllocatedMemorySize() + size_t(uint64_t(kBlockBookKeeping) * blocks);
}

size_t NuvraDefaultAllocator::GetBookKeepingMemorySize() const
{
    const uint64_t blocks = uint64_t(GetNumberOfAllocations());
    return size_t(m_Counters.nodeBookKeeping.load(kRelaxed) + LeafBookKeeping() + uint64_t(kBlockBookKeeping) * blocks);
}

void* NuvraDefaultAllocator::Allocate(size_t size, int align)
{
    void* const block = LowLevelAllocator::Malloc(AllocationHeader::GetSystemBlockSize(size, align));
    if (block == nullptr)
        return nullptr;
    void* const p = AllocationHeader::Set(block, size, align);
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);

    // The common case: the block's leaf exists.
    if (Leaf* const leaf = FindLeaf(a))
    {
        MarkBit(leaf, a);
        AddBlock(size);
        return p;
    }

    Mutex::AutoLock lock(m_Mutex);
    const TrackResult result = Track(p);
    if (result == kTrackFailed)
    {
        lock.ScopedLockRelease();
        LowLevelAllocator::Free(block);
        return nullptr;
    }
    const bool report = result == kTrackedOutsideBitmap && !m_ReportedUntracked;
    if (report)
        m_ReportedUntracked = true;
    lock.ScopedLockRelease();
    AddBlock(size);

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

    Mutex::AutoLock lock(m_Mutex);
    if (!ReserveNodes())
        return nullptr;
    // The old block leaves the bitmap before the system realloc may release its address: another
    // thread that then receives the address sets the same bit without the lock, and clearing the
    // bit after that would take its block's ownership away.
    const bool wasTracked = Untrack(p);
    uint8_t* const block = static_cast<uint8_t*>(LowLevelAllocator::Realloc(oldBlock, blockSize));
    if (block == nullptr)
    {
        // Back where it was: its leaf (or its table room) is still there, so this cannot fail.
        if (wasTracked)
            Track(p);
        return nullptr;
    }

    RemoveBlock(oldSize);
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
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    Leaf* const leaf = FindLeaf(a);
    if ((leaf == nullptr || !UnmarkBit(leaf, a)) && m_UntrackedCount.load(kRelaxed) != 0)
    {
        Mutex::AutoLock lock(m_Mutex);
        if (m_UntrackedBlocks.Erase(p))
            m_UntrackedCount.store(m_UntrackedBlocks.GetCount(), kRelaxed);
    }
    RemoveBlock(size);
    LowLevelAllocator::Free(block);
}

bool NuvraDefaultAllocator::TryDeallocate(void* p)
{
    if (p == nullptr)
        return false;
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    // Clearing the bit is the ownership test: a missing node or a clear bit leaves the bitmap as
    // it was, and of two threads freeing one block only one clears its bit.
    Leaf* const leaf = FindLeaf(a);
    if (leaf == nullptr || !UnmarkBit(leaf, a))
    {
        if (m_UntrackedCount.load(kRelaxed) == 0)
            return false;
        Mutex::AutoLock lock(m_Mutex);
        if (!m_UntrackedBlocks.Erase(p))
            return false;
        m_UntrackedCount.store(m_UntrackedBlocks.GetCount(), kRelaxed);
    }
    RemoveBlock(AllocationHeader::GetRequestedSize(p));
    LowLevelAllocator::Free(AllocationHeader::GetSystemBlock(p));
    return true;
}

bool NuvraDefaultAllocator::Contains(const void* p)
{
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    const Leaf* const leaf = FindLeaf(a);
    if (leaf != nullptr && (leaf->words[WordIndex(a)].load(kRelaxed) & BitMask(a)) != 0)
        return true;
    if (m_UntrackedCount.load(kRelaxed) == 0)
        return false;
    Mutex::AutoLock lock(m_Mutex);
    return m_UntrackedBlocks.Find(p);
}

size_t NuvraDefaultAllocator::GetPtrSize(const void* p)
{
    return AllocationHeader::GetRequestedSize(p);
}
