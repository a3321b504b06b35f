#include "game/framework/update/Crc32Helper.h"

#include <zlib.h>

// zlib's CRC-32 is this checksum: it takes and returns the complemented register.
void Crc32Helper::Update(const uint8_t* bytes, size_t count)
{
    m_Register = ~static_cast<uint32_t>(crc32_z(~m_Register, bytes, count));
}
