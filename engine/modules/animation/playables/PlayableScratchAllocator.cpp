/*
 * Carves requests out of a linked list of blocks by moving one pointer. `Allocate` serves from the
 * current block and falls back to `AllocateInNextBlock`, which moves on to a later block or links
 * in a new one. A rewind only puts `m_Current` and `m_Position` back, so later requests walk the
 * same list again before the engine is asked for memory.
 */
#include "engine/modules/animation/playables/PlayableScratchAllocator.h"

#include "engine/core/Allocator/MemoryManager.h"

namespace
{
// `alignment` must be a power of two for the mask to work: 0x1003 at 16 gives (0x1003 + 0xF) &
// ~0xF = 0x1010.
uint8_t* AlignUp(uint8_t* position, uint64_t alignment)
{
    const uintptr_t mask = uintptr_t(alignment) - 1;
    return reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(position) + mask) & ~mask);
}

// Whether `size` bytes at `alignment` fit between `position` and `end`.
uint8_t* Fit(uint8_t* position, uint8_t* end, uint64_t size, uint64_t alignment)
{
    uint8_t* start = AlignUp(position, alignment);
    return start <= end && uint64_t(end - start) >= size ? start : nullptr;
}
} // namespace

PlayableScratchAllocator::~PlayableScratchAllocator()
{
    for (Block* block = m_Head; block != nullptr;)
    {
        Block* next = block->next;
        FreeMemory(block, m_Label);
        block = next;
    }
}

uint8_t* PlayableScratchAllocator::DataOf(Block* block) const
{
    return AlignUp(reinterpret_cast<uint8_t*>(block) + sizeof(Block), 16);
}

void* PlayableScratchAllocator::Allocate(uint64_t size, uint64_t alignment)
{
    if (alignment == 0)
        alignment = 1;
    // There is no current block before the first request, nor after a rewind to a mark taken then;
    // the search below then starts at `m_Head`.
    if (m_Current != nullptr)
        if (uint8_t* start = Fit(m_Position, m_Current->end, size, alignment))
        {
            m_Position = start + size;
            return start;
        }
    return AllocateInNextBlock(size, alignment);
}

void* PlayableScratchAllocator::AllocateInNextBlock(uint64_t size, uint64_t alignment)
{
    // A block after the current one that holds the request (the ones it skips stay for later).
    for (Block* block = m_Current != nullptr ? m_Current->next : m_Head; block != nullptr; block = block->next)
        if (uint8_t* start = Fit(DataOf(block), block->end, size, alignment))
        {
            m_Current = block;
            m_Position = start + size;
            return start;
        }
    constexpr uint64_t kLargest = uint64_t(1) << 40;
    // This bound keeps the sums below from wrapping in 64 bits.
    if (size > kLargest || alignment > kLargest)
        return nullptr;
    // Adding the alignment covers the worst padding, so the new block surely holds the request:
    // 20000 bytes at 16 give 20016, while 100 at 16 stay at `kBlockSize`.
    const uint64_t capacity = size + alignment > kBlockSize ? size + alignment : kBlockSize;
    // The extra 16 bytes pay for the rounding up in `DataOf`.
    void* memory = AllocateMemory(size_t(sizeof(Block) + 16 + capacity), 16, m_Label, 0, "", 0);
    if (memory == nullptr)
        return nullptr;
    Block* block = static_cast<Block*>(memory);
    block->end = DataOf(block) + capacity;
    // After the current block, so that a rewind to any earlier mark still finds it next.
    Block*& link = m_Current != nullptr ? m_Current->next : m_Head;
    block->next = link;
    link = block;
    uint8_t* start = Fit(DataOf(block), block->end, size, alignment);
    m_Current = block;
    m_Position = start + size;
    return start;
}

uint32_t PlayableScratchAllocator::GetBlockCount() const
{
    uint32_t count = 0;
    for (const Block* block = m_Head; block != nullptr; block = block->next)
        ++count;
    return count;
}
