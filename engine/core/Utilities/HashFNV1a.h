// The 32-bit text hash of input axis names and serialization: FNV-1a over the characters of a
// zero-terminated text (offset basis 0x811C9DC5, prime 16777619), each character taken as a
// signed 8-bit value widened to 32 bits, followed by a final avalanche mix. The empty text hashes
// to 0x5902879E. A pure function: any thread may call it.
#pragma once

#include <cstdint>

uint32_t HashStringFNV1a(const char* text);
