/*
 * Reads and writes pixels of many texture formats, converting between their memory layout and
 * float or 8-bit RGBA colours. The single-pixel functions hold the layout knowledge in switches
 * over the format; the rectangle, wrapped and bilinear readers find addresses and call them.
 * Block-compressed data has no address for a pixel, so those readers go through
 * DecompressImageWindow, which returns a temporary RGBA window that the caller frees. Unsupported
 * formats are reported and leave the output as it was. No state is kept between calls.
 */
#include "engine/gfx/image/ImagePixels.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/FloatToHalfConverter.h"
#include "engine/gfx/image/Blitter.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/PVRTCDecompression.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
const char kUnsupportedWrite[] =
    "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float formats";
const char kUnsupportedRead[] = "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8, "
                                "RGBAFloat, RGBAHalf or one of supported compressed formats.";

// 1 / 255, so byte 255 maps to 1.0.
constexpr float kByteToUnit = 0.003921569f;

// The float and half helpers use memcpy because a pixel pointer need not be aligned for the type,
// and a cast would break the aliasing rules. Values keep the machine's byte order.
inline void StoreFloat(uint8_t* p, float v)
{
    std::memcpy(p, &v, 4);
}

inline float LoadFloat(const uint8_t* p)
{
    float v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void StoreHalf(uint8_t* p, float v)
{
    const uint16_t h = FloatToHalf(v);
    std::memcpy(p, &h, 2);
}

inline float LoadHalf(const uint8_t* p)
{
    uint16_t h;
    std::memcpy(&h, p, 2);
    return HalfToFloat(h);
}

// Writes the low byte first whatever the machine's byte order, and LoadWord reads it back the same
// way.
inline void StoreWord(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline uint32_t LoadWord(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}

// Clamps to 0..1, then rounds to the nearest step by adding a half before truncation. With maximum
// 15, 0.5 gives 7.5 + 0.5 = 8; 1.0 gives 15.5, cut to 15, so the result never exceeds its bit
// field.
inline uint32_t UnitToBits(float v, int maximum)
{
    if (v < 0.0f)
        return 0;
    if (v > 1.0f)
        return static_cast<uint32_t>(maximum);
    return static_cast<uint32_t>(v * static_cast<float>(maximum) + 0.5f);
}

inline uint8_t UnitToByte(float v)
{
    // NaN fails both tests of UnitToBits and would convert undefined: treat it as 0.
    if (std::isnan(v))
        return 0;
    return static_cast<uint8_t>(UnitToBits(v, 255));
}

bool IsBlockCompressed(TextureFormat format)
{
    return IsCompressedTextureFormat(format);
}

// Maps any coordinate into the image, by holding it at the edge or by repeating. For size 4, -1
// becomes 0 when clamped and 3 when repeated; 5 becomes 3 or 1.
inline int WrapCoordinate(int v, int size, bool clamp)
{
    if (clamp)
    {
        if (size < 1)
            return 0;
        return v < 0 ? 0 : (v > size - 1 ? size - 1 : v);
    }
    if (size == 0)
        return 0;
    // v - floor(v / size) * size, in 64 bits.
    int64_t r = static_cast<int64_t>(v) % size;
    // The % operator truncates toward zero, so a negative coordinate leaves a negative remainder
    // that needs one more size added.
    if (r < 0)
        r += size < 0 ? -static_cast<int64_t>(size) : size;
    return static_cast<int>(r);
}

// Assumes rows packed without padding and a format with whole bytes for each pixel. It checks no
// range, so coordinates must be wrapped or validated first. The 64-bit arithmetic keeps offsets in
// large images from overflowing an int.
inline const uint8_t* PixelAddress(const uint8_t* data, int width, TextureFormat format, int x, int y)
{
    const int64_t bpp = GetBytesPerPixel(format);
    return data + static_cast<int64_t>(width) * bpp * y + bpp * x;
}
} // namespace

// Stores channels in the byte order of the format and drops those it lacks. The packed 16-bit
// formats keep just the top bits of each byte, while SetImagePixel rounds: byte 15 becomes 0 in a
// 4-bit channel here, but 15 / 255 becomes 1 there.
void SetImagePixel32(uint8_t* p, uint8_t r, uint8_t g, uint8_t b, uint8_t a, TextureFormat format)
{
    switch (format)
    {
    case 1: p[0] = a; return;
    case 3: p[0] = r; p[1] = g; p[2] = b; return;
    case 4: p[0] = r; p[1] = g; p[2] = b; p[3] = a; return;
    case 5: p[0] = a; p[1] = r; p[2] = g; p[3] = b; return;
    case 8: p[0] = b; p[1] = g; p[2] = r; return;
    case 14: p[0] = b; p[1] = g; p[2] = r; p[3] = a; return;
    case 1000: p[0] = a; p[1] = b; p[2] = g; p[3] = r; return;
    case 2: StoreWord(p, (uint32_t(a >> 4) << 12) | (uint32_t(r >> 4) << 8) | (uint32_t(g >> 4) << 4) | (b >> 4)); return;
    case 13: StoreWord(p, (uint32_t(r >> 4) << 12) | (uint32_t(g >> 4) << 8) | (uint32_t(b >> 4) << 4) | (a >> 4)); return;
    // Five bits red, six green, five blue from the top. 255, 128, 0 gives 31 << 11 | 32 << 5 =
    // 0xFC00, stored as bytes 00 FC.
    case 7: StoreWord(p, (uint32_t(r >> 3) << 11) | (uint32_t(g >> 2) << 5) | (b >> 3)); return;
    case 15: StoreHalf(p, r * kByteToUnit); return;
    case 16: StoreHalf(p, r * kByteToUnit); StoreHalf(p + 2, g * kByteToUnit); return;
    case 17:
        StoreHalf(p, r * kByteToUnit); StoreHalf(p + 2, g * kByteToUnit);
        StoreHalf(p + 4, b * kByteToUnit); StoreHalf(p + 6, a * kByteToUnit);
        return;
    case 18: StoreFloat(p, r * kByteToUnit); return;
    case 19: StoreFloat(p, r * kByteToUnit); StoreFloat(p + 4, g * kByteToUnit); return;
    case 20:
        StoreFloat(p, r * kByteToUnit); StoreFloat(p + 4, g * kByteToUnit);
        StoreFloat(p + 8, b * kByteToUnit); StoreFloat(p + 12, a * kByteToUnit);
        return;
    case 23:
        StoreFloat(p, r * kByteToUnit); StoreFloat(p + 4, g * kByteToUnit); StoreFloat(p + 8, b * kByteToUnit);
        return;
    default: NUVRA_ERROR_MSG(kUnsupportedWrite); return;
    }
}

// Float and half formats store the value without clamping it to 0..1, so 2.5 survives in format 20
// but becomes 255 in format 4. The 8-bit formats are converted to bytes first and share the
// layouts of SetImagePixel32.
void SetImagePixel(uint8_t* p, const ColorRGBAf& c, TextureFormat format)
{
    switch (format)
    {
    case 1: p[0] = UnitToByte(c.a); return;
    case 3: case 4: case 5: case 8: case 14: case 1000:
        SetImagePixel32(p, UnitToByte(c.r), UnitToByte(c.g), UnitToByte(c.b), UnitToByte(c.a), format);
        return;
    case 2:
        StoreWord(p, (UnitToBits(c.a, 15) << 12) | (UnitToBits(c.r, 15) << 8) | (UnitToBits(c.g, 15) << 4) |
                         UnitToBits(c.b, 15));
        return;
    case 13:
        StoreWord(p, (UnitToBits(c.r, 15) << 12) | (UnitToBits(c.g, 15) << 8) | (UnitToBits(c.b, 15) << 4) |
                         UnitToBits(c.a, 15));
        return;
    case 7: StoreWord(p, (UnitToBits(c.r, 31) << 11) | (UnitToBits(c.g, 63) << 5) | UnitToBits(c.b, 31)); return;
    case 6: StoreFloat(p, c.a); StoreFloat(p + 4, c.r); StoreFloat(p + 8, c.g); StoreFloat(p + 12, c.b); return;
    case 20: StoreFloat(p, c.r); StoreFloat(p + 4, c.g); StoreFloat(p + 8, c.b); StoreFloat(p + 12, c.a); return;
    case 18: StoreFloat(p, c.r); return;
    case 19: StoreFloat(p, c.r); StoreFloat(p + 4, c.g); return;
    case 23: StoreFloat(p, c.r); StoreFloat(p + 4, c.g); StoreFloat(p + 8, c.b); return;
    case 15: StoreHalf(p, c.r); return;
    case 16: StoreHalf(p, c.r); StoreHalf(p + 2, c.g); return;
    case 17: StoreHalf(p, c.r); StoreHalf(p + 2, c.g); StoreHalf(p + 4, c.b); StoreHalf(p + 6, c.a); return;
    default: NUVRA_ERROR_MSG(kUnsupportedWrite); return;
    }
}

// Coordinates outside the image are not rejected: they land on the edge pixel or the repeated one.
// The row comes from GetRowPtr, so images with padded rows work here, unlike with PixelAddress.
void SetImagePixelAt(ImageReference& image, int x, int y, bool clamp, const ColorRGBAf& color)
{
    if (image.GetImageData() == nullptr)
        return;
    x = WrapCoordinate(x, image.GetWidth(), clamp);
    y = WrapCoordinate(y, image.GetHeight(), clamp);
    SetImagePixel(image.GetRowPtr(y) + static_cast<intptr_t>(GetBytesPerPixel(image.GetFormat())) * x, color,
                  image.GetFormat());
}

// Channels that a format lacks read as 1, so format 18 gives (r, 1, 1, 1) and format 1 gives white
// with the stored alpha.
void GetImagePixel(const uint8_t* p, TextureFormat format, ColorRGBAf& result)
{
    switch (format)
    {
    // The byte formats are decoded by GetImagePixel32, which in turn sends float and half formats
    // back here. A format must be decoded directly in one of the two; delegating it in both would
    // recurse without end.
    case 1: case 3: case 4: case 5: case 8: case 14:
    {
        ColorRGBA32 c;
        GetImagePixel32(p, format, c);
        result = ColorRGBAf(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        return;
    }
    case 2:
    {
        const uint32_t w = LoadWord(p);
        result = ColorRGBAf(((w >> 8) & 15) * 0.06666667f, ((w >> 4) & 15) * 0.06666667f, (w & 15) * 0.06666667f,
                            ((w >> 12) & 15) * 0.06666667f);
        return;
    }
    case 13:
    {
        const uint32_t w = LoadWord(p);
        result = ColorRGBAf(((w >> 12) & 15) * 0.06666667f, ((w >> 8) & 15) * 0.06666667f,
                            ((w >> 4) & 15) * 0.06666667f, (w & 15) * 0.06666667f);
        return;
    }
    case 7:
    {
        const uint32_t w = LoadWord(p);
        // The factors are 1 / 31 and 1 / 63, so a full 5-bit or 6-bit field reads as about 1.0.
        result = ColorRGBAf(((w >> 11) & 31) * 0.032258064f, ((w >> 5) & 63) * 0.015873017f, (w & 31) * 0.032258064f,
                            1.0f);
        return;
    }
    case 6: result = ColorRGBAf(LoadFloat(p + 4), LoadFloat(p + 8), LoadFloat(p + 12), LoadFloat(p)); return;
    case 20: result = ColorRGBAf(LoadFloat(p), LoadFloat(p + 4), LoadFloat(p + 8), LoadFloat(p + 12)); return;
    case 18: result = ColorRGBAf(LoadFloat(p), 1.0f, 1.0f, 1.0f); return;
    case 19: result = ColorRGBAf(LoadFloat(p), LoadFloat(p + 4), 1.0f, 1.0f); return;
    case 23: result = ColorRGBAf(LoadFloat(p), LoadFloat(p + 4), LoadFloat(p + 8), 1.0f); return;
    case 15: result = ColorRGBAf(LoadHalf(p), 1.0f, 1.0f, 1.0f); return;
    case 16: result = ColorRGBAf(LoadHalf(p), LoadHalf(p + 2), 1.0f, 1.0f); return;
    case 17: result = ColorRGBAf(LoadHalf(p), LoadHalf(p + 2), LoadHalf(p + 4), LoadHalf(p + 6)); return;
    default: NUVRA_ERROR_MSG(kUnsupportedRead); return;
    }
}

void GetImagePixel32(const uint8_t* p, TextureFormat format, ColorRGBA32& result)
{
    switch (format)
    {
    case 1: result = ColorRGBA32(255, 255, 255, p[0]); return;
    case 3: result = ColorRGBA32(p[0], p[1], p[2], 255); return;
    case 4: result = ColorRGBA32(p[0], p[1], p[2], p[3]); return;
    case 5: result = ColorRGBA32(p[1], p[2], p[3], p[0]); return;
    case 8: result = ColorRGBA32(p[2], p[1], p[0], 255); return;
    case 14: result = ColorRGBA32(p[2], p[1], p[0], p[3]); return;
    case 2:
    {
        const uint32_t w = LoadWord(p);
        // Multiplying by 17 repeats the four bits in both halves of the byte: 8 becomes 136 (0x88)
        // and 15 becomes 255.
        result = ColorRGBA32(uint8_t(((w >> 8) & 15) * 17), uint8_t(((w >> 4) & 15) * 17), uint8_t((w & 15) * 17),
                             uint8_t(((w >> 12) & 15) * 17));
        return;
    }
    case 13:
    {
        const uint32_t w = LoadWord(p);
        result = ColorRGBA32(uint8_t(((w >> 12) & 15) * 17), uint8_t(((w >> 8) & 15) * 17),
                             uint8_t(((w >> 4) & 15) * 17), uint8_t((w & 15) * 17));
        return;
    }
    case 7:
    {
        const uint32_t w = LoadWord(p);
        const uint32_t r = (w >> 11) & 31, g = (w >> 5) & 63, b = w & 31;
        // The top bits are repeated in the freed low bits so the range reaches 255: red 31 gives
        // 248 | 7 = 255, and red 16 gives 128 | 4 = 132.
        result = ColorRGBA32(uint8_t((r << 3) | (r >> 2)), uint8_t((g << 2) | (g >> 4)), uint8_t((b << 3) | (b >> 2)),
                             255);
        return;
    }
    case 6: case 15: case 16: case 17: case 18: case 19: case 20: case 23:
    {
        ColorRGBAf c(0.0f, 0.0f, 0.0f, 0.0f);
        GetImagePixel(p, format, c);
        result = ColorRGBA32(c);
        return;
    }
    default: NUVRA_ERROR_MSG(kUnsupportedRead); return;
    }
}

// Starts from zero, so an unsupported format returns transparent black after the report. The float
// version below does the same.
ColorRGBA32 GetImagePixel32(const uint8_t* pixel, TextureFormat format)
{
    ColorRGBA32 c(0, 0, 0, 0);
    GetImagePixel32(pixel, format, c);
    return c;
}

ColorRGBAf GetImagePixel(const uint8_t* pixel, TextureFormat format)
{
    ColorRGBAf c(0.0f, 0.0f, 0.0f, 0.0f);
    GetImagePixel(pixel, format, c);
    return c;
}

// Returns RGBA bytes covering at least the requested rectangle, or null with the outputs zeroed.
// Pixel (px, py) lies at ((px - originX) + (py - originY) * windowWidth) * 4. The caller owns the
// buffer and must release it with FreeMemory under kMemTempAlloc. For PVRTC the rectangle is
// ignored and the whole image is decoded, with origin 0, 0.
uint8_t* DecompressImageWindow(const uint8_t* data, int width, int height, TextureFormat format, int x, int y, int w,
                               int h, int& originX, int& originY, int& windowWidth)
{
    originX = originY = windowWidth = 0;
    if (data == nullptr || width <= 0 || height <= 0)
        return nullptr;
    if (IsPVRTCTextureFormat(format))
    {
        const size_t bytes = static_cast<size_t>(width) * height * 4;
        uint8_t* out = static_cast<uint8_t*>(AllocateMemory(bytes, 16, kMemTempAlloc));
        if (out == nullptr)
            return nullptr;
        // The new buffer has no defined contents, so it is cleared when the decoder reports 0.
        if (DecompressPVRTCToRGBA32(format, width, height, data, width, height, out) == 0)
            std::memset(out, 0, bytes);
        windowWidth = width;
        return out;
    }
    // No block decoder exists for the other compressed formats: the window holds zeros.
    const int b = GetTextureFormatBlockSize(format);
    // Widens the rectangle to whole blocks: with b = 4, x = 5 and w = 4 it spans 4 to 12. The
    // window may reach past the image edge, so its width must be taken from windowWidth, not from
    // the image.
    const int x0 = (x / b) * b;
    const int y0 = (y / b) * b;
    const int x1 = ((x + w + b - 1) / b) * b;
    const int y1 = ((y + h + b - 1) / b) * b;
    if (x1 <= x0 || y1 <= y0)
        return nullptr;
    const size_t bytes = static_cast<size_t>(x1 - x0) * (y1 - y0) * 4;
    uint8_t* out = static_cast<uint8_t*>(AllocateMemory(bytes, 16, kMemTempAlloc));
    if (out == nullptr)
        return nullptr;
    std::memset(out, 0, bytes);
    originX = x0;
    originY = y0;
    windowWidth = x1 - x0;
    return out;
}

// Wraps or clamps the coordinates, so positions outside the image are valid; null data gives
// zeros. A compressed format allocates and frees a window on each call, and PVRTC decodes the
// entire image for one pixel, so larger areas are better read through GetImagePixels.
ColorRGBAf GetTextureDataPixel(const uint8_t* data, int width, int height, TextureFormat format, bool clamp, int x,
                               int y)
{
    ColorRGBAf result(0.0f, 0.0f, 0.0f, 0.0f);
    if (data == nullptr)
        return result;
    x = WrapCoordinate(x, width, clamp);
    y = WrapCoordinate(y, height, clamp);
    if (IsBlockCompressed(format))
    {
        int ox, oy, ww;
        uint8_t* window = DecompressImageWindow(data, width, height, format, x, y, 1, 1, ox, oy, ww);
        if (window == nullptr)
            return result;
        const uint8_t* p = window + (static_cast<size_t>(x - ox) + static_cast<size_t>(y - oy) * ww) * 4;
        result = ColorRGBAf(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
        FreeMemory(window, kMemTempAlloc);
        return result;
    }
    GetImagePixel(PixelAddress(data, width, format, x, y), format, result);
    return result;
}

namespace
{
// The argument checks of rectangle reads; false after the report.
bool CheckPixelRectangle(int width, int height, int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
    {
        NUVRA_ERROR_MSG("Width and height must be positive");
        return false;
    }
    // Summed in 64 bits because x + w can exceed an int, as with x = INT_MAX and w = 1. A
    // rectangle ending exactly at the border passes: x = 6, w = 2 in width 8.
    const int64_t right = int64_t(x) + w;
    const int64_t top = int64_t(y) + h;
    const bool overflow = right > INT_MAX || top > INT_MAX;
    if (x >= 0 && y >= 0 && right <= width && top <= height && !overflow)
        return true;
    // Later checks overwrite earlier text, so the last violated bound is the one reported. The
    // buffer cannot stay empty: a sum above INT_MAX is also above width or height.
    char message[255] = "";
    if (x < 0)
        std::snprintf(message, sizeof(message), "Texture rectangle is out of bounds (%d < 0)", x);
    if (y < 0)
        std::snprintf(message, sizeof(message), "Texture rectangle is out of bounds (%d < 0)", y);
    if (right > width)
        std::snprintf(message, sizeof(message), "Texture rectangle is out of bounds (%d + %d > %d)", x, w, width);
    if (top > height)
        std::snprintf(message, sizeof(message), "Texture rectangle is out of bounds (%d + %d > %d)", y, h, height);
    NUVRA_ERROR_MSG(message);
    return false;
}

// Decodes one window for the whole rectangle, then writes w * h results to `out` without gaps, row
// y first. `convert` receives a pointer to four bytes in R, G, B, A order.
template <typename Out, typename Convert>
bool ReadCompressedRectangle(const uint8_t* data, int width, int height, TextureFormat format, int x, int y, int w,
                             int h, Out* out, Convert convert)
{
    int ox, oy, ww;
    uint8_t* window = DecompressImageWindow(data, width, height, format, x, y, w, h, ox, oy, ww);
    if (window == nullptr)
        return false;
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px)
            *out++ = convert(window + (static_cast<size_t>(px - ox) + static_cast<size_t>(py - oy) * ww) * 4);
    FreeMemory(window, kMemTempAlloc);
    return true;
}
} // namespace

bool GetImagePixels(const uint8_t* data, int width, int height, TextureFormat format, int x, int y, int w, int h,
                    ColorRGBAf* out)
{
    // The rectangle check runs first and reports its own error; null pointers fail without a
    // message.
    if (!CheckPixelRectangle(width, height, x, y, w, h) || data == nullptr || out == nullptr)
        return false;
    if (IsBlockCompressed(format))
        return ReadCompressedRectangle(data, width, height, format, x, y, w, h, out, [](const uint8_t* p) {
            return ColorRGBAf(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
        });
    // Checked once before the loop, so an unsupported format gives one report instead of one for
    // each pixel, and `out` stays untouched. The list is narrower than that of GetImagePixel:
    // formats 2 and 13, for instance, are refused here.
    switch (format)
    {
    case 1: case 3: case 4: case 5: case 7: case 14: case 17: case 20: break;
    default: NUVRA_ERROR_MSG(kUnsupportedRead); return false;
    }
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px)
            GetImagePixel(PixelAddress(data, width, format, px, py), format, *out++);
    return true;
}

// Follows the same steps and accepts the same formats as the float version, but 8-bit channels are
// copied without passing through floats.
bool GetImagePixels32(const uint8_t* data, int width, int height, TextureFormat format, int x, int y, int w, int h,
                      ColorRGBA32* out)
{
    if (!CheckPixelRectangle(width, height, x, y, w, h) || data == nullptr || out == nullptr)
        return false;
    if (IsBlockCompressed(format))
        return ReadCompressedRectangle(data, width, height, format, x, y, w, h, out,
                                       [](const uint8_t* p) { return ColorRGBA32(p[0], p[1], p[2], p[3]); });
    switch (format)
    {
    case 1: case 3: case 4: case 5: case 7: case 14: case 17: case 20: break;
    default: NUVRA_ERROR_MSG(kUnsupportedRead); return false;
    }
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px)
            GetImagePixel32(PixelAddress(data, width, format, px, py), format, *out++);
    return true;
}

// Blends the four pixels around (width * u, height * v). There is no half-pixel shift, so a whole
// coordinate hits a pixel exactly: width 4 and u = 0.5 gives x = 2 with no share of pixel 3. Null
// data blends four zero colours.
ColorRGBAf GetImagePixelBilinear(const uint8_t* data, int width, int height, TextureFormat format, bool clamp, float u,
                                 float v)
{
    const float fx = static_cast<float>(width) * u;
    const float fy = static_cast<float>(height) * v;
    auto floorOf = [](float f) {
        // Truncation alone would round negative values up; subtracting almost 1 first gives the
        // floor: -0.25 becomes about -1.25, then -1. The limits below also leave room for the ix +
        // 1 and iy + 1 that follow.
        const float t = f < 0.0f ? f - 0.99999994f : f;
        if (!(t > -2147483520.0f && t < 2147483520.0f))
            return 0; // NaN or beyond int: sample the origin
        return static_cast<int>(t);
    };
    const int ix = floorOf(fx);
    const int iy = floorOf(fy);
    ColorRGBAf c[4] = {ColorRGBAf(0, 0, 0, 0), ColorRGBAf(0, 0, 0, 0), ColorRGBAf(0, 0, 0, 0), ColorRGBAf(0, 0, 0, 0)};
    // This order, lower row first and left before right, matches how GetImagePixels fills `c` when
    // a compressed 2 x 2 square lies fully inside the image. At the borders each pixel is fetched
    // alone so that it can wrap or clamp.
    const int sx[4] = {ix, ix + 1, ix, ix + 1};
    const int sy[4] = {iy, iy, iy + 1, iy + 1};
    if (data != nullptr)
    {
        if (!IsBlockCompressed(format))
        {
            for (int k = 0; k < 4; ++k)
            {
                const int px = WrapCoordinate(sx[k], width, clamp);
                const int py = WrapCoordinate(sy[k], height, clamp);
                GetImagePixel(PixelAddress(data, width, format, px, py), format, c[k]);
            }
        }
        else if (ix >= 0 && iy >= 0 && int64_t(ix) + 2 <= width && int64_t(iy) + 2 <= height)
            GetImagePixels(data, width, height, format, ix, iy, 2, 2, c);
        else
            for (int k = 0; k < 4; ++k)
                c[k] = GetTextureDataPixel(data, width, height, format, clamp, sx[k], sy[k]);
    }
    // Fractions are measured from the floor, so -0.25 gives -0.25 - (-1) = 0.75, mostly the
    // right-hand pixel.
    const float s = fx - static_cast<float>(ix);
    const float t = fy - static_cast<float>(iy);
    // With s = 0.25 and t = 0.5 the weights are 0.375, 0.125, 0.375 and 0.125, which add up to 1.
    return (c[0] * (1.0f - s) + c[1] * s) * (1.0f - t) + (c[2] * (1.0f - s) + c[3] * s) * t;
}
