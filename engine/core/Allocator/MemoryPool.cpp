/*
 * Serves fixed-size blocks by popping and pushing the head of a free list, and refills that list
 * one bubble at a time when it runs empty. The bubble array is what lets the memory be released,
 * since a free-list link does not tell which bubble its block lies in. Pools handed to the
 * registry are torn down through a callback registered during static initialisation.
 */
#include "engine/core/Allocator/MemoryPool.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/RuntimeStatic.h"

#include <cstring>
#include <new>
#include <string>

namespace
{
constexpr int32_t kMinBlockSize = 8;
constexpr int64_t kBubbleGranularity = 4096;
// The largest multiple of 4096 that an int32_t can hold.
constexpr int64_t kLargestBubbleSize = 0x7FFFF000;
constexpr int kListAlignment = 16;

// Free-list links are copied, not dereferenced: a block size that is not a multiple of the
// pointer size leaves blocks unaligned.
void* ReadLink(const void* block)
{
    void* next;
    memcpy(&next, block, sizeof(next));
    return next;
}

void WriteLink(void* block, void* next)
{
    memcpy(block, &next, sizeof(next));
}

int32_t RoundBubbleSize(int32_t bubbleSize, int32_t blockSize)
{
    // A bubble smaller than one block would hold no block at all.
    int64_t size = bubbleSize > blockSize ? bubbleSize : blockSize;
    // Rounds up in 64 bits, so the addition cannot overflow: 5000 with 64-byte blocks gives 9095 /
    // 4096 = 2, hence 8192 bytes and 128 blocks.
    size = (size + kBubbleGranularity - 1) / kBubbleGranularity * kBubbleGranularity;
    return size <= kLargestBubbleSize ? int32_t(size) : int32_t(kLargestBubbleSize);
}

// The pools handed over for the whole run. Constant-initialised; the list storage and the pools
// themselves are under label 65 "PoolAlloc".
struct MemoryPoolRegistry
{
    MemoryPool** pools;
    int32_t count;
    int32_t capacity;
};

constinit MemoryPoolRegistry gMemoryPoolRegistry = {nullptr, 0, 0};

void DestroyRegisteredPools(void* object)
{
    MemoryPoolRegistry& registry = *static_cast<MemoryPoolRegistry*>(object);
    for (int32_t i = 0; i < registry.count; ++i)
    {
        // The destructor frees the bubbles through the pool's own array, so it must run before the
        // pool's storage is released.
        registry.pools[i]->~MemoryPool();
        FreeMemory(registry.pools[i], kMemPoolAlloc);
    }
    FreeMemory(registry.pools, kMemPoolAlloc);
    registry = MemoryPoolRegistry{nullptr, 0, 0};
}

// The registry is constant-initialised, so its address can be registered here whatever the order
// of dynamic initialisation.
[[maybe_unused]] const bool gMemoryPoolRegistryRegistered =
    (RegisterRuntimeStatic(nullptr, &DestroyRegisteredPools, 0, &gMemoryPoolRegistry), true);
} // namespace

// The initialisers build on each other: the bubble size needs the raised block size, and the block
// count needs both. They run in the order the members are declared, so that order must stay.
MemoryPool::MemoryPool(bool threadCheck, const char* name, int blockSize, int bubbleSize,
                       MemLabel label, int alignment)
    : m_BlockSize(blockSize > kMinBlockSize ? blockSize : kMinBlockSize),
      m_BubbleSize(RoundBubbleSize(bubbleSize, m_BlockSize)),
      m_BlocksPerBubble(m_BubbleSize / m_BlockSize),
      m_AllowGrowth(true),
      m_Bubbles(label),
      m_FreeList(nullptr),
      m_Alignment(alignment),
      m_Label(label)
{
}

MemoryPool::~MemoryPool()
{
    DeallocateAll();
}

void* MemoryPool::Allocate(size_t size)
{
    if (size > size_t(uint32_t(m_BlockSize)))
    {
        const std::string message =
            Format("requested larger amount than block size! requested: %d, blocksize: %d",
                   int(size), m_BlockSize);
        NUVRA_ERROR_MSG(message.c_str());
        return nullptr;
    }
    if (m_FreeList == nullptr)
        AddBubble();
    // Still null if `AddBubble` added nothing, and that null is the caller's result.
    void* block = m_FreeList;
    if (block != nullptr)
        m_FreeList = ReadLink(block);
    return block;
}

// Overwrites the start of the block with the link. The block must come from this pool and not be
// free already, or the list would loop or lead outside the bubbles.
void MemoryPool::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    WriteLink(block, m_FreeList);
    m_FreeList = block;
}

void MemoryPool::DeallocateAll()
{
    for (void* bubble : m_Bubbles)
        FreeMemory(bubble, m_Label);
    m_Bubbles.ClearDealloc();
    // The links lay inside the freed bubbles. With a null head the next `Allocate` starts again
    // from a new bubble.
    m_FreeList = nullptr;
}

void MemoryPool::AddBubble()
{
    // No bubble holds a block over the largest bubble size.
    if (!m_AllowGrowth || m_BlocksPerBubble <= 0)
        return;
    char* bubble = static_cast<char*>(AllocateMemory(size_t(m_BubbleSize), m_Alignment, m_Label));
    if (bubble != nullptr)
    {
        try
        {
            m_Bubbles.PushBack(bubble);
        }
        catch (const std::bad_alloc&)
        {
            // An unrecorded bubble could never be released by `DeallocateAll`, so it goes back at
            // once.
            FreeMemory(bubble, m_Label);
            bubble = nullptr;
        }
    }
    if (bubble == nullptr)
    {
        NUVRA_ERROR_MSG("out of memory!");
        return;
    }

    // Blocks link in address order so that they are handed out ascending; the last one links
    // to whatever the free list held before.
    const size_t blockSize = size_t(m_BlockSize);
    // With three 16-byte blocks this is offset 32, and the links run 0 to 16 to 32.
    char* const lastBlock = bubble + size_t(m_BlocksPerBubble - 1) * blockSize;
    for (char* block = bubble; block < lastBlock; block += blockSize)
        WriteLink(block, block + blockSize);
    WriteLink(lastBlock, m_FreeList);
    m_FreeList = bubble;
}

void RegisterMemoryPool(MemoryPool* pool)
{
    if (pool == nullptr)
        return;
    MemoryPoolRegistry& registry = gMemoryPoolRegistry;
    if (registry.count == registry.capacity)
    {
        const int32_t capacity = registry.capacity == 0 ? 16 : registry.capacity * 2;
        // Held in a local so that a null result leaves the registry's pointer and capacity
        // unchanged.
        void* list = ReallocateMemory(registry.pools, size_t(capacity) * sizeof(MemoryPool*),
                                      kListAlignment, kMemPoolAlloc);
        if (list == nullptr)
            return;
        registry.pools = static_cast<MemoryPool**>(list);
        registry.capacity = capacity;
    }
    registry.pools[registry.count++] = pool;
}
