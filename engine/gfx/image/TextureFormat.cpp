/*
 * Answers questions about texture formats and computes the storage that images and mip chains
 * need. The size functions share one 64-bit calculation per level and narrow the result to 32 bits
 * only after a range check. Mip chains add up those levels, with the level count taken from the
 * longest edge.
 */
#include "engine/gfx/image/TextureFormat.h"

#include <climits>

int GetBytesPerPixel(TextureFormat format)
{
    switch (format)
    {
    case 1: return 1;
    case 2: case 7: case 9: case 13: case 15: case 21: return 2;
    case 3: case 8: return 3;
    case 4: case 5: case 14: case 16: case 18: case 1000: return 4;
    case 17: case 19: return 8;
    case 23: return 12;
    case 6: case 20: return 16;
    default: return 0;
    }
}

// Block-compressed formats give 0, as they have no size per pixel.
int GetRowBytesFromWidthAndFormat(int width, TextureFormat format)
{
    return width * GetBytesPerPixel(format);
}

bool IsValidTextureFormat(TextureFormat format)
{
    return (format >= 1 && format <= 22) || (format >= 30 && format <= 36) || (format >= 41 && format <= 61);
}

int GetTextureFormatBlockSize(TextureFormat format)
{
    if ((format >= 10 && format <= 12) || (format >= 34 && format <= 36) || (format >= 41 && format <= 47))
        return 4;
    return 1;
}

// PVRTC needs at least two blocks along an edge: 2 * 8 pixels at 2 bits, 2 * 4 at 4 bits.
int GetMinimumTextureMipSize(TextureFormat format)
{
    if (format == 30 || format == 31)
        return 16;
    if (format == 32 || format == 33)
        return 8;
    return GetTextureFormatBlockSize(format);
}

bool HasAlphaTextureFormat(TextureFormat format)
{
    switch (format)
    {
    case 1: case 2: case 4: case 5: case 6: case 9: case 11: case 12: case 13: case 14: case 17: case 20:
    case 31: case 33: case 36: case 46: case 47:
        return true;
    default:
        return format >= 54 && format <= 59;
    }
}

bool IsFloatTextureFormat(TextureFormat format)
{
    return format == 6 || format == 18 || format == 19 || format == 20 || format == 23;
}

bool IsCompressedTextureFormat(TextureFormat format)
{
    return (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || (format >= 41 && format <= 59);
}

bool IsPVRTCTextureFormat(TextureFormat format)
{
    return format >= 30 && format <= 33;
}

bool IsImageTextureFormat(TextureFormat format)
{
    return (format >= 1 && format <= 8) || (format >= 13 && format <= 21) || format == 23 || format == 1000;
}

namespace
{
// Counts the halvings until 1 is left: 1 gives 0, 5 gives 2, and an empty edge gives -1.
int FloorLog2OrMinusOne(int edge)
{
    if (edge <= 0)
        return -1;
    int log = 0;
    while ((edge >> 1) != 0)
    {
        edge >>= 1;
        ++log;
    }
    return log;
}

// Exact bytes of one level in 64 bits (edges are 32-bit, so no product overflows).
int64_t ImageSize64(int64_t w, int64_t h, TextureFormat format)
{
    // Partly covered 4 x 4 blocks count in full: a 5 x 5 image takes 2 * 2 = 4 blocks.
    const int64_t blocks = ((w + 3) / 4) * ((h + 3) / 4);
    auto atLeast = [](int64_t v, int64_t m) { return v < m ? m : v; };
    switch (format)
    {
    case 11: case 12: case 36: return blocks * 16;
    case 10: case 35: return blocks * 8;
    // Small images are charged for 16 x 8 pixels, or 8 x 8 in the 4-bit case; both come to 32
    // bytes, the 2 x 2 blocks that the PVRTC decoder addresses.
    case 30: case 31: return (atLeast(h, 8) * 2 * atLeast(w, 16) + 7) / 8;
    case 32: case 33: return (atLeast(h, 8) * 4 * atLeast(w, 8) + 7) / 8;
    case 34: case 41: case 42: case 45: case 46: return (atLeast(h, 4) * 4 * atLeast(w, 4) + 7) / 8;
    case 43: case 44: case 47: return (atLeast(h, 4) * 8 * atLeast(w, 4) + 7) / 8;
    case 21: return w * h * 2;
    case 48: case 54: return blocks * 16;
    // A block takes 16 bytes whatever its footprint, so larger footprints mean fewer bits per
    // pixel. An 11 x 11 image in 5 x 5 blocks needs 3 * 3 * 16 = 144 bytes.
    case 49: case 55: return ((w + 4) / 5) * ((h + 4) / 5) * 16;
    case 50: case 56: return ((w + 5) / 6) * ((h + 5) / 6) * 16;
    case 51: case 57: return ((w + 7) / 8) * ((h + 7) / 8) * 16;
    case 52: case 58: return ((w + 9) / 10) * ((h + 9) / 10) * 16;
    case 53: case 59: return ((w + 11) / 12) * ((h + 11) / 12) * 16;
    default: return h * (w * GetBytesPerPixel(format));
    }
}
} // namespace

// The longest edge decides: 256 x 64 x 1 gives 1 + 8 = 9 levels.
int CalculateMipMapCount(int width, int height, int depth)
{
    int largest = FloorLog2OrMinusOne(width);
    const int h = FloorLog2OrMinusOne(height);
    const int d = FloorLog2OrMinusOne(depth);
    if (h > largest)
        largest = h;
    if (d > largest)
        largest = d;
    return 1 + largest;
}

int CalculateImageSize(int width, int height, TextureFormat format)
{
    if (width < 0 || height < 0)
        return 0;
    // The limit is tested before narrowing: 32768 x 32768 in RGBA32 is 2^32 bytes, which would
    // wrap to 0 or worse in 32 bits, and is answered with 0.
    const int64_t size = ImageSize64(width, height, format);
    return size > INT_MAX ? 0 : static_cast<int>(size);
}

int CalculateImageMipMapSize(int width, int height, TextureFormat format, int levelCount)
{
    if (width <= 0 || height <= 0 || levelCount <= 0)
        return 0;
    int64_t sum = 0;
    for (int i = 0; i < levelCount; ++i)
    {
        // Shifting a 32-bit value by 32 or more is undefined, so high levels take 0 directly.
        const int w = i < 31 ? width >> i : 0;
        const int h = i < 31 ? height >> i : 0;
        // Adds the remaining levels in one step, which keeps a huge level count from looping. For
        // 4 x 4 RGBA32 with 5 levels the sum is 64 + 16 + 3 * 4 = 92.
        if (w <= 1 && h <= 1)
        {
            // Every remaining level is 1 x 1.
            sum += ImageSize64(1, 1, format) * (levelCount - i);
            break;
        }
        // The shorter edge reaches 0 first and is held at 1: level 2 of 8 x 2 is 2 x 1.
        sum += ImageSize64(w > 1 ? w : 1, h > 1 ? h : 1, format);
        if (sum > INT_MAX)
            return 0;
    }
    // Tested again because the break above skips the check inside the loop.
    return sum > INT_MAX ? 0 : static_cast<int>(sum);
}

int CalculateFullMipChainSize(int width, int height, TextureFormat format)
{
    return CalculateImageMipMapSize(width, height, format, CalculateMipMapCount(width, height, 1));
}
