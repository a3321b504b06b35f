/*
 * Checks pixel conversion, clearing and flipping on small images held in byte vectors and arrays.
 * Single-pixel cases go through Convert, which wraps both pixels in ImageReference objects and
 * calls BlitImage; the later tests build larger images to check pitch, overlap and alignment. Many
 * outputs start as 0xCD, so bytes that a blit leaves alone can be recognised. Expected values are
 * compared byte for byte, which fixes channel order and rounding as well as the colours.
 */
#include "engine/gfx/image/Blitter.h"
#include "engine/gfx/image/Image.h"
#include "engine/gfx/image/ImageReference.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Copies the representation with memcpy, since reading a float through an integer pointer is
// undefined behaviour.
uint32_t FloatBits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

// Converts one pixel between two 1x1 images whose pitch is exactly one pixel. If the blit writes
// nothing, the result is still all 0xCD.
std::vector<uint8_t> Convert(TextureFormat from, const std::vector<uint8_t>& pixel, TextureFormat to)
{
    std::vector<uint8_t> source = pixel;
    std::vector<uint8_t> out(static_cast<size_t>(GetBytesPerPixel(to)), 0xCD);
    const ImageReference src(1, 1, GetBytesPerPixel(from), from, source.data());
    ImageReference dst(1, 1, GetBytesPerPixel(to), to, out.data());
    ImageReference::BlitImage(dst, src, 0);
    return out;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

// Lays the floats out in the machine's own byte order, four bytes each, ready to serve as pixel
// data.
std::vector<uint8_t> FloatBytes(std::initializer_list<float> values)
{
    std::vector<uint8_t> out(values.size() * 4);
    size_t i = 0;
    for (float v : values)
        std::memcpy(&out[4 * i++], &v, 4);
    return out;
}
} // namespace

// Widening repeats the top bits so that full intensity stays full: green 32 of 63 becomes (32 <<
// 2) | (32 >> 4) = 130, and 31 of 31 becomes 255. Narrowing drops the low bits, so 0x1F, 0x2F,
// 0x3F, 0x4F pack to 0x1234. A source without alpha yields 255, and an alpha-only source yields
// zero colour.
TEST(Blitter, IntegerConversionsRepeatBitsWideningAndTruncateNarrowing)
{
    struct Case
    {
        TextureFormat from;
        std::vector<uint8_t> pixel;
        TextureFormat to;
        std::vector<uint8_t> expected;
    };
    // 565 of (255, 128, 1): R 31, G 32, B 0 = 0xFC00.
    const Case cases[] = {
        {3, Bytes({255, 128, 1}), 7, Bytes({0x00, 0xFC})},
        {7, Bytes({0x00, 0xFC}), 3, Bytes({255, 130, 0})},
        {2, Bytes({0x40, 0xF8}), 4, Bytes({0x88, 0x44, 0x00, 0xFF})},
        {1, Bytes({77}), 4, Bytes({0, 0, 0, 77})},
        {4, Bytes({1, 2, 3, 99}), 1, Bytes({99})},
        {4, Bytes({0x1F, 0x2F, 0x3F, 0x4F}), 13, Bytes({0x34, 0x12})},
        {3, Bytes({1, 2, 3}), 4, Bytes({1, 2, 3, 255})},
        {4, Bytes({1, 2, 3, 4}), 14, Bytes({3, 2, 1, 4})},
        {4, Bytes({1, 2, 3, 4}), 5, Bytes({4, 1, 2, 3})},
        {5, Bytes({4, 1, 2, 3}), 1000, Bytes({4, 3, 2, 1})},
        {1000, Bytes({4, 3, 2, 1}), 8, Bytes({3, 2, 1})},
        {13, Bytes({0x34, 0x12}), 2, Bytes({0x23, 0x41})},
        {7, Bytes({0xFF, 0xFF}), 14, Bytes({255, 255, 255, 255})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Convert(c.from, c.pixel, c.to), c.expected) << c.from << " -> " << c.to;
}

TEST(Blitter, FloatAndHalfConversions)
{
    // Values are clamped to 0..1 before scaling, so -0.5 gives 0 and 2.0 gives 255. The product is
    // rounded: 0.5 * 255 = 127.5 becomes 128.
    const std::vector<uint8_t> rgba = Convert(20, FloatBytes({-0.5f, 0.5f, 2.0f, 1.0f}), 4);
    EXPECT_EQ(rgba, Bytes({0, 128, 255, 255}));
    EXPECT_EQ(Convert(18, FloatBytes({0.25f}), 20), FloatBytes({0.25f, 1.0f, 1.0f, 1.0f}));
    // Format 6 stores alpha first.
    EXPECT_EQ(Convert(20, FloatBytes({0.1f, 0.2f, 0.3f, 0.4f}), 6), FloatBytes({0.4f, 0.1f, 0.2f, 0.3f}));
    // The third value is written as a product because the bytes must match exactly, and 0.2f might
    // differ in the last bit.
    EXPECT_EQ(Convert(4, Bytes({255, 0, 51, 255}), 20), FloatBytes({1.0f, 0.0f, 51 * 0.003921569f, 1.0f}));
    // Half: 1.0 is 0x3C00; absent channels read 1.
    EXPECT_EQ(Convert(15, Bytes({0x00, 0x38}), 17), Bytes({0x00, 0x38, 0x00, 0x3C, 0x00, 0x3C, 0x00, 0x3C}));
    // The halves are stored low byte first: 0x3C00, 0x3800 and 0x0000 are 1.0, 0.5 and 0.
    EXPECT_EQ(Convert(17, Bytes({0x00, 0x3C, 0x00, 0x38, 0x00, 0x00, 0x00, 0x3C}), 3), Bytes({255, 128, 0}));
    // No converter for the two-byte layout of format 21: nothing is written.
    EXPECT_EQ(Convert(4, Bytes({1, 2, 3, 4}), 21), Bytes({0xCD, 0xCD}));
}

TEST(Blitter, FloatToHalfRoundsToNearestWithTiesAway)
{
    struct Case
    {
        float value;
        uint16_t half;
    };
    // 65504 is the largest finite half; 65520 lies midway to the next step and so becomes
    // infinity. At the small end 2^-25 is half of the least subnormal and rounds up to 0x0001,
    // while 2^-26 falls to zero. Negative zero loses its sign.
    const Case cases[] = {
        {1.0f, 0x3C00},     {65504.0f, 0x7BFF}, {65520.0f, 0x7C00}, {0x1p-25f, 0x0001}, {0x1p-26f, 0x0000},
        {-0.0f, 0x0000},    {-2.0f, 0xC000},    {0x1p-14f, 0x0400}, {1e10f, 0x7C00},    {-1e10f, 0xFC00},
        {1.00048828125f, 0x3C01}, // exactly half way between 0x3C00 and 0x3C01: away from zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToHalf(FloatBits(c.value)), c.half) << c.value;
    // Infinity and NaN are passed as bit patterns, which keeps the exact mantissa under the test's
    // control.
    EXPECT_EQ(FloatToHalf(0x7F800000u), 0x7C00);
    EXPECT_EQ(FloatToHalf(0x7F800001u), 0x7C00); // NaN with no top mantissa bits becomes infinity
    // The mantissa moves down by 13 bits: 0x400000 becomes 0x200, which joins 0x7C00 to make
    // 0x7E00.
    EXPECT_EQ(FloatToHalf(0x7FC00000u), 0x7E00);
    EXPECT_EQ(HalfToFloat(0x0001), 0x1p-24f);
    EXPECT_EQ(HalfToFloat(0xC000), -2.0f);
}

// The channel flags decide which bytes of each pixel change; the others must keep their old
// values, as the first clear shows with 1, 2, 3 and 5, 6, 7.
TEST(Blitter, ClearSelectsChannelsAndRefusesFloat)
{
    uint8_t pixels[2 * 4] = {1, 2, 3, 4, 5, 6, 7, 8};
    ImageReference image(2, 1, 8, 4, pixels);
    const uint8_t colour[4] = {100, 110, 120, 130};
    image.ClearImage(colour, ImageReference::kClearAlpha);
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 8), Bytes({1, 2, 3, 130, 5, 6, 7, 130}));
    image.ClearImage(colour, ImageReference::kClearAll);
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 4), Bytes({100, 110, 120, 130}));

    // This format has no alpha, so the zero alpha in white has no effect, and three full channels
    // fill all 16 bits.
    uint8_t rgb565[2] = {0, 0};
    ImageReference small(1, 1, 2, 7, rgb565);
    const uint8_t white[4] = {255, 255, 255, 0};
    small.ClearImage(white, ImageReference::kClearColor);
    EXPECT_EQ(rgb565[0], 0xFF);
    EXPECT_EQ(rgb565[1], 0xFF);

    std::vector<uint8_t> floats = FloatBytes({0.5f, 0.5f, 0.5f, 0.5f});
    ImageReference floatImage(1, 1, 16, 20, floats.data());
    // Started just before the call, so the single message expected belongs to the refused clear.
    LogCapture capture;
    floatImage.ClearImage(colour, ImageReference::kClearAll);
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].text, "Clearing float images not supported in player");
    EXPECT_EQ(floats, FloatBytes({0.5f, 0.5f, 0.5f, 0.5f}));
}

// Two pixels of three bytes make a row of 6, so the rows start at 0, 6 and 12. Byte 17 ends up
// holding 5, the last byte of the old first row: rows trade places but are not mirrored.
TEST(Blitter, FlipYExchangesRowsAndKeepsTheMiddleOne)
{
    uint8_t pixels[3 * 2 * 3];
    for (int i = 0; i < 18; ++i)
        pixels[i] = static_cast<uint8_t>(i);
    ImageReference image(2, 3, 6, 3, pixels);
    image.FlipImageY();
    EXPECT_EQ(pixels[0], 12);
    EXPECT_EQ(pixels[6], 6);
    EXPECT_EQ(pixels[12], 0);
    EXPECT_EQ(pixels[17], 5);
}

TEST(Blitter, ConversionCoversTheOverlapAndKeepsEachPitch)
{
    // A 3x2 RGB24 view inside a wider buffer into a 2x3 RGBA32 image: only 2x2 is converted.
    std::vector<uint8_t> src(2 * 16, 0);
    // Only the first byte of each pixel is set, to 10 * y + x. The third column holds 2 and 12,
    // which must not reach the narrower destination.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            src[y * 16 + x * 3] = static_cast<uint8_t>(10 * y + x);
    std::vector<uint8_t> dst(3 * 8, 0xCD);
    const ImageReference source(3, 2, 16, 3, src.data());
    ImageReference destination(2, 3, 8, 4, dst.data());
    ImageReference::BlitImage(destination, source, 0);
    EXPECT_EQ(dst[0], 0);
    EXPECT_EQ(dst[4], 1);
    EXPECT_EQ(dst[8], 10);
    EXPECT_EQ(dst[12], 11);
    // The third destination row has no source row, so it keeps its filler.
    EXPECT_EQ(dst[16], 0xCD);
}

TEST(Blitter, RedBlueExchangeHandlesEveryWidthAndAlignmentBothWays)
{
    // Widths around the eight-pixel steps, both buffers at every byte offset, a padded pitch and
    // guard bytes: each pixel has red and blue exchanged, green and alpha kept, nothing else written.
    for (const TextureFormat from : {TextureFormat(4), TextureFormat(14)})
    {
        const TextureFormat to = from == 4 ? TextureFormat(14) : TextureFormat(4);
        for (const int width : {1, 3, 7, 8, 9, 15, 16, 17, 31, 40})
        {
            for (int offset = 0; offset < 4; ++offset)
            {
                const int height = 3;
                // Five spare bytes make the pitch one more than a multiple of four, so each row
                // starts at a different alignment from the one above.
                const int pitch = width * 4 + 5;
                std::vector<uint8_t> src(size_t(pitch) * height + 8);
                // The multiplier is odd, so values repeat only after 256 bytes and the four bytes
                // of a pixel always differ; any wrong exchange is therefore visible.
                for (size_t i = 0; i < src.size(); ++i)
                    src[i] = static_cast<uint8_t>(i * 37 + 11);
                std::vector<uint8_t> dst(size_t(pitch) * height + 8, 0xCD);
                const ImageReference source(width, height, pitch, from, src.data() + offset);
                // The destination offset runs against the source offset, as 0 with 3 or 1 with 2,
                // so the two never coincide. The 8 extra bytes in each vector leave room for the
                // shift.
                ImageReference destination(width, height, pitch, to, dst.data() + 3 - offset);
                ImageReference::BlitImage(destination, source, 0);
                for (int y = 0; y < height; ++y)
                {
                    const uint8_t* s = src.data() + offset + y * pitch;
                    const uint8_t* d = dst.data() + 3 - offset + y * pitch;
                    for (int x = 0; x < width; ++x)
                    {
                        const std::vector<uint8_t> expected = {s[4 * x + 2], s[4 * x + 1], s[4 * x], s[4 * x + 3]};
                        ASSERT_EQ(std::vector<uint8_t>(d + 4 * x, d + 4 * x + 4), expected)
                            << from << " -> " << to << " width " << width << " offset " << offset << " at " << x
                            << ", " << y;
                    }
                    for (int x = width * 4; x < pitch && y * pitch + x + 3 - offset < int(dst.size()); ++x)
                        ASSERT_EQ(d[x], 0xCD) << "written past the row, width " << width << " at " << x;
                }
                // The bytes ahead of the first row must be untouched as well; at offset 3 there
                // are none to check.
                for (size_t i = 0; i < size_t(3 - offset); ++i)
                    ASSERT_EQ(dst[i], 0xCD);
            }
        }
    }
}
