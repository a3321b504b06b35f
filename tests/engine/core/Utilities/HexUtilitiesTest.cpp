/*
 * Checks the conversions between bytes and hex text in both directions. Two digit orders are in
 * play: the byte functions write the high nibble first, while GUIDToString writes each 32-bit word
 * from its lowest nibble up, so 0x12345678 reads 87654321. The forms that fill a caller's buffer
 * add no terminator, which the tests show with a '#' placed just past the last digit.
 */
#include "engine/core/Utilities/HexUtilities.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

TEST(HexUtilitiesTest, BytesToHexIsLowerCaseHighNibbleFirst)
{
    const uint8_t bytes[] = {0x00, 0x01, 0xAB, 0xF0, 0x7F, 0xFF};
    EXPECT_EQ("0001abf07fff", BytesToHexString(bytes, sizeof(bytes)));
    EXPECT_EQ("", BytesToHexString(bytes, 0));

    char out[5];
    std::memset(out, '#', sizeof(out));
    BytesToHex(bytes + 2, 2, out);
    EXPECT_EQ(std::string("abf0#"), std::string(out, 5)) << "writes 2 x count characters, no terminator";
}

TEST(HexUtilitiesTest, HexToBytesReadsEitherCaseAndRoundTrips)
{
    uint8_t bytes[4] = {};
    HexToBytes("0aFf7B10", 4, bytes);
    EXPECT_EQ(0x0A, bytes[0]);
    EXPECT_EQ(0xFF, bytes[1]);
    EXPECT_EQ(0x7B, bytes[2]);
    EXPECT_EQ(0x10, bytes[3]);

    // Every byte value makes the round trip, so each digit is covered in both the high and the low
    // place.
    uint8_t all[256];
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<uint8_t>(i);
    const std::string text = BytesToHexString(all, sizeof(all));
    uint8_t back[256] = {};
    HexToBytes(text.c_str(), sizeof(back), back);
    EXPECT_EQ(0, std::memcmp(all, back, sizeof(all)));

    // Letters past "f" are not rejected: "g" reads as 16, and the byte keeps the low 8 bits.
    uint8_t unchecked = 0;
    // The digits are added, not ORed: 1 * 16 + 16 is 32, or 0x20, where an OR would give 0x10.
    HexToBytes("1g", 1, &unchecked);
    EXPECT_EQ(0x20, unchecked);
}

TEST(HexUtilitiesTest, HashToHexStringGivesThirtyTwoDigits)
{
    uint8_t digest[16];
    // i * 17 has i in both nibbles, so digest[10] is 170 and reads "aa".
    for (int i = 0; i < 16; ++i)
        digest[i] = static_cast<uint8_t>(i * 17);
    EXPECT_EQ("00112233445566778899aabbccddeeff", HashToHexString(digest));
}

TEST(HexUtilitiesTest, GUIDToStringWritesEachWordLeastSignificantNibbleFirst)
{
    const uint32_t words[4] = {0x12345678u, 0x0u, 0xFFFFFFFFu, 0xA0B0C0D1u};
    EXPECT_EQ("87654321" "00000000" "ffffffff" "1d0c0b0a", GUIDToString(words));

    char out[33];
    out[32] = '#';
    GUIDToString(words, out);
    EXPECT_EQ('#', out[32]);
    EXPECT_EQ(GUIDToString(words), std::string(out, 32));
}
