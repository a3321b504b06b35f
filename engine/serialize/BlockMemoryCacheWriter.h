// `BlockMemoryCacheWriter`: a block sink into a list of separately allocated 256-byte blocks
// (no reallocation, no copy while writing), used when objects are copied; what it wrote is read
// back with `MemoryCacherReadBlocks(GetBlocks(), GetLength(), kBlockSize)`. Owns its blocks,
// allocated under the label given at construction and freed when it is destroyed or when
// `CompleteWriting` cuts the length. One writer at a time, one thread.
#pragma once

#include "engine/serialize/CacheWriterBase.h"

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Containers/DynamicArray.h"

#include <cstddef>
#include <cstdint>

class BlockMemoryCacheWriter : public CacheWriterBase
{
public:
    enum { kBlockSize = 256 };

    explicit BlockMemoryCacheWriter(MemLabel label);
    ~BlockMemoryCacheWriter() override;

    bool CompleteWriting(size_t size) override;
    void LockBlock(int32_t index, uint8_t*& begin, uint8_t*& end) override;
    void UnlockBlock(int32_t index) override;
    size_t GetBlockSize() const override { return kBlockSize; }
    const char* GetStreamName() const override { return "MemoryStream"; }
    size_t GetLength() const override { return m_Length; }

    // The block start addresses, in stream order.
    uint8_t* const* GetBlocks() const { return m_Blocks.data(); }
    size_t GetBlockCount() const { return m_Blocks.size(); }

private:
    DynamicArray<uint8_t*> m_Blocks;
    size_t m_Length;
    MemLabel m_Label;
    bool m_Failed;
};
