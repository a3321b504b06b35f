// `MemoryCacheReader`: a block source over one memory range (usually the byte array a
// `MemoryCacheWriter` filled), in 256-byte blocks, stream name "MemoryStream". The memory is the
// caller's and must outlive the reader; it is never written. One reader at a time, one thread.
#pragma once

#include "engine/serialize/CacheReaderBase.h"

#include "engine/core/Containers/DynamicArray.h"

#include <cstddef>
#include <cstdint>

class MemoryCacheReader : public CacheReaderBase
{
public:
    enum { kBlockSize = 256 };

    explicit MemoryCacheReader(const DynamicArray<uint8_t>& bytes);
    MemoryCacheReader(const void* data, size_t length);

    void ReadDirect(void* destination, size_t position, size_t size) override;
    // Inline: a cursor over this reader calls these directly at each object's start and end.
    void LockBlock(int32_t index, uint8_t*& begin, uint8_t*& end) override
    {
        ++m_LockCount;
        const size_t start = size_t(index) * kBlockSize;
        if (index < 0 || start >= m_Length)
        {
            begin = end = nullptr;
            return;
        }
        begin = const_cast<uint8_t*>(m_Data) + start;
        end = begin + (m_Length - start < kBlockSize ? m_Length - start : size_t(kBlockSize));
    }
    void UnlockBlock(int32_t) override { --m_LockCount; }
    size_t GetBlockSize() const override { return kBlockSize; }
    const char* GetStreamName() const override { return "MemoryStream"; }
    size_t GetLength() const override { return m_Length; }
    void* GetAddressOfMemory() override { return const_cast<uint8_t*>(m_Data); }

    int32_t GetLockedBlockCount() const { return m_LockCount; }

private:
    const uint8_t* m_Data;
    size_t m_Length;
    int32_t m_LockCount;
};
