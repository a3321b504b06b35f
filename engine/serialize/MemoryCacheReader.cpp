#include "engine/serialize/MemoryCacheReader.h"

#include <algorithm>
#include <cstring>

MemoryCacheReader::MemoryCacheReader(const DynamicArray<uint8_t>& bytes)
    : m_Data(bytes.data()), m_Length(bytes.size()), m_LockCount(0)
{
    SetOneRange(true);
}

MemoryCacheReader::MemoryCacheReader(const void* data, size_t length)
    : m_Data(static_cast<const uint8_t*>(data)), m_Length(length), m_LockCount(0)
{
    SetOneRange(true);
}

void MemoryCacheReader::ReadDirect(void* destination, size_t position, size_t size)
{
    // The cursor's range checks keep requests inside the stream; a stray one copies what exists.
    if (position >= m_Length || size == 0)
        return;
    memcpy(destination, m_Data + position, std::min(size, m_Length - position));
}

void MemoryCacheReader::LockBlock(int32_t index, uint8_t*& begin, uint8_t*& end)
{
    ++m_LockCount;
    const size_t start = size_t(index) * kBlockSize;
    if (index < 0 || start >= m_Length)
    {
        begin = end = nullptr;
        return;
    }
    begin = const_cast<uint8_t*>(m_Data) + start;
    end = begin + std::min<size_t>(m_Length - start, kBlockSize);
}

void MemoryCacheReader::UnlockBlock(int32_t)
{
    --m_LockCount;
}
