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
    EXPECT_EQ(PropertyNameHash("123456789"), 0x0BF43926u);
    EXPECT_EQ(PropertyNameHash("_MainTex"), 0x0D6A83C9u);
    EXPECT_EQ(PropertyNameHash(""), 0u);
}
