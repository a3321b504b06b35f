// The contents of the built-in textures: the generator's sequence, the halo disc, the
// attenuation curve's knee, the dither tiles and the specular lookup's edge rule.
#include "engine/gfx/textures/BuiltinTextures.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(BuiltinTexturesTest, HaloIsBrightestAtTheCentreAndZeroInTheCorner)
{
    EXPECT_EQ(Nuvra::BuiltinHaloValue(31, 31, 64, 64), 255);
    EXPECT_EQ(Nuvra::BuiltinHaloValue(32, 32, 64, 64), 255);
    EXPECT_EQ(Nuvra::BuiltinHaloValue(31, 32, 64, 64), 255);
    EXPECT_EQ(Nuvra::BuiltinHaloValue(0, 0, 64, 64), 0);
    EXPECT_EQ(Nuvra::BuiltinHaloValue(63, 63, 64, 64), 0);
    EXPECT_EQ(Nuvra::BuiltinHaloValue(63, 32, 64, 64), 8);
    EXPECT_GT(Nuvra::BuiltinHaloValue(48, 32, 64, 64), 0);
}

TEST(BuiltinTexturesTest, AttenuationFallsToZeroAfterItsKnee)
{
    EXPECT_FLOAT_EQ(Nuvra::BuiltinAttenuationValue(0), 1.0f);
    // Below the knee: 1 / (1 + 25 t).
    EXPECT_FLOAT_EQ(Nuvra::BuiltinAttenuationValue(512), 1.0f / (1.0f + 12.5f));
    // Past the knee the linear fall multiplies in; the last pixel is nearly 0.
    const float knee = Nuvra::BuiltinAttenuationValue(656);
    EXPECT_LT(knee, 1.0f / (1.0f + 25.0f * 656.0f / 1024.0f));
    EXPECT_NEAR(Nuvra::BuiltinAttenuationValue(1023), 0.0f, 0.001f);
}

TEST(BuiltinTexturesTest, RandomRotationStartsFromTheFixedStateAndRepeats)
{
    Nuvra::BuiltinRandomRotation first;
    Nuvra::BuiltinRandomRotation second;
    uint8_t a[4], b[4];
    for (int k = 0; k < 256; ++k)
    {
        first.Next(a);
        second.Next(b);
        ASSERT_EQ(a[0], b[0]);
        ASSERT_EQ(a[3], a[0]);
        // R and G, B are a cosine and a sine around 0.5: the pair lies on the circle of 0.5.
        const float c = (a[0] - 127.5f) / 127.5f;
        const float s = (a[2] - 127.5f) / 127.5f;
        EXPECT_NEAR(c * c + s * s, 1.0f, 0.03f);
        EXPECT_NEAR(a[1] + a[2], 255, 1);
    }
    // The first step from (0, 1, 0x6C078966, 0x714ACB3F): t = 0, w' = w ^ (w >> 19).
    Nuvra::BuiltinRandomRotation fresh;
    fresh.Next(a);
    EXPECT_EQ(fresh.w, 0x714ACB3Fu ^ (0x714ACB3Fu >> 19));
    EXPECT_EQ(fresh.x, 1u);
}

TEST(BuiltinTexturesTest, DitherTilesComplementEachOther)
{
    uint8_t masks[256];
    Nuvra::BuildBuiltinDitherMasks(masks);
    int lit[16] = {};
    for (int tile = 0; tile < 16; ++tile)
    {
        for (int j = 0; j < 16; ++j)
        {
            EXPECT_EQ(masks[16 * tile + j], 255 - masks[16 * (15 - tile) + j]);
            lit[tile] += masks[16 * tile + j] != 0;
        }
    }
    EXPECT_EQ(lit[0], 0);
    EXPECT_EQ(lit[15], 16);
    for (int tile = 1; tile < 16; ++tile)
        EXPECT_GE(lit[tile], lit[tile - 1]);
}

TEST(BuiltinTexturesTest, SpecularLookupStaysInRangeAndFadesAtTheLastColumn)
{
    for (int y = 0; y < 64; y += 7)
    {
        for (int x = 0; x < 256; x += 17)
        {
            const float v = Nuvra::BuiltinNHxRoughnessValue(x, y, 256, 64);
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
    }
    EXPECT_EQ(Nuvra::BuiltinNHxRoughnessValue(255, 0, 256, 64), 0.0f);
    EXPECT_EQ(Nuvra::BuiltinNHxRoughnessValue(0, 0, 256, 64), 0.0f);
    EXPECT_GT(Nuvra::BuiltinNHxRoughnessValue(255, 32, 256, 64), 0.0f);
}
