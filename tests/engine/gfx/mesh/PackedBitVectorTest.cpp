#include "engine/gfx/mesh/PackedBitVector.h"

#include "engine/core/Math/Quaternionf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
TEST(PackedBitVector, FloatsQuantizeToTheNearestCode)
{
    const float values[3] = {0.0f, 0.5f, 1.0f};
    PackedBitVector packed;
    packed.QuantizeFloats(values, 1, 4, 3, 2, false);
    EXPECT_EQ(packed.bitSize, 2);
    EXPECT_EQ(packed.range, 1.0f);
    ASSERT_EQ(packed.data.size(), 1u);
    // Codes 0, 2, 3 at bits 0, 2, 4.
    EXPECT_EQ(packed.data[0], 0 | (2 << 2) | (3 << 4));
    float back[3];
    ASSERT_TRUE(packed.DequantizeFloats(back, 1, 4, 0, -1));
    EXPECT_EQ(back[0], 0.0f);
    EXPECT_NEAR(back[1], 2.0f / 3.0f, 1e-6f);
    EXPECT_EQ(back[2], 1.0f);

    // A constant stream takes no bits and unpacks to its start.
    const float constant[2] = {7.0f, 7.0f};
    packed.QuantizeFloats(constant, 1, 4, 2, 8, false);
    EXPECT_EQ(packed.bitSize, 0);
    EXPECT_TRUE(packed.data.empty());
    ASSERT_TRUE(packed.DequantizeFloats(back, 1, 4, 0, -1));
    EXPECT_EQ(back[1], 7.0f);
}

TEST(PackedBitVector, AdjustedBitSizesFollowTheRangeAndStayInsideTheBytes)
{
    struct Case
    {
        float span;
        int bits;
    };
    for (const Case& c : {Case{4.0f, 12}, Case{0.25f, 8}, Case{1e-6f, 1}})
    {
        SCOPED_TRACE(c.span);
        std::vector<float> values = {0.0f, c.span, c.span / 2};
        PackedBitVector packed;
        packed.QuantizeFloats(values.data(), 3, 12, 1, 10, true);
        EXPECT_EQ(packed.bitSize, c.bits);
        EXPECT_EQ(packed.data.size(), (3u * packed.bitSize + 7) / 8);
        EXPECT_TRUE(packed.IsConsistent());
    }
}

TEST(PackedBitVector, IntegersPackWithTheLargestValuesBitLength)
{
    const uint32_t values[3] = {0, 5, 2};
    PackedBitVector packed;
    packed.StoreIntegers(values, 3);
    EXPECT_EQ(packed.bitSize, 3);
    ASSERT_EQ(packed.data.size(), 2u);
    EXPECT_EQ(packed.data[0], 0xA8);
    EXPECT_EQ(packed.data[1], 0x00);
    uint16_t back[3];
    ASSERT_TRUE(packed.LoadIntegers(back));
    EXPECT_EQ(back[1], 5);
    // Bytes shorter than the count implies are refused.
    packed.data.pop_back();
    EXPECT_FALSE(packed.LoadIntegers(back));
}

// Every bit size, item counts that end inside a byte and inside the last eight bytes, and reads
// that start at an item off the byte boundary: the items come back as stored, bit for bit.
TEST(PackedBitVector, ItemsOfEveryBitSizeReadBackFromAnyFirstItem)
{
    uint32_t seed = 12345;
    for (int bits = 1; bits <= 32; ++bits)
    {
        for (uint32_t count : {1u, 7u, 61u, 200u})
        {
            std::vector<uint32_t> values(count);
            const uint64_t limit = bits == 32 ? 0x100000000ull : (1ull << bits);
            for (uint32_t& value : values)
            {
                seed = seed * 1664525u + 1013904223u;
                value = static_cast<uint32_t>(seed % limit);
            }
            values[count - 1] = static_cast<uint32_t>(limit - 1);
            PackedBitVector packed;
            packed.StoreIntegers(values.data(), count);
            ASSERT_EQ(packed.bitSize, bits);
            std::vector<uint32_t> back(count);
            ASSERT_TRUE(packed.LoadIntegers(back.data()));
            EXPECT_EQ(back, values) << bits << " bits, " << count << " items";

            // As floats over the range [0, limit - 1]: code q decodes to q exactly.
            packed.start = 0.0f;
            packed.range = static_cast<float>(limit - 1);
            const uint32_t first = count / 3;
            std::vector<float> floats(count - first);
            ASSERT_TRUE(packed.DequantizeFloats(floats.data(), 1, 4, first, static_cast<int>(count - first)));
            for (uint32_t i = first; i < count; ++i)
                EXPECT_FLOAT_EQ(floats[i - first], static_cast<float>(values[i])) << bits << " bits, item " << i;
        }
    }
}

// Decoding against the rule written out: code q of b bits (read here bit by bit) gives
// range / (2^b - 1) x q + start in double, stored as float. Random bytes, every width 1-32, odd
// counts (short tails, and streams long enough for every decoding path), chunks of 1-4 items
// with padding between them that must stay untouched, reads from an item off the byte boundary.
TEST(PackedBitVector, FloatsDecodeBitForBitAsTheFormulaOverEveryWidthAndLayout)
{
    uint32_t seed = 777;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed;
    };
    for (int bits = 1; bits <= 32; ++bits)
    {
        for (uint32_t items : {1u, 3u, 7u, 61u, 999u, 4099u})
        {
            for (int perChunk = 1; perChunk <= 4; ++perChunk)
            {
                // The long stream (the table path at widths up to 10) in two layouts.
                if (items > 1000 && perChunk % 2 == 0)
                    continue;
                const uint32_t first = items > 8 ? (next() % 5u) * static_cast<uint32_t>(perChunk) : 0;
                const int chunks = static_cast<int>((items - std::min(first, items)) / static_cast<uint32_t>(perChunk));
                PackedBitVector packed;
                packed.bitSize = static_cast<uint8_t>(bits);
                packed.numItems = items;
                packed.data.resize((uint64_t(items) * bits + 7) / 8);
                for (uint8_t& byte : packed.data)
                    byte = static_cast<uint8_t>(next() >> 24);
                packed.range = static_cast<float>(next() % 100000) / 7.0f;
                packed.start = -static_cast<float>(next() % 1000) / 3.0f;
                const int stride = perChunk * 4 + 8;
                const float guard = -12345.5f;
                std::vector<float> out(static_cast<size_t>(std::max(chunks, 1)) * stride / 4, guard);
                ASSERT_TRUE(packed.DequantizeFloats(out.data(), perChunk, stride, first, chunks));
                const double maxCode = bits == 32 ? 4294967295.0 : static_cast<double>((1ull << bits) - 1);
                for (int c = 0; c < chunks; ++c)
                {
                    for (int i = 0; i < stride / 4; ++i)
                    {
                        const float got = out[static_cast<size_t>(c) * stride / 4 + i];
                        if (i >= perChunk)
                        {
                            ASSERT_EQ(got, guard) << bits << " bits: padding written";
                            continue;
                        }
                        const uint64_t item = first + static_cast<uint64_t>(c) * perChunk + i;
                        uint64_t q = 0;
                        for (int b = 0; b < bits; ++b)
                        {
                            const uint64_t at = item * bits + b;
                            q |= static_cast<uint64_t>((packed.data[at / 8] >> (at % 8)) & 1u) << b;
                        }
                        const float want = static_cast<float>(static_cast<double>(packed.range) / maxCode *
                                                                  static_cast<double>(q) +
                                                              static_cast<double>(packed.start));
                        uint32_t gotBits, wantBits;
                        std::memcpy(&gotBits, &got, 4);
                        std::memcpy(&wantBits, &want, 4);
                        ASSERT_EQ(gotBits, wantBits) << bits << " bits, " << items << " items, item " << item;
                    }
                }
                // The integer form of the same bytes: each code as stored.
                if (perChunk == 1 && bits <= 16)
                {
                    std::vector<uint16_t> codes(items);
                    ASSERT_TRUE(packed.LoadIntegers(codes.data()));
                    for (uint32_t k = 0; k < items; ++k)
                    {
                        uint32_t q = 0;
                        for (int b = 0; b < bits; ++b)
                        {
                            const uint64_t at = uint64_t(k) * bits + b;
                            q |= static_cast<uint32_t>((packed.data[at / 8] >> (at % 8)) & 1u) << b;
                        }
                        ASSERT_EQ(codes[k], q) << bits << " bits, item " << k;
                    }
                }
            }
        }
    }
}

TEST(PackedBitVector, RotationsDropTheLargestComponent)
{
    const Quaternionf q[2] = {Quaternionf(0, 0, 0, -1), Quaternionf(0.5f, -0.5f, 0.5f, 0.5f)};
    PackedBitVector packed;
    packed.StoreRotations(q, 2);
    // Dropped index 3 with the sign bit, then 9 bits of 255 (x) and 10 bits of 511 (y, z).
    EXPECT_EQ(packed.data[0] & 7, 7);
    Quaternionf back[2];
    ASSERT_TRUE(packed.LoadRotations(back));
    EXPECT_NEAR(back[0].x, -0.002f, 0.001f);
    EXPECT_NEAR(back[0].y, -0.001f, 0.001f);
    EXPECT_NEAR(back[0].w, -1.0f, 1e-3f);
    EXPECT_NEAR(back[1].y, -0.5f, 0.01f);
    EXPECT_NEAR(back[1].x, 0.5f, 0.01f);
}
} // namespace
