/*
 * Checks the functions that convert single pixels between colours and the bytes of a texture
 * format, and those that address pixels by coordinate, by fraction or by rectangle. The tests work
 * on small local arrays, so each expected byte can be worked out by hand. Refused calls are
 * checked through LogCapture, which has to exist before the call whose message it should hold.
 */
#include "engine/core/Math/Color.h"
#include "engine/gfx/image/ImagePixels.h"
#include "engine/gfx/image/ImageReference.h"
#include "tests/engine/scripting/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ImagePixels, SingleWritesAndReadsByFormat)
{
    uint8_t p[16] = {};
    // Components are clamped to 0..1 and then rounded: 1.2 gives 255, -1.0 gives 0, and 0.5 x 255
    // = 127.5 gives 128.
    SetImagePixel(p, ColorRGBAf(1.2f, 0.5f, -1.0f, 0.5f), 4);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 128);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(p[3], 128);

    const uint8_t alpha = 0x80;
    // One byte holds alpha alone; the colour reads back as white.
    EXPECT_EQ(GetImagePixel32(&alpha, 1), ColorRGBA32(255, 255, 255, 128));
    const uint8_t white565[2] = {0xFF, 0xFF};
    EXPECT_EQ(GetImagePixel(white565, 7), ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));

    // Quarters are exact in binary floating point, so both round trips can be compared for
    // equality.
    const ColorRGBAf colour(0.25f, 0.5f, 0.75f, 1.0f);
    SetImagePixel(p, colour, 6);
    EXPECT_EQ(GetImagePixel(p, 6), colour);
    SetImagePixel(p, colour, 17);
    EXPECT_EQ(GetImagePixel(p, 17), colour);
    // The bytes land in reverse order, alpha first and red last.
    SetImagePixel32(p, 0x12, 0x34, 0x56, 0x78, 1000);
    EXPECT_EQ(p[0], 0x78);
    EXPECT_EQ(p[3], 0x12);
    SetImagePixel32(p, 0xFF, 0x80, 0x10, 0xF0, 2);
    // Four bits are kept per channel: 0xFF, 0x80, 0x10 and 0xF0 become F, 8, 1 and F. Reading
    // multiplies each by 17, so 8 returns as 136 and 1 as 17, not the values written.
    EXPECT_EQ(p[0] | (p[1] << 8), 0xFF81);
    EXPECT_EQ(GetImagePixel32(p, 2), ColorRGBA32(255, 136, 17, 255));
}

TEST(ImagePixels, UnsupportedFormatsReportAndLeaveTheResult)
{
    LogCapture capture;
    uint8_t p[4] = {1, 2, 3, 4};
    SetImagePixel32(p, 9, 9, 9, 9, 10);
    // Prefilled so that a write by the refused read would show. Format 1000 is accepted by
    // SetImagePixel32 above but not by this read.
    ColorRGBA32 out(7, 7, 7, 7);
    GetImagePixel32(p, 1000, out);
    EXPECT_EQ(out, ColorRGBA32(7, 7, 7, 7));
    ASSERT_EQ(capture.Messages().size(), 2u);
    EXPECT_EQ(capture.Messages()[0].text,
              "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float formats");
    EXPECT_EQ(capture.Messages()[1].text,
              "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8, RGBAFloat, RGBAHalf or "
              "one of supported compressed formats.");
    EXPECT_EQ(p[0], 1);
}

TEST(ImagePixels, ClampAndRepeatAddressing)
{
    uint8_t row[4] = {10, 20, 30, 40};
    // The flag selects the addressing: false repeats, true clamps. At x = -1 repeating gives pixel
    // 3 (40) and clamping pixel 0 (10); x = 9 repeats to 9 - 8 = 1 (20).
    EXPECT_EQ(GetTextureDataPixel(row, 4, 1, 1, false, -1, 0).a, 40 / 255.0f);
    EXPECT_EQ(GetTextureDataPixel(row, 4, 1, 1, true, -1, 0).a, 10 / 255.0f);
    EXPECT_EQ(GetTextureDataPixel(row, 4, 1, 1, false, 9, 5).a, 20 / 255.0f);
    ImageReference image(4, 1, 4, 1, row);
    SetImagePixelAt(image, -1, 0, false, ColorRGBAf(0, 0, 0, 1.0f));
    EXPECT_EQ(row[3], 255);
    // Bilinear at u = 0.5 on two pixels lands exactly on pixel 1.
    uint8_t two[2] = {0, 200};
    EXPECT_FLOAT_EQ(GetImagePixelBilinear(two, 2, 1, 1, true, 0.5f, 0.0f).a, 200 / 255.0f);
    // 0.25 x 2 pixels = 0.5, halfway between 0 and 200, hence 100. No half-pixel offset is applied
    // to the coordinate.
    EXPECT_FLOAT_EQ(GetImagePixelBilinear(two, 2, 1, 1, true, 0.25f, 0.0f).a, 100 / 255.0f);
}

TEST(ImagePixels, RectangleReadsCheckTheirArguments)
{
    std::vector<uint8_t> data(4 * 4 * 4, 0);
    std::vector<ColorRGBAf> out(16);
    struct Case
    {
        int x, y, w, h;
        const char* message;
    };
    // The last case has an x whose sum with the width overflows a 32-bit int; it must be refused,
    // not wrap to a negative number that passes the bounds check.
    const Case cases[] = {
        {-1, 0, 2, 2, "Texture rectangle is out of bounds (-1 < 0)"},
        {3, 3, 2, 2, "Texture rectangle is out of bounds (3 + 2 > 4)"},
        {0, 0, 0, 1, "Width and height must be positive"},
        {0x7FFFFFFF, 0, 2, 1, "Texture rectangle is out of bounds (2147483647 + 2 > 4)"},
    };
    for (const Case& c : cases)
    {
        // A fresh capture per case, so the count of one covers that call alone.
        LogCapture capture;
        EXPECT_FALSE(GetImagePixels(data.data(), 4, 4, 4, c.x, c.y, c.w, c.h, out.data()));
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_EQ(capture.Messages()[0].text, c.message);
    }
    // The alpha byte of pixel (2, 1). The rectangle starts there, so it arrives in out[0], and 2 +
    // 2 = 4 shows that touching the right edge is allowed.
    data[(1 * 4 + 2) * 4 + 3] = 255;
    ASSERT_TRUE(GetImagePixels(data.data(), 4, 4, 4, 2, 1, 2, 2, out.data()));
    EXPECT_EQ(out[0].a, 1.0f);
    std::vector<ColorRGBA32> out32(4);
    LogCapture capture;
    // The rectangle is in bounds here; format 8 is what gets refused.
    EXPECT_FALSE(GetImagePixels32(data.data(), 4, 4, 8, 0, 0, 1, 1, out32.data()));
    EXPECT_EQ(capture.Messages().size(), 1u);
}
