// PNG and JPEG decoding into caller pixels over fixtures of our own writers, and the encoders.
#include "engine/gfx/image/Image.h"
#include "engine/gfx/image/ImageEncoding.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/JpegDecoder.h"
#include "engine/gfx/image/PngDecoder.h"
#include "tools/images/PngFixtureWriter.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using Nuvra::Tools::PngFixture;
using Nuvra::Tools::WritePngFixture;

namespace
{
// Decodes `bytes` into width x height pixels of `format` (4 bytes a pixel, rows as stored).
std::vector<uint8_t> Decode(ImageDecoder& decoder, const std::vector<uint8_t>& bytes, TextureFormat format,
                            bool flip = false)
{
    decoder.SetMemorySource(bytes.data(), bytes.size());
    if (decoder.HasError())
        return {};
    const int bpp = GetBytesPerPixel(format);
    std::vector<uint8_t> pixels(static_cast<size_t>(decoder.GetWidth()) * decoder.GetHeight() * bpp, 0xCD);
    decoder.DecodeInto(pixels.data(), decoder.GetWidth() * bpp, flip, format);
    return decoder.HasError() ? std::vector<uint8_t>() : pixels;
}

PngFixture RgbaGradient(int width, int height)
{
    PngFixture f;
    f.width = width;
    f.height = height;
    f.colorType = 6;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            f.samples.insert(f.samples.end(), {uint16_t(x * 16), uint16_t(y * 16), uint16_t(x + y), uint16_t(200 + x)});
    return f;
}
} // namespace

TEST(PngDecoder, ColourTypesAndDepthsBecomeFourBytesAPixel)
{
    // 16-bit grey keeps each value's high byte.
    PngFixture grey16;
    grey16.width = 2;
    grey16.height = 1;
    grey16.bitDepth = 16;
    grey16.colorType = 0;
    grey16.samples = {0x12FF, 0xAB01};
    PngDecoder a;
    EXPECT_EQ(Decode(a, WritePngFixture(grey16), kTexFormatARGB32),
              (std::vector<uint8_t>{255, 0x12, 0x12, 0x12, 255, 0xAB, 0xAB, 0xAB}));

    // A palette with a transparency chunk keeps each entry's alpha.
    PngFixture palette;
    palette.width = 3;
    palette.height = 1;
    palette.bitDepth = 2;
    palette.colorType = 3;
    palette.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255};
    palette.transparency = {0, 128};
    palette.samples = {0, 1, 2};
    PngDecoder b;
    EXPECT_EQ(Decode(b, WritePngFixture(palette), kTexFormatRGBA32),
              (std::vector<uint8_t>{255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255}));

    // Grey with alpha as BGRA32.
    PngFixture greyAlpha;
    greyAlpha.width = 1;
    greyAlpha.height = 1;
    greyAlpha.colorType = 4;
    greyAlpha.samples = {90, 30};
    PngDecoder c;
    EXPECT_EQ(Decode(c, WritePngFixture(greyAlpha), kTexFormatBGRA32), (std::vector<uint8_t>{90, 90, 90, 30}));

    // RGB without alpha gets 255 after (RGBA32) or before (ARGB32) the colour.
    PngFixture rgb;
    rgb.width = 1;
    rgb.height = 1;
    rgb.colorType = 2;
    rgb.samples = {1, 2, 3};
    PngDecoder d, e;
    EXPECT_EQ(Decode(d, WritePngFixture(rgb), kTexFormatRGBA32), (std::vector<uint8_t>{1, 2, 3, 255}));
    EXPECT_EQ(Decode(e, WritePngFixture(rgb), kTexFormatARGB32), (std::vector<uint8_t>{255, 1, 2, 3}));
}

TEST(PngDecoder, InterlacedGammaAndFlippedRows)
{
    PngFixture plain = RgbaGradient(9, 7);
    PngFixture interlaced = plain;
    interlaced.interlaced = true;
    PngDecoder a, b;
    const std::vector<uint8_t> expected = Decode(a, WritePngFixture(plain), kTexFormatRGBA32);
    ASSERT_EQ(expected.size(), 9u * 7 * 4);
    EXPECT_EQ(Decode(b, WritePngFixture(interlaced), kTexFormatRGBA32), expected);
    // Flipped: the top row lands last.
    PngDecoder c;
    const std::vector<uint8_t> flipped = Decode(c, WritePngFixture(plain), kTexFormatRGBA32, true);
    EXPECT_EQ(std::vector<uint8_t>(flipped.begin() + 6 * 36, flipped.end()),
              std::vector<uint8_t>(expected.begin(), expected.begin() + 36));

    // A file gamma of 1/2.0 against a screen gamma of 2.0 leaves values; 1/1.0 changes them.
    PngFixture grey;
    grey.width = 1;
    grey.height = 1;
    grey.colorType = 0;
    grey.samples = {128};
    grey.gamma = 50000;
    PngDecoder d;
    EXPECT_NEAR(Decode(d, WritePngFixture(grey), kTexFormatRGBA32)[0], 128, 1);
    grey.gamma = 100000;
    PngDecoder e;
    EXPECT_GT(Decode(e, WritePngFixture(grey), kTexFormatRGBA32)[0], 170);
}

TEST(PngDecoder, DamagedFilesFailOrDecodeWithoutCrashing)
{
    const std::vector<uint8_t> good = WritePngFixture(RgbaGradient(8, 8));
    // Not a PNG at all.
    PngDecoder notPng;
    const std::vector<uint8_t> junk = {0x89, 'X', 'Y', 'Z', 1, 2, 3};
    notPng.SetMemorySource(junk.data(), junk.size());
    EXPECT_TRUE(notPng.HasError());
    EXPECT_EQ(notPng.GetWidth(), 0);
    // A bad CRC in the data is ignored (the data is used); in the header it fails.
    PngDecoder badData;
    EXPECT_FALSE(Decode(badData, Nuvra::Tools::WithBadPngCrc(good, "IDAT"), kTexFormatRGBA32).empty());
    PngDecoder badHeader;
    EXPECT_TRUE(Decode(badHeader, Nuvra::Tools::WithBadPngCrc(good, "IHDR"), kTexFormatRGBA32).empty());
    PngDecoder strict;
    strict.SetStrictCRC(true);
    // A cut in every chunk fails cleanly.
    const size_t chunks = Nuvra::Tools::ListPngChunks(good).size();
    ASSERT_EQ(chunks, 3u);
    for (size_t i = 0; i < chunks; ++i)
    {
        PngDecoder cut;
        const std::vector<uint8_t> bytes = Nuvra::Tools::CutInsidePngChunk(good, i);
        const std::vector<uint8_t> pixels = Decode(cut, bytes, kTexFormatRGBA32);
        EXPECT_TRUE(cut.HasError() || i == 2) << "chunk " << i;
        EXPECT_EQ(cut.HasError(), pixels.empty());
    }
    // An unsupported output format fails without writing.
    PngDecoder wrong;
    EXPECT_TRUE(Decode(wrong, good, kTexFormatRGB24).empty());
    PngDecoder none;
    none.SetMemorySource(nullptr, 10);
    EXPECT_TRUE(none.HasError());
}

TEST(PngDecoder, PicturesBeyondTheTextureLimitAreRefusedAtTheHeader)
{
    PngFixture wide;
    wide.width = 16385;
    wide.height = 1;
    wide.colorType = 0;
    wide.samples.assign(16385, 7);
    PngDecoder decoder;
    const std::vector<uint8_t> bytes = WritePngFixture(wide);
    decoder.SetMemorySource(bytes.data(), bytes.size());
    EXPECT_TRUE(decoder.HasError());
    EXPECT_EQ(decoder.GetWidth(), 0);
}

TEST(ImageEncoding, PngRoundTripsBottomRowFirstAndPicksRgbOrRgba)
{
    Image image(3, 2, kTexFormatRGBA32);
    for (int i = 0; i < 3 * 2 * 4; ++i)
        image.GetImageData()[i] = static_cast<uint8_t>(i * 9);
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodeImageToPNG(image, png));
    PngDecoder decoder;
    // Decoding with flip restores the bottom-row-first order.
    const std::vector<uint8_t> back = Decode(decoder, png, kTexFormatRGBA32, true);
    EXPECT_EQ(back, std::vector<uint8_t>(image.GetImageData(), image.GetImageData() + 24));
    EXPECT_EQ(png[25], 6); // colour type in IHDR: RGB with alpha

    Image alpha(1, 1, kTexFormatAlpha8);
    alpha.GetImageData()[0] = 77;
    std::vector<uint8_t> alphaPng;
    ASSERT_TRUE(EncodeImageToPNG(alpha, alphaPng));
    EXPECT_EQ(alphaPng[25], 6);
    Image rgb565(1, 1, 7);
    rgb565.GetImageData()[0] = 0;
    rgb565.GetImageData()[1] = 0xF8;
    std::vector<uint8_t> rgbPng;
    ASSERT_TRUE(EncodeImageToPNG(rgb565, rgbPng));
    EXPECT_EQ(rgbPng[25], 2);
    PngDecoder red;
    EXPECT_EQ(Decode(red, rgbPng, kTexFormatRGBA32), (std::vector<uint8_t>{255, 0, 0, 255}));
}

// The frame files' row filter: every row sub-filtered (its filter byte 1 in the inflated image
// data), and the pixels the same as the adaptive choice's after decoding.
TEST(ImageEncoding, PngSubFilteredRowsDecodeToTheSamePixels)
{
    constexpr int kWidth = 5;
    constexpr int kHeight = 4;
    std::vector<uint8_t> pixels(kWidth * kHeight * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 37 + (i >> 3) * 11);
    std::vector<uint8_t> sub;
    std::vector<uint8_t> adaptive;
    ASSERT_TRUE(WritePNG(pixels.data(), kWidth, kHeight, kWidth * 4, kTexFormatRGBA32, sub, PngRowFilter::Sub));
    ASSERT_TRUE(WritePNG(pixels.data(), kWidth, kHeight, kWidth * 4, kTexFormatRGBA32, adaptive));
    PngDecoder first;
    PngDecoder second;
    EXPECT_EQ(Decode(first, sub, kTexFormatRGBA32, true), pixels);
    EXPECT_EQ(Decode(second, adaptive, kTexFormatRGBA32, true), pixels);

    // The one IDAT chunk of so small an image: length, "IDAT", the zlib stream.
    const uint8_t idat[] = {'I', 'D', 'A', 'T'};
    const auto at = std::search(sub.begin(), sub.end(), std::begin(idat), std::end(idat));
    ASSERT_NE(at, sub.end());
    const size_t offset = size_t(at - sub.begin());
    const uLong length = uLong(sub[offset - 4]) << 24 | uLong(sub[offset - 3]) << 16 | uLong(sub[offset - 2]) << 8 |
                         uLong(sub[offset - 1]);
    std::vector<uint8_t> rows(kHeight * (1 + kWidth * 4));
    uLongf rowBytes = rows.size();
    ASSERT_EQ(uncompress(rows.data(), &rowBytes, &sub[offset + 4], length), Z_OK);
    ASSERT_EQ(rowBytes, rows.size());
    for (int y = 0; y < kHeight; ++y)
        EXPECT_EQ(rows[size_t(y) * (1 + kWidth * 4)], 1) << "row " << y;
}

namespace
{
// The chunk types of a PNG file in order, each chunk's CRC checked; empty when the signature, a
// length or a CRC is wrong.
std::vector<std::string> ChunkTypes(const uint8_t* bytes, size_t size)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(bytes, signature, 8) != 0)
        return {};
    std::vector<std::string> types;
    size_t at = 8;
    auto be32 = [bytes](size_t i) {
        return uint32_t(bytes[i]) << 24 | uint32_t(bytes[i + 1]) << 16 | uint32_t(bytes[i + 2]) << 8 | bytes[i + 3];
    };
    while (at + 12 <= size)
    {
        const uint32_t length = be32(at);
        if (at + 12 + length > size ||
            be32(at + 8 + length) != uint32_t(crc32(0L, bytes + at + 4, uInt(length + 4))))
            return {};
        types.emplace_back(reinterpret_cast<const char*>(bytes + at + 4), 4);
        at += 12 + length;
    }
    return at == size ? types : std::vector<std::string>();
}
} // namespace

// The frame dumps' encoder: rows of every width (the vector loop's blocks and the bytes after
// them), RGB and RGBA, padded rows, alpha written as 255 without touching the pixels; one encoder
// reused from image to image, its buffer outgrown by pixels that do not compress; the file's
// chunks and their CRCs; arguments it refuses.
TEST(ImageEncoding, SubEncoderWritesEveryRowWidthAndKeepsItsStateBetweenImages)
{
    struct Case
    {
        int width, height, channels, padding;
        bool opaque, noise;
    };
    const Case cases[] = {
        {1, 1, 4, 0, false, false},  {3, 2, 4, 0, true, false},   {4, 3, 4, 0, true, false},
        {5, 4, 4, 3, true, false},   {17, 5, 4, 0, false, false}, {33, 7, 4, 8, true, false},
        {1, 1, 3, 0, false, false},  {7, 3, 3, 1, true, false},   {21, 4, 3, 0, false, false},
        {300, 200, 4, 0, true, true}, {2, 2, 4, 0, true, false},  {320, 97, 4, 4, false, true},
    };
    PngSubEncoder encoder;
    uint32_t seed = 99u;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " of " << c.channels
                                        << (c.opaque ? ", opaque" : "") << (c.noise ? ", noise" : ""));
        const int rowBytes = c.width * c.channels + c.padding;
        std::vector<uint8_t> pixels(size_t(rowBytes) * c.height);
        for (size_t i = 0; i < pixels.size(); ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            pixels[i] = c.noise ? uint8_t(seed >> 24) : uint8_t(i * 7 + (i / 5) * 3);
        }
        const std::vector<uint8_t> before = pixels;
        ASSERT_TRUE(encoder.Encode(pixels.data(), c.width, c.height, rowBytes, c.channels, c.opaque));
        EXPECT_EQ(pixels, before);
        const std::vector<uint8_t> png(encoder.Data(), encoder.Data() + encoder.Size());
        EXPECT_EQ(ChunkTypes(png.data(), png.size()), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        EXPECT_EQ(png[25], c.channels == 3 ? 2 : 6);
        // What the decoder gives: RGBA bottom row first, alpha 255 where none was written.
        std::vector<uint8_t> expected;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
            {
                const uint8_t* px = &pixels[size_t(y) * rowBytes + size_t(x) * c.channels];
                expected.insert(expected.end(), {px[0], px[1], px[2],
                                                 uint8_t(c.channels == 3 || c.opaque ? 255 : px[3])});
            }
        PngDecoder decoder;
        EXPECT_EQ(Decode(decoder, png, kTexFormatRGBA32, true), expected);
        if (c.noise)
        {
            EXPECT_GT(png.size(), pixels.size() / 2) << "the first guess at the size was outgrown";
        }
    }

    std::vector<uint8_t> pixels(64, 9);
    EXPECT_FALSE(encoder.Encode(pixels.data(), 4, 4, 16, 2, false));
    EXPECT_EQ(encoder.Size(), 0u);
    EXPECT_FALSE(encoder.Encode(pixels.data(), 4, 4, 15, 4, false));
    EXPECT_FALSE(encoder.Encode(nullptr, 4, 4, 16, 4, false));
    EXPECT_FALSE(encoder.Encode(pixels.data(), 0, 4, 16, 4, false));
    ASSERT_TRUE(encoder.Encode(pixels.data(), 4, 4, 16, 4, false));
    PngDecoder decoder;
    EXPECT_EQ(Decode(decoder, std::vector<uint8_t>(encoder.Data(), encoder.Data() + encoder.Size()),
                     kTexFormatRGBA32),
              pixels);
}

TEST(JpegDecoder, TopScanlineLandsInTheLastRowWithFlip)
{
    // Top half red, bottom half blue in file order (WriteJPG writes the last row first).
    Image image(16, 16, kTexFormatRGB24);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            uint8_t* p = image.GetRowPtr(y) + x * 3;
            const bool bottomOfFile = y < 8;
            p[0] = bottomOfFile ? 0 : 250;
            p[1] = 0;
            p[2] = bottomOfFile ? 250 : 0;
        }
    std::vector<uint8_t> jpg;
    ASSERT_TRUE(EncodeImageToJPG(image, jpg, 90));
    ASSERT_GT(jpg.size(), 2u);
    EXPECT_EQ(jpg[0], 0xFF);
    JpegDecoder decoder;
    const std::vector<uint8_t> rows = Decode(decoder, jpg, kTexFormatRGB24, true);
    ASSERT_EQ(rows.size(), 16u * 16 * 3);
    // The file's top scanline (red) is now in the last row; the first row is blue.
    EXPECT_GT(rows[15 * 48], 200);
    EXPECT_LT(rows[15 * 48 + 2], 50);
    EXPECT_GT(rows[2], 200);
    for (TextureFormat format : {TextureFormat(kTexFormatRGBA32), TextureFormat(kTexFormatARGB32), TextureFormat(8), TextureFormat(kTexFormatBGRA32)})
    {
        JpegDecoder other;
        const std::vector<uint8_t> pixels = Decode(other, jpg, format, true);
        ASSERT_FALSE(pixels.empty()) << format;
    }
    JpegDecoder bgra;
    const std::vector<uint8_t> b = Decode(bgra, jpg, kTexFormatBGRA32, true);
    EXPECT_GT(b[0], 200); // blue first
    EXPECT_EQ(b[3], 255);
}

TEST(JpegDecoder, RowsLandAtAnyDestinationAlignmentAndPitchLeavingThePaddingAlone)
{
    // An odd width, so that a row is no whole number of vector stores; smooth, so that every
    // decoded sample lies near its source (the file's top row is the image's last).
    Image image(37, 9, kTexFormatRGB24);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 37; ++x)
        {
            uint8_t* p = image.GetRowPtr(y) + x * 3;
            p[0] = uint8_t(20 + 2 * x + 3 * y);
            p[1] = uint8_t(40 + x);
            p[2] = uint8_t(60 + 2 * y);
        }
    std::vector<uint8_t> jpg;
    ASSERT_TRUE(EncodeImageToJPG(image, jpg, 90));
    for (TextureFormat format : {TextureFormat(kTexFormatRGB24), TextureFormat(kTexFormatRGBA32)})
        for (bool flip : {false, true})
        {
            JpegDecoder tight;
            const std::vector<uint8_t> expected = Decode(tight, jpg, format, flip);
            ASSERT_FALSE(expected.empty());
            const int bpp = GetBytesPerPixel(format);
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 37; ++x)
                {
                    const uint8_t* source = image.GetRowPtr(flip ? y : 8 - y) + x * 3;
                    const uint8_t* decoded = &expected[(size_t(y) * 37 + size_t(x)) * size_t(bpp)];
                    for (int c = 0; c < 3; ++c)
                    {
                        ASSERT_NEAR(decoded[c], source[c], 12) << "x " << x << " y " << y << " flip " << flip;
                    }
                    if (bpp == 4)
                    {
                        ASSERT_EQ(decoded[3], 255);
                    }
                }
            const size_t row = size_t(37) * bpp, pitch = row + 13;
            for (size_t offset : {size_t(0), size_t(1), size_t(16), size_t(32), size_t(48)})
            {
                std::vector<uint8_t> store(pitch * 9 + 128, 0xCD);
                uint8_t* base = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(store.data()) + 63) &
                                                           ~uintptr_t(63)) + offset;
                JpegDecoder decoder;
                decoder.SetMemorySource(jpg.data(), jpg.size());
                decoder.DecodeInto(base, int(pitch), flip, format);
                ASSERT_FALSE(decoder.HasError());
                for (size_t y = 0; y < 9; ++y)
                {
                    EXPECT_EQ(std::memcmp(base + y * pitch, expected.data() + y * row, row), 0)
                        << "format " << format << " flip " << flip << " offset " << offset << " row " << y;
                    for (size_t k = row; k < pitch && y < 8; ++k)
                        EXPECT_EQ(base[y * pitch + k], 0xCD) << "padding of row " << y;
                }
                const auto untouched = [](uint8_t b) { return b == 0xCD; };
                EXPECT_TRUE(std::all_of(store.data(), base, untouched));
                EXPECT_TRUE(std::all_of(base + pitch * 8 + row, store.data() + store.size(), untouched));
            }
        }
}

TEST(JpegDecoder, CutAndBrokenStreams)
{
    // Noise, so that most of the file is entropy-coded data after the header.
    Image image(64, 64, kTexFormatRGB24);
    uint32_t seed = 12345;
    for (int i = 0; i < 64 * 64 * 3; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        image.GetImageData()[i] = static_cast<uint8_t>(seed >> 16);
    }
    std::vector<uint8_t> jpg;
    ASSERT_TRUE(EncodeImageToJPG(image, jpg, 75));
    // Cut after the header: the appended end marker lets it deliver what it has.
    ASSERT_GT(jpg.size(), 2000u);
    std::vector<uint8_t> cut(jpg.begin(), jpg.begin() + static_cast<long>(jpg.size() * 3 / 4));
    JpegDecoder partial;
    EXPECT_FALSE(Decode(partial, cut, kTexFormatRGB24).empty());
    // Cut inside the header: no picture.
    std::vector<uint8_t> stub(jpg.begin(), jpg.begin() + 20);
    JpegDecoder header;
    stub.resize(20);
    EXPECT_TRUE(Decode(header, stub, kTexFormatRGB24).empty());
    JpegDecoder wrongFormat;
    EXPECT_TRUE(Decode(wrongFormat, jpg, 7).empty());
    const std::vector<uint8_t> empty;
    JpegDecoder nothing;
    nothing.SetMemorySource(empty.data(), 0);
    EXPECT_TRUE(nothing.HasError());
}
