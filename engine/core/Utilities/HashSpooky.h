// The 128-bit hash of the lighting and global-illumination caches and the shell: SpookyHash V2
// in its 128-bit form (the short path under 192 bytes, 96-byte blocks otherwise). The two 64-bit
// seeds go in through the two slots and are replaced by the two halves of the result. Input words
// are read in the machine's byte order (little-endian on every target). A pure function: any
// thread may call it.
#pragma once

#include <cstddef>
#include <cstdint>

void ComputeHash128(const void* bytes, size_t length, uint64_t* seed1, uint64_t* seed2);
