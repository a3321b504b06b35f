/*
 * Packs small sources into an atlas with PackTextures and checks the returned rectangles, the
 * atlas size and format, and the bytes that arrive. Sources are filled with one colour or with
 * numbered blocks, so a pixel or block found in the atlas can be traced to its source. Rectangles
 * are fractions of the atlas, so the tests multiply them by its width and height to get pixels.
 * The atlas starts as a 4x4 ARGB32 texture, and each successful pack with something to place gives
 * it the size and format that the sources call for. The fixture keeps the textures it makes until
 * TearDown.
 */
#include "tests/engine/gfx/textures/TextureTestSupport.h"

#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/textures/SharedTextureData.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/gfx/textures/TexturePacking.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using Nuvra::PackTextures;
using Nuvra::Texture2D;

namespace
{
class TexturePackingTest : public TextureTestBase
{
protected:
    // The texture enters the list before InitTexture runs, so it is destroyed at the end even when
    // the init fails. The fixture owns it; a test that destroyed it as well would free it twice.
    Texture2D* Make(int width, int height, int format, bool mips)
    {
        Texture2D* texture = Nuvra::CreateTexture2DObject();
        made.push_back(texture);
        EXPECT_TRUE(texture->InitTexture(width, height, format, mips));
        return texture;
    }
    // A format-4 texture of one colour.
    Texture2D* Solid(int width, int height, ColorRGBA32 color, bool mips = false)
    {
        Texture2D* texture = Make(width, height, kTexFormatRGBA32, mips);
        Nuvra::SharedTextureData* data = texture->GetPixelData();
        // Counts pixels of four bytes and copies the colour raw, which leaves r, g, b, a in memory
        // order as the RGBA32 format expects.
        for (int i = 0; i < data->GetImageSize() / 4; ++i)
            std::memcpy(data->GetBuffer() + 4 * i, &color, 4);
        return texture;
    }
    // Samples the middle of a rectangle, away from neighbours. A rectangle with x 0.5 and width
    // 0.5 gives x = 48 on a level 64 wide and x = 12 on one 16 wide, so one rectangle serves all
    // levels. The four bytes are returned unconverted: on an ARGB32 atlas the member r holds
    // alpha, g red, b green and a blue.
    ColorRGBA32 PixelAt(Texture2D& atlas, const Rectf& rect, int mip = 0)
    {
        ImageReference level;
        EXPECT_TRUE(atlas.GetPixelData()->GetImageReference(level, 0, mip));
        const int x = int((rect.x + rect.width * 0.5f) * float(level.GetWidth()));
        const int y = int((rect.y + rect.height * 0.5f) * float(level.GetHeight()));
        ColorRGBA32 c;
        std::memcpy(&c, level.GetRowPtr(y) + 4 * x, 4);
        return c;
    }
    void TearDown() override
    {
        // The textures go first, while the device still exists, because destroying a texture can
        // call the device to delete its counterpart.
        for (Texture2D* texture : made)
            DestroySingleObject(texture);
        TextureTestBase::TearDown();
    }
    std::vector<Texture2D*> made;
};

TEST_F(TexturePackingTest, AtlasSizesFromTheSourceAreas)
{
    struct Case
    {
        int count;
        int side;
        int maximum;
        int atlasWidth, atlasHeight;
        int packed; // the side each source is packed at
    };
    // In the fourth row two sides must fit next to each other in 64 pixels: 64, 48 and 36 are too
    // large, while 27 + 27 = 54 fits. In the last row the maximum of 4 is raised to 8, and three
    // equal squares fit there only at side 4 or less. In the third row two 32-pixel squares lie
    // side by side, so the height stays at 32.
    const Case cases[] = {
        {16, 64, 2048, 256, 256, 64}, // sum 65536, square root 256
        {1, 300, 128, 128, 128, 75},  // 300 halves to 150, then 75
        {2, 32, 2048, 64, 32, 32},
        {4, 64, 64, 64, 64, 27}, // four do not fit 64 x 64: three shrinks to three quarters
        {3, 16, 4, 8, 8, 4},     // the maximum is at least 8
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.count << " x " << c.side << " max " << c.maximum);
        std::vector<Texture2D*> sources;
        for (int i = 0; i < c.count; ++i)
            sources.push_back(Solid(c.side, c.side, ColorRGBA32(uint8_t(i * 10), 0, 0, 255)));
        Texture2D* atlas = Make(4, 4, kTexFormatARGB32, false);
        std::vector<Rectf> rects(sources.size());
        ASSERT_TRUE(PackTextures(*atlas, c.maximum, c.count, sources.data(), rects.data(), 0, false, false));
        EXPECT_EQ(atlas->GetWidth(), c.atlasWidth);
        EXPECT_EQ(atlas->GetHeight(), c.atlasHeight);
        EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatARGB32);
        for (const Rectf& r : rects)
        {
            // Turns the fraction back into pixels: 27 / 64 = 0.421875, and times 64 that is 27
            // again.
            EXPECT_FLOAT_EQ(r.width * float(c.atlasWidth), float(c.packed));
            EXPECT_FLOAT_EQ(r.height * float(c.atlasHeight), float(c.packed));
            EXPECT_GE(r.x, 0.0f);
            EXPECT_LE(r.x + r.width, 1.0f);
            EXPECT_LE(r.y + r.height, 1.0f);
        }
        // No two rectangles overlap.
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_TRUE(rects[i].x >= rects[j].GetXMax() || rects[j].x >= rects[i].GetXMax() ||
                            rects[i].y >= rects[j].GetYMax() || rects[j].y >= rects[i].GetYMax());
    }
}

TEST_F(TexturePackingTest, RepeatsShareAPlaceNullsGetNothingAndThePixelsArrive)
{
    Texture2D* red = Solid(32, 32, ColorRGBA32(255, 0, 0, 255));
    Texture2D* blue = Solid(16, 16, ColorRGBA32(0, 0, 255, 255));
    // The null still counts as an entry, so rects[i] belongs to sources[i] throughout. Red appears
    // at 0 and 3 as the same texture and must get one shared rectangle.
    Texture2D* sources[] = {red, nullptr, blue, red};
    Rectf rects[4];
    Texture2D* atlas = Make(4, 4, kTexFormatARGB32, false);
    ASSERT_TRUE(PackTextures(*atlas, 2048, 4, sources, rects, 0, false, false));
    EXPECT_EQ(rects[0], rects[3]);
    EXPECT_EQ(rects[1], Rectf(0, 0, 0, 0));
    EXPECT_NE(rects[0], rects[2]);
    // PixelAt does not convert, so red arrives as the bytes 255, 255, 0, 0 and blue as 255, 0, 0,
    // 255. That is why red is checked in g and blue in a.
    const ColorRGBA32 r = PixelAt(*atlas, rects[0]);
    const ColorRGBA32 b = PixelAt(*atlas, rects[2]);
    // The atlas is format 5 (A, R, G, B in memory).
    EXPECT_EQ(r.r, 255);
    EXPECT_EQ(r.g, 255);
    EXPECT_EQ(b.r, 255);
    EXPECT_EQ(b.a, 255);
    EXPECT_EQ(b.g, 0);

    // Only nulls: nothing to pack, still a success.
    Texture2D* nothing[] = {nullptr, nullptr};
    // Starts with ones so that the zeros afterwards can only have been written by PackTextures.
    Rectf none[2] = {Rectf(1, 1, 1, 1), Rectf(1, 1, 1, 1)};
    EXPECT_TRUE(PackTextures(*atlas, 2048, 2, nothing, none, 0, false, false));
    EXPECT_EQ(none[1], Rectf(0, 0, 0, 0));
}

TEST_F(TexturePackingTest, TheDeviceMaximumLowersTheRequestedOne)
{
    // With the device at 64, the requested 2048 no longer counts, and the four sources shrink over
    // 48 and 36 to 27 as in the table above. SetUp puts the capability back for the next test.
    GetGraphicsCaps().maxTextureSize = 64;
    std::vector<Texture2D*> sources;
    for (int i = 0; i < 4; ++i)
        sources.push_back(Solid(64, 64, ColorRGBA32(0, 255, 0, 255)));
    Texture2D* atlas = Make(4, 4, kTexFormatARGB32, false);
    std::vector<Rectf> rects(4);
    ASSERT_TRUE(PackTextures(*atlas, 2048, 4, sources.data(), rects.data(), 0, false, false));
    EXPECT_EQ(atlas->GetWidth(), 64);
    EXPECT_FLOAT_EQ(rects[0].width * 64.0f, 27.0f);
}

TEST_F(TexturePackingTest, ALayoutNotFoundInAHundredShrinksFails)
{
    // 4 x 4 sources never shrink; 100 of them cannot share 8 x 8.
    std::vector<Texture2D*> sources;
    Texture2D* tiny = Solid(4, 4, ColorRGBA32(1, 2, 3, 4));
    // These are separate textures with equal pixels. They must not share a place the way a
    // repeated pointer does, or the pack would succeed; 8 x 8 has room for just four of them.
    for (int i = 0; i < 100; ++i)
        sources.push_back(Solid(4, 4, ColorRGBA32(1, 2, 3, 4)));
    (void)tiny;
    Texture2D* atlas = Make(4, 4, kTexFormatARGB32, false);
    std::vector<Rectf> rects(sources.size());
    // The failure shows only in the return value, so a caller has to check it: the log stays
    // empty.
    EXPECT_FALSE(PackTextures(*atlas, 8, int(sources.size()), sources.data(), rects.data(), 0, false, false));
    EXPECT_TRUE(Errors().empty()) << "no message";
}

// A block-compressed texture whose every block holds its index in its first byte.
Texture2D* FillBlocks(Texture2D* texture, uint8_t tag)
{
    Nuvra::SharedTextureData* data = texture->GetPixelData();
    // A block of format 10 takes 8 bytes. The other format used here, 12, takes 16.
    const int block = texture->GetTextureFormat() == 10 ? 8 : 16;
    for (int i = 0; i < data->GetImageSize() / block; ++i)
    {
        uint8_t* b = data->GetBuffer() + size_t(i) * block;
        std::memset(b, tag, size_t(block));
        // The index is stored in one byte and would wrap after 255 blocks; the largest source
        // here, 16 x 16, has 16. The remaining bytes keep the tag that tells the sources apart.
        b[0] = uint8_t(i);
    }
    return texture;
}

TEST_F(TexturePackingTest, BlockCompressedSourcesAreCopiedAsBlocks)
{
    Texture2D* a = FillBlocks(Make(16, 16, 10, false), 0xA0);
    Texture2D* b = FillBlocks(Make(8, 8, 10, false), 0xB0);
    Texture2D* sources[] = {a, b};
    Rectf rects[2];
    Texture2D* atlas = Make(4, 4, kTexFormatARGB32, false);
    ASSERT_TRUE(PackTextures(*atlas, 2048, 2, sources, rects, 0, false, false));
    ASSERT_EQ(atlas->GetTextureFormat(), 10);
    const int width = atlas->GetWidth();
    const uint8_t* bytes = atlas->GetPixelData()->GetBuffer();
    for (int s = 0; s < 2; ++s)
    {
        const int x = int(rects[s].x * float(width)), y = int(rects[s].y * float(atlas->GetHeight()));
        // Blocks cover 4 x 4 pixels and are copied whole, so a rectangle that started between
        // block edges would have no block to receive its data.
        EXPECT_EQ(x % 4, 0);
        EXPECT_EQ(y % 4, 0);
        // The source's block (1, 1) sits at block (x / 4 + 1, y / 4 + 1) of the atlas.
        const size_t at = (size_t(width / 4) * size_t(y / 4 + 1) + size_t(x / 4 + 1)) * 8;
        const int sourceColumns = sources[s]->GetWidth() / 4;
        // Block (1, 1) has index columns + 1 in its source: 5 for the 16-pixel texture and 3 for
        // the 8-pixel one. A copy that used the wrong row length would bring another index here.
        EXPECT_EQ(bytes[at], uint8_t(sourceColumns + 1));
        EXPECT_EQ(bytes[at + 1], s == 0 ? 0xA0 : 0xB0);
    }

    // With one DXT5 source the atlas is DXT5 and DXT1 blocks get an opaque alpha block.
    Texture2D* c = FillBlocks(Make(8, 8, 12, false), 0xC0);
    Texture2D* mixed[] = {a, c};
    // Packs into the atlas of the previous step, which moves from format 10 to 12 because the
    // format is chosen anew from the sources of each call.
    ASSERT_TRUE(PackTextures(*atlas, 2048, 2, mixed, rects, 0, false, false));
    ASSERT_EQ(atlas->GetTextureFormat(), 12);
    const int x = int(rects[0].x * float(atlas->GetWidth())), y = int(rects[0].y * float(atlas->GetHeight()));
    const uint8_t* block = atlas->GetPixelData()->GetBuffer() + (size_t(atlas->GetWidth() / 4) * size_t(y / 4) + size_t(x / 4)) * 16;
    // Both alpha endpoints are 255 and the index bytes are 0, so each pixel picks the first
    // endpoint and is opaque. The 8 bytes of the DXT1 block follow unchanged, starting with index
    // 0 and the tag 0xA0.
    EXPECT_EQ(block[0], 255);
    EXPECT_EQ(block[1], 255);
    EXPECT_EQ(block[2], 0);
    EXPECT_EQ(block[8], 0) << "the colour block follows";
    EXPECT_EQ(block[9], 0xA0);

    // One uncompressed source among them: an ARGB32 atlas through blits.
    Texture2D* d = Solid(8, 8, ColorRGBA32(9, 9, 9, 9));
    Texture2D* withPlain[] = {a, d};
    ASSERT_TRUE(PackTextures(*atlas, 2048, 2, withPlain, rects, 0, false, false));
    EXPECT_EQ(atlas->GetTextureFormat(), kTexFormatARGB32);
}

TEST_F(TexturePackingTest, ApplyRebuildsTheMipsOfAnUncompressedAtlasAndUploads)
{
    Texture2D* green = Solid(32, 32, ColorRGBA32(0, 200, 0, 255), true);
    Texture2D* white = Solid(32, 32, ColorRGBA32(255, 255, 255, 255), true);
    Texture2D* sources[] = {green, white};
    Rectf rects[2];
    Texture2D* atlas = Make(4, 4, kTexFormatARGB32, false);
    // Taken before the pack, so the comparison below measures what PackTextures itself uploads.
    const size_t uploads = device->uploads.size();
    ASSERT_TRUE(PackTextures(*atlas, 2048, 2, sources, rects, 0, true, true));
    EXPECT_TRUE(atlas->HasMipMaps());
    EXPECT_GT(device->uploads.size(), uploads);
    EXPECT_FALSE(atlas->GetIsReadable());
    // The atlas is no longer readable after the upload and may have given up its pixel buffer, so
    // the level is inspected only if the buffer is still there.
    if (atlas->GetPixelData() != nullptr)
    {
        // Level 2's pixel inside the green rectangle is green.
        const ColorRGBA32 c = PixelAt(*atlas, rects[0], 2);
        // The tolerance of 2 leaves room for rounding while the level is scaled down. Red near 0
        // shows that the white neighbour did not bleed into the sample.
        EXPECT_NEAR(c.b, 200, 2); // format 5: A, R, G, B
        EXPECT_NEAR(c.g, 0, 2);
    }
}
} // namespace
