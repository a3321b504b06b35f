// The HDR decode values by lightmap format, colour space and intensity.
#include "engine/gfx/image/TextureDecodeValues.h"

#include "engine/core/Math/Vector4f.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The multiplier x can come out of a power function, so it gets an absolute tolerance, while the
// other components are compared to within a few float steps.
void ExpectNear(const Vector4f& actual, const Vector4f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
}
} // namespace

TEST(TextureDecodeValuesTest, ByLightmapFormatAndColourSpace)
{
    struct Case
    {
        int format;
        bool linear;
        Vector4f expected;
    };
    // Only formats 2 and 5 depend on the colour space: their multiplier 5 becomes 5^2.2 and the
    // exponent in y changes from 1 to 2.2. Format 4 alone sets z to -1. Numbers without an entry
    // of their own, such as -1, give the same values as format 0.
    const Case cases[] = {
        {0, false, {1, 0.01f, 0, 0}},         {0, true, {1, 0.01f, 0, 0}},
        {1, false, {2, 0.01f, 0, 0}},         {7, true, {2, 0.01f, 0, 0}},
        {2, false, {5, 1, 0, 0}},             {5, false, {5, 1, 0, 0}},
        {2, true, {34.493244f, 2.2f, 0, 0}},  {5, true, {34.493244f, 2.2f, 0, 0}},
        {4, false, {2, 0.01f, -1, 0}},        {4, true, {2, 0.01f, -1, 0}},
        {3, true, {1, 0.01f, 0, 0}},          {-1, false, {1, 0.01f, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "format " << c.format << (c.linear ? " linear" : " gamma"));
        ExpectNear(GetTextureDecodeValues(c.format, c.linear), c.expected);
    }
    // 34.493244 is 5^2.2 in single precision.
    EXPECT_FLOAT_EQ(std::pow(5.0f, 2.2f), 34.493244f);
}

TEST(TextureDecodeValuesTest, IntensityScalesTheMultiplierInTheTexturesSpace)
{
    // The sRGB curve at 0.5, about 0.214.
    const float linearHalf = std::pow((0.5f + 0.055f) / 1.055f, 2.4f);
    struct Case
    {
        int format;
        bool linear;
        float intensity;
        Vector4f expected;
    };
    // In linear space the intensity of format 0 is converted in three ranges. 0.04 lies on the
    // straight part near black and is divided by 12.92, 0.5 follows the sRGB curve, and 2.0, above
    // 1, takes a plain 2.2 power. Format 1 multiplies by the raw intensity even in linear space, 2
    // * 1.5 = 3, and formats 4 and 9 ignore it.
    const Case cases[] = {
        {0, false, 0.5f, {0.5f, 0.01f, 0, 0}},
        {0, true, 0.5f, {linearHalf, 0.01f, 0, 0}},
        {0, true, 0.04f, {0.04f / 12.92f, 0.01f, 0, 0}},
        {0, true, 2.0f, {std::pow(2.0f, 2.2f), 0.01f, 0, 0}},
        {1, true, 1.5f, {3.0f, 0.01f, 0, 0}},
        {2, false, 0.5f, {2.5f, 1, 0, 0}},
        {5, true, 0.5f, {34.493244f * linearHalf, 2.2f, 0, 0}},
        {4, true, 3.0f, {2, 0.01f, -1, 0}},
        {9, false, 3.0f, {1, 0.01f, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " intensity " << c.intensity);
        ExpectNear(GetTextureDecodeValuesWithIntensity(c.format, c.linear, c.intensity), c.expected);
    }
    // Intensity 1 must be neutral in both spaces.
    for (bool linear : {false, true})
        ExpectNear(GetTextureDecodeValuesWithIntensity(2, linear, 1.0f), GetTextureDecodeValues(2, linear));
}
