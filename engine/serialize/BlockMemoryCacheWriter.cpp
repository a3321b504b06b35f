/*
 * Grows a list of fixed-size blocks on demand as they are locked, remembers any failed allocation,
 * and trims the list to the final size on completion.
 */
#include "engine/serialize/BlockMemoryCacheWriter.h"

#include "engine/core/Allocator/MemoryManager.h"

#include <new>
#include <stdexcept>

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemLabel label)
    : m_Blocks(label), m_Length(0), m_Label(label), m_Failed(false)
{
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    for (size_t i = 0; i < m_Blocks.size(); ++i)
        FreeMemory(m_Blocks[i], m_Label);
}

void BlockMemoryCacheWriter::LockBlock(int32_t index, uint8_t*& begin, uint8_t*& end)
{
    begin = end = nullptr;
    if (index < 0)
        return;
    try
    {
        // Fills gaps too: locking index 3 on an empty list allocates blocks 0 to 3.
        while (m_Blocks.size() <= size_t(index))
        {
            void* block = AllocateMemory(kBlockSize, 16, m_Label);
            if (block == nullptr)
            {
                m_Failed = true;
                return;
            }
            m_Blocks.PushBack(static_cast<uint8_t*>(block));
        }
    }
    catch (const std::bad_alloc&)
    {
        m_Failed = true;
        return;
    }
    // Until completion the length counts whole blocks; locking an earlier block again never lowers
    // it.
    const size_t blockEnd = (size_t(index) + 1) * kBlockSize;
    if (m_Length < blockEnd)
        m_Length = blockEnd;
    begin = m_Blocks[size_t(index)];
    end = begin + kBlockSize;
}

void BlockMemoryCacheWriter::UnlockBlock(int32_t) {}

bool BlockMemoryCacheWriter::CompleteWriting(size_t size)
{
    // The failure flag is never cleared, so one failed allocation fails completion even if later
    // locks succeed.
    if (m_Failed || size > m_Blocks.size() * kBlockSize)
        return false;
    m_Length = size;
    // Rounds up: 600 bytes keep 3 blocks, 512 keep 2, 0 keeps none.
    const size_t keep = (size + kBlockSize - 1) / kBlockSize;
    while (m_Blocks.size() > keep)
    {
        FreeMemory(m_Blocks.back(), m_Label);
        m_Blocks.PopBack();
    }
    return true;
}
