/*
 * Hands out memory in two ways: one engine allocation per request, or a position moved forward
 * through a linked chain of blocks. In the chain, `Append` makes a block current, `Allocate` moves
 * the position inside it, and `Reset` returns the chain to empty. The head, current and position
 * pointers are either all null or all set, so testing the head is enough. Once a new block is
 * appended, the space left in earlier blocks is not used again.
 */
#include "engine/modules/animation/runtime/Memory.h"

#include "engine/core/Allocator/MemoryManager.h"

namespace quorvin
{
namespace memory
{

void* QuorvinAllocator::Allocate(uint64_t size, uint64_t alignment)
{
    return AllocateMemory(size_t(size), int(alignment), m_Label, 0, "", 0);
}

void QuorvinAllocator::Deallocate(void* address)
{
    if (address != nullptr)
        FreeMemory(address, m_Label);
}

ChainedAllocator::Block* ChainedAllocator::NewBlock(uint64_t capacity)
{
    // Testing the limit before the overhead is added keeps the sum from wrapping.
    if (capacity > kMaxRequest)
        return nullptr;
    void* memory = AllocateMemory(size_t(capacity + kBlockOverhead), 16, kMemAnimation, 0, "", 0);
    if (memory == nullptr)
        return nullptr;
    Block* block = static_cast<Block*>(memory);
    // Rounds up to the first 16-aligned address behind the header. From a 16-aligned address the
    // data starts at offset 32; the worst case is offset 39, which is what `kBlockOverhead` pays
    // for.
    const uintptr_t start = (reinterpret_cast<uintptr_t>(memory) + kHeaderBytes + 15) & ~uintptr_t(15);
    block->next = nullptr;
    block->dataStart = reinterpret_cast<uint8_t*>(start);
    block->capacity = capacity;
    return block;
}

void ChainedAllocator::Append(Block* block)
{
    if (m_Head == nullptr)
        m_Head = block;
    else
        m_Current->next = block;
    m_Current = block;
    m_Position = block->dataStart;
}

void ChainedAllocator::EnsureFirstBlock()
{
    if (m_Head != nullptr)
        return;
    if (Block* block = NewBlock(m_BlockSize))
        Append(block);
}

void* ChainedAllocator::Allocate(uint64_t size, uint64_t alignment)
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 || size > kMaxRequest || alignment > kMaxRequest)
        return nullptr;
    EnsureFirstBlock();
    if (m_Head == nullptr)
        return nullptr;
    // The worst-case slack is always reserved, even when the position is already aligned.
    const uint64_t need = size + alignment - 1;
    // The position never passes the end of the block, so neither this difference nor the one below
    // can wrap.
    const uint64_t used = uint64_t(m_Position - m_Current->dataStart);
    if (need > m_Current->capacity - used)
    {
        Block* block = NewBlock(need > m_BlockSize ? need : m_BlockSize);
        if (block == nullptr)
            return nullptr;
        // Appending only after success leaves the chain usable when a block could not be had.
        Append(block);
    }
    // With the position at offset 4, size 10 and alignment 16, the result is offset 16 and the
    // next position is 26.
    const uintptr_t result = (reinterpret_cast<uintptr_t>(m_Position) + alignment - 1) & ~uintptr_t(alignment - 1);
    m_Position = reinterpret_cast<uint8_t*>(result) + size;
    return reinterpret_cast<void*>(result);
}

void ChainedAllocator::Reset()
{
    for (Block* block = m_Head; block != nullptr;)
    {
        // The link lives inside the block, so it is read before the block is freed.
        Block* next = block->next;
        FreeMemory(block, kMemAnimation);
        block = next;
    }
    m_Head = nullptr;
    m_Current = nullptr;
    m_Position = nullptr;
}

void ChainedAllocator::Reserve(uint64_t size)
{
    if (size == 0)
        return;
    if (Block* block = NewBlock(size))
        Append(block);
}

size_t ChainedAllocator::GetBlockCount() const
{
    size_t count = 0;
    for (const Block* block = m_Head; block != nullptr; block = block->next)
        ++count;
    return count;
}

uint64_t ChainedAllocator::GetCurrentCapacity() const
{
    return m_Current != nullptr ? m_Current->capacity : 0;
}

uint64_t ChainedAllocator::GetCurrentFree() const
{
    return m_Current != nullptr ? m_Current->capacity - uint64_t(m_Position - m_Current->dataStart) : 0;
}

} // namespace memory
} // namespace quorvin
