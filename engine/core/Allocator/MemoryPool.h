// A pool of fixed-size blocks carved from large chunks ("bubbles") taken from the memory manager
// under the pool's label. Free blocks form a list threaded through their first pointer-sized
// word, so allocation and deallocation are constant time and touch no allocator while a free
// block exists; the last freed block is the first reused. Freed blocks return to the pool, never
// to the memory manager; bubbles are released only all at once (`DeallocateAll`, destruction).
//
// A pool has no lock: it belongs to one owner, which serialises its calls. Pools created for the
// whole run may be handed to `RegisterMemoryPool`, which destroys them at shutdown.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <cstddef>
#include <cstdint>

class MemoryPool : public NonCopyable
{
public:
    // `threadCheck` and `name` are accepted and not kept. The block size is raised to 8 (room
    // for the free-list link); the bubble size is raised to hold at least one block and rounded
    // up to a multiple of 4096.
    MemoryPool(bool threadCheck, const char* name, int blockSize, int bubbleSize, MemLabel label,
               int alignment = 16);
    ~MemoryPool();

    // A block, or null: for a size larger than the block size (reported), or when no bubble can
    // be added (growth disabled, or out of memory, reported).
    void* Allocate(size_t size);
    void* Allocate() { return Allocate(size_t(m_BlockSize)); }
    // A null block is ignored.
    void Deallocate(void* block);
    // Frees every bubble and the bubble list; every block handed out becomes invalid.
    void DeallocateAll();

    // While growth is not allowed no bubble is added.
    void SetAllowGrowth(bool allow) { m_AllowGrowth = allow; }
    bool GetAllowGrowth() const { return m_AllowGrowth; }

    int GetBlockSize() const { return m_BlockSize; }
    int GetBubbleSize() const { return m_BubbleSize; }
    int GetBlocksPerBubble() const { return m_BlocksPerBubble; }
    int GetBubbleCount() const { return int(m_Bubbles.size()); }
    MemLabel GetLabel() const { return m_Label; }

private:
    void AddBubble();

    int32_t m_BlockSize;
    int32_t m_BubbleSize;
    int32_t m_BlocksPerBubble;
    bool m_AllowGrowth;
    // The bubbles, in the order they were added; the list storage is under the pool's label.
    DynamicArray<void*> m_Bubbles;
    void* m_FreeList;
    int32_t m_Alignment;
    MemLabel m_Label;
};

// Hands a pool allocated under label 65 "PoolAlloc" (`NewWithLabel`) to the process-wide pool
// registry (main thread, during start-up). At shutdown the registry destroys every registered
// pool and frees it under that label, in registration order.
void RegisterMemoryPool(MemoryPool* pool);
