#include "engine/core/Allocator/ThreadsafeLinearAllocator.h"

#include "engine/core/Allocator/LowLevelAllocator.h"
#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Allocator/internal/AddressTable.h"
#include "engine/core/Allocator/internal/AlignUp.h"

#include <cstring>
#include <new>

namespace
{
constexpr size_t kEntryHeaderSize = 16;
constexpr uint32_t kOverflowBit = 1;
constexpr int kIndexShift = 1;
constexpr uint32_t kIndexMask = 0xFF;
constexpr int kDistanceShift = 9;
constexpr int kMaxBlockCount = int(kIndexMask) + 1;
constexpr int kOverflowLine = 133;

// Header fields, read and written bytewise: entries with small alignments may start anywhere.
uint64_t ReadSize(const void* p)
{
    uint64_t size;
    memcpy(&size, static_cast<const char*>(p) - 16, sizeof(size));
    return size;
}

uint32_t ReadEntryWord(const void* p)
{
    uint32_t word;
    memcpy(&word, static_cast<const char*>(p) - 8, sizeof(word));
    return word;
}

uint32_t ReadMarker(const void* p)
{
    uint32_t marker;
    memcpy(&marker, static_cast<const char*>(p) - 4, sizeof(marker));
    return marker;
}

void WriteMarker(void* p, uint32_t marker)
{
    memcpy(static_cast<char*>(p) - 4, &marker, sizeof(marker));
}
} // namespace

ThreadsafeLinearAllocator::ThreadsafeLinearAllocator(int blockSize, int maxBlocks, const char* name)
    : BaseAllocator(name)
    , m_Blocks(nullptr)
    , m_Holders(nullptr)
    , m_BlockTable(nullptr)
    , m_NumBlocks(0)
    , m_OverflowCount(0)
    , m_BlockSize(blockSize > 0 ? blockSize : 0)
    , m_MaxBlocks(maxBlocks < 0 ? 0 : (maxBlocks > kMaxBlockCount ? kMaxBlockCount : maxBlocks))
    , m_OverflowEntries(nullptr)
    , m_StarvingSlots(0)
{
    // The block records start on a cache line each (the system heap aligns to 16 only); their
    // holders follow them.
    if (m_MaxBlocks > 0)
        m_BlockTable = LowLevelAllocator::Malloc((sizeof(Block) + sizeof(BlockHolder)) * size_t(m_MaxBlocks) + alignof(Block));
    if (m_BlockTable == nullptr)
        m_MaxBlocks = 0;
    else
        m_Blocks = reinterpret_cast<Block*>(AlignUp(reinterpret_cast<uintptr_t>(m_BlockTable), alignof(Block)));
    if (m_Blocks != nullptr)
        m_Holders = reinterpret_cast<BlockHolder*>(m_Blocks + m_MaxBlocks);
    for (int32_t i = 0; i < m_MaxBlocks; ++i)
    {
        new (&m_Blocks[i]) Block();
        new (&m_Holders[i]) BlockHolder();
    }

    if (void* table = LowLevelAllocator::Malloc(sizeof(AddressTable)))
        m_OverflowEntries = new (table) AddressTable();

    // The first block is taken now, for the first slot that allocates.
    Mutex::AutoLock lock(m_Mutex);
    if (m_MaxBlocks > 0 && m_BlockSize > 0)
    {
        if (char* memory = static_cast<char*>(LowLevelAllocator::Malloc(size_t(m_BlockSize))))
        {
            m_Blocks[0].memory = memory;
            m_NumBlocks.store(1);
        }
    }
}

ThreadsafeLinearAllocator::~ThreadsafeLinearAllocator()
{
    {
        Mutex::AutoLock lock(m_Mutex);
        const int32_t count = m_NumBlocks.load();
        for (int32_t i = 0; i < count; ++i)
            LowLevelAllocator::Free(m_Blocks[i].memory, size_t(m_BlockSize));
        for (int32_t i = 0; i < m_MaxBlocks; ++i)
        {
            m_Blocks[i].~Block();
            m_Holders[i].~BlockHolder();
        }
        LowLevelAllocator::Free(m_BlockTable);
        m_Blocks = nullptr;
        m_Holders = nullptr;
        m_BlockTable = nullptr;
        m_NumBlocks.store(0);
    }
    if (m_OverflowEntries != nullptr)
    {
        m_OverflowEntries->~AddressTable();
        LowLevelAllocator::Free(m_OverflowEntries);
    }
}

void ThreadsafeLinearAllocator::Hold(SlotBlock& slot, int32_t index)
{
    if (slot.current.load() == kStarving)
        m_StarvingSlots.fetch_sub(1);
    m_Holders[index].holder.store(SlotIndex(slot));
    m_Holders[index].lastHolder.store(SlotIndex(slot));
    // Before the index: the slot's thread reads its figures once it sees the block.
    Block& block = m_Blocks[index];
    slot.block.store(&block, std::memory_order_relaxed);
    slot.next.store(uintptr_t(block.memory), std::memory_order_relaxed);
    slot.limit.store(uintptr_t(block.memory) + uintptr_t(m_BlockSize) - 1, std::memory_order_relaxed);
    slot.live.store(0, std::memory_order_relaxed);
    slot.freedElsewhere.store(0, std::memory_order_relaxed);
    slot.current.store(index);
}

bool ThreadsafeLinearAllocator::ResetIdleBlock(Block& block, uint64_t usage)
{
    // A thread that read this block's index before the shared slot let go of it may still add an
    // entry to it; the exchange fails then and the block stays as it is.
    uint64_t current = block.usage.load();
    while (LiveCount(current) == 0)
    {
        if (block.usage.compare_exchange_weak(current, usage))
            return true;
    }
    return false;
}

int32_t ThreadsafeLinearAllocator::ReleaseHeldBlock(SlotBlock& slot, int32_t index)
{
    Block& block = m_Blocks[index];
    const int32_t live = slot.live.load(std::memory_order_relaxed);
    const uint32_t used = HeldBytes(slot);
    uint64_t usage = block.usage.load();
    for (;;)
    {
        const int32_t count = LiveCount(usage) - kHeldBias + live;
        // Late attempts of the shared slot that pushed the used bytes past full keep them there.
        const uint32_t bytes = UsedBytes(usage) == uint32_t(m_BlockSize) ? used : UsedBytes(usage);
        if (block.usage.compare_exchange_weak(usage, Usage(count, bytes)))
            return count;
    }
}

bool ThreadsafeLinearAllocator::RestartHeldBlock(SlotBlock& slot, int32_t index)
{
    Block& block = m_Blocks[index];
    const int32_t live = slot.live.load(std::memory_order_relaxed);
    uint64_t usage = block.usage.load();
    // The entries other threads freed are given back to the bias, unless a late attempt of the
    // shared slot counts in the block at the moment (it gives its count back at once).
    while (LiveCount(usage) + live == kHeldBias)
    {
        if (live == 0 || block.usage.compare_exchange_weak(usage, Usage(kHeldBias, UsedBytes(usage))))
        {
            slot.next.store(uintptr_t(block.memory), std::memory_order_relaxed);
            slot.live.store(0, std::memory_order_relaxed);
            slot.freedElsewhere.store(0, std::memory_order_relaxed);
            return true;
        }
    }
    return false;
}

bool ThreadsafeLinearAllocator::SelectBlock(SlotBlock& slot)
{
    const int32_t current = slot.current.load();
    if (current >= 0)
    {
        // Let go of first, so that a free from another thread that empties the block once its
        // count is its live entries again finds it without a holder.
        m_Holders[current].holder.store(-1);
        if (IsThreadSlot(slot))
            ReleaseHeldBlock(slot, current);
    }
    // Counted as without a block before the search: a free that empties a block after the search
    // looked at it then sees the count and hands the block over (ReuseIdleBlock).
    if (current != kStarving)
    {
        slot.current.store(kStarving);
        m_StarvingSlots.fetch_add(1);
    }
    const int32_t count = m_NumBlocks.load();
    const int32_t me = SlotIndex(slot);
    const uint64_t held = HeldUsage(slot);
    // The slot's own idle blocks first, then any, each in table order.
    for (const bool own : {true, false})
    {
        for (int32_t i = 0; i < count; ++i)
        {
            // Only a selecting thread resets a block, and only while no slot holds it and nothing
            // in it is live: the used bytes of a full block keep growing under concurrent attempts.
            const BlockHolder& holder = m_Holders[i];
            if ((!own || holder.lastHolder.load() == me) && holder.holder.load() < 0 &&
                LiveCount(m_Blocks[i].usage.load()) == 0 && ResetIdleBlock(m_Blocks[i], held))
            {
                Hold(slot, i);
                return true;
            }
        }
    }
    if (count >= m_MaxBlocks || m_BlockSize <= 0)
        return false;
    char* memory = static_cast<char*>(LowLevelAllocator::Malloc(size_t(m_BlockSize)));
    if (memory == nullptr)
        return false;
    Block& block = m_Blocks[count];
    block.memory = memory;
    block.usage.store(held);
    m_NumBlocks.fetch_add(1);
    Hold(slot, count);
    return true;
}

void ThreadsafeLinearAllocator::ThreadCleanup()
{
    SlotBlock& slot = CallerSlot();
    Mutex::AutoLock lock(m_Mutex);
    const int32_t current = slot.current.load();
    if (current == kStarving)
        m_StarvingSlots.fetch_sub(1);
    slot.current.store(kNotSelected);
    if (current < 0)
        return;
    m_Holders[current].holder.store(-1);
    const int32_t live =
        IsThreadSlot(slot) ? ReleaseHeldBlock(slot, current) : LiveCount(m_Blocks[current].usage.load());
    // Empty already: no free will come to hand it to a slot that has no block.
    if (live == 0)
        ReuseIdleBlock(m_Blocks[current], current);
}

int ThreadsafeLinearAllocator::GetCurrentBlockIndex()
{
    const int32_t current = CallerSlot().current.load();
    return current >= 0 ? current : -1;
}

void* ThreadsafeLinearAllocator::AllocateInSharedBlock(size_t size, uintptr_t align, uint64_t span, int32_t index,
                                                       SlotBlock& slot)
{
    Block& block = m_Blocks[index];
    const uint32_t start = UsedBytes(block.usage.fetch_add(kOneEntry + span));
    if (uint64_t(start) + span <= uint64_t(m_BlockSize))
        return WriteEntry(block.memory + start, size, align, uint32_t(index) << kIndexShift);
    return AllocateAfterFullAttempt(size, align, span, index, slot);
}

void* ThreadsafeLinearAllocator::AllocateElsewhere(size_t size, int align)
{
    const uintptr_t alignment = uintptr_t(align > 0 ? align : 1);
    if (alignment > kMaxEntryAlignment || size > SIZE_MAX - alignment - 15)
        return nullptr;
    const size_t span = size + alignment + 15;
    if (span < size_t(m_BlockSize))
    {
        SlotBlock& slot = CallerSlot();
        if (slot.current.load() == kNotSelected)
        {
            Mutex::AutoLock lock(m_Mutex);
            if (slot.current.load() == kNotSelected)
                SelectBlock(slot);
        }
        // The slot's block may also have been selected since the caller looked.
        const int32_t index = slot.current.load();
        if (index >= 0)
        {
            if (!IsThreadSlot(slot))
                return AllocateInSharedBlock(size, alignment, span, index, slot);
            const uintptr_t start = slot.next.load(std::memory_order_relaxed);
            if (span > slot.limit.load(std::memory_order_relaxed) - start)
                return AllocateAfterFullBlock(size, alignment, span, slot);
            return PlaceInHeldBlock(slot, index, start, size, alignment, span);
        }
    }
    return AllocateOverflow(size, alignment, span);
}

void* ThreadsafeLinearAllocator::AllocateAfterFullBlock(size_t size, uintptr_t align, uint64_t span, SlotBlock& slot)
{
    // The span is below the block size, so an empty block has room for it. Frees from other
    // threads may have emptied this one without its thread seeing it.
    if (!RestartHeldBlock(slot, slot.current.load()))
    {
        Mutex::AutoLock lock(m_Mutex);
        if (!SelectBlock(slot))
            return AllocateOverflow(size, align, size_t(span));
    }
    return PlaceInHeldBlock(slot, slot.current.load(), slot.next.load(std::memory_order_relaxed), size, align, span);
}

void* ThreadsafeLinearAllocator::AllocateAfterFullAttempt(size_t size, uintptr_t align, uint64_t span, int32_t index,
                                                          SlotBlock& slot)
{
    for (;;)
    {
        // Full: give the count back and let one thread of the slot pick the next block.
        m_Blocks[index].usage.fetch_sub(kOneEntry);
        {
            Mutex::AutoLock lock(m_Mutex);
            if (slot.current.load() == index && !SelectBlock(slot))
                break;
        }
        index = slot.current.load();
        if (index < 0)
            break;
        Block& block = m_Blocks[index];
        const uint32_t start = UsedBytes(block.usage.fetch_add(kOneEntry + span));
        if (start + span <= uint64_t(m_BlockSize))
            return WriteEntry(block.memory + start, size, align, uint32_t(index) << kIndexShift);
    }
    return AllocateOverflow(size, align, size_t(span));
}

void* ThreadsafeLinearAllocator::AllocateOverflow(size_t size, uintptr_t align, size_t span)
{
    m_OverflowCount.fetch_add(1);
    char* spanStart = static_cast<char*>(AllocateMemory(span, 16, kMemTempOverflow, 0, "ThreadsafeLinearAllocator.cpp", kOverflowLine));
    if (spanStart == nullptr)
    {
        m_OverflowCount.fetch_sub(1);
        return nullptr;
    }
    void* p = WriteEntry(spanStart, size, align, kOverflowBit);
    bool registered = false;
    {
        Mutex::AutoLock lock(m_OverflowMutex);
        registered = m_OverflowEntries != nullptr && m_OverflowEntries->Insert(p, 0);
    }
    if (!registered)
    {
        // An entry whose ownership could not be proven later must not be handed out.
        FreeMemory(spanStart, kMemTempOverflow);
        m_OverflowCount.fetch_sub(1);
        return nullptr;
    }
    return p;
}

void ThreadsafeLinearAllocator::DeallocateOverflow(void* p, uint32_t word)
{
    WriteMarker(p, kFreedMarker);
    {
        Mutex::AutoLock lock(m_OverflowMutex);
        if (m_OverflowEntries != nullptr)
            m_OverflowEntries->Erase(p);
    }
    FreeMemory(static_cast<char*>(p) - (word >> kDistanceShift), kMemTempOverflow);
    m_OverflowCount.fetch_sub(1);
}

void ThreadsafeLinearAllocator::DeallocateElsewhere(void* p)
{
    if (p == nullptr)
        return;
    const uint32_t word = ReadEntryWord(p);
    if ((word & kOverflowBit) != 0)
    {
        DeallocateOverflow(p, word);
        return;
    }
    WriteMarker(p, kFreedMarker);
    const int32_t index = int32_t((word >> kIndexShift) & kIndexMask);
    if (LiveCount(m_Blocks[index].usage.fetch_sub(kOneEntry)) == 1)
    {
        BlockEmptied(index);
        return;
    }
    // A thread slot's current block: its thread checks for an empty block at its next free.
    // Written only when not yet set, so that frees from other threads leave the line the
    // holder bumps in mostly alone.
    const int32_t holder = m_Holders[index].holder.load(std::memory_order_relaxed);
    if (holder >= 0 && holder < kThreadSlotCount)
    {
        std::atomic<uint8_t>& mark = m_SlotBlocks[holder].freedElsewhere;
        if (mark.load(std::memory_order_relaxed) == 0)
            mark.store(1, std::memory_order_release);
    }
}

void ThreadsafeLinearAllocator::BlockEmptied(int32_t index)
{
    // A block held by a thread slot never gets here (its count keeps the bias); the shared slot
    // keeps bumping on in its own.
    if (m_Holders[index].holder.load() < 0 && m_StarvingSlots.load() > 0)
        ReuseIdleBlock(m_Blocks[index], index);
}

void ThreadsafeLinearAllocator::ReuseIdleBlock(Block& block, int32_t index)
{
    SlotBlock& mine = CallerSlot();
    Mutex::AutoLock lock(m_Mutex);
    // Again under the mutex: while this thread waited, the block may have been selected, filled
    // with new entries and let go once more, or the slots without a block served.
    if (m_Holders[index].holder.load() >= 0 || m_StarvingSlots.load() == 0)
        return;
    SlotBlock* target = mine.current.load() == kStarving ? &mine : nullptr;
    for (SlotBlock& slot : m_SlotBlocks)
    {
        if (target != nullptr)
            break;
        if (slot.current.load() == kStarving)
            target = &slot;
    }
    if (target != nullptr && ResetIdleBlock(block, HeldUsage(*target)))
        Hold(*target, index);
}

bool ThreadsafeLinearAllocator::TryDeallocate(void* p)
{
    Deallocate(p);
    return true;
}

void* ThreadsafeLinearAllocator::Reallocate(void* p, size_t size, int align)
{
    if (p == nullptr)
        return Allocate(size, align);
    const uint64_t oldSize = ReadSize(p);
    const uintptr_t alignment = uintptr_t(align > 0 ? align : 1);
    if (oldSize >= size && reinterpret_cast<uintptr_t>(p) % alignment == 0)
        return p;
    void* result = Allocate(size, align);
    if (result == nullptr)
        return nullptr;
    memcpy(result, p, size < oldSize ? size : size_t(oldSize));
    Deallocate(p);
    return result;
}

bool ThreadsafeLinearAllocator::IsLiveOverflowEntry(const void* p)
{
    Mutex::AutoLock lock(m_OverflowMutex);
    return m_OverflowEntries != nullptr && m_OverflowEntries->Find(p);
}

bool ThreadsafeLinearAllocator::Contains(const void* p)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    const int32_t count = m_NumBlocks.load();
    for (int32_t i = 0; i < count; ++i)
    {
        const uintptr_t start = reinterpret_cast<uintptr_t>(m_Blocks[i].memory);
        if (address >= start && address - start < uintptr_t(m_BlockSize))
            return true;
    }
    if (m_OverflowCount.load() <= 0 || p == nullptr)
        return false;
    if (IsLiveOverflowEntry(p))
        return true;
    BaseAllocator* overflow = GetMemoryManager().GetAllocator(kMemTempOverflow);
    return overflow != nullptr && overflow != this && overflow->Contains(p);
}

bool ThreadsafeLinearAllocator::OwnsEntry(const void* p)
{
    if (p == nullptr)
        return false;
    const uintptr_t address = reinterpret_cast<uintptr_t>(p);
    const int32_t count = m_NumBlocks.load();
    for (int32_t i = 0; i < count; ++i)
    {
        const uintptr_t start = reinterpret_cast<uintptr_t>(m_Blocks[i].memory);
        // An empty entry may end exactly at the end of its block.
        if (address < start || address - start > uintptr_t(m_BlockSize))
            continue;
        if (address - start < kEntryHeaderSize)
            return false;
        const uint32_t word = ReadEntryWord(p);
        return ReadMarker(p) == kLiveMarker && (word & kOverflowBit) == 0 &&
               ((word >> kIndexShift) & kIndexMask) == uint32_t(i) && (word >> kDistanceShift) <= address - start;
    }
    if (m_OverflowCount.load() <= 0)
        return false;
    return IsLiveOverflowEntry(p) && ReadMarker(p) == kLiveMarker;
}

size_t ThreadsafeLinearAllocator::GetPtrSize(const void* p)
{
    return size_t(ReadSize(p));
}

size_t ThreadsafeLinearAllocator::GetAllocatedMemorySize() const
{
    size_t total = 0;
    const int32_t count = m_NumBlocks.load();
    for (int32_t i = 0; i < count; ++i)
    {
        const uint64_t usage = m_Blocks[i].usage.load();
        const int32_t live = LiveCount(usage);
        if (live >= kHeldFloor)
        {
            // A thread slot's current block: the slot's figures (a moment's view while the slot
            // may be letting go of it).
            const int32_t holder = m_Holders[i].holder.load();
            if (holder < 0 || holder >= kThreadSlotCount)
                continue;
            const SlotBlock& slot = m_SlotBlocks[holder];
            if (live - kHeldBias + slot.live.load(std::memory_order_relaxed) > 0)
            {
                const uint32_t used = HeldBytes(slot);
                total += size_t(used < uint32_t(m_BlockSize) ? used : uint32_t(m_BlockSize));
            }
            continue;
        }
        if (live <= 0)
            continue;
        // A full block's used bytes also count the attempts that did not fit.
        const uint32_t used = UsedBytes(usage);
        total += size_t(used < uint32_t(m_BlockSize) ? used : uint32_t(m_BlockSize));
    }
    return total;
}

size_t ThreadsafeLinearAllocator::GetReservedMemorySize() const
{
    return size_t(m_NumBlocks.load()) * size_t(m_BlockSize);
}
