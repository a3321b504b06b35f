#include "engine/core/Allocator/IphoneNewLabelAllocator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
// Alignments up to this use malloc and realloc; larger ones posix_memalign, and reallocating
// them allocates, copies and frees.
constexpr int kNaturalAlignment = 8;
// A second multiplicative hash (the tables use another), so that the shard choice and the slot
// inside a shard take independent bits of the address.
constexpr uint64_t kShardMultiplier = 0xD6E8FEB86659FD93ull;
} // namespace

class IphoneNewLabelAllocator::ShardLock
{
public:
    explicit ShardLock(Shard& shard) : m_Mutex(&shard.mutex) { pthread_mutex_lock(m_Mutex); }
    ~ShardLock() { Release(); }
    ShardLock(const ShardLock&) = delete;
    ShardLock& operator=(const ShardLock&) = delete;

    void Release()
    {
        if (m_Mutex != nullptr)
            pthread_mutex_unlock(m_Mutex);
        m_Mutex = nullptr;
    }

private:
    pthread_mutex_t* m_Mutex;
};

IphoneNewLabelAllocator::IphoneNewLabelAllocator(const char* name) : BaseAllocator(name)
{
}

IphoneNewLabelAllocator::~IphoneNewLabelAllocator()
{
    for (Shard& shard : m_Shards)
        pthread_mutex_destroy(&shard.mutex);
}

IphoneNewLabelAllocator::Shard& IphoneNewLabelAllocator::ShardOf(Shard* shards, const void* p)
{
    const uint64_t a = reinterpret_cast<uintptr_t>(p) >> 4;
    return shards[(a * kShardMultiplier) >> (64 - kShardBits)];
}

void* IphoneNewLabelAllocator::SystemAllocate(size_t size, int align)
{
    if (align <= kNaturalAlignment)
        return std::malloc(size);
    void* block = nullptr;
    if (posix_memalign(&block, static_cast<size_t>(align), size) != 0)
        return nullptr;
    return block;
}

bool IphoneNewLabelAllocator::Record(void* block, size_t size)
{
    Shard& shard = ShardOf(m_Shards, block);
    ShardLock lock(shard);
    return shard.blocks.Insert(block, size);
}

void* IphoneNewLabelAllocator::Allocate(size_t size, int align)
{
    void* const block = SystemAllocate(size, align);
    if (block == nullptr)
        return nullptr;
    if (!Record(block, size))
    {
        std::free(block);
        return nullptr;
    }
    return block;
}

void* IphoneNewLabelAllocator::Reallocate(void* p, size_t size, int align)
{
    if (p == nullptr)
        return Allocate(size, align);
    if (size == 0)
    {
        Deallocate(p);
        return nullptr;
    }

    Shard& shard = ShardOf(m_Shards, p);
    ShardLock lock(shard);
    size_t oldSize = 0;
    const bool owned = shard.blocks.Find(p, &oldSize);
    if (owned && align <= kNaturalAlignment)
    {
        // Held across the system realloc: once it releases the old address another thread may
        // receive it, and the old record must be gone before that thread records it. Putting a
        // record back right after its removal never needs the table to grow.
        shard.blocks.Erase(p);
        void* const block = std::realloc(p, size);
        if (block == nullptr)
        {
            shard.blocks.Insert(p, oldSize);
            return nullptr;
        }
        if (block == p)
        {
            shard.blocks.Insert(block, size);
            return block;
        }
        lock.Release();
        // Should the table fail to grow, the block is still handed out: unrecorded, it is
        // freed by the memory manager's plain system free, which suits a block without header.
        Record(block, size);
        return block;
    }
    lock.Release();

    void* const block = Allocate(size, align);
    if (block == nullptr)
        return nullptr;
    if (owned)
    {
        std::memcpy(block, p, size < oldSize ? size : oldSize);
        Deallocate(p);
    }
    return block;
}

void IphoneNewLabelAllocator::Deallocate(void* p)
{
    TryDeallocate(p);
}

// The ownership test and the release in one look-up under one lock: every operator delete comes
// here, and a separate `Contains` would lock the shard and search its table twice.
bool IphoneNewLabelAllocator::TryDeallocate(void* p)
{
    if (p == nullptr)
        return false;
    Shard& shard = ShardOf(m_Shards, p);
    {
        ShardLock lock(shard);
        if (!shard.blocks.Erase(p))
            return false;
    }
    std::free(p);
    return true;
}

bool IphoneNewLabelAllocator::Contains(const void* p)
{
    if (p == nullptr)
        return false;
    Shard& shard = ShardOf(m_Shards, p);
    ShardLock lock(shard);
    return shard.blocks.Find(p);
}

size_t IphoneNewLabelAllocator::GetPtrSize(const void* p)
{
    if (p == nullptr)
        return 0;
    Shard& shard = ShardOf(m_Shards, p);
    ShardLock lock(shard);
    size_t size = 0;
    shard.blocks.Find(p, &size);
    return size;
}
