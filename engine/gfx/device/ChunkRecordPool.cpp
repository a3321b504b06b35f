/*
 * Hands out fixed-size records from a linked list of blocks and takes them back by address.
 * Allocate and Free each remember the block they last used and search the list from its start only
 * when that one does not serve. Blocks are released only by the destructor, so every record
 * pointer ends with the pool.
 */
#include "engine/gfx/device/ChunkRecordPool.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/gfx/device/DynamicVBO.h"

#include <new>

struct ChunkRecordPool::Block
{
    DynamicVBOChunkHandle records[kRecordsPerBlock];
    Block* next;
    uint8_t firstFree;
    uint8_t freeCount;

    bool Contains(const DynamicVBOChunkHandle* record) const
    {
        return record >= records && record < records + kRecordsPerBlock;
    }
};

namespace
{
// The link overwrites the first byte of the record, so it may be used only while the record is
// free.
uint8_t& FreeLink(DynamicVBOChunkHandle& record)
{
    return *reinterpret_cast<uint8_t*>(&record);
}
} // namespace

ChunkRecordPool::~ChunkRecordPool()
{
    for (Block* block = m_First; block != nullptr;)
    {
        Block* next = block->next;
        block->~Block();
        FreeMemory(block, kMemGfxDevice);
        block = next;
    }
}

ChunkRecordPool::Block* ChunkRecordPool::NewBlock()
{
    void* memory = AllocateMemory(sizeof(Block), 16, kMemGfxDevice);
    if (memory == nullptr)
        return nullptr;
    Block* block = new (memory) Block;
    // The last record links to 255, which is no valid index; the free count, not the link, tells
    // when a block is exhausted.
    for (int i = 0; i < kRecordsPerBlock; ++i)
        FreeLink(block->records[i]) = static_cast<uint8_t>(i + 1);
    block->next = nullptr;
    block->firstFree = 0;
    block->freeCount = kRecordsPerBlock;
    Block** tail = &m_First;
    while (*tail != nullptr)
        tail = &(*tail)->next;
    *tail = block;
    return block;
}

DynamicVBOChunkHandle* ChunkRecordPool::Allocate()
{
    Block* block = m_LastAllocated;
    if (block == nullptr || block->freeCount == 0)
    {
        block = m_First;
        while (block != nullptr && block->freeCount == 0)
            block = block->next;
        if (block == nullptr)
            block = NewBlock();
        if (block == nullptr)
            return nullptr;
    }
    m_LastAllocated = block;
    DynamicVBOChunkHandle& record = block->records[block->firstFree];
    block->firstFree = FreeLink(record);
    --block->freeCount;
    return &record;
}

void ChunkRecordPool::Free(DynamicVBOChunkHandle* record)
{
    if (record == nullptr)
        return;
    // The owning block is found by address range, as a record holds no pointer to it.
    Block* block = m_LastFreed != nullptr && m_LastFreed->Contains(record) ? m_LastFreed : nullptr;
    for (Block* candidate = m_First; block == nullptr && candidate != nullptr; candidate = candidate->next)
        if (candidate->Contains(record))
            block = candidate;
    if (block == nullptr)
        return;
    m_LastFreed = block;
    // The freed record becomes the head of the chain: with head 7, freeing record 3 stores 7 in it
    // and makes 3 the head, so it is the next one this block gives out.
    FreeLink(*record) = block->firstFree;
    block->firstFree = static_cast<uint8_t>(record - block->records);
    ++block->freeCount;
}

size_t ChunkRecordPool::GetBlockCount() const
{
    size_t count = 0;
    for (const Block* block = m_First; block != nullptr; block = block->next)
        ++count;
    return count;
}
