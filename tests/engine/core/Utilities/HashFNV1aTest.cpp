#include "engine/core/Utilities/HashFNV1a.h"

#include <gtest/gtest.h>

namespace
{
struct TextFNV
{
    const char* text;
    uint32_t hash;
};

// Texts with bytes above 0x7F differ from an unsigned widening of the characters
// ("\xC3\xA9" would give 0xEBA8A916, "\xFF" 0x39B2A712).
const TextFNV kFNVCases[] = {
    {"", 0x5902879Eu},
    {"a", 0xD94AA0CFu},
    {"Horizontal", 0xF9FFCCC3u},
    {"Mouse X", 0xE5073768u},
    {"\xC3\xA9", 0x4ACA278Eu},
    {"\xFF", 0x7E54F6CAu},
};
} // namespace

TEST(HashFNV1a, HashesTextsWithSignedCharactersAndTheFinalMix)
{
    for (const TextFNV& c : kFNVCases)
        EXPECT_EQ(HashStringFNV1a(c.text), c.hash) << c.text;
}
