/*
 * Advances a running reflected CRC-32 one byte at a time through a 256-entry table; Update neither
 * seeds nor inverts the register, so a buffer split over several calls gives the same result as
 * one call.
 */
#include "game/world/Crc32Helper.h"

#include <array>

namespace
{
std::array<uint32_t, 256> MakeCrc32Table()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? 0xEDB88320u ^ (value >> 1) : value >> 1;
        table[i] = value;
    }
    return table;
}

const std::array<uint32_t, 256> kCrc32Table = MakeCrc32Table();
} // namespace

void Crc32Helper::Update(const uint8_t* bytes, size_t count)
{
    uint32_t crc = m_Register;
    for (size_t i = 0; i < count; ++i)
        crc = kCrc32Table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    m_Register = crc;
}
