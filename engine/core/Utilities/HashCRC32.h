// The standard CRC-32 (reflected polynomial 0xEDB88320, table-driven; zlib computes it) that
// serialization, shaders and meshes checksum their data with, and the 28-bit property-name hash
// derived from it. A running CRC starts at `CRC32Init`, takes any number of `CRC32Update` calls and
// ends with `CRC32Finish`; the result equals zlib's crc32 of the same bytes. Pure functions: any
// thread may call them.
#pragma once

#include <cstddef>
#include <cstdint>

inline uint32_t CRC32Init()
{
    return 0xFFFFFFFFu;
}

uint32_t CRC32Update(uint32_t crc, const void* bytes, size_t length);

inline uint32_t CRC32Finish(uint32_t crc)
{
    return ~crc;
}

// Init, Update and Finish over one block.
uint32_t ComputeCRC32(const void* bytes, size_t length);

// The low 28 bits of the CRC-32 of a zero-terminated name's bytes (animated material properties).
uint32_t PropertyNameHash(const char* name);
