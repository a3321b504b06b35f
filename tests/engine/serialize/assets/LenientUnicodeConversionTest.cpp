/*
 * Checks both directions of the UTF-8 and UTF-16 conversion through two wrappers that size a
 * buffer, call the converter and cut the result to the count it reports. Tables of byte strings
 * and unit lists drive the tests. The directions are not inverses: a four-byte sequence decodes to
 * the one unit 0xFFFD, while a surrogate pair encodes to four bytes.
 */
#include "engine/serialize/assets/LenientUnicodeConversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<uint16_t> ToUTF16(const std::string& bytes, bool* ok)
{
    // One unit per byte is enough, since no UTF-8 sequence yields more units than it has bytes.
    // The extra element gives empty input a real buffer.
    std::vector<uint16_t> units(bytes.size() + 1, 0xAAAA);
    // A count left at -1 fails the check below and is clamped to 0, because casting it to size_t
    // would ask for a huge resize.
    int count = -1;
    *ok = ConvertUTF8ToUTF16(bytes.data(), int(bytes.size()), units.data(), &count);
    EXPECT_GE(count, 0);
    units.resize(size_t(count < 0 ? 0 : count));
    return units;
}

std::string ToUTF8(const std::vector<uint16_t>& units)
{
    std::string bytes(units.size() * 4 + 1, '\x7F');
    int count = -1;
    EXPECT_TRUE(ConvertUTF16ToUTF8(units.data(), int(units.size()), bytes.data(), &count));
    bytes.resize(size_t(count < 0 ? 0 : count));
    return bytes;
}
} // namespace

TEST(LenientUnicodeConversionTest, DecodesUTF8ReplacingWhatUTF16CannotHoldInOneUnit)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::vector<uint16_t> units;
    };
    const Case cases[] = {
        {"ascii", "abc", {'a', 'b', 'c'}},
        {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", {0x00E9, 0x20AC}},
        {"emoji becomes one replacement", "a\xF0\x9F\x98\x80z", {'a', 0xFFFD, 'z'}},
        {"highest code point", "\xF4\x8F\xBF\xBF", {0xFFFD}},
        {"highest basic-plane values", "\xEF\xBF\xBF\xED\x9F\xBF", {0xFFFF, 0xD7FF}},
        {"cut-off sequence ends the text", "ab\xE2\x82", {'a', 'b'}},
        {"cut-off four-byte sequence", "\xF0\x9F\x98", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
    {
        bool ok = false;
        EXPECT_EQ(ToUTF16(c.bytes, &ok), c.units) << c.name;
        EXPECT_TRUE(ok) << c.name;
    }
}

TEST(LenientUnicodeConversionTest, IllFormedUTF8FailsWithCountZero)
{
    // The wrong byte is present in each entry, unlike a sequence cut off by the end of the text,
    // which succeeds. "a\x80" also shows that the valid 'a' before the error is not counted.
    const std::string cases[] = {
        "a\x80",             // continuation byte as lead
        "\xC0\xAF",          // overlong leads
        "\xC1\xBF",
        "\xF5\x80\x80\x80",  // leads from 0xF5 on
        "\xF8\x88\x80\x80\x80",
        "\xC3\x41",          // continuation byte out of range
        "\xE2\x82\xC0",
        "\xE0\x9F\xBF",      // overlong three-byte form
        "\xED\xA0\x80",      // encoded surrogate
        "\xF0\x8F\xBF\xBF",  // overlong four-byte form
        "\xF4\x90\x80\x80",  // above U+10FFFF
    };
    for (const std::string& bytes : cases)
    {
        bool ok = true;
        EXPECT_TRUE(ToUTF16(bytes, &ok).empty()) << testing::PrintToString(bytes);
        EXPECT_FALSE(ok) << testing::PrintToString(bytes);
    }
}

TEST(LenientUnicodeConversionTest, EncodesUTF16CombiningPairsAndKeepingLoneSurrogates)
{
    struct Case
    {
        const char* name;
        std::vector<uint16_t> units;
        std::string bytes;
    };
    // The pair combines as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The literal after the lone
    // high surrogate is split because "\x80a" would be read as one hex escape.
    const Case cases[] = {
        {"ascii", {'a', 'b', 'c'}, "abc"},
        {"two and three bytes", {0x00E9, 0x20AC}, "\xC3\xA9\xE2\x82\xAC"},
        {"pair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {"lone high then text", {0xD800, 'a'}, "\xED\xA0\x80" "a"},
        {"lone low", {0xDC00}, "\xED\xB0\x80"},
        {"high at the end", {'a', 0xDBFF}, "a\xED\xAF\xBF"},
        {"empty", {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToUTF8(c.units), c.bytes) << c.name;
}
