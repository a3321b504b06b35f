#include "engine/core/Utilities/HashMurmur.h"

#include <cstring>

namespace
{
uint64_t LoadUInt64(const uint8_t* p)
{
    uint64_t v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

uint32_t LoadUInt32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

constexpr uint32_t kMurmur2M = 0x5bd1e995u;
constexpr int kMurmur2R = 24;

void Murmur2AMix(uint32_t& h, uint32_t k)
{
    k *= kMurmur2M;
    k ^= k >> kMurmur2R;
    k *= kMurmur2M;
    h *= kMurmur2M;
    h ^= k;
}
} // namespace

uint64_t MurmurHash64A(const void* bytes, size_t length, uint64_t seed)
{
    const uint64_t m = 0xc6a4a7935bd1e995ull;
    const int r = 47;
    const uint8_t* data = static_cast<const uint8_t*>(bytes);

    uint64_t h = seed ^ (static_cast<uint64_t>(length) * m);
    const size_t blocks = length / 8;
    for (size_t i = 0; i < blocks; ++i)
    {
        uint64_t k = LoadUInt64(data + i * 8);
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }

    const uint8_t* tail = data + blocks * 8;
    const size_t rest = length & 7;
    if (rest != 0)
    {
        for (size_t i = rest; i-- > 0;)
            h ^= static_cast<uint64_t>(tail[i]) << (8 * i);
        h *= m;
    }

    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}

uint32_t MurmurHash2A(const void* bytes, size_t length, uint32_t seed)
{
    const uint8_t* data = static_cast<const uint8_t*>(bytes);
    // The published form mixes the length as a 32-bit word.
    const uint32_t l = static_cast<uint32_t>(length);

    uint32_t h = seed;
    const size_t blocks = length / 4;
    for (size_t i = 0; i < blocks; ++i)
        Murmur2AMix(h, LoadUInt32(data + i * 4));

    const uint8_t* tail = data + blocks * 4;
    uint32_t t = 0;
    switch (length & 3)
    {
    case 3:
        t ^= static_cast<uint32_t>(tail[2]) << 16;
        [[fallthrough]];
    case 2:
        t ^= static_cast<uint32_t>(tail[1]) << 8;
        [[fallthrough]];
    case 1:
        t ^= tail[0];
        break;
    default:
        break;
    }

    Murmur2AMix(h, t);
    Murmur2AMix(h, l);

    h ^= h >> 13;
    h *= kMurmur2M;
    h ^= h >> 15;
    return h;
}
