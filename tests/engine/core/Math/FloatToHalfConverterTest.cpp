/*
 * Checks the conversion of 32-bit floats to 16-bit halves, first on chosen bit patterns through
 * both the converter object and FloatToHalf, then by a sweep over the positive floats. The
 * conversion drops mantissa bits and does not round.
 */
#include "engine/core/Math/FloatToHalfConverter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
// Copies the bits instead of converting the number, so patterns such as NaN, −0 and subnormals can
// be written exactly.
float FromBits(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof(f));
    return f;
}

TEST(FloatToHalfConverterTest, ConvertsByTableAndTruncatesTheMantissa)
{
    struct Case
    {
        uint32_t floatBits;
        uint16_t expected;
        const char* what;
    };
    // A normal half keeps the top 10 of the float's 23 mantissa bits, so the low 13 are cut:
    // 0x3F801FFF has just those 13 set and gives 1.0. Below 2^-14 the leading 1 bit is shifted
    // into the mantissa as well, so 2^-15 becomes 0x0200.
    const Case cases[] = {
        {0x3F800000, 0x3C00, "1.0"},
        {0xC0000000, 0xC000, "-2.0"},
        {0x00000000, 0x0000, "+0"},
        {0x80000000, 0x8000, "-0"},
        {0x477FE000, 0x7BFF, "65504, the largest half"},
        {0x477FF000, 0x7BFF, "65520 truncates instead of rounding to infinity"},
        {0x47800000, 0x7C00, "65536 is beyond the half range"},
        {0x7F7FFFFF, 0x7C00, "largest float"},
        {0x3F801FFF, 0x3C00, "just below 1 + 2^-10 truncates to 1"},
        {0x3F802000, 0x3C01, "1 + 2^-10"},
        {0x38800000, 0x0400, "2^-14, smallest normal half"},
        {0x38000000, 0x0200, "2^-15, subnormal half"},
        {0x387FC000, 0x03FF, "largest subnormal half"},
        {0x33800000, 0x0001, "2^-24, smallest subnormal half"},
        {0x33C00000, 0x0001, "1.5 * 2^-24 truncates"},
        {0x33000000, 0x0000, "2^-25 gives 0"},
        {0x00000001, 0x0000, "float subnormal"},
        {0x7F800000, 0x7C00, "+infinity"},
        {0xFF800000, 0xFC00, "-infinity"},
        {0x7FC00000, 0x7E00, "quiet NaN stays NaN"},
        {0xFFC00001, 0xFE00, "negative NaN"},
    };
    const FloatToHalfConverter& converter = GetFloatToHalfConverter();
    EXPECT_TRUE(converter.IsBuilt());
    for (const Case& c : cases)
    {
        EXPECT_EQ(converter.Convert(FromBits(c.floatBits)), c.expected) << c.what;
        EXPECT_EQ(FloatToHalf(FromBits(c.floatBits)), c.expected) << c.what;
    }
}

TEST(FloatToHalfConverterTest, EveryExponentMapsMonotonically)
{
    // Walking the positive floats upward never makes the half go down.
    uint16_t previous = 0;
    // Neighbouring normal halves are 0x2000 float steps apart, so a stride of 0x1000 visits each
    // of them twice. The loop stops before infinity, whose pattern is 0x7F800000.
    for (uint32_t bits = 0; bits < 0x7F800000; bits += 0x1000)
    {
        const uint16_t half = FloatToHalf(FromBits(bits));
        ASSERT_GE(half, previous) << std::hex << bits;
        ASSERT_LE(half, 0x7C00) << std::hex << bits;
        previous = half;
    }
    // Finite floats too large for a half have already become infinity by the end of the sweep.
    EXPECT_EQ(previous, 0x7C00);
}
}
