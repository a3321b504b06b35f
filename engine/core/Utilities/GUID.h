// The engine's 128-bit globally unique identifier: 16 bytes, read as four 32-bit words for its
// text form (`GUIDToString`). New identifiers are random (version 4, RFC 4122 variant) from the
// operating system's generator, bytes in the generator's order. Plain values; any thread may
// generate one.
#pragma once

#include <cstdint>

struct GUID
{
    uint32_t data[4];
};

// 16 fresh random bytes with the version-4 and variant bits set. When the system generator
// cannot be read, reports the error and leaves the null GUID (all zero).
void GenerateGUID(GUID& guid);
// Sets every word to 0.
void ClearGUID(GUID& guid);
