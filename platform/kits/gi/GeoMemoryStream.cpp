/*
 * Copies whole elements out of a memory block and advances the position by just those.
 */
#include "platform/kits/gi/GeoMemoryStream.h"

#include <cstring>

namespace Geo
{
size_t GeoMemoryStream::Read(void* destination, size_t elementSize, size_t count)
{
    if (elementSize == 0 || count == 0)
        return 0;
    const uint64_t left = m_Position < m_Size ? m_Size - m_Position : 0;
    size_t whole = count;
    // Dividing keeps elementSize * count from overflowing; with 10 bytes left, three 4-byte
    // elements give 2 and clear m_Ok.
    if (count > left / elementSize)
    {
        whole = size_t(left / elementSize);
        m_Ok = false;
    }
    if (whole != 0)
        std::memcpy(destination, m_Bytes + m_Position, whole * elementSize);
    m_Position += uint64_t(whole) * elementSize;
    return whole;
}
} // namespace Geo
