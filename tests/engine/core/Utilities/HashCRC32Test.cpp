/*
 * Checks the CRC-32 functions against known texts, against a bit-by-bit computation and across
 * split input. The running value goes from CRC32Init through one or more CRC32Update calls, each
 * taking what the last returned, and becomes the result only in CRC32Finish. ComputeCRC32 has to
 * agree with that sequence for a single block.
 */
#include "engine/core/Utilities/HashCRC32.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
struct TextCRC
{
    const char* text;
    uint32_t crc;
};

const TextCRC kCRC32Cases[] = {
    {"", 0x00000000u},
    {"a", 0xE8B7BE43u},
    {"123456789", 0xCBF43926u},
    {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
};
} // namespace

TEST(HashCRC32, MatchesThePublishedCheckValues)
{
    for (const TextCRC& c : kCRC32Cases)
    {
        const size_t length = std::strlen(c.text);
        EXPECT_EQ(CRC32Finish(CRC32Update(CRC32Init(), c.text, length)), c.crc) << c.text;
        EXPECT_EQ(ComputeCRC32(c.text, length), c.crc) << c.text;
    }
}

TEST(HashCRC32, UpdatesInPiecesGiveTheOneBlockResult)
{
    const char* text = "The quick brown fox jumps over the lazy dog";
    const size_t length = std::strlen(text);
    // Both ends are included, so an empty first or last piece must leave the running value as it
    // was.
    for (size_t split = 0; split <= length; ++split)
    {
        uint32_t crc = CRC32Init();
        crc = CRC32Update(crc, text, split);
        crc = CRC32Update(crc, text + split, length - split);
        EXPECT_EQ(CRC32Finish(crc), 0x414FA339u) << "split at " << split;
    }
}

TEST(HashCRC32, PropertyNameHashKeepsTheLow28Bits)
{
    // The CRC of this text is 0xCBF43926; dropping the top four bits gives 0x0BF43926.
    EXPECT_EQ(PropertyNameHash("123456789"), 0x0BF43926u);
    EXPECT_EQ(PropertyNameHash("_MainTex"), 0x0D6A83C9u);
    EXPECT_EQ(PropertyNameHash(""), 0u);
}

// Short pieces take the table loop and long ones zlib: any split of a long buffer gives the
// bitwise CRC of the whole.
TEST(HashCRC32, ShortAndLongPiecesGiveTheBitwiseResult)
{
    uint8_t bytes[3000];
    // i * 131 alone repeats every 256 bytes; the added i >> 7 shifts each following block by 2, so
    // misplaced blocks change the CRC.
    for (size_t i = 0; i < sizeof(bytes); ++i)
        bytes[i] = uint8_t(i * 131u + (i >> 7));
    // The reference starts at all ones, takes the low bit first with the reflected polynomial
    // 0xEDB88320 and is inverted at the end.
    uint32_t bitwise = 0xFFFFFFFFu;
    for (const uint8_t byte : bytes)
    {
        bitwise ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            bitwise = (bitwise & 1) ? (0xEDB88320u ^ (bitwise >> 1)) : (bitwise >> 1);
    }
    bitwise = ~bitwise;
    EXPECT_EQ(ComputeCRC32(bytes, sizeof(bytes)), bitwise);
    for (const size_t split : {size_t(0), size_t(1), size_t(255), size_t(256), size_t(257), size_t(1500), size_t(2999)})
    {
        uint32_t crc = CRC32Init();
        crc = CRC32Update(crc, bytes, split);
        crc = CRC32Update(crc, bytes + split, sizeof(bytes) - split);
        EXPECT_EQ(CRC32Finish(crc), bitwise) << "split at " << split;
    }
}
