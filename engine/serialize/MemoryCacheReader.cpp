#include "engine/serialize/MemoryCacheReader.h"

#include <algorithm>
#include <cstring>

MemoryCacheReader::MemoryCacheReader(const DynamicArray<uint8_t>& bytes)
    : m_Data(bytes.data()), m_Length(bytes.size()), m_LockCount(0)
{
    SetOneRange(true);
    SetMemoryCacheReader();
}

MemoryCacheReader::MemoryCacheReader(const void* data, size_t length)
    : m_Data(static_cast<const uint8_t*>(data)), m_Length(length), m_LockCount(0)
{
    SetOneRange(true);
    SetMemoryCacheReader();
}

void MemoryCacheReader::ReadDirect(void* destination, size_t position, size_t size)
{
    // The cursor's range checks keep requests inside the stream; a stray one copies what exists.
    if (position >= m_Length || size == 0)
        return;
    memcpy(destination, m_Data + position, std::min(size, m_Length - position));
}

