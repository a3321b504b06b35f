#include "engine/core/Utilities/HashCRC32.h"

#include <zlib.h>

#include <cstring>

// zlib's crc32 is this same table-driven CRC (its tables folded several words at a time) and runs
// about twice as fast as a plain slicing-by-8 loop; it takes and returns the complemented value,
// so the running register is complemented on the way in and out.
uint32_t CRC32Update(uint32_t crc, const void* bytes, size_t length)
{
    if (length == 0)
        return crc;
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
