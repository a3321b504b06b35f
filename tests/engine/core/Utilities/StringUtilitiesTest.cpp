/*
 * Exercises the string helpers for prefixes, comparison, joining, trimming, splitting, number
 * conversion and printf-style formatting. Where many inputs matter, a test keeps a table of cases
 * and loops over it, streaming the input into the failure message so that the failing row can be
 * told apart. Two local helpers support the tests: one reduces a comparison result to its
 * direction, the other turns a plain argument list into the va_list that the formatter takes. The
 * tests share no state, so they can run in any order.
 */
#include "engine/core/Utilities/StringUtilities.h"

#include "engine/core/Allocator/MemLabel.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
// Maps a value to -1, 0 or 1 by subtracting two truth values: for -32 that is 0 - 1 = -1, for 0 it
// is 0 - 0 = 0.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

std::string CallFormatV(const char* format, ...)
{
    // The result is built before va_end, because the argument list may not be read after that
    // call.
    va_list args;
    va_start(args, format);
    std::string result = FormatV(format, args);
    va_end(args);
    return result;
}
} // namespace

TEST(StringUtilitiesTest, BeginsWith)
{
    EXPECT_TRUE(BeginsWith("Assets/x", "Assets/"));
    EXPECT_TRUE(BeginsWith("abc", ""));
    EXPECT_TRUE(BeginsWith("", ""));
    EXPECT_TRUE(BeginsWith("abc", "abc"));
    EXPECT_FALSE(BeginsWith("ab", "abc"));
    EXPECT_FALSE(BeginsWith("abc", "abd"));
    EXPECT_FALSE(BeginsWith("Abc", "abc"));
}

TEST(StringUtilitiesTest, ComparisonsReturnTheUnsignedByteDifference)
{
    struct Case
    {
        const char* a;
        const char* b;
        int byteDifference;
        int caseInsensitiveDifference;
    };
    // The exact differences are pinned, not just their signs. "Z" against "a" gives 90 - 97 = -7
    // as raw bytes but 122 - 97 = 25 once lowered, so the two functions order this pair
    // oppositely. For "ab" against "abc" the terminator takes part: 0 - 99 = -99.
    const Case cases[] = {
        {"abc", "abc", 0, 0},
        {"ABC", "abc", 'A' - 'a', 0},
        {"Main", "mAIN", 'M' - 'm', 0},
        {"abc", "abd", 'c' - 'd', 'c' - 'd'},
        {"ab", "abc", -'c', -'c'},
        {"abc", "", 'a', 'a'},
        {"Z", "a", 'Z' - 'a', 'z' - 'a'},    // lowered before comparing
        {"[", "a", '[' - 'a', '[' - 'a'},    // "[" is not a letter
        {"\xC4", "\xE4", 0xC4 - 0xE4, 0xC4 - 0xE4}, // bytes above 127: unsigned, never folded
        {"\xFF", "a", 0xFF - 'a', 0xFF - 'a'},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.byteDifference, StrCmp(c.a, c.b)) << c.a << " vs " << c.b;
        EXPECT_EQ(c.caseInsensitiveDifference, StrICmp(c.a, c.b)) << c.a << " vs " << c.b;
        // Swapping the arguments must reverse the order; equal texts give 0 both ways.
        EXPECT_EQ(-Sign(c.caseInsensitiveDifference), Sign(StrICmp(c.b, c.a))) << c.a << " vs " << c.b;
    }
}

TEST(StringUtilitiesTest, ConcatenationAndJoin)
{
    // Only A to Z fold; bytes above 127 and punctuation stay.
    EXPECT_EQ("resources/nuvra_builtin_extra@z\xC3\x84", ToLowerASCIIText("Resources/Nuvra_Builtin_EXTRA@Z\xC3\x84"));
    EXPECT_EQ("ab", ConcatCString("a", "b"));
    EXPECT_EQ("a", ConcatCString("a", ""));
    EXPECT_EQ("path/file", ConcatStringAndCString(std::string("path/"), "file"));

    struct Case
    {
        const char* first;
        const char* second;
        const char* joined;
    };
    const Case cases[] = {
        {"a", "b", "a, b"},
        {"", "b", "b"},
        {"a", "", "a"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        // The separator appears only when both sides have text, so a single non-empty side comes
        // back without a stray ", ".
        const TempString joined = JoinNonEmpty(c.first, ", ", c.second);
        EXPECT_STREQ(c.joined, joined.c_str()) << c.first << " + " << c.second;
    }
    static_assert(std::is_same_v<TempString::allocator_type, EngineStlAllocator<char, kMemTempAlloc>>);
}

TEST(StringUtilitiesTest, TrimRemovesOnlyTheEndsInTheSet)
{
    struct Case
    {
        const char* text;
        const char* characters;
        const char* trimmed;
    };
    // Characters of the set inside the text stay, as in "a b". Text made up wholly of set
    // characters becomes empty, and an empty set removes nothing.
    const Case cases[] = {
        {"  a b  ", " ", "a b"},
        {"\t a\t", " \t", "a"},
        {"xxaxx", "x", "a"},
        {"   ", " ", ""},
        {"", " ", ""},
        {"abc", "", "abc"},
        {"abc", "x", "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.trimmed, Trim(c.text, c.characters)) << '"' << c.text << '"';
}

TEST(StringUtilitiesTest, SplitStringSkipsEmptyPieces)
{
    const char text[] = ",a,,bc,";
    // The array holds 8 bytes with its terminator, so sizeof(text) - 1 passes the 7 visible
    // characters.
    EXPECT_EQ((std::vector<std::string>{"a", "bc"}), SplitString(text, sizeof(text) - 1, ','));
    // Only `length` characters are read.
    EXPECT_EQ((std::vector<std::string>{"a"}), SplitString(text, 3, ','));
    EXPECT_TRUE(SplitString(",,,", 3, ',').empty());
    EXPECT_TRUE(SplitString("", 0, ',').empty());
    EXPECT_EQ((std::vector<std::string>{"abc"}), SplitString("abc", 3, ','));
}

TEST(StringUtilitiesTest, SplitStringLimitedKeepsTheRestAsTheLastPiece)
{
    struct Case
    {
        const char* text;
        int maximum;
        std::vector<std::string> pieces;
    };
    // The limit counts pieces including the remainder. With 2, "a" is taken and the rest starts
    // right after its comma, so ",b,c" keeps its leading separator. Zero and negative limits split
    // without a limit.
    const std::vector<Case> cases = {
        {"a,,b,c", 2, {"a", ",b,c"}},
        {"a,,b,c", 0, {"a", "b", "c"}},
        {"a,,b,c", -1, {"a", "b", "c"}},
        {"a,,b,c", 1, {"a,,b,c"}},
        {"a,,b,c", 3, {"a", "b", "c"}},
        {"a,,b,c", 10, {"a", "b", "c"}},
        {",,a,b,c", 2, {"a", "b,c"}}, // empty pieces do not count
        {"a,", 2, {"a"}},             // an empty remainder adds nothing
        {"", 1, {}},
        {"", 0, {}},
    };
    for (const Case& c : cases)
    {
        // The piece already present shows that the function appends to the vector and does not
        // clear it.
        std::vector<std::string> pieces{"kept"};
        SplitStringLimited(c.text, ',', pieces, c.maximum);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(expected, pieces) << c.text << " max " << c.maximum;
    }
}

TEST(StringUtilitiesTest, IntegerText)
{
    EXPECT_EQ(42, StringToInt("42"));
    EXPECT_EQ(-7, StringToInt("  -7xyz"));
    EXPECT_EQ(0, StringToInt("x"));
    EXPECT_EQ("0", IntToString(0));
    // INT32_MIN has no positive counterpart in 32 bits, so a conversion that simply negated the
    // value would overflow here.
    EXPECT_EQ("-2147483648", IntToString(INT32_MIN));
    EXPECT_EQ("2147483647", IntToString(INT32_MAX));
}

TEST(StringUtilitiesTest, StringToFloatReadsSignDigitsAndFraction)
{
    struct Case
    {
        const char* text;
        float value;
        size_t consumed;
    };
    // A lone sign counts as consumed although no number follows: "+" gives 0 with 1 character.
    const Case cases[] = {
        {"-1.25", -1.25f, 5},
        {"7.", 7.0f, 2},
        {"+", 0.0f, 1},
        {"", 0.0f, 0},
        {"abc", 0.0f, 0},
        {"12", 12.0f, 2},
        {"+3.5x", 3.5f, 4},
        {".5", 0.5f, 2},
        {"1e5", 1.0f, 1},  // no exponent
        {" 1", 0.0f, 0},   // no leading spaces
        {"0.1", 0.1f, 3},
        {"123.456", 123.456f, 7},
        {"-0.001", -0.001f, 6},
    };
    for (const Case& c : cases)
    {
        // Starting from 999 makes a row that expects 0 fail if the count is never written.
        size_t consumed = 999;
        EXPECT_FLOAT_EQ(c.value, StringToFloat(c.text, &consumed)) << '"' << c.text << '"';
        EXPECT_EQ(c.consumed, consumed) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(c.value, StringToFloat(c.text, nullptr)) << '"' << c.text << '"';
    }
}

TEST(StringUtilitiesTest, FormatVCutsAt10239Characters)
{
    EXPECT_EQ("7 items in bag", CallFormatV("%d items in %s", 7, "bag"));
    EXPECT_EQ("", CallFormatV("%s", ""));

    const std::string fits(10239, 'x');
    EXPECT_EQ(fits, CallFormatV("%s", fits.c_str()));
    const std::string tooLong(20000, 'y');
    const std::string cut = CallFormatV("ab%s", tooLong.c_str());
    // Of 2 + 20000 characters 10239 remain, so 10237 of them are 'y'. The test stops here on a
    // wrong size, since substr(2) throws on a text shorter than 2.
    ASSERT_EQ(10239u, cut.size());
    EXPECT_EQ("ab", cut.substr(0, 2));
    EXPECT_EQ(std::string(10237, 'y'), cut.substr(2));
}
