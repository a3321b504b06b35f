/*
 * Resizes images by fixed-point bilinear sampling of float pixels or by the filters of
 * stb_image_resize, and builds mip chains. The library needs one channel layout on both sides, so
 * the high-quality blit picks a working format, resizes in it and uses unscaled blits for the
 * conversions before and after. Mip generation instead runs the blitter's bilinear mode from each
 * level to the next, and averages pairs of slices for volumes.
 */
#include "engine/gfx/image/ImageScaling.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/image/Blitter.h"
#include "engine/gfx/image/Image.h"
#include "engine/gfx/image/ImageReference.h"

#include <stb/stb_image_resize.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Sampling positions along one axis in 16.16 fixed point: the high bits are the source index, the
// low 16 bits the weight of the next pixel.
struct FloatAxis
{
    uint64_t start;
    uint64_t step;
};

// Shrinking samples at the centre of each destination pixel's footprint: 4 to 2 gives step 2.0 and
// start 0.5, so positions 0.5 and 2.5. Enlarging maps first pixel to first and last to last: 2 to
// 4 gives steps of about 1/3. Both sizes must be at least 1. The division rounds down, so no
// position passes the last source pixel.
FloatAxis BilinearAxis(uint64_t src, uint64_t dst)
{
    if (dst < src)
    {
        const uint64_t step = (src << 16) / dst;
        // The step is at least 0x10000 here, so the unsigned subtraction cannot wrap.
        return {step / 2 - 0x8000, step};
    }
    // A size of 1 gets here only from a source of 1; the divisor then becomes 1 and the step 0.
    return {0, ((src << 16) - 0x10000) / (dst > 1 ? dst - 1 : 1)};
}

// Channel layout in the library's terms; alpha is the index of the alpha channel within a pixel.
struct ResizeChannels
{
    int channels;
    int alpha; // STBIR_ALPHA_CHANNEL_NONE when none
    bool isFloat;
};

bool DescribeResizeFormat(TextureFormat format, ResizeChannels& out)
{
    switch (format)
    {
    case 1: out = {1, 0, false}; return true;
    case 3: case 8: out = {3, STBIR_ALPHA_CHANNEL_NONE, false}; return true;
    case 4: case 14: out = {4, 3, false}; return true;
    case 5: out = {4, 0, false}; return true;
    case 6: out = {4, 0, true}; return true;
    case 20: out = {4, 3, true}; return true;
    case 23: out = {3, STBIR_ALPHA_CHANNEL_NONE, true}; return true;
    default: return false;
    }
}

// The first entry of kOrder that matches either side wins, whichever side it is: 20 with 4 gives
// 4. The later tests run only when neither format is in the list. Results 7 and 0 have no resize
// layout, so the blit then does nothing.
TextureFormat ChooseWorkingFormat(TextureFormat a, TextureFormat b)
{
    static const TextureFormat kOrder[] = {1, 3, 8, 4, 14, 5, 23, 6, 20};
    for (TextureFormat f : kOrder)
        if (f == a || f == b)
            return f;
    if (a == 2 || b == 2)
        return 5;
    if (a == 13 || b == 13)
        return 4;
    if (a == 7 || b == 7)
        return 7;
    return 0;
}
} // namespace

bool BilinearFloatBlit(ImageReference& destination, const ImageReference& source)
{
    const BlitterFormat from = TextureFormatToBlitterFormat(source.GetFormat());
    const BlitterFormat to = TextureFormatToBlitterFormat(destination.GetFormat());
    if (from != to)
    {
        NUVRA_ERROR_MSG("Bilinear floating-point blitter is not supported for different pixel formats");
        return false;
    }
    if (GetBlitterFormatBytesPerPixel(from) != 16)
    {
        NUVRA_ERROR_MSG("Bilinear floating-point blitter is only supported for RGBA float formats");
        return false;
    }
    const uint64_t sw = static_cast<uint64_t>(source.GetWidth());
    const uint64_t sh = static_cast<uint64_t>(source.GetHeight());
    const uint64_t dw = static_cast<uint64_t>(destination.GetWidth());
    const uint64_t dh = static_cast<uint64_t>(destination.GetHeight());
    // Empty images count as success, but only after the format checks, so an unsuitable pair is
    // still reported.
    if (source.GetImageData() == nullptr || destination.GetImageData() == nullptr || sw == 0 || sh == 0 || dw == 0 ||
        dh == 0)
        return true;
    const FloatAxis ax = BilinearAxis(sw, dw);
    const FloatAxis ay = BilinearAxis(sh, dh);
    uint64_t y = ay.start;
    for (uint64_t j = 0; j < dh; ++j, y += ay.step)
    {
        // The second row, like the second column below, stops at the last one, so a position on
        // the edge blends the edge pixel with itself instead of reading beyond the image.
        const uint64_t r0 = y >> 16;
        const uint64_t r1 = r0 + 1 < sh ? r0 + 1 : sh - 1;
        const float t = static_cast<float>(y & 0xFFFF) * (1.0f / 65536.0f);
        const uint8_t* row0 = source.GetRowPtr(static_cast<int>(r0));
        const uint8_t* row1 = source.GetRowPtr(static_cast<int>(r1));
        uint8_t* out = destination.GetRowPtr(static_cast<int>(j));
        uint64_t x = ax.start;
        for (uint64_t i = 0; i < dw; ++i, x += ax.step, out += 16)
        {
            const uint64_t c0 = x >> 16;
            const uint64_t c1 = c0 + 1 < sw ? c0 + 1 : sw - 1;
            const float v = static_cast<float>(x & 0xFFFF) * (1.0f / 65536.0f);
            float p00[4], p01[4], p10[4], p11[4], result[4];
            std::memcpy(p00, row0 + c0 * 16, 16);
            std::memcpy(p01, row0 + c1 * 16, 16);
            std::memcpy(p10, row1 + c0 * 16, 16);
            std::memcpy(p11, row1 + c1 * 16, 16);
            // Blends along both rows by v, then between the rows by t. With p00 = 0, p01 = 1, v =
            // 0.25 and t = 0 the result is 0.25.
            for (int k = 0; k < 4; ++k)
                result[k] = (p00[k] * (1.0f - v) + p01[k] * v) * (1.0f - t) + (p10[k] * (1.0f - v) + p11[k] * v) * t;
            std::memcpy(out, result, 16);
        }
    }
    return true;
}

bool ResizeImageHighQuality(const ImageReference& source, ImageReference& destination, bool sRGB)
{
    ResizeChannels layout;
    if (source.GetImageData() == nullptr || destination.GetImageData() == nullptr ||
        source.GetFormat() != destination.GetFormat() || !DescribeResizeFormat(source.GetFormat(), layout))
        return false;
    // Each axis chooses its own filter: 256 x 64 to 128 x 128 uses Mitchell across and the cubic
    // B-spline down. An axis of unchanged size takes the B-spline too.
    const stbir_filter horizontal =
        destination.GetWidth() < source.GetWidth() ? STBIR_FILTER_MITCHELL : STBIR_FILTER_CUBICBSPLINE;
    const stbir_filter vertical =
        destination.GetHeight() < source.GetHeight() ? STBIR_FILTER_MITCHELL : STBIR_FILTER_CUBICBSPLINE;
    return stbir_resize(source.GetImageData(), source.GetWidth(), source.GetHeight(), source.GetRowBytes(),
                        destination.GetImageData(), destination.GetWidth(), destination.GetHeight(),
                        destination.GetRowBytes(), layout.isFloat ? STBIR_TYPE_FLOAT : STBIR_TYPE_UINT8,
                        layout.channels, layout.alpha, 0, STBIR_EDGE_CLAMP, STBIR_EDGE_CLAMP, horizontal, vertical,
                        sRGB ? STBIR_COLORSPACE_SRGB : STBIR_COLORSPACE_LINEAR, nullptr) != 0;
}

void BlitImageHighQuality(ImageReference& destination, const ImageReference& source)
{
    if (destination.GetImageData() == nullptr || source.GetImageData() == nullptr)
        return;
    const TextureFormat working = ChooseWorkingFormat(source.GetFormat(), destination.GetFormat());
    ResizeChannels layout;
    if (!DescribeResizeFormat(working, layout))
        return; // no channel layout for this pair (formats 7, 21, 1000, half and one-channel floats)
    const bool sourceWorks = source.GetFormat() == working;
    const bool destinationWorks = destination.GetFormat() == working;
    if (sourceWorks && destinationWorks)
    {
        ResizeImageHighQuality(source, destination, false);
        return;
    }
    if (sourceWorks)
    {
        // The source can be resized directly, and only the result needs converting. When the
        // resize fails, the destination keeps its old pixels.
        Image scaled(destination.GetWidth(), destination.GetHeight(), working);
        if (ResizeImageHighQuality(source, scaled, false))
            ImageReference::BlitImage(destination, scaled, 0);
        return;
    }
    // Same size as the source, so mode 0 converts every pixel without scaling.
    Image converted(source.GetWidth(), source.GetHeight(), working);
    ImageReference::BlitImage(converted, source, 0);
    if (destinationWorks)
    {
        ResizeImageHighQuality(converted, destination, false);
        return;
    }
    // Neither side has the working format: 2 to 13 converts to 5, resizes there and converts
    // again.
    Image scaled(destination.GetWidth(), destination.GetHeight(), working);
    if (ResizeImageHighQuality(converted, scaled, false))
        ImageReference::BlitImage(destination, scaled, 0);
}

void GenerateMipChain(uint8_t* data, int width, int height, int depth, TextureFormat format, int maxLevels)
{
    const int levels = std::min(CalculateMipMapCount(width, height, depth), maxLevels);
    // A format without a per-pixel size gives 0 and is left alone, as the offsets below rely on
    // it.
    const int bpp = GetBytesPerPixel(format);
    if (levels <= 1 || data == nullptr || bpp == 0 || width <= 0 || height <= 0 || depth <= 0)
        return;
    std::vector<uint8_t> scratch;
    uint8_t* current = data;
    for (int level = 1; level < levels; ++level)
    {
        // Each side halves, rounding down, but stays at least 1: 8 x 4 goes to 4 x 2, 2 x 1 and 1
        // x 1.
        const int nw = width / 2 > 1 ? width / 2 : 1;
        const int nh = height / 2 > 1 ? height / 2 : 1;
        const int nd = depth / 2 > 1 ? depth / 2 : 1;
        const size_t slice = static_cast<size_t>(width) * height * bpp;
        const size_t nextSlice = static_cast<size_t>(nw) * nh * bpp;
        // Levels are packed without padding. At 4 bytes per pixel, an 8 x 4 level of depth 1 takes
        // 128 bytes, so the next starts at offset 128 and the one after at 160.
        uint8_t* next = current + slice * static_cast<size_t>(depth);
        if (depth <= 1)
        {
            const ImageReference from(width, height, width * bpp, format, current);
            ImageReference to(nw, nh, nw * bpp, format, next);
            ImageReference::BlitImage(to, from, 2);
        }
        else
        {
            // Must come before scratch.data() is taken below, since growing can move the storage.
            // Levels never grow, so the first size serves the rest.
            if (scratch.size() < nextSlice)
                scratch.resize(nextSlice);
            for (int k = 0; k < nd; ++k)
            {
                uint8_t* target = next + nextSlice * k;
                // Target slice k is made from slices 2k and 2k + 1: a depth of 4 pairs 0 with 1
                // and 2 with 3.
                const ImageReference even(width, height, width * bpp, format, current + slice * (2 * k));
                const ImageReference odd(width, height, width * bpp, format, current + slice * (2 * k + 1));
                ImageReference to(nw, nh, nw * bpp, format, target);
                ImageReference half(nw, nh, nw * bpp, format, scratch.data());
                ImageReference::BlitImage(to, even, 2);
                if (2 * k + 1 < depth)
                {
                    ImageReference::BlitImage(half, odd, 2);
                    for (size_t b = 0; b < nextSlice; ++b)
                        target[b] = static_cast<uint8_t>((scratch[b] + target[b]) >> 1);
                }
            }
        }
        // The level just written becomes the next source. The old sizes must last until here,
        // because slice and next are computed from them.
        current = next;
        width = nw;
        height = nh;
        depth = nd;
    }
}
