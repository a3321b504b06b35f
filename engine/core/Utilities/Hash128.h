// `Hash128`: the engine's 128-bit hash value (the build's layout hashes, bundle content hashes):
// 16 bytes, serialized as the sixteen one-byte fields "bytes[0]" to "bytes[15]" of a "Hash128"
// node. A plain value; any thread.
#pragma once

#include <cstdint>

class Transfer;

struct Hash128
{
    uint8_t bytes[16] = {};

    bool IsZero() const;
    // The first and the second 64-bit half, bytes in little-endian order.
    uint64_t FirstHalf() const;
    uint64_t SecondHalf() const;
    // Ordered by the first half, then the second.
    bool operator<(const Hash128& other) const;
    bool operator==(const Hash128& other) const;
    bool operator!=(const Hash128& other) const { return !(*this == other); }
};

// A field `name` of type "Hash128".
void TransferHash128(Transfer& transfer, const char* name, Hash128& hash, uint32_t metaFlags = 0);
