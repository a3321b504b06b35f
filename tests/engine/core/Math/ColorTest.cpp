/*
 * Checks the byte and float colour types, the conversions between them, gamma conversion, colour
 * parsing and the query for the active colour space. Most tests run a table of inputs with exact
 * or nearly exact results, chosen around clamping, rounding and rejected input. Only the colour
 * space test touches state shared beyond the test, and it puts that back.
 */
#include "engine/core/Math/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

TEST(Color, ColorRGBA32IsFourBytesInMemoryOrderRGBA)
{
    // Red is the lowest byte of the packed integer and alpha the highest. The copy to bytes below
    // also fixes red as first in memory.
    const ColorRGBA32 c = ColorRGBA32::FromUInt32(0x44332211u);
    EXPECT_EQ(c.r, 0x11);
    EXPECT_EQ(c.g, 0x22);
    EXPECT_EQ(c.b, 0x33);
    EXPECT_EQ(c.a, 0x44);
    EXPECT_EQ(c.GetUInt32(), 0x44332211u);
    unsigned char bytes[4];
    std::memcpy(bytes, &c, sizeof(bytes));
    EXPECT_EQ(bytes[0], 0x11);
    EXPECT_EQ(bytes[3], 0x44);
}

TEST(Color, ConversionsBetweenFloatAndByteChannels)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float value;
        uint8_t byte;
    } cases[] = {{0.0f, 0}, {1.0f, 255}, {0.5f, 128}, {0.25f, 64}, {1.0f / 255.0f, 1},
                 {1.5f, 255}, {-0.5f, 0}, {nan, 0}};
    for (const auto& c : cases)
    {
        const ColorRGBA32 converted(ColorRGBAf(c.value, 0.0f, 1.0f, c.value));
        EXPECT_EQ(converted.r, c.byte) << c.value;
        EXPECT_EQ(converted.a, c.byte) << c.value;
        EXPECT_EQ(converted.b, 255);
    }
    for (int byte : {0, 1, 128, 254, 255})
    {
        const ColorRGBAf f = ColorRGBA32(static_cast<uint8_t>(byte), 0, 0, 255).ToColorRGBAf();
        EXPECT_FLOAT_EQ(f.r, byte / 255.0f);
        EXPECT_EQ(ColorRGBA32(f).r, byte) << "round trip";
    }
}

TEST(Color, GammaToLinearSpacePiecewise)
{
    const struct
    {
        float gamma;
        // The threshold 0.04045 still belongs to the linear part, a division by 12.92. Above 1 the
        // curve is a plain power: 2 to the power 2.2 is 4.5947938.
        float linear;
    } cases[] = {{0.0f, 0.0f},        {0.04f, 0.04f / 12.92f}, {0.04045f, 0.04045f / 12.92f},
                 {0.5f, 0.2140411f},  {1.0f, 1.0f},            {2.0f, 4.5947938f}};
    for (const auto& c : cases)
        EXPECT_NEAR(GammaToLinearSpace(c.gamma), c.linear, 1e-6f) << c.gamma;

    const ColorRGBAf converted = GammaToLinearSpace(ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_NEAR(converted.r, 0.214f, 1e-3f);
    EXPECT_NEAR(converted.b, 0.214f, 1e-3f);
    // Alpha is not a gamma-coded channel and passes through unchanged.
    EXPECT_EQ(converted.a, 0.5f);
}

TEST(Color, ParseColorStringNamesAndHexForms)
{
    const struct
    {
        const char* text;
        bool ok;
        // Names ignore case but must match in full, so a trailing space fails. Hex forms have 3,
        // 4, 6 or 8 digits; in the short forms each digit is doubled, so the final 8 of #F008
        // becomes 0x88 = 136. Without an alpha part, alpha is 255.
        ColorRGBA32 color;
    } cases[] = {
        {"Red", true, ColorRGBA32(255, 0, 0, 255)},
        {"LIGHTBLUE", true, ColorRGBA32(0xad, 0xd8, 0xe6, 255)},
        {"grey", true, ColorRGBA32(0x80, 0x80, 0x80, 255)},
        {"darkblue", true, ColorRGBA32(0, 0, 0xa0, 255)},
        {"orange", true, ColorRGBA32(0xff, 0xa5, 0x00, 255)},
        {"Magenta", true, ColorRGBA32(255, 0, 255, 255)},
        {"#f00", true, ColorRGBA32(255, 0, 0, 255)},
        {"#F008", true, ColorRGBA32(255, 0, 0, 136)},
        {"#12aB5c", true, ColorRGBA32(0x12, 0xab, 0x5c, 255)},
        {"#ff000000", true, ColorRGBA32(255, 0, 0, 0)},
        {"#12345", false, ColorRGBA32(255, 255, 255, 255)},
        {"#ff00000000", false, ColorRGBA32(255, 255, 255, 255)},
        {"#gg0000", false, ColorRGBA32(255, 255, 255, 255)},
        {"#", false, ColorRGBA32(255, 255, 255, 255)},
        {"gray", false, ColorRGBA32(255, 255, 255, 255)},
        {"red ", false, ColorRGBA32(255, 255, 255, 255)},
        {"", false, ColorRGBA32(255, 255, 255, 255)},
    };
    for (const auto& c : cases)
    {
        // Starts as a colour no case expects, which shows that a failed parse still writes the
        // output: it becomes opaque white.
        ColorRGBA32 out(1, 2, 3, 4);
        EXPECT_EQ(ParseColorString(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.color) << c.text;
    }
}

namespace
{
int LinearColorSpace()
{
    return kLinearColorSpace;
}
} // namespace

TEST(Color, ActiveColorSpaceIsUnknownUntilTheSettingsAnswer)
{
    EXPECT_EQ(GetActiveColorSpace(), -1);
    SetActiveColorSpaceQuery(&LinearColorSpace);
    EXPECT_EQ(GetActiveColorSpace(), 1);
    // The query is global state, so it is removed again; left in place, it would break the first
    // check above if the tests ran again in the same process.
    SetActiveColorSpaceQuery(nullptr);
    EXPECT_EQ(GetActiveColorSpace(), -1);
}
