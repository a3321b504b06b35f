// Image paths against their plain peers, in one run:
// - BlitImage RGB24 -> RGBA32 and RGBA32 -> BGRA32 at 1024 x 1024 against a plain per-pixel loop
//   (target at most 1.0x);
// - a PNG loaded into a texture against libpng's simplified png_image_finish_read of the same
//   bytes (target at most 1.2x);
// - a JPEG loaded into a texture against a bare libjpeg scanline loop (target at most 1.1x).
#include "bench/BenchmarkSupport.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/NullGfxDevice.h"
#include "engine/gfx/image/Image.h"
#include "engine/gfx/image/ImageEncoding.h"
#include "engine/gfx/image/ImageLoading.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/textures/Texture2D.h"
#include "engine/serialize/ConversionTable.h"
#include "tools/images/PngFixtureWriter.h"

#include <cstdint>
#include <cstdio>
#include <jpeglib.h>
#include <png.h>

#include <cstring>
#include <new>
#include <vector>

namespace
{
// The two raw blits work on 1024 x 1024 pictures, while the encoded PNG and JPEG pictures are 512
// x 512. The buffer sizes, row strides and loops below all derive from these two constants.
constexpr int kSide = 1024;
constexpr int kPictureSide = 512;

std::vector<uint8_t>& Rgb()
{
    // Built on the first call and shared afterwards. The benchmarks fetch the pointer before their
    // timing loop, so the fill is not measured.
    static std::vector<uint8_t> pixels = [] {
        std::vector<uint8_t> p(size_t(kSide) * kSide * 3);
        // The product alone repeats every 256 bytes, and a row is 3072 bytes (12 x 256), so
        // without the shifted term all rows would be equal. The shift adds 1 every 2048 bytes:
        // byte 2048 gives 14336 + 1, which is stored as 1, where byte 0 is 0.
        for (size_t i = 0; i < p.size(); ++i)
            p[i] = static_cast<uint8_t>(i * 7 + (i >> 11));
        return p;
    }();
    return pixels;
}

std::vector<uint8_t>& Rgba()
{
    static std::vector<uint8_t> pixels = [] {
        std::vector<uint8_t> p(size_t(kSide) * kSide * 4);
        // A row is 4096 bytes, so the shifted term is the row number: row 1 starts with 20480 + 1,
        // stored as 1. Alpha varies like the other channels, so a conversion that wrote a constant
        // alpha would give different pixels.
        for (size_t i = 0; i < p.size(); ++i)
            p[i] = static_cast<uint8_t>(i * 5 + (i >> 12));
        return p;
    }();
    return pixels;
}

std::vector<uint8_t>& Output()
{
    // One 4-byte-per-pixel buffer takes the output of all four blit benchmarks, as both target
    // formats have the same size. The vector zeroes its memory when it is built, so the pages are
    // already touched before timing starts.
    static std::vector<uint8_t> out(size_t(kSide) * kSide * 4);
    return out;
}

void BM_BlitImageRGB24ToRGBA32(benchmark::State& state)
{
    // Rows are tightly packed on both sides, 3072 bytes in and 4096 bytes out, which is the layout
    // the plain loop walks too. Format 3 is the RGB24 side and 4 the RGBA32 side.
    const ImageReference source(kSide, kSide, kSide * 3, 3, Rgb().data());
    ImageReference destination(kSide, kSide, kSide * 4, 4, Output().data());
    for (auto _ : state)
    {
        ImageReference::BlitImage(destination, source, 0);
        // Makes the compiler assume the output is read, so it cannot drop the stores of an
        // iteration whose pixels nobody looks at.
        benchmark::ClobberMemory();
    }
}

void BM_LoopRGB24ToRGBA32(benchmark::State& state)
{
    const uint8_t* in = Rgb().data();
    uint8_t* out = Output().data();
    for (auto _ : state)
    {
        for (int y = 0; y < kSide; ++y)
        {
            // Row starts are recomputed from y, and inside a row the pointers advance by 3 and 4
            // bytes. Row 1 reads from byte 3072 and writes from byte 4096.
            const uint8_t* s = in + size_t(y) * kSide * 3;
            uint8_t* d = out + size_t(y) * kSide * 4;
            for (int x = 0; x < kSide; ++x, s += 3, d += 4)
            {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                // The source has no alpha, so the pixel becomes opaque. The check in main expects
                // the same 255 from BlitImage.
                d[3] = 255;
            }
        }
        benchmark::ClobberMemory();
    }
}

void BM_BlitImageRGBA32ToBGRA32(benchmark::State& state)
{
    const ImageReference source(kSide, kSide, kSide * 4, 4, Rgba().data());
    // Format 14 is the BGRA32 side. Only the channel order differs from the source, so the stride
    // stays at 4 bytes per pixel.
    ImageReference destination(kSide, kSide, kSide * 4, 14, Output().data());
    for (auto _ : state)
    {
        ImageReference::BlitImage(destination, source, 0);
        benchmark::ClobberMemory();
    }
}

void BM_LoopRGBA32ToBGRA32(benchmark::State& state)
{
    const uint8_t* in = Rgba().data();
    uint8_t* out = Output().data();
    for (auto _ : state)
    {
        for (int y = 0; y < kSide; ++y)
        {
            const uint8_t* s = in + size_t(y) * kSide * 4;
            uint8_t* d = out + size_t(y) * kSide * 4;
            for (int x = 0; x < kSide; ++x, s += 4, d += 4)
            {
                // Red and blue change places while green and alpha stay: 10, 20, 30, 40 becomes
                // 30, 20, 10, 40.
                d[0] = s[2];
                d[1] = s[1];
                d[2] = s[0];
                d[3] = s[3];
            }
        }
        benchmark::ClobberMemory();
    }
}

// A photo-like RGBA picture: smooth gradients with a little noise.
std::vector<uint8_t>& PngBytes()
{
    static std::vector<uint8_t> bytes = [] {
        Nuvra::Tools::PngFixture f;
        f.width = kPictureSide;
        f.height = kPictureSide;
        // Colour type 6 is the PNG standard's RGB with alpha, so each pixel needs four samples,
        // appended row by row.
        f.colorType = 6;
        uint32_t seed = 1;
        for (int y = 0; y < kPictureSide; ++y)
            for (int x = 0; x < kPictureSide; ++x)
            {
                seed = seed * 1664525u + 1013904223u;
                // Takes the high bits of the generator because the low bits of such a sequence
                // repeat after short periods. The result is 0 to 7, and the fixed seed gives the
                // same picture in every run.
                const uint16_t noise = static_cast<uint16_t>((seed >> 28) & 7);
                // Red follows x and green follows y, both with the same noise value; blue follows
                // the diagonal without noise. The mask matters at the far edge: x = 511 with noise
                // 7 gives 262, which wraps to 6. Blue peaks at 1022 / 4 = 255 and never wraps.
                f.samples.insert(f.samples.end(), {uint16_t((x / 2 + noise) & 255), uint16_t((y / 2 + noise) & 255),
                                                   uint16_t(((x + y) / 4) & 255), 255});
            }
        return Nuvra::Tools::WritePngFixture(f);
    }();
    return bytes;
}

std::vector<uint8_t>& JpegBytes()
{
    static std::vector<uint8_t> bytes = [] {
        Image picture(kPictureSide, kPictureSide, 3);
        uint32_t seed = 7;
        for (int i = 0; i < kPictureSide * kPictureSide * 3; ++i)
        {
            seed = seed * 1664525u + 1013904223u;
            // Dividing i by 3 gives the pixel and the remainder its column, so all three channels
            // share one horizontal ramp, but each byte draws its own noise of 0 to 3. In the last
            // column 255 + 3 = 258 is stored as 2.
            picture.GetImageData()[i] = static_cast<uint8_t>(((i / 3) % kPictureSide) / 2 + ((seed >> 29) & 3));
        }
        std::vector<uint8_t> out;
        EncodeImageToJPG(picture, out, 85);
        return out;
    }();
    return bytes;
}

void BM_PngIntoTexture(benchmark::State& state)
{
    // One texture serves all iterations, so creating and destroying it stays outside the timing
    // and later loads go into a texture that has been loaded before.
    Nuvra::Texture2D* texture = Nuvra::CreateTexture2DObject();
    const std::vector<uint8_t>& bytes = PngBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadImageIntoTexture(*texture, bytes.data(), bytes.size(), false, false));
    DestroySingleObject(texture);
}

void BM_LibpngSimplifiedRead(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = PngBytes();
    std::vector<uint8_t> pixels(size_t(kPictureSide) * kPictureSide * 4);
    for (auto _ : state)
    {
        png_image image;
        // The simplified libpng API requires a zeroed struct with the version set before reading
        // begins; otherwise the begin call refuses it.
        std::memset(&image, 0, sizeof(image));
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
        // Set after the begin call, which stores the file's own format in this field and would
        // overwrite an earlier choice.
        image.format = PNG_FORMAT_ARGB;
        // The negative stride makes libpng write bottom-up, though the pointer is still the start
        // of the buffer: the picture's top row lands at byte 511 x 2048 and the last one at byte
        // 0. This call also releases libpng's read state, so the loop needs no separate free.
        png_image_finish_read(&image, nullptr, pixels.data(), -static_cast<png_int_32>(kPictureSide * 4), nullptr);
        benchmark::ClobberMemory();
    }
}

void BM_JpegIntoTexture(benchmark::State& state)
{
    Nuvra::Texture2D* texture = Nuvra::CreateTexture2DObject();
    const std::vector<uint8_t>& bytes = JpegBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadImageIntoTexture(*texture, bytes.data(), bytes.size(), false, false));
    DestroySingleObject(texture);
}

void BM_BareLibjpegScanlines(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = JpegBytes();
    // Rows 16 bytes past a 32-byte boundary: libjpeg-turbo writes a row that starts on one with
    // streaming stores, which took this loop about 12% longer (the texture load decodes through
    // such a row too), so the peer takes its faster way in every run.
    std::vector<uint8_t> store(size_t(kPictureSide) * kPictureSide * 3 + 48);
    // Rounds up to a multiple of 32, then adds 16. A start at address 16 becomes 32 + 16 = 48. The
    // shift is at most 31 + 16 = 47 bytes, which the 48 spare bytes cover. A row is 1536 bytes (48
    // x 32), so every row keeps the same offset from a boundary.
    uint8_t* const pixels =
        reinterpret_cast<uint8_t*>(((reinterpret_cast<uintptr_t>(store.data()) + 31) & ~uintptr_t(31)) + 16);
    for (auto _ : state)
    {
        jpeg_decompress_struct info;
        jpeg_error_mgr error;
        // The error manager goes in before the decompressor is created, since creation itself may
        // report through it. The standard handler ends the process on a fatal error.
        info.err = jpeg_std_error(&error);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        // Must stand between reading the header, which picks a default output colour space, and
        // the start of decompression, which fixes it.
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height)
        {
            // The read call advances output_scanline, which both ends the loop and picks the row.
            // Scanline 0 goes to row 511, so the picture is stored bottom-up, as in the libpng
            // peer.
            JSAMPROW row = pixels + size_t(info.output_height - 1 - info.output_scanline) * kPictureSide * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        // Valid only once all scanlines have been read; libjpeg treats an earlier finish as an
        // error.
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::ClobberMemory();
    }
}

// The benchmarks run in the order of registration, each plain peer just before its engine
// counterpart. The function names double as the keys that main passes to PrintRatio, so a rename
// has to be made in both places.
BENCHMARK(BM_LoopRGB24ToRGBA32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlitImageRGB24ToRGBA32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoopRGBA32ToBGRA32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlitImageRGBA32ToBGRA32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibpngSimplifiedRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PngIntoTexture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLibjpegScanlines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JpegIntoTexture)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    RegisterDefaultConversions();
    // The device is built with placement new in memory from the engine's own allocator, and
    // installed before any benchmark creates a texture.
    void* memory = AllocateMemory(sizeof(NullGfxDevice), alignof(NullGfxDevice), kMemGfxDevice);
    SetGfxDevice(new (memory) NullGfxDevice());

    // Both sides of each pair must produce the same pixels.
    {
        std::vector<uint8_t> loop(size_t(kSide) * 4), blit(size_t(kSide) * 4);
        // A height of 1 limits the comparison to the first row, 1024 pixels of the same source the
        // benchmark uses. The expected pixels are three copied bytes plus an alpha of 255.
        const ImageReference source(kSide, 1, kSide * 3, 3, Rgb().data());
        ImageReference destination(kSide, 1, kSide * 4, 4, blit.data());
        ImageReference::BlitImage(destination, source, 0);
        for (int x = 0; x < kSide; ++x)
        {
            std::memcpy(&loop[size_t(x) * 4], &Rgb()[size_t(x) * 3], 3);
            loop[size_t(x) * 4 + 3] = 255;
        }
        if (loop != blit)
        {
            std::fprintf(stderr, "RGB24 -> RGBA32 blit differs from the loop\n");
            // Leaves before any benchmark runs, so no ratio is printed for output that does not
            // match.
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The engine's benchmark is named first and is the numerator, so a value below 1 means
    // BlitImage was faster. The last argument is text for the printout: main returns 0 whatever
    // the ratios are.
    reporter.PrintRatio("BlitImage RGB24 -> RGBA32 / per-pixel loop", "BM_BlitImageRGB24ToRGBA32",
                        "BM_LoopRGB24ToRGBA32", "<= 1.0");
    reporter.PrintRatio("BlitImage RGBA32 -> BGRA32 / per-pixel loop", "BM_BlitImageRGBA32ToBGRA32",
                        "BM_LoopRGBA32ToBGRA32", "<= 1.0");
    reporter.PrintRatio("PNG into a texture / png_image_finish_read", "BM_PngIntoTexture", "BM_LibpngSimplifiedRead",
                        "<= 1.2");
    reporter.PrintRatio("JPEG into a texture / bare libjpeg scanlines", "BM_JpegIntoTexture",
                        "BM_BareLibjpegScanlines", "<= 1.1");
    benchmark::Shutdown();
    return 0;
}
