// The allocator of label 2 "NewDelete" ("IOS new_delete"): the program's global operator new and
// delete land here once the memory manager is active. Blocks come straight from the system heap
// (posix_memalign for alignments above 8, malloc otherwise) and are handed out as they are, with
// no header.
//
// Ownership is recorded in address tables (block address to requested size), split into shards
// by address, each under its own lock, so `Contains` answers for any pointer (stack addresses,
// pointers into other allocators' blocks) without reading the memory it points at, and threads
// rarely wait on each other. The tables take their memory from `LowLevelAllocator`, never from
// operator new. Any thread may call every operation. It keeps no counters: its overview line
// shows zeros.
#pragma once

#include "engine/core/Allocator/BaseAllocator.h"
#include "engine/core/Allocator/internal/AddressTable.h"

#include <cstddef>
#include <pthread.h>

class IphoneNewLabelAllocator : public BaseAllocator
{
public:
    explicit IphoneNewLabelAllocator(const char* name);
    // Returns the tables' memory; blocks still allocated stay with their owners.
    ~IphoneNewLabelAllocator() override;

    void* Allocate(size_t size, int align) override;
    // A block of another owner is never read or freed: the result is then a fresh block. Null
    // with the old block untouched when the system refuses; size 0 frees the block.
    void* Reallocate(void* p, size_t size, int align) override;
    // Blocks this allocator does not own are left alone.
    void Deallocate(void* p) override;
    // Frees the block when this allocator owns it; false (and nothing done) otherwise.
    bool TryDeallocate(void* p) override;
    bool Contains(const void* p) override;
    // The requested size; 0 for a block this allocator does not own.
    size_t GetPtrSize(const void* p) override;

private:
    enum
    {
        kShardBits = 4,
        kShardCount = 1 << kShardBits,
    };
    // A plain (not recursive) lock: a shard's lock is never taken twice, and every operator
    // new and delete takes one.
    struct alignas(64) Shard
    {
        pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
        AddressTable blocks;
    };
    class ShardLock;

    static Shard& ShardOf(Shard* shards, const void* p);
    static void* SystemAllocate(size_t size, int align);
    // Answers false when the block's table cannot grow.
    bool Record(void* block, size_t size);

    Shard m_Shards[kShardCount];
};
