// In-memory file bytes kept in fixed-size blocks (8192 bytes unless asked otherwise, 16-byte
// aligned): the store of files written piece by piece. Growing never moves existing bytes;
// a write allocates only the blocks it touches and unwritten regions read as zeros without
// costing memory. Shared and locked as `MemoryFileData` says; made by `Create`.
#pragma once

#include "engine/serialize/files/MemoryFileData.h"

#include <cstddef>
#include <cstdint>

class MultiBlocksMemoryFileData : public MemoryFileData
{
public:
    enum : uint64_t { kDefaultBlockSize = 8192 };

    // One reference held by the caller; null when memory ran out or the block size is 0.
    static MultiBlocksMemoryFileData* Create(MemLabel label, uint64_t blockSize = kDefaultBlockSize);

    void* LockContents() override;
    void UnlockContents(void* contents) override;
    uint64_t ReadBytes(uint64_t offset, uint64_t size, void* destination) override;
    uint64_t WriteBytes(uint64_t offset, uint64_t size, const void* source) override;
    bool SetSize(uint64_t size) override;
    uint64_t GetSize() override;

    uint64_t GetBlockSize() const { return m_BlockSize; }
    // How many blocks hold memory.
    size_t AllocatedBlockCount();

private:
    MultiBlocksMemoryFileData(MemLabel label, uint64_t blockSize);
    ~MultiBlocksMemoryFileData() override;

    // Makes the list hold at least `length` entries (new entries null); false without memory.
    bool GrowBlockList(uint64_t length);
    void FreeBlock(size_t index);

    uint64_t m_BlockSize;
    void** m_Blocks;
    size_t m_BlockCount;
    size_t m_BlockCapacity;
    uint64_t m_Size;
};
