#include "engine/core/Math/Color.h"
#include "engine/gfx/image/ImagePixels.h"
#include "engine/gfx/image/PVRTCDecompression.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<uint8_t> Blocks(size_t count, uint32_t modulation, uint32_t colour)
{
    std::vector<uint8_t> out(count * 8);
    for (size_t b = 0; b < count; ++b)
        for (int i = 0; i < 4; ++i)
        {
            out[b * 8 + i] = static_cast<uint8_t>(modulation >> (8 * i));
            out[b * 8 + 4 + i] = static_cast<uint8_t>(colour >> (8 * i));
        }
    return out;
}

// Colour A opaque white (bits 1-15), colour B opaque black (bits 16-31).
constexpr uint32_t kWhiteA = 0x8000u | (31u << 10) | (31u << 5) | (15u << 1);
constexpr uint32_t kBlackB = 0x8000u << 16;
} // namespace

TEST(PVRTCDecompression, UniformBlocksDecodeToTheirColours)
{
    // A 4x4 four-bit RGBA image still reads 2x2 blocks (32 bytes).
    EXPECT_EQ(CalculateImageSize(4, 4, 33), 32);
    struct Case
    {
        TextureFormat format;
        int width, height;
    };
    for (const Case c : {Case{33, 4, 4}, Case{32, 16, 8}, Case{30, 16, 8}, Case{31, 32, 32}})
    {
        const int size = CalculateImageSize(c.width, c.height, c.format);
        std::vector<uint8_t> blocks = Blocks(static_cast<size_t>(size) / 8, 0, kWhiteA | kBlackB);
        std::vector<uint8_t> pixels(static_cast<size_t>(c.width * c.height * 4), 7);
        ASSERT_EQ(DecompressPVRTCToRGBA32(c.format, c.width, c.height, blocks.data(), c.width, c.width, pixels.data()), 1);
        for (int i = 0; i < c.width * c.height * 4; ++i)
            ASSERT_EQ(pixels[static_cast<size_t>(i)], 255) << c.format << " byte " << i;
    }
    uint8_t untouched[4] = {9, 9, 9, 9};
    const uint8_t block[32] = {};
    EXPECT_EQ(DecompressPVRTCToRGBA32(4, 1, 1, block, 1, 1, untouched), 0);
    EXPECT_EQ(DecompressPVRTCToRGBA32(32, 12, 8, block, 12, 8, untouched), 0);
    EXPECT_EQ(untouched[0], 9);
}

TEST(PVRTCDecompression, ModeOneTwoBitBlocksAllThreeDecodeToColourB)
{
    // Every stored value 3 in interpolated mode: the stored pixels are colour B, and so are the
    // pixels between them (four-neighbour average of 8).
    const std::vector<uint8_t> blocks = Blocks(4, 0xFFFFFFFFu, kWhiteA | kBlackB | 1u);
    std::vector<uint8_t> pixels(16 * 8 * 4, 7);
    ASSERT_EQ(DecompressPVRTCToRGBA32(31, 16, 8, blocks.data(), 16, 8, pixels.data()), 1);
    for (int i = 0; i < 16 * 8; ++i)
    {
        ASSERT_EQ(pixels[i * 4], 0) << i;
        ASSERT_EQ(pixels[i * 4 + 3], 255) << i;
    }
}

TEST(PVRTCDecompression, FourBitModulationAndPunchThrough)
{
    // Pixel values by row from the low bits: value 1 at pixel 0, 2 at pixel 1, 3 at pixel 2.
    const uint32_t modulation = 1u | (2u << 2) | (3u << 4);
    std::vector<uint8_t> pixels(8 * 8 * 4);
    const std::vector<uint8_t> plain = Blocks(4, modulation, kWhiteA | kBlackB);
    ASSERT_EQ(DecompressPVRTCToRGBA32(33, 8, 8, plain.data(), 8, 8, pixels.data()), 1);
    // Weights 3 and 5 of 8 towards black: 255 - 255 * w / 8, truncated.
    EXPECT_EQ(pixels[0 * 4], (255 * 8 - 255 * 3) >> 3);
    EXPECT_EQ(pixels[1 * 4], (255 * 8 - 255 * 5) >> 3);
    EXPECT_EQ(pixels[2 * 4], 0);
    EXPECT_EQ(pixels[3 * 4], 255);
    const std::vector<uint8_t> punch = Blocks(4, modulation, kWhiteA | kBlackB | 1u);
    ASSERT_EQ(DecompressPVRTCToRGBA32(33, 8, 8, punch.data(), 8, 8, pixels.data()), 1);
    EXPECT_EQ(pixels[0 * 4], (255 * 8 - 255 * 4) >> 3);
    EXPECT_EQ(pixels[1 * 4 + 3], 0);
    EXPECT_EQ(pixels[1 * 4], (255 * 8 - 255 * 4) >> 3);
}

TEST(PVRTCDecompression, PixelReadsDecodeTheWholeImage)
{
    // Uniform white A: single reads, rectangles and bilinear samples all read white.
    const std::vector<uint8_t> blocks = Blocks(4, 0, kWhiteA | kBlackB);
    EXPECT_EQ(GetTextureDataPixel(blocks.data(), 8, 8, 33, false, -1, 9), ColorRGBAf(1, 1, 1, 1));
    ColorRGBA32 rect[4];
    ASSERT_TRUE(GetImagePixels32(blocks.data(), 8, 8, 33, 6, 6, 2, 2, rect));
    EXPECT_EQ(rect[3], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(GetImagePixelBilinear(blocks.data(), 8, 8, 33, true, 0.5f, 0.99f), ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(GetImagePixelBilinear(blocks.data(), 8, 8, 33, true, 0.25f, 0.25f), ColorRGBAf(1, 1, 1, 1));
}
