#include "engine/modules/physics/MemoryStream.h"

#include "engine/core/Allocator/MemoryManager.h"

#include <cstring>

MemoryStream::MemoryStream(uint8_t* buffer, uint32_t capacity)
    : m_OwnsBuffer(buffer == nullptr), m_Capacity(capacity), m_Buffer(buffer)
{
    if (m_OwnsBuffer)
        m_Buffer = static_cast<uint8_t*>(AllocateMemory(capacity, 16, kMemPhysics));
}

MemoryStream::~MemoryStream()
{
    if (m_OwnsBuffer)
        FreeMemory(m_Buffer, kMemPhysics);
}

uint32_t MemoryStream::Write(const void* source, uint32_t count)
{
    if (uint64_t(m_Length) + count >= m_Capacity)
    {
        // A buffer lent by the caller is never written over or freed: the first write moves the
        // bytes into one of our own.
        const uint64_t growth = count <= 4096 ? 4096 : 2 * uint64_t(count);
        if (uint64_t(m_Capacity) + growth > UINT32_MAX)
            return 0;
        const uint32_t capacity = uint32_t(m_Capacity + growth);
        auto* grown = static_cast<uint8_t*>(AllocateMemory(capacity, 16, kMemPhysics));
        if (m_Length > 0)
            std::memcpy(grown, m_Buffer, m_Length);
        if (m_OwnsBuffer)
            FreeMemory(m_Buffer, kMemPhysics);
        m_Buffer = grown;
        m_Capacity = capacity;
        m_OwnsBuffer = true;
    }
    if (count > 0)
        std::memcpy(m_Buffer + m_Length, source, count);
    m_Length += count;
    return count;
}

uint32_t MemoryStream::Read(void* destination, uint32_t count)
{
    // Past the written bytes an owned buffer holds nothing: the end is the length once written.
    const uint32_t end = m_Length > 0 ? m_Length : m_Capacity;
    if (m_ReadPosition >= end)
        return 0;
    if (count > end - m_ReadPosition)
        count = end - m_ReadPosition;
    if (count > 0)
        std::memcpy(destination, m_Buffer + m_ReadPosition, count);
    m_ReadPosition += count;
    return count;
}
