// `MemoryCacheWriter`: a block sink that grows one byte array (the caller's) in 256-byte blocks,
// stream name "MemoryStream". Locking a block extends the array to cover it (capacity at least
// doubling); `CompleteWriting(size)` cuts the array to exactly `size` bytes and, when the array
// owns its memory, its capacity too. A borrowed array becomes an owned copy when it must grow.
// Allocation failure makes the lock answer an empty range and completion answer false.
// One writer at a time, one thread; the array must outlive the writer.
#pragma once

#include "engine/serialize/CacheWriterBase.h"

#include "engine/core/Containers/DynamicArray.h"

#include <cstddef>
#include <cstdint>

class MemoryCacheWriter : public CacheWriterBase
{
public:
    enum { kBlockSize = 256 };

    explicit MemoryCacheWriter(DynamicArray<uint8_t>& bytes);

    bool CompleteWriting(size_t size) override;
    void LockBlock(int32_t index, uint8_t*& begin, uint8_t*& end) override;
    void UnlockBlock(int32_t index) override;
    size_t GetBlockSize() const override { return kBlockSize; }
    const char* GetStreamName() const override { return "MemoryStream"; }
    size_t GetLength() const override { return m_Bytes.size(); }

    int32_t GetLockedBlockCount() const { return m_LockCount; }

private:
    DynamicArray<uint8_t>& m_Bytes;
    int32_t m_LockCount;
    bool m_Failed;
};
