/*
 * Checks the fixed colour palette, the lookups that map game values onto it, and the text forms of
 * a colour. Colours are turned back into channel bytes and compared one channel at a time, either
 * with literal bytes or with another palette entry. The palette test holds some entries to literal
 * values, while many lookup cases only say which entry they should equal.
 */
#include "game/framework/ColorTable.h"

#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using NuvraEngine::Color;

namespace
{
// Channels are ints so that an out-of-range value stays visible: a channel of 2.0 reads as 510 and
// doesn't wrap to a byte.
struct Bytes
{
    int r, g, b, a;
};

// The colour as its channel bytes, read back exactly (every palette channel is n / 255).
Bytes BytesOf(const Color& c)
{
    // Rounds to the nearest value, because n / 255 times 255 may land just under n in float and a
    // plain cast would then lose one. ToHex differs here: 0.5 reads as 128 through this helper but
    // prints as 7F, which is 127.
    return Bytes{static_cast<int>(std::lround(c.r * 255.0f)), static_cast<int>(std::lround(c.g * 255.0f)),
                 static_cast<int>(std::lround(c.b * 255.0f)), static_cast<int>(std::lround(c.a * 255.0f))};
}

// The label goes into each message, since the cases run in loops and a failing line alone wouldn't
// tell which one it was.
void ExpectBytes(const Color& c, Bytes expected, const std::string& what)
{
    const Bytes got = BytesOf(c);
    EXPECT_EQ(got.r, expected.r) << what;
    EXPECT_EQ(got.g, expected.g) << what;
    EXPECT_EQ(got.b, expected.b) << what;
    EXPECT_EQ(got.a, expected.a) << what;
}

// Lets a case say "same colour as entry n". Such a case checks the mapping only, so a changed
// palette value passes it unless a literal check covers that entry.
Bytes EntryBytes(int32_t entry)
{
    return BytesOf(ColorTable::Entry(entry));
}
} // namespace

TEST(ColorTableTest, PaletteHoldsTheFixedEntriesAndTheirDuplicates)
{
    ExpectBytes(ColorTable::Entry(0), {255, 255, 255, 255}, "0");
    ExpectBytes(ColorTable::Entry(18), {255, 130, 84, 220}, "18");
    ExpectBytes(ColorTable::Entry(49), {0, 0, 0, 167}, "49");
    ExpectBytes(ColorTable::Entry(50), {146, 231, 63, 93}, "50");
    ExpectBytes(ColorTable::Entry(104), {193, 155, 240, 255}, "104");
    // Different entries that hold equal colours. A lookup expected to give one of them can't be
    // told from its twin: "index 1" expects entry 14 and would pass with entry 5 as well.
    const int32_t same[][2] = {{5, 14}, {19, 61}, {31, 73}, {59, 88}, {53, 89}, {2, 96}, {84, 85}};
    for (const auto& pair : same)
        ExpectBytes(ColorTable::Entry(pair[0]), EntryBytes(pair[1]), std::to_string(pair[0]));
    // Exactly 105 entries.
    EXPECT_THROW(ColorTable::Entry(105), System::IndexOutOfRangeException*);
    // The runtime throws exceptions as pointers, so the expected type must be the pointer type. A
    // negative entry throws just like one past the end.
    EXPECT_THROW(ColorTable::Entry(-1), System::IndexOutOfRangeException*);
    // Compares the float itself, without the rounding of BytesOf, so the stored channel must be
    // exactly the quotient.
    EXPECT_EQ(ColorTable::Entry(7).g, 140.0f / 255.0f);
}

TEST(ColorTableTest, LookupsMapValuesToEntriesAndTheirOwnColours)
{
    struct Case
    {
        const char* what;
        Color color;
        Bytes expected;
    };
    // The rows include values on both sides of a gap: indices 9 and 11 fall back to entry 0 while
    // 10 has its own entry 43. Kind 5 with index 1 gives the plain index colour, but kind 3 gives
    // entry 0. "bottom 13" passes black and "bottom 3" passes red as the second argument, and
    // neither comes back.
    const Case cases[] = {
        {"grade 0", ColorTable::GetGradeColor(0), EntryBytes(1)},
        {"grade 1", ColorTable::GetGradeColor(1), EntryBytes(23)},
        {"grade 3", ColorTable::GetGradeColor(3), EntryBytes(39)},
        {"grade 4", ColorTable::GetGradeColor(4), {243, 223, 5, 255}},
        {"grade 6", ColorTable::GetGradeColor(6), {245, 245, 245, 255}},
        {"shade 3", ColorTable::GetGradeShadeColor(3), {223, 167, 255, 220}},
        {"shade 5", ColorTable::GetGradeShadeColor(5), EntryBytes(18)},
        {"shade 2", ColorTable::GetGradeShadeColor(2), EntryBytes(1)},
        {"index 1", ColorTable::GetColorByIndex(1), EntryBytes(14)},
        {"index 6", ColorTable::GetColorByIndex(6), EntryBytes(42)},
        {"index 7", ColorTable::GetColorByIndex(7), EntryBytes(0)},
        {"index 9", ColorTable::GetColorByIndex(9), EntryBytes(0)},
        {"index 10", ColorTable::GetColorByIndex(10), EntryBytes(43)},
        {"index 11", ColorTable::GetColorByIndex(11), EntryBytes(0)},
        {"kind 3", ColorTable::GetColorByKindAndIndex(3, 1), EntryBytes(0)},
        {"kind 5", ColorTable::GetColorByKindAndIndex(5, 1), EntryBytes(14)},
        {"code 33", ColorTable::GetColorByCode(33), EntryBytes(12)},
        {"code 66", ColorTable::GetColorByCode(66), EntryBytes(27)},
        {"code 0", ColorTable::GetColorByCode(0), EntryBytes(1)},
        {"three 0", ColorTable::GetThreeStepColor(0), {133, 188, 255, 255}},
        {"three 3", ColorTable::GetThreeStepColor(3), {255, 255, 255, 255}},
        {"eight 0", ColorTable::GetEightStepColor(0), EntryBytes(9)},
        {"eight 7", ColorTable::GetEightStepColor(7), {255, 75, 73, 255}},
        {"eight 4", ColorTable::GetEightStepColor(4), {253, 232, 7, 255}},
        {"eight 5", ColorTable::GetEightStepColor(5), {255, 255, 255, 255}},
        {"seven 0", ColorTable::GetSevenStepColor(0), EntryBytes(1)},
        {"seven 3", ColorTable::GetSevenStepColor(3), {80, 226, 147, 255}},
        {"seven 6", ColorTable::GetSevenStepColor(6), EntryBytes(31)},
        {"top 15", ColorTable::GetGradientTopColor(15), {255, 255, 70, 255}},
        {"top 14", ColorTable::GetGradientTopColor(14), EntryBytes(1)},
        {"bottom 4", ColorTable::GetGradientBottomColor(4, Color{}), {30, 165, 60, 255}},
        {"bottom 13", ColorTable::GetGradientBottomColor(13, Color::black()), {56, 112, 255, 255}},
        {"bottom 15", ColorTable::GetGradientBottomColor(15, Color{}), {140, 15, 255, 255}},
        {"bottom 18", ColorTable::GetGradientBottomColor(18, Color{}), {255, 185, 0, 255}},
        {"bottom 20", ColorTable::GetGradientBottomColor(20, Color{}), {255, 60, 30, 255}},
        {"bottom 3", ColorTable::GetGradientBottomColor(3, Color::red()), {165, 180, 195, 255}},
    };
    for (const Case& c : cases)
        ExpectBytes(c.color, c.expected, c.what);
}

TEST(ColorTableTest, HexFormAndColourTags)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        Color color;
        const char* hex;
    };
    // Channels are cut, not rounded: 0.5 times 255 is 127.5 and prints as 7F. Values above 1 stop
    // at FF, where 510 wrapped to a byte would print FE. Not-a-number prints as 00.
    const Case cases[] = {
        {{1.0f, 0.5f, 0.0f, 1.0f}, "FF7F00FF"},
        {{2.0f, 0.0f, 0.0f, 1.0f}, "FF0000FF"},
        {{nan, 0.0f, 0.0f, 1.0f}, "000000FF"},
        // A negative channel wraps as a byte: -127 is 0x81.
        {{-0.5f, 0.0f, 0.0f, 0.0f}, "81000000"},
        {ColorTable::Entry(49), "000000A7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(System::String::ToUtf8(ColorTable::ToHex(c.color)), c.hex);
    System::String* text = System::String::NewUtf8("Hi");
    // The two forms differ only in the quotes around the colour, and both write the alpha byte.
    EXPECT_EQ(System::String::ToUtf8(ColorTable::Colorize(text, ColorTable::Entry(53))), "<color=#FF0000FF>Hi</color>");
    EXPECT_EQ(System::String::ToUtf8(ColorTable::ColorizeAlt(text, ColorTable::Entry(68))),
              "<color='#0000FFFF'>Hi</color>");
}
