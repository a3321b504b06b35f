/*
 * Answers size questions about numeric texture formats and copies images between the formats it
 * can convert. The copy decodes each pixel to four RGBA bytes and encodes those for the
 * destination, so a format needs one reader and one writer instead of a routine per pair. The
 * price is that float formats are reduced to 8 bits and to the range 0..1 on the way.
 */
#include "engine/gfx/textures/ImageOperations.h"

#include <cstring>

// Gives 0 for block-compressed and unknown formats, which have no whole-byte pixel size; callers
// must test for it before stepping through pixels.
int GetBytesPerPixel(int format)
{
    switch (format)
    {
    case 1: return 1;
    case 2: case 7: case 9: case 13: case 15: return 2;
    case 3: return 3;
    case 4: case 5: case 14: case 16: case 18: return 4;
    case 17: case 19: return 8;
    case 23: return 12;
    case 6: case 20: return 16;
    default: return 0;
    }
}

bool IsPVRTCTextureFormat(int format)
{
    return format >= 30 && format <= 33;
}

bool IsCompressedTextureFormat(int format)
{
    return (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || (format >= 41 && format <= 59);
}

int GetTextureFormatBlockSize(int format)
{
    if (format == 30 || format == 31)
        return 16;
    if (format == 32 || format == 33)
        return 8;
    return IsCompressedTextureFormat(format) ? 4 : 1;
}

namespace
{
// Bytes of one 4x4 (or ASTC) block.
int CompressedBlockBytes(int format)
{
    switch (format)
    {
    case 10: case 34: case 35: case 41: case 42: case 45: case 46: return 8;
    default: return 16;
    }
}

// Formats 48 to 59 are two runs of six with the same sides, so 50 and 56 both give 6. Lower
// formats must not be passed.
int AstcBlockSide(int format)
{
    static const int kSides[6] = {4, 5, 6, 8, 10, 12};
    return kSides[(format - 48) % 6];
}
} // namespace

int64_t GetImageByteSize(int width, int height, int format)
{
    if (width < 0 || height < 0)
        return 0;
    // The products are formed in 64 bits, since 65536 x 65536 pixels of 4 bytes exceed an int.
    const int64_t w = width;
    const int64_t h = height;
    if (IsPVRTCTextureFormat(format))
    {
        // 2-bit images are at least 16x8 pixels, 4-bit ones 8x8; both padded to whole blocks.
        const bool twoBit = format <= 31;
        // A 4 x 4 image therefore takes 32 bytes in either depth: 16 * 8 * 2 / 8 or 8 * 8 * 4 / 8.
        const int64_t pw = w < (twoBit ? 16 : 8) ? (twoBit ? 16 : 8) : w;
        const int64_t ph = h < 8 ? 8 : h;
        return pw * ph * (twoBit ? 2 : 4) / 8;
    }
    if (format >= 48 && format <= 59)
    {
        const int64_t side = AstcBlockSide(format);
        // Partial blocks count as whole ones: 100 x 100 with side 6 is 17 * 17 blocks, 4624 bytes.
        return ((w + side - 1) / side) * ((h + side - 1) / side) * 16;
    }
    if (IsCompressedTextureFormat(format))
        return ((w + 3) / 4) * ((h + 3) / 4) * CompressedBlockBytes(format);
    return w * h * GetBytesPerPixel(format);
}

int GetRowBytes(int width, int format)
{
    return width * GetBytesPerPixel(format);
}

namespace
{
// Infinity becomes 65504, the largest finite half, and NaN becomes 0, so the result is always
// finite.
float HalfToFloat(uint16_t half)
{
    const uint32_t sign = (half >> 15) & 1u;
    const int exponent = (half >> 10) & 0x1F;
    const uint32_t mantissa = half & 0x3FFu;
    float value;
    if (exponent == 0)
        value = static_cast<float>(mantissa) / 1024.0f / 16384.0f;
    else if (exponent == 31)
        value = mantissa != 0 ? 0.0f : 65504.0f;
    else
    {
        // Splitting at 15 keeps the shift count from going negative. 0x3800 has exponent 14 and
        // gives 1 / 2, 0x4000 has 16 and gives 2.
        const float scale = exponent >= 15 ? static_cast<float>(1u << (exponent - 15))
                                           : 1.0f / static_cast<float>(1u << (15 - exponent));
        value = (1.0f + static_cast<float>(mantissa) / 1024.0f) * scale;
    }
    return sign != 0 ? -value : value;
}

uint8_t UnitToByte(float value)
{
    // The negated test also catches NaN, which would fail a plain `value <= 0`.
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 255;
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

// Reads one pixel as RGBA bytes; false for a format this conversion does not know.
bool ReadPixelRGBA(int format, const uint8_t* p, uint8_t out[4])
{
    switch (format)
    {
    // An alpha-only pixel reads as white, and the writer keeps just the alpha for this format.
    case 1: out[0] = out[1] = out[2] = 255; out[3] = p[0]; return true;
    case 3: out[0] = p[0]; out[1] = p[1]; out[2] = p[2]; out[3] = 255; return true;
    case 4: std::memcpy(out, p, 4); return true;
    case 5: out[0] = p[1]; out[1] = p[2]; out[2] = p[3]; out[3] = p[0]; return true;
    case 14: out[0] = p[2]; out[1] = p[1]; out[2] = p[0]; out[3] = p[3]; return true;
    case 17:
        for (int c = 0; c < 4; ++c)
        {
            uint16_t half;
            std::memcpy(&half, p + c * 2, 2);
            out[c] = UnitToByte(HalfToFloat(half));
        }
        return true;
    case 20:
        for (int c = 0; c < 4; ++c)
        {
            float value;
            std::memcpy(&value, p + c * 4, 4);
            out[c] = UnitToByte(value);
        }
        return true;
    default: return false;
    }
}

uint16_t FloatToHalf(float value)
{
    // Values here are in 0..1: normal halves or zero.
    if (!(value > 0.0f))
        return 0;
    int exponent = 0;
    float mantissa = value;
    // Doubles the value into 1..2 while counting the exponent down: 0.5 becomes 1.0 with exponent
    // -1, encoded as 0x3800. The smallest non-zero input from the writer, 1 / 255, stops at -8,
    // far from the -14 limit.
    while (mantissa < 1.0f && exponent > -14)
    {
        mantissa *= 2.0f;
        --exponent;
    }
    if (mantissa < 1.0f)
        return static_cast<uint16_t>(mantissa * 1024.0f + 0.5f);
    const uint32_t bits = static_cast<uint32_t>((mantissa - 1.0f) * 1024.0f + 0.5f);
    // The addition matters: when rounding makes bits 1024, the carry moves into the exponent and
    // gives the next power of two.
    return static_cast<uint16_t>(((exponent + 15) << 10) + bits);
}

bool WritePixelRGBA(int format, const uint8_t in[4], uint8_t* p)
{
    switch (format)
    {
    case 17:
        for (int c = 0; c < 4; ++c)
        {
            const uint16_t half = FloatToHalf(static_cast<float>(in[c]) / 255.0f);
            std::memcpy(p + c * 2, &half, 2);
        }
        return true;
    case 20:
        for (int c = 0; c < 4; ++c)
        {
            const float value = static_cast<float>(in[c]) / 255.0f;
            std::memcpy(p + c * 4, &value, 4);
        }
        return true;
    case 1: p[0] = in[3]; return true;
    case 3: p[0] = in[0]; p[1] = in[1]; p[2] = in[2]; return true;
    case 4: std::memcpy(p, in, 4); return true;
    case 5: p[0] = in[3]; p[1] = in[0]; p[2] = in[1]; p[3] = in[2]; return true;
    case 14: p[0] = in[2]; p[1] = in[1]; p[2] = in[0]; p[3] = in[3]; return true;
    default: return false;
    }
}
} // namespace

// Handles equal sizes with scale mode 0 and returns false otherwise, leaving the destination
// untouched. Even equal formats pass through bytes: a float of 0.25 becomes 64 and comes back as
// about 0.251.
bool ImageReference::BlitImage(const ImageReference& source, ImageReference& destination, int scaleMode)
{
    if (scaleMode != 0 || source.width != destination.width || source.height != destination.height ||
        source.data == nullptr || destination.data == nullptr)
        return false;
    uint8_t probe[4] = {0, 0, 0, 255};
    // A trial pixel tests both formats before the destination is written, so the loop can ignore
    // the results. Sixteen bytes hold the largest pixel, format 20.
    uint8_t scratch[16] = {};
    if (!ReadPixelRGBA(source.format, scratch, probe) || !WritePixelRGBA(destination.format, probe, scratch))
        return false;
    const int srcBpp = GetBytesPerPixel(source.format);
    const int dstBpp = GetBytesPerPixel(destination.format);
    for (int y = 0; y < source.height; ++y)
    {
        // Rows are found through rowBytes, so either image may have padding after its pixels.
        const uint8_t* in = source.data + static_cast<int64_t>(y) * source.rowBytes;
        uint8_t* out = destination.data + static_cast<int64_t>(y) * destination.rowBytes;
        for (int x = 0; x < source.width; ++x)
        {
            uint8_t rgba[4];
            ReadPixelRGBA(source.format, in + x * srcBpp, rgba);
            WritePixelRGBA(destination.format, rgba, out + x * dstBpp);
        }
    }
    return true;
}
