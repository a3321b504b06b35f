// `ChunkRecordPool`: the chunk records of the dynamic vertex buffers. Records come from blocks of
// 255; each block keeps a chain of its free records (a free record's first byte is the index of
// the next one), so taking and giving back a record allocates nothing once a block exists.
// Not locked: its user holds a lock around every call.
#pragma once

#include <cstddef>
#include <cstdint>

struct DynamicVBOChunkHandle;

class ChunkRecordPool
{
public:
    static constexpr int kRecordsPerBlock = 255;

    ChunkRecordPool() = default;
    ~ChunkRecordPool();
    ChunkRecordPool(const ChunkRecordPool&) = delete;
    ChunkRecordPool& operator=(const ChunkRecordPool&) = delete;

    // A record with unspecified contents; none when no block could be had.
    DynamicVBOChunkHandle* Allocate();
    // Gives back a record of this pool (others are ignored).
    void Free(DynamicVBOChunkHandle* record);
    size_t GetBlockCount() const;

private:
    struct Block;
    Block* NewBlock();

    Block* m_First = nullptr;
    Block* m_LastAllocated = nullptr;
    Block* m_LastFreed = nullptr;
};
