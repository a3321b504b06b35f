// The MurmurHash2 family as published: `MurmurHash64A` (64-bit, the particle collision cache) and
// `MurmurHash2A` (32-bit incremental form, multiplier 0x5bd1e995 and shift 24, the tail and then
// the length mixed in as two final blocks; shader keywords and programs, the script cache).
// Input words are read in the machine's byte order (little-endian on every target). Pure functions:
// any thread may call them.
#pragma once

#include <cstddef>
#include <cstdint>

uint64_t MurmurHash64A(const void* bytes, size_t length, uint64_t seed);
uint32_t MurmurHash2A(const void* bytes, size_t length, uint32_t seed);
