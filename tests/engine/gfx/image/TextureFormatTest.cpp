/*
 * Checks the arithmetic behind texture storage: bytes per level, number of mip levels, size of a
 * whole chain and simple facts about each format. The chain sizes are sums of level sizes, so a
 * rule that is wrong for one level would carry over into them. Sizes are 32-bit signed, and one
 * that does not fit is reported as 0, the same answer as for an empty image.
 */
#include "engine/gfx/image/TextureFormat.h"

#include <gtest/gtest.h>

#include <climits>

TEST(TextureFormat, LevelSizesFollowEachFormatsRule)
{
    struct Case
    {
        int width, height;
        TextureFormat format;
        int bytes;
    };
    // Block formats round up to whole blocks, so 6 x 6 in format 10 takes 2 * 2 blocks of 8 bytes.
    // Format 34 does not: 36 pixels at 4 bits are 18 bytes. Formats 30 and 32 have a least size,
    // so even 1 x 1 costs 32 bytes. A zero or negative side gives 0.
    const Case cases[] = {
        {1, 1, 32, 32}, {1, 1, 30, 32}, {6, 6, 34, 18}, {6, 6, 10, 32}, {1, 1, 48, 16}, {5, 5, 49, 16},
        {4, 4, 4, 64},  {3, 5, 3, 45},  {2, 3, 21, 12}, {7, 7, 12, 64}, {5, 5, 47, 25}, {13, 13, 53, 64},
        {1, 1, 1000, 4}, {2, 2, 23, 48}, {0, 4, 4, 0},  {-1, 4, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculateImageSize(c.width, c.height, c.format), c.bytes)
            << c.width << "x" << c.height << " format " << c.format;
}

TEST(TextureFormat, MipCountsAndChains)
{
    EXPECT_EQ(CalculateMipMapCount(256, 1, 1), 9);
    EXPECT_EQ(CalculateMipMapCount(1, 1, 1), 1);
    EXPECT_EQ(CalculateMipMapCount(0, 0, 0), 0);
    // The longest side decides, halved with rounding down: 300 reaches 1 after eight steps, which
    // makes nine levels. Depth counts as a side too, so 4 x 4 x 64 has seven.
    EXPECT_EQ(CalculateMipMapCount(300, 17, 1), 9);
    EXPECT_EQ(CalculateMipMapCount(4, 4, 64), 7);
    EXPECT_EQ(CalculateFullMipChainSize(4, 4, 4), 64 + 16 + 4);
    EXPECT_EQ(CalculateImageMipMapSize(4, 4, 4, 0), 0);
    EXPECT_EQ(CalculateImageMipMapSize(0, 4, 4, 3), 0);
    // Levels past 1 x 1 stay 1 x 1.
    EXPECT_EQ(CalculateImageMipMapSize(2, 2, 4, 5), 16 + 4 * 4);
}

TEST(TextureFormat, SizesBeyondThirtyTwoBitsAreRefusedNotWrapped)
{
    // 16384 x 16384 RGBAFloat is 4 GiB: no 32-bit count holds it.
    EXPECT_EQ(CalculateImageSize(16384, 16384, 20), 0);
    EXPECT_EQ(CalculateFullMipChainSize(16384, 16384, 20), 0);
    // One level fits (1 GiB) and so does its chain (about 1.33 GiB).
    EXPECT_EQ(CalculateImageSize(16384, 16384, 4), 1 << 30);
    EXPECT_GT(CalculateFullMipChainSize(16384, 16384, 4), 1 << 30);
    // 23170^2 * 4 fits a level, but the chain's sum passes INT_MAX.
    EXPECT_GT(CalculateImageSize(23170, 23170, 4), 0);
    EXPECT_EQ(CalculateFullMipChainSize(23170, 23170, 4), 0);
    // Each level past the first still adds 4 bytes, so this many levels cannot fit.
    EXPECT_EQ(CalculateImageMipMapSize(1, 1, 4, INT_MAX), 0);
    // Rounding INT_MAX up to whole blocks would itself overflow in 32 bits, before any
    // multiplication.
    EXPECT_EQ(CalculateImageSize(INT_MAX, INT_MAX, 10), 0);
}

TEST(TextureFormat, FormatFacts)
{
    EXPECT_EQ(GetBytesPerPixel(8), 3);
    EXPECT_EQ(GetBytesPerPixel(21), 2);
    EXPECT_EQ(GetBytesPerPixel(1000), 4);
    // Zero means that the format has no whole number of bytes per pixel to offer, so a caller must
    // not divide by it unchecked.
    EXPECT_EQ(GetBytesPerPixel(10), 0);
    EXPECT_EQ(GetBytesPerPixel(25), 0);
    EXPECT_EQ(GetTextureFormatBlockSize(34), 4);
    EXPECT_EQ(GetTextureFormatBlockSize(30), 1);
    EXPECT_EQ(GetTextureFormatBlockSize(48), 1);
    EXPECT_EQ(GetMinimumTextureMipSize(31), 16);
    EXPECT_EQ(GetMinimumTextureMipSize(33), 8);
    EXPECT_EQ(GetMinimumTextureMipSize(12), 4);
    EXPECT_EQ(GetMinimumTextureMipSize(55), 1);
    EXPECT_TRUE(HasAlphaTextureFormat(9));
    EXPECT_TRUE(HasAlphaTextureFormat(46));
    EXPECT_FALSE(HasAlphaTextureFormat(45));
    EXPECT_FALSE(HasAlphaTextureFormat(1000));
    EXPECT_TRUE(IsValidTextureFormat(22));
    EXPECT_FALSE(IsValidTextureFormat(23));
    EXPECT_FALSE(IsValidTextureFormat(38));
    EXPECT_TRUE(IsValidTextureFormat(61));
    // Format 23 counts as a float format although it is not a valid one: the two questions are
    // answered independently.
    EXPECT_TRUE(IsFloatTextureFormat(23));
    EXPECT_FALSE(IsFloatTextureFormat(17));
}
