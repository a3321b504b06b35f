// PacketCodec: the game's codec of network and data blocks. Compress and Decompress turn bytes
// into one zlib stream (RFC 1950, deflate level 9, window bits 15) and back. Decompress answers
// null, never raises, when the bytes do not inflate, when the range lies outside the array, or
// when the inflated bytes would pass the caller's limit: a small block can ask for an
// unbounded amount of memory, so every caller states how much it accepts. Static, no state;
// any thread attached to the runtime.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class PacketCodec
{
public:
    // The limit for data tables: far above the largest table, far below what would hurt.
    static constexpr int32_t kTableInflateLimit = 64 * 1024 * 1024;

    // The zlib stream of data[offset .. offset + count); null for a null array or a bad range.
    static System::ArrayOf<uint8_t>* Compress(System::ArrayOf<uint8_t>* data, int32_t offset, int32_t count);
    // The inflated bytes of the zlib stream at data[offset .. offset + count), at most maxLength
    // of them; null when the stream is damaged, ends early or inflates to more.
    static System::ArrayOf<uint8_t>* Decompress(System::ArrayOf<uint8_t>* data, int32_t offset, int32_t count,
                                                int32_t maxLength = kTableInflateLimit);
};
