/*
 * Checks the non-owning pixel view, the image that owns its storage, and the block helpers that
 * work on raw bytes. A view holds a format, a size, a row stride and a pointer, and the pointer
 * turns null when the format or size cannot be addressed pixel by pixel. Clipping, clearing,
 * flipping and copying all start from that pointer, so the tests settle the null rule first and
 * then build on it. Images add storage that may be reused, replaced or dropped when the format
 * changes. Expected bytes are written out by hand, with prefilled buffers to expose stray writes.
 */
#include "engine/core/Math/Color.h"
#include "engine/gfx/image/Image.h"
#include "engine/gfx/image/ImageOperations.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/TextureFormat.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ImageReference, InitStoresDataOnlyForImageFormatsAndPositiveSizes)
{
    uint8_t pixels[64] = {};
    // A refused format loses only its data pointer: format and row bytes are still reported as
    // given, so a caller has to test the pointer and not the other fields.
    for (int format : {0, 9, 10, 11, 12, 22, 30, 34, 48, 61, 24})
    {
        const ImageReference r(2, 2, 8, format, pixels);
        EXPECT_EQ(r.GetImageData(), nullptr) << format;
        EXPECT_EQ(r.GetFormat(), format);
        EXPECT_EQ(r.GetRowBytes(), 8);
    }
    // Format 1000 lies far outside the small numbers, yet it keeps its data like the ordinary
    // per-pixel formats.
    for (int format : {1, 8, 13, 21, 23, 1000})
        EXPECT_EQ(ImageReference(2, 2, 8, format, pixels).GetImageData(), pixels) << format;
    // One zero dimension is enough to drop the pointer, even with format 4, which keeps its data
    // at a positive size.
    EXPECT_EQ(ImageReference(0, 2, 8, 4, pixels).GetImageData(), nullptr);
    EXPECT_EQ(ImageReference(2, 0, 8, 4, pixels).GetImageData(), nullptr);
    // Operations on an empty reference do nothing.
    ImageReference empty(2, 2, 8, 10, pixels);
    const uint8_t colour[4] = {1, 2, 3, 4};
    empty.ClearImage(colour, ImageReference::kClearAll);
    empty.FlipImageY();
    EXPECT_EQ(empty.GetPixel(1, 1).a, 0.0f);
}

TEST(ImageReference, ClipImage)
{
    uint8_t pixels[4 * 4 * 4] = {};
    const ImageReference image(4, 4, 16, 4, pixels);
    struct Case
    {
        int x, y, w, h;
        int width, height;
        ptrdiff_t offset; // -1: null data
    };
    // The origin is first moved into the image, and the size is then cut to what remains from
    // there. From (3, 3) one column and one row are left, at byte 3 * 16 + 3 * 4 = 60. For x = -2
    // and width 3 the result is still 3 wide, because the width is not reduced by the two columns
    // lost on the left. At x = 4 nothing is left, so the width is 0 and the data null, while the
    // height stays 1.
    const Case cases[] = {
        {-5, -5, 10, 10, 4, 4, 0},   {3, 3, 10, 10, 1, 1, 3 * 16 + 3 * 4},
        {4, 0, 1, 1, 0, 1, -1},      {-2, 0, 3, 1, 3, 1, 0},
        {1, 2, 2, 1, 2, 1, 2 * 16 + 4}, {0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 4, 4, 0},
    };
    for (const Case& c : cases)
    {
        const ImageReference clip = image.ClipImage(c.x, c.y, c.w, c.h);
        EXPECT_EQ(clip.GetWidth(), c.width) << c.x << "," << c.y;
        EXPECT_EQ(clip.GetHeight(), c.height);
        // A clip keeps the parent's stride of 16 whatever its own width, since its rows are still
        // spaced as in the parent's buffer.
        EXPECT_EQ(clip.GetRowBytes(), 16);
        if (c.offset < 0)
            EXPECT_EQ(clip.GetImageData(), nullptr);
        else
            EXPECT_EQ(clip.GetImageData(), pixels + c.offset);
    }
    // With no data to clip, size and stride come back as 0 and only the format survives.
    const ImageReference empty = ImageReference(4, 4, 16, 10, pixels).ClipImage(0, 0, 2, 2);
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_EQ(empty.GetRowBytes(), 0);
    EXPECT_EQ(empty.GetFormat(), 10);
}

TEST(Image, CreateAndReformat)
{
    Image image(4, 4, 4);
    ASSERT_NE(image.GetImageData(), nullptr);
    EXPECT_EQ(image.GetRowBytes(), 16);
    uint8_t* before = image.GetImageData();
    // The new picture needs 2 * 2 * 4 = 16 bytes and the block already holds 64, so with the last
    // argument false the same address is kept and only the stride shrinks, to 2 * 4 = 8.
    image.Reformat(2, 2, 4, false);
    EXPECT_EQ(image.GetImageData(), before);
    EXPECT_EQ(image.GetRowBytes(), 8);
    Image exact(4, 4, 4);
    // With the last argument true the address is deliberately not compared: an allocator may hand
    // the same one out again.
    exact.Reformat(2, 2, 4, true);
    EXPECT_NE(exact.GetImageData(), nullptr);
    EXPECT_EQ(exact.GetWidth(), 2);
    Image bad(4, 4, 10);
    EXPECT_EQ(bad.GetImageData(), nullptr);
    // Storage follows the format in both directions: an image that began without any gains it with
    // format 3 and loses it again with format 12.
    bad.Reformat(3, 3, 3, false);
    EXPECT_NE(bad.GetImageData(), nullptr);
    bad.Reformat(3, 3, 12, false);
    EXPECT_EQ(bad.GetImageData(), nullptr);
    // A size a 32-bit count cannot hold gives no storage.
    Image huge(65536, 65536, 20);
    // At 16 bytes a pixel the size is 2^36, whose low 32 bits are all zero, so a wrapped product
    // could not be told from an empty image.
    EXPECT_EQ(huge.GetImageData(), nullptr);
}

TEST(Image, CopyFromConvertsAndReformatImageKeepsThePicture)
{
    uint8_t rgb[2 * 3] = {10, 20, 30, 40, 50, 60};
    const ImageReference source(2, 1, 6, 3, rgb);
    Image copy;
    copy.CopyFrom(source, true);
    ASSERT_EQ(copy.GetFormat(), 3);
    EXPECT_EQ(copy.GetImageData()[4], 50);
    // The change of format converts the pixels instead of only relabelling them: six bytes grow to
    // eight, and the alpha that the three-byte source lacks is filled with 255.
    copy.ReformatImage(2, 1, 4, 0);
    ASSERT_EQ(copy.GetFormat(), 4);
    const uint8_t expected[8] = {10, 20, 30, 255, 40, 50, 60, 255};
    EXPECT_EQ(std::vector<uint8_t>(copy.GetImageData(), copy.GetImageData() + 8),
              std::vector<uint8_t>(expected, expected + 8));
}

TEST(ImageReference, CopyImageAtClipsToTheDestination)
{
    std::vector<uint8_t> dst(4 * 4, 0);
    ImageReference destination(4, 4, 4, 1, dst.data());
    uint8_t src[2 * 2] = {1, 2, 3, 4};
    const ImageReference source(2, 2, 2, 1, src);
    ImageReference::CopyImageAt(destination, 3, -1, source);
    // Only source pixel (0, 1) lands, at (3, 0).
    EXPECT_EQ(dst[3], 3);
    // The source has no zero bytes, so 15 zeros prove a single write. An unclipped source column 1
    // would have spilled into dst[4], the start of the next row.
    EXPECT_EQ(std::count(dst.begin(), dst.end(), 0), 15);
    ImageReference::CopyImageAt(destination, 4, 0, source);
    EXPECT_EQ(std::count(dst.begin(), dst.end(), 0), 15);
}

TEST(ImageOperations, CompressedBlockRowsAndEdgePadding)
{
    // A 4x8 DXT1 image (2 block rows of 1 block) into an 8x12 area.
    std::vector<uint8_t> src(16);
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = static_cast<uint8_t>(i + 1);
    std::vector<uint8_t> dst(3 * 16, 0xEE);
    // Each source row is one 8-byte block and each destination row two, so row 1 lands at byte 16.
    // The missing second block of each row and the whole third row must be zero, and the 0xEE
    // prefill shows that they were really written.
    CopyCompressedBlockRows(10, src.data(), 4, 8, src.size(), dst.data(), 8, 12, dst.size(), true);
    EXPECT_EQ(dst[0], 1);
    EXPECT_EQ(dst[8], 0);
    EXPECT_EQ(dst[16], 9);
    EXPECT_EQ(dst[47], 0);
    // A 4-bit PVRTC image of 12 x 12 holds 72 bytes where three 16-byte blocks a row of 4 x 4 blocks
    // would be 144: the copy stays inside both images (the sanitizers' build reads past neither).
    std::vector<uint8_t> pvr(CalculateImageSize(12, 12, 32), 7);
    std::vector<uint8_t> pvrOut(CalculateImageSize(12, 12, 32), 0xEE);
    ASSERT_EQ(pvr.size(), 72u);
    CopyCompressedBlockRows(32, pvr.data(), 12, 12, pvr.size(), pvrOut.data(), 12, 12, pvrOut.size(), true);
    EXPECT_EQ(std::count(pvrOut.begin(), pvrOut.end(), 7), 72);

    std::vector<uint8_t> dxt5(2 * 32, 0);
    // Each 8-byte colour block moves to the second half of a 16-byte block, so source bytes 0 and
    // 8 arrive at 8 and 24, and the first half is the alpha part. The returned pointer is the end
    // of the source read, two blocks on.
    const uint8_t* end = ExpandDXT1BlocksToDXT5(src.data(), 8, 4, dxt5.data(), 8);
    EXPECT_EQ(end, src.data() + 16);
    EXPECT_EQ(dxt5[0], 0xFF);
    EXPECT_EQ(dxt5[8], 1);
    EXPECT_EQ(dxt5[24], 9);

    uint8_t pixels[3 * 3] = {1, 2, 0, 3, 4, 0, 0, 0, 0};
    ImageReference image(3, 3, 3, 1, pixels);
    // Only the top left 2 x 2 pixels hold a picture. Column 2 repeats column 1 and row 2 repeats
    // row 1, so the corner takes the value 4 of pixel (1, 1).
    PadImageEdges(image, 2, 2);
    const uint8_t expected[9] = {1, 2, 2, 3, 4, 4, 3, 4, 4};
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 9), std::vector<uint8_t>(expected, expected + 9));
}
