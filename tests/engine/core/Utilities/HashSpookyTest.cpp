#include "engine/core/Utilities/HashSpooky.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<uint8_t> ReferenceMessage(size_t length)
{
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(i + 128);
    return bytes;
}
} // namespace

TEST(Hash128, ShortMessagesMatchTheReferenceVectors)
{
    // The published low 32 bits of the first result half for the messages of bytes i + 128,
    // lengths 0 to 15, both seeds 0.
    const uint32_t expected[16] = {0x6bf50919, 0x70de1d26, 0xa2b37298, 0x35bc5fbf, 0x8223b279, 0x5bcb315e,
                                   0x53fe88a1, 0xf9f1a233, 0xee193982, 0x54f86f29, 0xc8772d36, 0x9ed60886,
                                   0x5f23d1da, 0x1ed9f474, 0xf2ef0c89, 0x83ec01f9};
    const std::vector<uint8_t> message = ReferenceMessage(16);
    for (size_t length = 0; length < 16; ++length)
    {
        uint64_t seed1 = 0;
        uint64_t seed2 = 0;
        ComputeHash128(message.data(), length, &seed1, &seed2);
        EXPECT_EQ(static_cast<uint32_t>(seed1), expected[length]) << "length " << length;
    }
}

TEST(Hash128, SeedsGoInAndTheResultComesBackThroughBothSlots)
{
    // Each length is taken on both sides of the 192-byte switch to the block path.
    for (size_t length : {size_t(20), size_t(191), size_t(192), size_t(300)})
    {
        const std::vector<uint8_t> message = ReferenceMessage(length);
        uint64_t a1 = 0, a2 = 0;
        ComputeHash128(message.data(), length, &a1, &a2);
        uint64_t b1 = 1, b2 = 0;
        ComputeHash128(message.data(), length, &b1, &b2);
        uint64_t c1 = 0, c2 = 1;
        ComputeHash128(message.data(), length, &c1, &c2);
        EXPECT_NE(a1, b1) << length;
        EXPECT_NE(a1, c1) << length;
        EXPECT_NE(a2, b2) << length;
        EXPECT_NE(a1, a2) << length;

        uint64_t again1 = 0, again2 = 0;
        ComputeHash128(message.data(), length, &again1, &again2);
        EXPECT_EQ(again1, a1);
        EXPECT_EQ(again2, a2);
    }
}

TEST(Hash128, BlockPathPinnedValues)
{
    // Pinned from this implementation (its short path matches the reference vectors above and its
    // block mixing the published verification of the hash's first version); a change here
    // changes every cache key built on it.
    struct Case
    {
        size_t length;
        uint64_t h1, h2;
    };
    const Case cases[] = {
        {192, 0x246ed6ee77e012bdull, 0xd3aeed226839e477ull},
        {300, 0x5442ec1537e2b1daull, 0x6df5ca2601f64e63ull},
    };
    for (const Case& c : cases)
    {
        const std::vector<uint8_t> message = ReferenceMessage(c.length);
        uint64_t h1 = 0, h2 = 0;
        ComputeHash128(message.data(), c.length, &h1, &h2);
        EXPECT_EQ(h1, c.h1) << c.length;
        EXPECT_EQ(h2, c.h2) << c.length;
    }
}
