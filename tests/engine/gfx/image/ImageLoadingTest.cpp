// Loading PNG and JPEG bytes into 2D textures: the decoded size and format, rows bottom first,
// the error image for anything that does not decode, and sizes beyond the texture limit.
#include "engine/gfx/image/ImageLoading.h"

#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/image/Image.h"
#include "engine/gfx/image/ImageEncoding.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/textures/Texture2D.h"
#include "tests/engine/gfx/textures/TextureTestSupport.h"
#include "tools/images/PngFixtureWriter.h"

#include <cstring>
#include <vector>

using Nuvra::Texture2D;

namespace
{
// Textures come from Make, which remembers them, so a test that stops at a failed ASSERT still has
// them destroyed in TearDown. Pixels and IsErrorImage read the stored result back, because
// LoadImageIntoTexture returns true for the error image as well and its result alone does not show
// that a picture decoded.
class ImageLoadingTest : public TextureTestBase
{
protected:
    Texture2D* Make()
    {
        Texture2D* texture = Nuvra::CreateTexture2DObject();
        made.push_back(texture);
        return texture;
    }
    void TearDown() override
    {
        // Destroyed ahead of the base TearDown, while what the base fixture set up is still in
        // place.
        for (Texture2D* texture : made)
            DestroySingleObject(texture);
        TextureTestBase::TearDown();
    }
    // Copies row bytes times height, so row padding would be part of the result; the tests that
    // index single pixels assert the total size first. An empty vector means no image reference
    // was obtained.
    static std::vector<uint8_t> Pixels(Texture2D& texture)
    {
        ImageReference image;
        if (!texture.GetWriteImageReference(image, 0, 0))
            return {};
        return std::vector<uint8_t>(image.GetImageData(),
                                    image.GetImageData() + image.GetRowBytes() * image.GetHeight());
    }
    static bool IsErrorImage(Texture2D& texture)
    {
        // Size and format are tested first, then all 192 bytes (8 x 8 pixels of 3 bytes) must
        // match.
        return texture.GetDataWidth() == 8 && texture.GetDataHeight() == 8 && texture.GetTextureFormat() == 3 &&
               Pixels(texture) == std::vector<uint8_t>(GetErrorImageRGB24(), GetErrorImageRGB24() + 192);
    }
    std::vector<Texture2D*> made;
};
} // namespace

TEST_F(ImageLoadingTest, ErrorImageIsARedQuestionMarkRowByRow)
{
    const uint8_t* e = GetErrorImageRGB24();
    // Listed in memory order, which is bottom row first: the dot is in rows 0 and 1, the gap in
    // row 2 and the hook above them. Read the strings from last to first to see the sign upright.
    const char* const rows[8] = {"...RR...", "...RR...", "........", "...RR...",
                                 "....RR..", ".RR..RR.", ".RR..RR.", "..RRRR.."};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const uint8_t* p = e + (y * 8 + x) * 3;
            // Red is 255 in marks and background alike, so green and blue alone tell red (255, 0,
            // 0) from white (255, 255, 255).
            EXPECT_EQ(p[0], 255);
            EXPECT_EQ(p[1], rows[y][x] == 'R' ? 0 : 255) << x << "," << y;
            EXPECT_EQ(p[2], p[1]);
        }
}

TEST_F(ImageLoadingTest, AnythingThatDoesNotDecodeGivesTheErrorImageAndTrue)
{
    // The first two arrays open like a PNG (0x89) and a JPEG (0xFF 0xD8 0xFF) but hold no picture
    // after that; the third opens like neither.
    const std::vector<uint8_t> notPng = {0x89, 1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<uint8_t> notJpeg = {0xFF, 0xD8, 0xFF, 0x00};
    const std::vector<uint8_t> other = {'G', 'I', 'F', '8'};
    for (const std::vector<uint8_t>* bytes : {&notPng, &notJpeg, &other})
    {
        Texture2D* texture = Make();
        EXPECT_TRUE(LoadImageIntoTexture(*texture, bytes->data(), bytes->size(), false, false));
        EXPECT_TRUE(IsErrorImage(*texture));
    }
    // A null pointer with size 0 ends in the same error image as damaged bytes.
    Texture2D* empty = Make();
    EXPECT_TRUE(LoadImageIntoTexture(*empty, nullptr, 0, false, false));
    EXPECT_TRUE(IsErrorImage(*empty));
}

TEST_F(ImageLoadingTest, PngLoadsAsArgb32BottomRowFirst)
{
    Nuvra::Tools::PngFixture f;
    f.width = 3;
    f.height = 2;
    f.colorType = 6;
    // File order: top row red, bottom row blue (alpha 100).
    f.samples = {255, 0, 0, 100, 255, 0, 0, 100, 255, 0, 0, 100, 0, 0, 255, 100, 0, 0, 255, 100, 0, 0, 255, 100};
    const std::vector<uint8_t> png = Nuvra::Tools::WritePngFixture(f);
    Texture2D* texture = Make();
    // The last argument is true here, and the texture ends up not readable; the flag is set back
    // before Pixels is called.
    ASSERT_TRUE(LoadImageIntoTexture(*texture, png.data(), png.size(), false, true));
    EXPECT_EQ(texture->GetDataWidth(), 3);
    EXPECT_EQ(texture->GetDataHeight(), 2);
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_FALSE(texture->GetIsReadable());
    texture->SetIsReadable(true);
    const std::vector<uint8_t> pixels = Pixels(*texture);
    // 3 x 2 pixels of 4 bytes make 24, so the rows carry no padding and row 1 starts at byte 12.
    // Bytes run alpha, red, green, blue: {100, 0, 0, 255} is blue with alpha 100.
    ASSERT_EQ(pixels.size(), 24u);
    // Row 0 (the bottom) is the file's last row: blue.
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{100, 0, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + 12, pixels.begin() + 16), (std::vector<uint8_t>{100, 255, 0, 0}));
}

TEST_F(ImageLoadingTest, JpegLoadsAsRgb24WithItsTopScanlineInTheLastRow)
{
    Image image(8, 16, kTexFormatRGB24);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
        {
            uint8_t* p = image.GetRowPtr(y) + x * 3;
            p[0] = y >= 8 ? 240 : 10; // rows 8-15 are the file's top (written first)
            p[1] = 10;
            p[2] = 10;
        }
    // JPEG is lossy, so the checks below use wide bounds instead of the exact 240 and 10.
    std::vector<uint8_t> jpg;
    ASSERT_TRUE(EncodeImageToJPG(image, jpg, 95));
    Texture2D* texture = Make();
    ASSERT_TRUE(LoadImageIntoTexture(*texture, jpg.data(), jpg.size(), false, false));
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatRGB24);
    const std::vector<uint8_t> pixels = Pixels(*texture);
    ASSERT_EQ(pixels.size(), 8u * 16 * 3);
    // A row is 8 x 3 = 24 bytes, so this is the red byte of the first pixel in row 15, the file's
    // top scanline; pixels[0] is the red byte of row 0, from the dark half.
    EXPECT_GT(pixels[15 * 24], 200);
    EXPECT_LT(pixels[0], 50);
}

TEST_F(ImageLoadingTest, PicturesBeyondTheTextureLimitGiveTheErrorImage)
{
    // A JPEG header of 16385 x 8 (SOF0 patched): refused before storage is sized.
    Image image(16, 8, kTexFormatRGB24);
    std::memset(image.GetImageData(), 90, 16 * 8 * 3);
    std::vector<uint8_t> jpg;
    ASSERT_TRUE(EncodeImageToJPG(image, jpg, 80));
    // After the marker's two bytes come a two-byte length, one byte of precision, a two-byte
    // height and then the width, high byte first, at i + 7 and i + 8. The loop bound keeps both
    // writes inside the file. If no marker were found, the intact 16 x 8 picture would load and
    // IsErrorImage would fail on its size.
    for (size_t i = 0; i + 8 < jpg.size(); ++i)
        if (jpg[i] == 0xFF && jpg[i + 1] == 0xC0)
        {
            jpg[i + 7] = 0x40; // width 0x4001
            jpg[i + 8] = 0x01;
            break;
        }
    Texture2D* texture = Make();
    EXPECT_TRUE(LoadImageIntoTexture(*texture, jpg.data(), jpg.size(), false, false));
    EXPECT_TRUE(IsErrorImage(*texture));
}

// The same PNG is loaded twice with compression requested. With hasS3TC set the call returns false
// and the texture has format 12; without it the request is passed over and the load succeeds
// uncompressed.
TEST_F(ImageLoadingTest, CompressionRequestedOnAnS3TCDeviceFailsAsNothingCompresses)
{
    Nuvra::Tools::PngFixture f;
    f.width = 4;
    f.height = 4;
    f.colorType = 2;
    f.samples.assign(4 * 4 * 3, 90);
    const std::vector<uint8_t> png = Nuvra::Tools::WritePngFixture(f);
    // The capabilities are shared state, so the flag must be cleared again before the second load.
    // The checks in between are EXPECTs, which let the test run on to that reset even when one
    // fails.
    GetGraphicsCaps().hasS3TC = true;
    Texture2D* texture = Make();
    EXPECT_FALSE(LoadImageIntoTexture(*texture, png.data(), png.size(), true, false));
    EXPECT_EQ(texture->GetTextureFormat(), 12);
    GetGraphicsCaps().hasS3TC = false;
    Texture2D* plain = Make();
    EXPECT_TRUE(LoadImageIntoTexture(*plain, png.data(), png.size(), true, false));
    // The source has no alpha channel (colour type 2), yet the texture is ARGB32, as for the RGBA
    // file above.
    EXPECT_EQ(plain->GetTextureFormat(), kTexFormatARGB32);
}
