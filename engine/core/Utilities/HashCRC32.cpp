#include "engine/core/Utilities/HashCRC32.h"

#include <zlib.h>

#include <array>
#include <cstring>

namespace
{
using CRC32Tables = std::array<std::array<uint32_t, 256>, 8>;

// Table 0 is the classic byte table; table k advances a byte through k further zero bytes, so
// eight bytes are folded per step (slicing by 8) with the same result as the byte loop.
constexpr CRC32Tables MakeCRC32Tables()
{
    CRC32Tables tables{};
    for (uint32_t i = 0; i < 256; ++i)
    {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        tables[0][i] = c;
    }
    for (int k = 1; k < 8; ++k)
    {
        for (uint32_t i = 0; i < 256; ++i)
            tables[k][i] = tables[0][tables[k - 1][i] & 0xFF] ^ (tables[k - 1][i] >> 8);
    }
    return tables;
}

constexpr CRC32Tables kCRC32Tables = MakeCRC32Tables();

uint32_t LoadLittleEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint32_t SlicedUpdate(uint32_t crc, const void* bytes, size_t length)
{
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    const auto& t = kCRC32Tables;
    while (length >= 8)
    {
        const uint32_t low = LoadLittleEndian32(p) ^ crc;
        const uint32_t high = LoadLittleEndian32(p + 4);
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
              t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
        p += 8;
        length -= 8;
    }
    for (; length > 0; --length)
        crc = t[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return crc;
}

// Below this length the table loop's start-up is shorter than zlib's (about a fifth of its time
// at 64 bytes); from it zlib's folded tables run about twice as fast.
constexpr size_t kZlibFromLength = 256;
} // namespace

// zlib's crc32 takes and returns the complemented value, so the running register is complemented
// on the way in and out.
uint32_t CRC32Update(uint32_t crc, const void* bytes, size_t length)
{
    if (length < kZlibFromLength)
        return SlicedUpdate(crc, bytes, length);
    return ~uint32_t(crc32_z(~crc & 0xFFFFFFFFu, static_cast<const Bytef*>(bytes), z_size_t(length)));
}

uint32_t ComputeCRC32(const void* bytes, size_t length)
{
    return CRC32Finish(CRC32Update(CRC32Init(), bytes, length));
}

uint32_t PropertyNameHash(const char* name)
{
    return ComputeCRC32(name, std::strlen(name)) & 0x0FFFFFFFu;
}
