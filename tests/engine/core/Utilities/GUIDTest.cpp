/*
 * Draws GUIDs from GenerateGUID and checks them as raw bytes: the version and variant bits are
 * fixed, the remaining bits vary, and ClearGUID leaves zeros. The bytes are copied out of
 * guid.data with memcpy, so byte positions 6 and 8 follow the memory order of the words.
 * GUIDToString supplies the key for the duplicate check and the text of the failure messages.
 */
#include "engine/core/Utilities/GUID.h"

#include "engine/core/Utilities/HexUtilities.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

TEST(GUIDTest, GeneratedGUIDsAreVersionFourWithTheStandardVariant)
{
    for (int i = 0; i < 200; ++i)
    {
        GUID guid;
        GenerateGUID(guid);
        unsigned char bytes[16];
        std::memcpy(bytes, guid.data, sizeof(bytes));
        ASSERT_EQ(0x40, bytes[6] & 0xF0) << GUIDToString(guid.data);
        ASSERT_EQ(0x80, bytes[8] & 0xC0) << GUIDToString(guid.data);
    }
}

TEST(GUIDTest, GeneratedGUIDsAreUniqueAndRandomInTheOtherBits)
{
    std::set<std::string> seen;
    // A bit that was 1 in some GUID ends as 1 in orOfAll, and a bit that was 0 in some GUID ends
    // as 0 in andOfAll, hence the starts at all zeros and all ones.
    unsigned char orOfAll[16] = {};
    unsigned char andOfAll[16];
    std::memset(andOfAll, 0xFF, sizeof(andOfAll));
    for (int i = 0; i < 2000; ++i)
    {
        GUID guid;
        GenerateGUID(guid);
        ASSERT_TRUE(seen.insert(GUIDToString(guid.data)).second) << "duplicate " << GUIDToString(guid.data);
        unsigned char bytes[16];
        std::memcpy(bytes, guid.data, sizeof(bytes));
        for (int b = 0; b < 16; ++b)
        {
            orOfAll[b] |= bytes[b];
            andOfAll[b] &= bytes[b];
        }
    }
    // Every bit other than the six fixed ones took both values.
    for (int b = 0; b < 16; ++b)
    {
        // The mask takes out the fixed bits: byte 6 is checked under 0x0F, byte 8 under 0x3F and
        // the others in full.
        const unsigned char fixed = b == 6 ? 0xF0 : b == 8 ? 0xC0 : 0x00;
        EXPECT_EQ(0xFF & ~fixed, orOfAll[b] & ~fixed) << "byte " << b;
        EXPECT_EQ(0x00, andOfAll[b] & ~fixed) << "byte " << b;
    }
}

TEST(GUIDTest, ClearGUIDZeroesEveryWord)
{
    GUID guid;
    GenerateGUID(guid);
    ClearGUID(guid);
    for (const uint32_t word : guid.data)
        EXPECT_EQ(0u, word);
    EXPECT_EQ(std::string(32, '0'), GUIDToString(guid.data));
}
