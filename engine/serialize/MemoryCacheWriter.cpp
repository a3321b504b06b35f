/*
 * Offers a growing byte array as fixed blocks. Locks extend the array, and CompleteWriting trims
 * it once writing ends; an allocation failure in a lock is remembered, so completion then fails
 * too.
 */
#include "engine/serialize/MemoryCacheWriter.h"

#include <algorithm>
#include <new>
#include <stdexcept>

MemoryCacheWriter::MemoryCacheWriter(DynamicArray<uint8_t>& bytes) : m_Bytes(bytes), m_LockCount(0), m_Failed(false)
{
}

void MemoryCacheWriter::LockBlock(int32_t index, uint8_t*& begin, uint8_t*& end)
{
    ++m_LockCount;
    begin = end = nullptr;
    if (index < 0)
        return;
    const size_t start = size_t(index) * kBlockSize;
    // Taking the larger value means that locking an earlier block again never shrinks the array.
    const size_t length = std::max(m_Bytes.size(), start + kBlockSize);
    try
    {
        // With capacity 512, locking block 2 needs 768 bytes and reserves 1024. Growth may move
        // the array, so block addresses from earlier locks must not be kept across it.
        if (m_Bytes.capacity() < length || !m_Bytes.OwnsData())
            m_Bytes.Reserve(std::max(length, 2 * m_Bytes.capacity()));
        m_Bytes.Resize(length);
    }
    catch (const std::bad_alloc&)
    {
        m_Failed = true;
        return;
    }
    catch (const std::length_error&)
    {
        m_Failed = true;
        return;
    }
    begin = m_Bytes.data() + start;
    end = begin + kBlockSize;
}

void MemoryCacheWriter::UnlockBlock(int32_t)
{
    --m_LockCount;
}

bool MemoryCacheWriter::CompleteWriting(size_t size)
{
    if (m_Failed)
        return false;
    try
    {
        if (size > m_Bytes.size())
            m_Bytes.Resize(size);
        m_Bytes.Resize(size);
        if (m_Bytes.OwnsData() && m_Bytes.capacity() != size)
        {
            // Capacity exactly the size: the block locks' slack is cut off.
            DynamicArray<uint8_t> exact(m_Bytes.GetLabel());
            exact.Assign(m_Bytes.begin(), m_Bytes.end());
            m_Bytes = std::move(exact);
        }
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    catch (const std::length_error&)
    {
        return false;
    }
    return true;
}
