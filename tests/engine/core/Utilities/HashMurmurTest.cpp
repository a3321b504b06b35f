#include "engine/core/Utilities/HashMurmur.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// The published verification value of a hash: hash the keys {}, {0}, {0, 1} ... {0 .. 254} with
// seed 256 - length, hash the concatenated results with seed 0 and read the first four bytes of
// that as a little-endian word.
template <class Hash>
uint32_t VerificationValue(size_t hashBytes, Hash hash)
{
    std::vector<uint8_t> key(256), hashes(hashBytes * 256), final(hashBytes);
    for (int i = 0; i < 256; ++i)
    {
        key[i] = static_cast<uint8_t>(i);
        hash(key.data(), static_cast<size_t>(i), static_cast<uint32_t>(256 - i), &hashes[i * hashBytes]);
    }
    hash(hashes.data(), hashes.size(), 0u, final.data());
    return uint32_t(final[0]) | (uint32_t(final[1]) << 8) | (uint32_t(final[2]) << 16) | (uint32_t(final[3]) << 24);
}
} // namespace

TEST(HashMurmur, MurmurHash64AMatchesItsPublishedVerificationValue)
{
    const uint32_t value = VerificationValue(8, [](const void* bytes, size_t length, uint32_t seed, uint8_t* out) {
        const uint64_t h = MurmurHash64A(bytes, length, seed);
        std::memcpy(out, &h, sizeof(h));
    });
    EXPECT_EQ(value, 0x1F0D3804u);
}

TEST(HashMurmur, MurmurHash2AMatchesItsPublishedVerificationValue)
{
    const uint32_t value = VerificationValue(4, [](const void* bytes, size_t length, uint32_t seed, uint8_t* out) {
        const uint32_t h = MurmurHash2A(bytes, length, seed);
        std::memcpy(out, &h, sizeof(h));
    });
    EXPECT_EQ(value, 0x7FBD4396u);
}

TEST(HashMurmur, MurmurHash2AOfNothingWithTheShaderSeed)
{
    // The hash of an empty property block.
    EXPECT_EQ(MurmurHash2A("", 0, 0x9747b28cu), 0xE37C4F59u);
}
