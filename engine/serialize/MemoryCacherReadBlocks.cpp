/*
 * Presents separately allocated blocks as one continuous stream; ReadDirect stitches a request
 * together block by block through LockBlock.
 */
#include "engine/serialize/MemoryCacherReadBlocks.h"

#include <algorithm>
#include <cstring>

MemoryCacherReadBlocks::MemoryCacherReadBlocks(uint8_t* const* blocks, size_t length, size_t blockSize)
    : m_Blocks(blocks), m_Length(length), m_BlockSize(blockSize)
{
}

void MemoryCacherReadBlocks::LockBlock(int32_t index, uint8_t*& begin, uint8_t*& end)
{
    const size_t start = size_t(index) * m_BlockSize;
    if (index < 0 || start >= m_Length)
    {
        begin = end = nullptr;
        return;
    }
    begin = m_Blocks[index];
    // The last block may be partly filled, so its end stops at the stream length.
    end = begin + std::min(m_BlockSize, m_Length - start);
}

void MemoryCacherReadBlocks::ReadDirect(void* destination, size_t position, size_t size)
{
    if (size == 0 || position >= m_Length)
        return;
    size = std::min(size, m_Length - position);
    uint8_t* out = static_cast<uint8_t*>(destination);
    // Subtracting 1 keeps a read that ends on a block boundary out of the next block. With
    // 100-byte blocks, 100 bytes from position 150 touch blocks 1 and 2 and copy 50 bytes from
    // each.
    const size_t last = (position + size - 1) / m_BlockSize;
    for (size_t index = position / m_BlockSize; index <= last; ++index)
    {
        uint8_t* begin = nullptr;
        uint8_t* end = nullptr;
        LockBlock(int32_t(index), begin, end);
        const size_t blockStart = index * m_BlockSize;
        const size_t from = std::max(position, blockStart);
        const size_t to = std::min(position + size, blockStart + size_t(end - begin));
        memcpy(out + (from - position), begin + (from - blockStart), to - from);
        UnlockBlock(int32_t(index));
    }
}
