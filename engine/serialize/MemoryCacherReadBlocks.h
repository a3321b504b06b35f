// `MemoryCacherReadBlocks`: a block source over a list of equally sized memory blocks (what a
// `BlockMemoryCacheWriter` produced), stream name "none". The blocks are the caller's and must
// outlive the reader; they are never written. One reader at a time, one thread.
#pragma once

#include "engine/serialize/CacheReaderBase.h"

#include <cstddef>
#include <cstdint>

class MemoryCacherReadBlocks : public CacheReaderBase
{
public:
    // `blocks` holds ceil(length / blockSize) block addresses.
    MemoryCacherReadBlocks(uint8_t* const* blocks, size_t length, size_t blockSize);

    void ReadDirect(void* destination, size_t position, size_t size) override;
    void LockBlock(int32_t index, uint8_t*& begin, uint8_t*& end) override;
    void UnlockBlock(int32_t) override {}
    size_t GetBlockSize() const override { return m_BlockSize; }
    const char* GetStreamName() const override { return "none"; }
    size_t GetLength() const override { return m_Length; }
    void* GetAddressOfMemory() override { return m_Length != 0 ? m_Blocks[0] : nullptr; }

private:
    uint8_t* const* m_Blocks;
    size_t m_Length;
    size_t m_BlockSize;
};
