/*
 * Pins the exact output of the image scalers, most of it reached through one blit call whose mode
 * number picks point, bilinear or high quality filtering. Small sources are scaled and the
 * resulting bytes compared with values worked out by hand, truncation included. Where the layouts
 * differ or cannot be filtered directly, the blit goes through a converted intermediate, and the
 * tests check both ends of that path. Mip chains are built in place, every level following the
 * previous one in a single buffer.
 */
#include "engine/gfx/image/Image.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/ImageScaling.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Treats the bytes as an image one row high and derives its width from the byte count, so the
// source length must be a multiple of the format's pixel size. The copy supplies a writable
// pointer, which the reference asks for even on the source side.
std::vector<uint8_t> ScaleRow(const std::vector<uint8_t>& source, int width, int mode, TextureFormat format = 1)
{
    std::vector<uint8_t> src = source;
    const int bpp = GetBytesPerPixel(format);
    std::vector<uint8_t> out(static_cast<size_t>(width * bpp), 0);
    const ImageReference s(static_cast<int>(source.size()) / bpp, 1, static_cast<int>(source.size()), format, src.data());
    ImageReference d(width, 1, width * bpp, format, out.data());
    ImageReference::BlitImage(d, s, mode);
    return out;
}
} // namespace

TEST(ImageScaling, PointAndBilinearSamplePositions)
{
    // The outputs fit sampling at pixel centres. From 3 to 2 the centres are 0.75 and 2.25, giving
    // sources 0 and 2, where left edges would give 0 and 1.5 and read 20. From 2 to 5 the middle
    // centre falls exactly on 1.0, and the expected 0 puts that tie on the lower source.
    EXPECT_EQ(ScaleRow({0, 1}, 5, 1), (std::vector<uint8_t>{0, 0, 0, 1, 1}));
    EXPECT_EQ(ScaleRow({10, 20, 30}, 2, 1), (std::vector<uint8_t>{10, 30}));
    // Shrinking 4 -> 2: each output the truncated mean of a pair.
    EXPECT_EQ(ScaleRow({10, 21, 100, 201}, 2, 2), (std::vector<uint8_t>{15, 150}));
    // Growing 2 -> 4: step 0x5555 from 0; the last pixel weighs source 1 by 255/256.
    EXPECT_EQ(ScaleRow({0, 255}, 4, 2), (std::vector<uint8_t>{0, 84, 169, 254}));
    // The same in a four-byte layout and through a converted intermediate (RGB24 -> RGBA32).
    const std::vector<uint8_t> rgba = ScaleRow({0, 0, 0, 0, 255, 255, 255, 255}, 4, 2, 4);
    // 255 * 255 / 256 truncates to 254, so the last output does not quite reach the last source
    // pixel. Alpha is filtered like the other channels.
    EXPECT_EQ(rgba[12], 254);
    EXPECT_EQ(rgba[15], 254);
    std::vector<uint8_t> rgb = {0, 100, 200, 200, 100, 0};
    std::vector<uint8_t> out(4 * 4, 0);
    const ImageReference s(2, 1, 6, 3, rgb.data());
    ImageReference d(4, 1, 16, 4, out.data());
    ImageReference::BlitImage(d, s, 2);
    EXPECT_EQ(out[0], 0);
    // Both source pixels get alpha 255 in the conversion, and blending two equal values leaves
    // them unchanged.
    EXPECT_EQ(out[3], 255);
    // Red runs from 0 to 200, and 200 * 255 / 256 truncates to 199. Blue runs the other way, so
    // its remainder 200 / 256 truncates to 0.
    EXPECT_EQ(out[12], 199);
    EXPECT_EQ(out[14], 0);
}

TEST(ImageScaling, BilinearOneByOneRepeatsAndSixteenBitLayoutsScale)
{
    uint8_t one[4] = {9, 8, 7, 6};
    std::vector<uint8_t> out(4 * 4 * 4, 0);
    const ImageReference s(1, 1, 4, 4, one);
    ImageReference d(4, 4, 16, 4, out.data());
    // A single source pixel has no right or lower neighbour to blend with, so the filter must
    // repeat it and not read past it.
    ImageReference::BlitImage(d, s, 2);
    for (int i = 0; i < 16; ++i)
        ASSERT_EQ(std::memcmp(&out[i * 4], one, 4), 0) << i;
    // 565 white and black halve to the mean on a 32 scale.
    std::vector<uint8_t> pair = {0xFF, 0xFF, 0x00, 0x00};
    const std::vector<uint8_t> mid = ScaleRow(pair, 1, 2, 7);
    // The two bytes are joined low byte first. Half weight is 16 of 32, so a five-bit 31 becomes
    // 15 and the six-bit green 63 becomes 31.
    EXPECT_EQ(mid[0] | (mid[1] << 8), (15 << 11) | (31 << 5) | 15);
}

TEST(ImageScaling, MipChainsAveragePairsAndSlices)
{
    // 4x4 RGBA32: three levels, the second the 2x2 averages.
    std::vector<uint8_t> data(64 + 16 + 4, 0);
    // Each pixel holds ten times its index in all four channels, at most 150, so every 2 x 2
    // average is a whole number.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c)
                data[(y * 4 + x) * 4 + c] = static_cast<uint8_t>((x + y * 4) * 10);
    GenerateMipChain(data.data(), 4, 4, 1, 4);
    // Level 1 pixel (0, 0) averages pixels 0, 1, 4, 5: (0 + 10 + 40 + 50) / 4 = 25.
    EXPECT_EQ(data[64], 25);
    // Pixels 2, 3, 6 and 7 give (20 + 30 + 60 + 70) / 4 = 45, and the row below starts with pixels
    // 8, 9, 12 and 13, which give 105.
    EXPECT_EQ(data[64 + 4], 45);
    EXPECT_EQ(data[64 + 8], 105);
    // Level 2: the average of level 1.
    EXPECT_EQ(data[80], (25 + 45 + 105 + 125) / 4);

    // An 8x8x3 Alpha8 volume: level 1 is 4x4x1, the mean of halved slices 0 and 1.
    std::vector<uint8_t> volume(8 * 8 * 3 + 4 * 4 + 2 * 2 + 1, 0);
    // Depth 3 halves to 1, so the third slice has no partner and is dropped. Its 250 would visibly
    // raise the expected (10 + 30) / 2 = 20 if it leaked in.
    for (int slice = 0; slice < 3; ++slice)
        std::memset(&volume[slice * 64], slice == 0 ? 10 : (slice == 1 ? 30 : 250), 64);
    GenerateMipChain(volume.data(), 8, 8, 3, 1);
    EXPECT_EQ(volume[192], 20);
    EXPECT_EQ(volume[192 + 15], 20);
    // Byte 192 + 16 is the first of level 2, built from level 1 and so still 20.
    EXPECT_EQ(volume[192 + 16], 20);
}

TEST(ImageScaling, FloatScalingNeedsRgbaFloatOfOneLayout)
{
    const float source[2 * 4] = {0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    float out[3 * 4] = {};
    const ImageReference s(2, 1, 32, 20, const_cast<float*>(source));
    ImageReference d(3, 1, 48, 20, out);
    ImageReference::BlitImage(d, s, 2);
    // Growing 2 to 3 puts the samples at 0, 0.5 and 1. Unlike the byte formats, the last one
    // reaches the end value exactly.
    EXPECT_FLOAT_EQ(out[4], 0.5f);
    EXPECT_FLOAT_EQ(out[8], 1.0f);

    // The capture starts after the valid blit, so the two messages counted below belong to the two
    // refused calls, in that order.
    LogCapture capture;
    float r[2] = {0.5f, 0.5f}, r2[3] = {7, 7, 7};
    const ImageReference rs(2, 1, 8, 18, r);
    ImageReference rd(3, 1, 12, 18, r2);
    ImageReference::BlitImage(rd, rs, 2);
    float argb[3 * 4] = {};
    ImageReference ad(3, 1, 48, 6, argb);
    EXPECT_FALSE(BilinearFloatBlit(ad, s));
    ASSERT_EQ(capture.Messages().size(), 2u);
    EXPECT_EQ(capture.Messages()[0].text, "Bilinear floating-point blitter is only supported for RGBA float formats");
    EXPECT_EQ(capture.Messages()[1].text, "Bilinear floating-point blitter is not supported for different pixel formats");
    // A refused blit leaves the destination as it was.
    EXPECT_EQ(r2[0], 7.0f);
}

TEST(ImageScaling, HighQualityResizeKeepsAFlatColourAndConvertsAround)
{
    std::vector<uint8_t> flat(8 * 8 * 4);
    for (size_t i = 0; i < flat.size(); i += 4)
    {
        flat[i] = 200;
        flat[i + 1] = 100;
        flat[i + 2] = 50;
        flat[i + 3] = 255;
    }
    const ImageReference s(8, 8, 32, 4, flat.data());
    std::vector<uint8_t> out(3 * 3 * 4, 0);
    ImageReference d(3, 3, 12, 4, out.data());
    ImageReference::BlitImage(d, s, 3);
    // Averaging equal pixels must give the same colour back whatever the filter weights. The
    // tolerance of 1 allows for rounding.
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_NEAR(out[i * 4], 200, 1);
        EXPECT_NEAR(out[i * 4 + 2], 50, 1);
    }
    // Format 13 both sides: resized through RGBA32 and converted back.
    std::vector<uint8_t> nibbles(4 * 4 * 2);
    for (size_t i = 0; i < nibbles.size(); i += 2)
    {
        // Each pixel is 0x1234, a different value in each nibble, so channels swapped on the way
        // to RGBA32 and back would show.
        nibbles[i] = 0x34;
        nibbles[i + 1] = 0x12;
    }
    std::vector<uint8_t> small(2 * 2 * 2, 0);
    const ImageReference ns(4, 4, 8, 13, nibbles.data());
    ImageReference nd(2, 2, 4, 13, small.data());
    ImageReference::BlitImage(nd, ns, 4);
    EXPECT_EQ(small[0], 0x34);
    EXPECT_EQ(small[1], 0x12);
}
