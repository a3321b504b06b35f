/*
 * Copies, converts, scales, clears and flips images whose pixel layouts are described by one table
 * of channel masks. BlitterCopy turns both images into BlitterImage views and picks a path:
 * row-wise memmove for equal layouts, a RowConversion for integer layouts of equal size,
 * ScaleInteger for scaled integer images, and BlitterCopyFloat as soon as one side is float or
 * half. Integer conversions meet in BGRA32, so a layout needs just one function to it and one from
 * it. The luminance weights must be built before a luminance conversion runs, which is why
 * BlitterCopy and BlitterClear build them first. Layout 0 means no usable layout and makes the
 * entry points return without touching pixels.
 */
#include "engine/gfx/image/Blitter.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/gfx/image/ImageReference.h"
#include "engine/gfx/image/ImageScaling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <vector>

namespace
{
// Flags in the top bits of a descriptor's word. The low bits of the same word hold the bits per
// pixel, so a flag must stay clear of bits 0 to 15, which LayoutBytes reads.
enum : uint32_t
{
    kBlitInteger = 0x80000000u,
    kBlitHalf = 0x40000000u,
    kBlitFloat = 0x20000000u,
    kBlitMasks = 0x10000000u,
    kBlitSingle = 0x08000000u,
};

// For integer layouts each mask marks the channel's bits inside the little-endian pixel word, and
// a zero mask means the layout lacks that channel. For float and half layouts each mask is a
// single bit whose position is the element index: layout 20 has {2, 4, 8, 1}, so R is element 1, G
// is 2, B is 3 and A is 0.
struct BlitterFormatDescriptor
{
    uint32_t word;
    uint32_t mask[4]; // R, G, B, A
};

constexpr int kBlitterLayoutCount = 24;
// The index in this table is the BlitterFormat value. The switches below, the range tests for
// float and half layouts and the two texture format mappings all use these numbers, so entries
// cannot be reordered or inserted on their own.
constexpr BlitterFormatDescriptor kBlitterFormats[kBlitterLayoutCount] = {
    {0, {0, 0, 0, 0}},
    {kBlitInteger | kBlitSingle | 8, {0, 0, 0, 0xFF}},
    {kBlitInteger | kBlitSingle | 8, {0, 0, 0xFF, 0}},
    {kBlitInteger | kBlitMasks | 8, {0xE0, 0x1C, 0x03, 0}},
    {kBlitInteger | kBlitMasks | 16, {0xF800, 0x07E0, 0x001F, 0}},
    {kBlitInteger | kBlitMasks | 24, {0xFF0000, 0xFF00, 0xFF, 0}},
    {kBlitInteger | kBlitMasks | 24, {0xFF, 0xFF00, 0xFF0000, 0}},
    {kBlitInteger | kBlitMasks | 16, {0x7C00, 0x03E0, 0x001F, 0x8000}},
    {kBlitInteger | kBlitMasks | 16, {0x0F00, 0x00F0, 0x000F, 0xF000}},
    {kBlitInteger | kBlitMasks | 16, {0xF000, 0x0F00, 0x00F0, 0x000F}},
    {kBlitInteger | kBlitMasks | 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}},
    {kBlitInteger | kBlitMasks | 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000u}},
    {kBlitInteger | kBlitMasks | 32, {0xFF00, 0xFF0000, 0xFF000000u, 0xFF}},
    {kBlitInteger | kBlitMasks | 32, {0xFF000000u, 0xFF0000, 0xFF00, 0xFF}},
    {kBlitInteger | kBlitMasks | 16, {0xFF, 0xFF00, 0, 0}},
    {kBlitInteger | kBlitMasks | 16, {0xFF00, 0xFF, 0, 0}},
    {kBlitFloat | kBlitMasks | 32, {1, 0, 0, 0}},
    {kBlitFloat | kBlitMasks | 64, {1, 2, 0, 0}},
    {kBlitFloat | kBlitMasks | 96, {1, 2, 4, 0}},
    {kBlitFloat | kBlitMasks | 128, {1, 2, 4, 8}},
    {kBlitFloat | kBlitMasks | 128, {2, 4, 8, 1}},
    {kBlitHalf | kBlitMasks | 16, {1, 0, 0, 0}},
    {kBlitHalf | kBlitMasks | 32, {1, 2, 0, 0}},
    {kBlitHalf | kBlitMasks | 64, {1, 2, 4, 8}},
};

constexpr BlitterFormat kLayoutBGRA32 = 10;

// Relies on the float layouts (16 to 20) and the half layouts (21 to 23) being neighbours in the
// table.
bool IsFloatOrHalfLayout(BlitterFormat layout)
{
    return layout >= 16 && layout <= 23;
}

// Returns the index of the highest set bit, or -1 for an empty mask. The zero test is needed
// because __builtin_clz is undefined for 0; DescribeFloatLayout uses the -1 as its mark for a
// missing channel.
int TopBit(uint32_t mask)
{
    return mask == 0 ? -1 : 31 - __builtin_clz(mask);
}

int BitCount(uint32_t mask)
{
    return __builtin_popcount(mask);
}

// ---- luminance --------------------------------------------------------------------------------

struct LuminanceWeights
{
    // One table per channel holds the weighted contribution of each byte value, so Luminance needs
    // three lookups and two additions.
    uint8_t r[256], g[256], b[256];
};
LuminanceWeights g_Luminance;
bool g_LuminanceBuilt = false;

// Does its work on the first call and returns at once afterwards. It has to run before Luminance,
// which reads the tables without checking the flag.
void BuildLuminanceWeights()
{
    if (g_LuminanceBuilt)
        return;
    for (int i = 0; i < 256; ++i)
    {
        // Each product is truncated on its own. For 255 the three entries are 76, 149 and 29, so
        // the largest sum is 254 and Luminance cannot overflow its byte.
        g_Luminance.r[i] = static_cast<uint8_t>(static_cast<float>(i) * 0.299f);
        g_Luminance.g[i] = static_cast<uint8_t>(static_cast<float>(i) * 0.587f);
        g_Luminance.b[i] = static_cast<uint8_t>(static_cast<float>(i) * 0.114f);
    }
    g_LuminanceBuilt = true;
}

inline uint8_t Luminance(uint8_t r, uint8_t g, uint8_t b)
{
    return static_cast<uint8_t>(g_Luminance.r[r] + g_Luminance.g[g] + g_Luminance.b[b]);
}

// ---- integer channel helpers ------------------------------------------------------------------

// A channel of `bits` (4 to 8) widened to 8 bits by repeating its top bits.
inline uint32_t WidenTo8(uint32_t v, int bits)
{
    // With 5 bits, 31 becomes (31 << 3) | (31 >> 2) = 248 | 7 = 255 and 0 stays 0, so the full
    // range is reached. Below 4 bits the second shift count would be negative, which is undefined,
    // hence the lower limit.
    return bits >= 8 ? v : (v << (8 - bits)) | (v >> (2 * bits - 8));
}

// Reads a pixel of 1 to 4 bytes as a little-endian word, the order the masks are written for.
// Three-byte pixels are put together byte by byte so that the read does not run past the pixel,
// and memcpy permits unaligned addresses.
inline uint32_t LoadPixel(const uint8_t* p, int bytes)
{
    switch (bytes)
    {
    case 1: return p[0];
    case 2: return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
    case 3: return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    default: { uint32_t v; std::memcpy(&v, p, 4); return v; }
    }
}

// The counterpart of LoadPixel: it writes exactly `bytes` bytes and drops the higher bits of the
// word.
inline void StorePixel(uint8_t* p, int bytes, uint32_t v)
{
    switch (bytes)
    {
    case 1: p[0] = static_cast<uint8_t>(v); break;
    case 2: p[0] = static_cast<uint8_t>(v); p[1] = static_cast<uint8_t>(v >> 8); break;
    case 3: p[0] = static_cast<uint8_t>(v); p[1] = static_cast<uint8_t>(v >> 8); p[2] = static_cast<uint8_t>(v >> 16); break;
    default: std::memcpy(p, &v, 4); break;
    }
}

// A BGRA32 pixel word (bytes B, G, R, A) from 8-bit channels.
inline uint32_t PackBGRA(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return b | (g << 8) | (r << 16) | (a << 24);
}

using RowFunction = void (*)(const uint8_t* source, uint8_t* destination, int count);

// Masked integer layout -> BGRA32.
template <BlitterFormat L>
void MaskedToBGRA32(const uint8_t* s, uint8_t* d, int count)
{
    constexpr BlitterFormatDescriptor desc = kBlitterFormats[L];
    // The word stores bits per pixel, so dropping three bits gives bytes: 16 becomes 2.
    constexpr int bytes = (desc.word >> 3) & 0x1FFF;
    for (int i = 0; i < count; ++i, s += bytes, d += 4)
    {
        const uint32_t p = LoadPixel(s, bytes);
        uint32_t c[4];
        for (int k = 0; k < 4; ++k)
        {
            const uint32_t m = desc.mask[k];
            // A missing alpha becomes opaque, a missing colour channel becomes zero.
            if (m == 0)
                c[k] = k == 3 ? 255u : 0u;
            else
            {
                const int w = BitCount(m);
                // The top bit plus one minus the width is the channel's lowest bit, given that the
                // mask is one unbroken run. For 0x07E0 the top bit is 10 and the width 6, so the
                // shift is 5; a green field of 63 then widens to 255.
                c[k] = WidenTo8((p & m) >> (TopBit(m) + 1 - w), w);
            }
        }
        StorePixel(d, 4, PackBGRA(c[0], c[1], c[2], c[3]));
    }
}

// BGRA32 -> masked integer layout.
template <BlitterFormat L>
void BGRA32ToMasked(const uint8_t* s, uint8_t* d, int count)
{
    constexpr BlitterFormatDescriptor desc = kBlitterFormats[L];
    constexpr int bytes = (desc.word >> 3) & 0x1FFF;
    for (int i = 0; i < count; ++i, s += 4, d += bytes)
    {
        // The source bytes are B, G, R, A; this puts them in the R, G, B, A order of the masks.
        const uint8_t c[4] = {s[2], s[1], s[0], s[3]};
        uint32_t p = 0;
        for (int k = 0; k < 4; ++k)
        {
            const uint32_t m = desc.mask[k];
            if (m == 0)
                continue;
            const int w = BitCount(m);
            // Narrowing keeps the top bits and does not round: with 5 bits, 255 becomes 31 and 7
            // becomes 0. A field widened by WidenTo8 comes back unchanged, because widening leaves
            // the original bits on top.
            p |= (uint32_t(c[k]) >> (8 - w)) << (TopBit(m) + 1 - w);
        }
        StorePixel(d, bytes, p);
    }
}

// Colour is set to zero and the source byte goes into the alpha byte, so BGRA32ToAlpha gets the
// same value back.
void AlphaToBGRA32(const uint8_t* s, uint8_t* d, int count)
{
    for (int i = 0; i < count; ++i, d += 4)
        StorePixel(d, 4, uint32_t(s[i]) << 24);
}

void BGRA32ToAlpha(const uint8_t* s, uint8_t* d, int count)
{
    for (int i = 0; i < count; ++i)
        d[i] = s[i * 4 + 3];
}

void LuminanceToBGRA32(const uint8_t* s, uint8_t* d, int count)
{
    for (int i = 0; i < count; ++i, d += 4)
        StorePixel(d, 4, PackBGRA(s[i], s[i], s[i], 255));
}

// Alpha is ignored; red, green and blue are taken from bytes 2, 1 and 0 and weighted through the
// prepared tables.
void BGRA32ToLuminance(const uint8_t* s, uint8_t* d, int count)
{
    for (int i = 0; i < count; ++i, s += 4)
        d[i] = Luminance(s[2], s[1], s[0]);
}

// RGBA32 <-> BGRA32: red and blue exchanged; eight pixels a step in two 128-bit registers,
// the rest one word at a time.
void SwapRedBlue32(const uint8_t* s, uint8_t* d, int count)
{
    // Green and alpha stay where they are under this mask. The byte at bits 0 to 7 moves up by 16
    // and the byte at bits 16 to 23 moves down by 16. The exchange is its own inverse, so the same
    // function serves both directions.
    const __m128i keep = _mm_set1_epi32(int32_t(0xFF00FF00u));
    const __m128i low = _mm_set1_epi32(0xFF);
    int i = 0;
    for (; i + 8 <= count; i += 8, s += 32, d += 32)
    {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
        const __m128i ra = _mm_or_si128(_mm_and_si128(a, keep),
                                        _mm_or_si128(_mm_slli_epi32(_mm_and_si128(a, low), 16),
                                                     _mm_and_si128(_mm_srli_epi32(a, 16), low)));
        const __m128i rb = _mm_or_si128(_mm_and_si128(b, keep),
                                        _mm_or_si128(_mm_slli_epi32(_mm_and_si128(b, low), 16),
                                                     _mm_and_si128(_mm_srli_epi32(b, 16), low)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), ra);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), rb);
    }
    // Handles the up to seven pixels left over, with the same masks and shifts as the vector loop;
    // s and d already point past the converted pixels.
    for (; i < count; ++i, s += 4, d += 4)
    {
        uint32_t v;
        std::memcpy(&v, s, 4);
        v = (v & 0xFF00FF00u) | ((v & 0xFFu) << 16) | ((v >> 16) & 0xFFu);
        std::memcpy(d, &v, 4);
    }
}

// ARGB32 (bytes A, R, G, B) -> BGRA32: a byte reversal.
void ReverseBytes32(const uint8_t* s, uint8_t* d, int count)
{
    for (int i = 0; i < count; ++i, s += 4, d += 4)
    {
        uint32_t v;
        std::memcpy(&v, s, 4);
        v = __builtin_bswap32(v);
        std::memcpy(d, &v, 4);
    }
}

// Bytes A, B, G, R <-> B, G, R, A: a rotation by one byte.
void RotateABGRToBGRA(const uint8_t* s, uint8_t* d, int count)
{
    for (int i = 0; i < count; ++i, s += 4, d += 4)
    {
        uint32_t v;
        std::memcpy(&v, s, 4);
        // In the little-endian word alpha is the lowest byte. Shifting right by 8 brings B, G and
        // R down to bytes 0 to 2, and shifting left by 24 puts alpha on top: 0x332211AA becomes
        // 0xAA332211.
        v = (v >> 8) | (v << 24);
        std::memcpy(d, &v, 4);
    }
}

// Turns the word the other way from RotateABGRToBGRA, so that running one after the other restores
// the pixel. The two directions need separate functions, unlike the red and blue exchange or the
// byte reversal.
void RotateBGRAToABGR(const uint8_t* s, uint8_t* d, int count)
{
    for (int i = 0; i < count; ++i, s += 4, d += 4)
    {
        uint32_t v;
        std::memcpy(&v, s, 4);
        v = (v << 8) | (v >> 24);
        std::memcpy(d, &v, 4);
    }
}

// Bytes B, G, R -> B, G, R, A.
void BGR24ToBGRA32(const uint8_t* s, uint8_t* d, int count)
{
    for (int i = 0; i < count; ++i, s += 3, d += 4)
    {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        d[3] = 255;
    }
}

// Drops the fourth byte; a trip through this layout and back therefore ends with alpha 255.
void BGRA32ToBGR24(const uint8_t* s, uint8_t* d, int count)
{
    for (int i = 0; i < count; ++i, s += 4, d += 3)
    {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
    }
}

void RGB24ToBGRA32(const uint8_t* s, uint8_t* d, int count)
{
    for (int i = 0; i < count; ++i, s += 3, d += 4)
    {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        d[3] = 255;
    }
}

void BGRA32ToRGB24(const uint8_t* s, uint8_t* d, int count)
{
    for (int i = 0; i < count; ++i, s += 4, d += 3)
    {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
    }
}

// Bytes R, G, B -> R, G, B, A (the same result as the two steps through BGRA32).
void RGB24ToRGBA32(const uint8_t* s, uint8_t* d, int count)
{
    int i = 0;
    // Four pixels at a time: three source words become four destination words.
    for (; i + 4 <= count; i += 4, s += 12, d += 16)
    {
        uint32_t w0, w1, w2;
        std::memcpy(&w0, s, 4);
        std::memcpy(&w1, s + 4, 4);
        std::memcpy(&w2, s + 8, 4);
        // The three words hold R0 G0 B0 R1, G1 B1 R2 G2 and B2 R3 G3 B3. Each output word gathers
        // its three colour bytes by shifts, and a byte of the next pixel may land in the alpha
        // position. OR with 0xFF000000 turns that byte into 255 whatever it held, so no extra
        // masking is needed.
        const uint32_t o0 = w0 | 0xFF000000u;
        const uint32_t o1 = (w0 >> 24) | (w1 << 8) | 0xFF000000u;
        const uint32_t o2 = (w1 >> 16) | (w2 << 16) | 0xFF000000u;
        const uint32_t o3 = (w2 >> 8) | 0xFF000000u;
        std::memcpy(d, &o0, 4);
        std::memcpy(d + 4, &o1, 4);
        std::memcpy(d + 8, &o2, 4);
        std::memcpy(d + 12, &o3, 4);
    }
    for (; i < count; ++i, s += 3, d += 4)
    {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
        d[3] = 255;
    }
}

// Returns null for layouts without a conversion: the float and half ones, 0, 3, 7, 14 and 15.
// BGRA32 itself also yields null, since it needs none, so callers handle it before asking. Layouts
// 3 and 7 have channels narrower than the 4 bits WidenTo8 requires.
RowFunction ToBGRA32Function(BlitterFormat layout)
{
    switch (layout)
    {
    case 1: return AlphaToBGRA32;
    case 2: return LuminanceToBGRA32;
    case 4: return MaskedToBGRA32<4>;
    case 5: return BGR24ToBGRA32;
    case 6: return RGB24ToBGRA32;
    case 8: return MaskedToBGRA32<8>;
    case 9: return MaskedToBGRA32<9>;
    case 11: return SwapRedBlue32;
    case 12: return ReverseBytes32;
    case 13: return RotateABGRToBGRA;
    default: return nullptr;
    }
}

// Must cover the same layouts as ToBGRA32Function, because HasIntegerConverters looks at that one
// alone and RowConversion then uses the result of either.
RowFunction FromBGRA32Function(BlitterFormat layout)
{
    switch (layout)
    {
    case 1: return BGRA32ToAlpha;
    case 2: return BGRA32ToLuminance;
    case 4: return BGRA32ToMasked<4>;
    case 5: return BGRA32ToBGR24;
    case 6: return BGRA32ToRGB24;
    case 8: return BGRA32ToMasked<8>;
    case 9: return BGRA32ToMasked<9>;
    case 11: return SwapRedBlue32;
    case 12: return ReverseBytes32;
    case 13: return RotateBGRAToABGR;
    default: return nullptr;
    }
}

bool HasIntegerConverters(BlitterFormat layout)
{
    return layout == kLayoutBGRA32 || ToBGRA32Function(layout) != nullptr;
}

// One row conversion between two integer layouts: direct, or two steps through BGRA32 with a
// scratch row that grows on demand.
class RowConversion
{
public:
    RowConversion(BlitterFormat from, BlitterFormat to)
    {
        // Equal layouts also leave the conversion invalid, so a caller has to deal with them
        // first, by copying or by using the row directly.
        if (from == to || !HasIntegerConverters(from) || !HasIntegerConverters(to))
            return;
        // This pair has a direct function, which saves the scratch row and the second pass.
        if (from == 6 && to == 11)
            m_First = RGB24ToRGBA32;
        else if (from == kLayoutBGRA32)
            m_First = FromBGRA32Function(to);
        else if (to == kLayoutBGRA32)
            m_First = ToBGRA32Function(from);
        else
        {
            m_First = ToBGRA32Function(from);
            m_Second = FromBGRA32Function(to);
        }
    }

    // Run calls m_First without a test, so this must be true before Run is used.
    bool IsValid() const { return m_First != nullptr; }

    // With one step the source goes straight to the destination. With two, the whole row is first
    // turned into BGRA32 in the scratch row and then into the target layout.
    void Run(const uint8_t* source, uint8_t* destination, int count)
    {
        if (m_Second == nullptr)
        {
            m_First(source, destination, count);
            return;
        }
        const size_t needed = (static_cast<size_t>(count) + 1) * 4;
        // The scratch row grows but does not shrink, so converting many rows of one width
        // allocates once.
        if (m_Scratch.size() < needed)
            m_Scratch.resize(needed);
        m_First(source, m_Scratch.data(), count);
        m_Second(m_Scratch.data(), destination, count);
    }

private:
    RowFunction m_First = nullptr;
    RowFunction m_Second = nullptr;
    std::vector<uint8_t> m_Scratch;
};

// ---- blitter images ---------------------------------------------------------------------------

struct BlitterImage
{
    uint64_t width;
    uint64_t height;
    int64_t rowBytes;
    BlitterFormat layout;
    uint8_t* data;

    uint8_t* Row(uint64_t y) const { return data + rowBytes * static_cast<int64_t>(y); }
};

// Negative sizes become 0 and formats without a layout become layout 0; the public functions test
// for both before they touch a row.
BlitterImage MakeBlitterImage(const ImageReference& image)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    return {static_cast<uint64_t>(w > 0 ? w : 0), static_cast<uint64_t>(h > 0 ? h : 0), image.GetRowBytes(),
            TextureFormatToBlitterFormat(image.GetFormat()), image.GetImageData()};
}

// Returns 0 for layout 0 and for values outside the table. The mask after the shift cuts off the
// flag bits: a word with 128 bits per pixel gives 16.
int LayoutBytes(BlitterFormat layout)
{
    if (layout < 0 || layout >= kBlitterLayoutCount)
        return 0;
    return static_cast<int>((kBlitterFormats[layout].word >> 3) & 0x1FFF);
}

// An owned image with exact row bytes (the float path's temporaries).
struct TemporaryImage
{
    TemporaryImage(uint64_t width, uint64_t height, BlitterFormat layout)
    {
        const int bytes = LayoutBytes(layout);
        storage.resize(static_cast<size_t>(width * bytes * height + bytes));
        image = {width, height, static_cast<int64_t>(width * bytes), layout, storage.data()};
    }
    std::vector<uint8_t> storage;
    BlitterImage image;
};

// ---- scaling ----------------------------------------------------------------------------------

struct AxisStep
{
    uint64_t start;
    uint64_t step;
};

// Starting half a step in samples the middle of each destination pixel and keeps the last position
// below the source size. Going from 4 to 2 gives step 0x20000 and start 0x10000, so pixels 1 and 3
// are taken; from 2 to 4 the indices are 0, 0, 1, 1. The target size must not be 0.
AxisStep PointStep(uint64_t src, uint64_t dst)
{
    const uint64_t step = (src << 16) / dst;
    return {step / 2, step};
}

AxisStep BilinearStep(uint64_t src, uint64_t dst)
{
    if (dst < src)
    {
        const uint64_t step = (src << 16) / dst;
        // When shrinking, pixel centres are lined up, and the 0x8000 takes off the half pixel
        // between a centre and its index. From 4 to 2 the positions are 0.5 and 2.5, which blend
        // pixels 0 with 1 and 2 with 3. The step is at least 0x10000 here, so the subtraction
        // cannot wrap.
        return {step / 2 - 0x8000, step};
    }
    // Otherwise the first and last pixels of both images are lined up: from 2 to 3 the step is
    // 0x8000 and the positions are 0, 0.5 and 1. A target of one pixel would divide by zero
    // without the replacement divisor.
    const uint64_t divisor = dst > 1 ? dst - 1 : 1;
    return {0, ((src << 16) - 0x10000) / divisor};
}

using ScaleRowFunction = void (*)(const uint8_t* row0, const uint8_t* row1, uint32_t fy, uint8_t* out, uint64_t count,
                                  uint64_t start, uint64_t step, uint64_t sourceWidth);

// Copies whole pixels by size alone, without looking at channels. The second row, the vertical
// fraction and the source width are present just to match ScaleRowFunction.
template <int Bytes>
void PointScaleRow(const uint8_t* row0, const uint8_t*, uint32_t, uint8_t* out, uint64_t count, uint64_t start,
                   uint64_t step, uint64_t)
{
    uint64_t x = start;
    for (uint64_t i = 0; i < count; ++i, x += step, out += Bytes)
        std::memcpy(out, row0 + (x >> 16) * Bytes, Bytes);
}

// Blends each byte by itself, first across in both rows and then down, so the channel order does
// not matter and one instance serves all layouts of the same byte count.
template <int Bytes>
void BilinearScaleRow8(const uint8_t* row0, const uint8_t* row1, uint32_t fy, uint8_t* out, uint64_t count,
                       uint64_t start, uint64_t step, uint64_t sourceWidth)
{
    const uint32_t a = fy >> 8;
    uint64_t x = start;
    const uint64_t last = sourceWidth - 1;
    for (uint64_t i = 0; i < count; ++i, x += step, out += Bytes)
    {
        const uint64_t c0 = x >> 16;
        // At the right edge the last pixel is its own neighbour, so the row is not read past its
        // end.
        const uint64_t c1 = c0 + 1 > last ? last : c0 + 1;
        const uint32_t g = static_cast<uint32_t>(x >> 8) & 0xFF;
        for (int k = 0; k < Bytes; ++k)
        {
            // The two weights add up to 256, so the shift by 8 brings the result back into byte
            // range. Halfway between 0 and 255, g is 128 and the result is (255 * 128) >> 8 = 127;
            // the fraction is dropped.
            const uint32_t top = (row0[c0 * Bytes + k] * (256 - g) + row0[c1 * Bytes + k] * g) >> 8;
            const uint32_t bottom = (row1[c0 * Bytes + k] * (256 - g) + row1[c1 * Bytes + k] * g) >> 8;
            out[k] = static_cast<uint8_t>((top * (256 - a) + bottom * a) >> 8);
        }
    }
}

// 16-bit layouts: channels given by three or four (shift, bits) fields, weights of `WeightBits`.
template <int WeightBits, uint32_t M0, uint32_t M1, uint32_t M2, uint32_t M3>
void BilinearScaleRow16(const uint8_t* row0, const uint8_t* row1, uint32_t fy, uint8_t* out, uint64_t count,
                        uint64_t start, uint64_t step, uint64_t sourceWidth)
{
    constexpr uint32_t kScale = 1u << WeightBits;
    constexpr uint32_t kMasks[4] = {M0, M1, M2, M3};
    // Keeps the top WeightBits bits of the 16-bit fraction, giving weights from 0 to kScale - 1.
    const uint32_t a = fy >> (16 - WeightBits);
    uint64_t x = start;
    const uint64_t last = sourceWidth - 1;
    for (uint64_t i = 0; i < count; ++i, x += step, out += 2)
    {
        const uint64_t c0 = x >> 16;
        const uint64_t c1 = c0 + 1 > last ? last : c0 + 1;
        const uint32_t g = static_cast<uint32_t>(x >> (16 - WeightBits)) & (kScale - 1);
        const uint32_t p00 = LoadPixel(row0 + c0 * 2, 2), p01 = LoadPixel(row0 + c1 * 2, 2);
        const uint32_t p10 = LoadPixel(row1 + c0 * 2, 2), p11 = LoadPixel(row1 + c1 * 2, 2);
        uint32_t result = 0;
        for (uint32_t m : kMasks)
        {
            // A zero mask stands for a channel the layout lacks; it must be skipped because
            // __builtin_ctz is undefined for 0.
            if (m == 0)
                continue;
            const int shift = __builtin_ctz(m);
            // Each field is moved down to bit 0 before blending so that carries cannot run into a
            // neighbouring channel. With 5 weight bits, halfway between 31 and 0 gives (31 * 16)
            // >> 5 = 15.
            const uint32_t top = (((p00 & m) >> shift) * (kScale - g) + ((p01 & m) >> shift) * g) >> WeightBits;
            const uint32_t bottom = (((p10 & m) >> shift) * (kScale - g) + ((p11 & m) >> shift) * g) >> WeightBits;
            result |= (((top * (kScale - a) + bottom * a) >> WeightBits) << shift) & m;
        }
        StorePixel(out, 2, result);
    }
}

// Point scaling moves unchanged pixels, so the byte count is enough to choose; the integer layouts
// take 1 to 4 bytes.
ScaleRowFunction FindPointScaler(int bytes)
{
    switch (bytes)
    {
    case 1: return PointScaleRow<1>;
    case 2: return PointScaleRow<2>;
    case 3: return PointScaleRow<3>;
    case 4: return PointScaleRow<4>;
    default: return nullptr;
    }
}

// Null means the layout cannot be blended directly, and ScaleInteger then goes through another
// layout. The 16-bit layouts name their masks here because neighbouring channels share bytes and
// cannot be blended byte by byte.
ScaleRowFunction FindBilinearScaler(BlitterFormat layout)
{
    switch (layout)
    {
    case 1: case 2: return BilinearScaleRow8<1>;
    case 4: return BilinearScaleRow16<5, 0xF800, 0x07E0, 0x001F, 0>;
    case 5: case 6: return BilinearScaleRow8<3>;
    case 8: case 9: return BilinearScaleRow16<4, 0xF000, 0x0F00, 0x00F0, 0x000F>;
    case 10: case 11: case 12: case 13: return BilinearScaleRow8<4>;
    default: return nullptr;
    }
}

// Scales in one intermediate layout: source rows are converted to it when needed, the scaler
// writes one output row, and that row is converted to the destination layout when needed. If a
// required conversion or scaler does not exist, the destination is left as it was.
void ScaleInteger(const BlitterImage& dst, const BlitterImage& src, int mode)
{
    BlitterFormat inter;
    if (mode == 1)
        inter = dst.width < src.width ? dst.layout : src.layout;
    else if (src.layout != dst.layout)
    {
        // The first entry that matches either side wins, so blending happens in the 32-bit layouts
        // before the 24-bit and 16-bit ones. From layout 4 to layout 11 the intermediate is 11:
        // the 16-bit pixels are widened first and blended at 8 bits per channel.
        static const BlitterFormat kOrder[] = {10, 11, 12, 13, 5, 6, 4, 8, 9, 1, 2};
        inter = kLayoutBGRA32;
        for (BlitterFormat candidate : kOrder)
            if ((candidate == src.layout || candidate == dst.layout) && FindBilinearScaler(candidate) != nullptr)
            {
                inter = candidate;
                break;
            }
    }
    else
        inter = FindBilinearScaler(src.layout) != nullptr ? src.layout : kLayoutBGRA32;

    RowConversion inConversion(src.layout, inter);
    RowConversion outConversion(inter, dst.layout);
    // An invalid conversion is expected where the layouts are equal, so it counts as a failure
    // only where one is really needed.
    if ((inter != src.layout && !inConversion.IsValid()) || (inter != dst.layout && !outConversion.IsValid()))
        return;
    const int interBytes = LayoutBytes(inter);
    const ScaleRowFunction scaler = mode == 1 ? FindPointScaler(interBytes) : FindBilinearScaler(inter);
    if (scaler == nullptr)
        return;

    const AxisStep sx = mode == 1 ? PointStep(src.width, dst.width) : BilinearStep(src.width, dst.width);
    const AxisStep sy = mode == 1 ? PointStep(src.height, dst.height) : BilinearStep(src.height, dst.height);

    // The last two source rows in the intermediate layout, by source row index.
    const bool convertIn = inter != src.layout;
    std::vector<uint8_t> cache[2];
    // UINT64_MAX marks an empty slot; no row index gets that high.
    uint64_t cached[2] = {UINT64_MAX, UINT64_MAX};
    if (convertIn)
    {
        cache[0].resize(static_cast<size_t>(src.width * interBytes));
        cache[1].resize(static_cast<size_t>(src.width * interBytes));
    }
    auto slotOf = [&](uint64_t r) { return cached[0] == r ? 0 : (cached[1] == r ? 1 : -1); };
    // The row in the intermediate layout; a conversion never evicts the slot `keep`.
    auto sourceRow = [&](uint64_t r, int keep) -> const uint8_t* {
        if (!convertIn)
            return src.Row(r);
        // When enlarging, several output rows use the same source pair, and the next pair shares a
        // row with the last. The lookup by index saves converting those rows again.
        int slot = slotOf(r);
        if (slot < 0)
        {
            // Overwrites the slot that is not kept. With rows 0 and 1 cached and rows 1 and 2
            // wanted, row 1 is found in slot 1, and row 2 replaces row 0 in slot 0.
            slot = keep == 0 ? 1 : 0;
            inConversion.Run(src.Row(r), cache[slot].data(), static_cast<int>(src.width));
            cached[slot] = r;
        }
        return cache[slot].data();
    };

    const bool convertOut = inter != dst.layout;
    std::vector<uint8_t> outRow(convertOut ? static_cast<size_t>(dst.width * interBytes) : 0);
    uint64_t y = sy.start;
    for (uint64_t j = 0; j < dst.height; ++j, y += sy.step)
    {
        const uint64_t r = y >> 16;
        // Below the last source row the last row is used again, so the vertical blend stays inside
        // the image.
        const uint64_t r1 = r + 1 < src.height ? r + 1 : r;
        const uint8_t* row0 = sourceRow(r, mode == 1 ? -1 : slotOf(r1));
        // The slot of r is protected here because row0 already points into it; converting r1 over
        // it would change the first row before the scaler reads it.
        const uint8_t* row1 = mode == 1 ? row0 : sourceRow(r1, slotOf(r));
        uint8_t* target = convertOut ? outRow.data() : dst.Row(j);
        scaler(row0, row1, static_cast<uint32_t>(y & 0xFFFF), target, dst.width, sx.start, sx.step, src.width);
        if (convertOut)
            outConversion.Run(outRow.data(), dst.Row(j), static_cast<int>(dst.width));
    }
}

// ---- float and half ---------------------------------------------------------------------------

struct FloatLayout
{
    int elementBytes; // 4 or 2
    int index[4];     // element of R, G, B, A, or -1
};

// Masks hold one bit per element, so the bit position is the element index and -1 marks a missing
// channel. For layout 17, with masks 1, 2, 0, 0, the indices are 0, 1, -1, -1.
FloatLayout DescribeFloatLayout(BlitterFormat layout)
{
    const BlitterFormatDescriptor& d = kBlitterFormats[layout];
    FloatLayout f;
    f.elementBytes = (d.word & kBlitHalf) != 0 ? 2 : 4;
    for (int k = 0; k < 4; ++k)
        f.index[k] = TopBit(d.mask[k]);
    return f;
}

inline void ReadFloatPixel(const FloatLayout& f, const uint8_t* p, float out[4])
{
    for (int k = 0; k < 4; ++k)
    {
        // Channels the layout lacks read as 1.0, colour as well as alpha.
        out[k] = 1.0f;
        if (f.index[k] < 0)
            continue;
        if (f.elementBytes == 4)
            std::memcpy(&out[k], p + f.index[k] * 4, 4);
        else
        {
            uint16_t h;
            std::memcpy(&h, p + f.index[k] * 2, 2);
            out[k] = HalfToFloat(h);
        }
    }
}

// Channels without an element in the target are dropped. Halves are made by FloatToHalf, which
// takes the bit pattern of the float, hence the memcpy into an integer.
inline void WriteFloatPixel(const FloatLayout& f, uint8_t* p, const float in[4])
{
    for (int k = 0; k < 4; ++k)
    {
        if (f.index[k] < 0)
            continue;
        if (f.elementBytes == 4)
            std::memcpy(p + f.index[k] * 4, &in[k], 4);
        else
        {
            uint32_t bits;
            std::memcpy(&bits, &in[k], 4);
            const uint16_t h = FloatToHalf(bits);
            std::memcpy(p + f.index[k] * 2, &h, 2);
        }
    }
}

inline uint8_t FloatToByte(float v)
{
    // Written as a negated comparison so that NaN, which fails every comparison, gives 0 along
    // with zero and negative values.
    if (!(v > 0.0f))
        return 0;
    if (v > 1.0f)
        v = 1.0f;
    // Adding 0.5 rounds to nearest: 0.5 gives 128.0 and so 128, and 1.0 gives 255.5, which
    // truncates to 255.
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// Integer -> float or half, same size region.
void ConvertIntegerToFloat(const BlitterImage& dst, const BlitterImage& src)
{
    // The copied region is the smaller size of the two images on each axis, starting at row and
    // column 0.
    const uint64_t w = std::min(dst.width, src.width);
    const uint64_t h = std::min(dst.height, src.height);
    RowConversion toBGRA(src.layout, kLayoutBGRA32);
    if (src.layout != kLayoutBGRA32 && !toBGRA.IsValid())
        return;
    const FloatLayout f = DescribeFloatLayout(dst.layout);
    const int dstBytes = LayoutBytes(dst.layout);
    std::vector<uint8_t> bgra(static_cast<size_t>(w * 4 + 4));
    for (uint64_t y = 0; y < h; ++y)
    {
        const uint8_t* row = src.Row(y);
        if (src.layout != kLayoutBGRA32)
        {
            toBGRA.Run(row, bgra.data(), static_cast<int>(w));
            row = bgra.data();
        }
        uint8_t* out = dst.Row(y);
        for (uint64_t x = 0; x < w; ++x, out += dstBytes)
        {
            const uint8_t* p = row + x * 4;
            // The row is BGRA here, so red is byte 2 and blue is byte 0. The factor is 1/255
            // rounded, which maps 0 to 255 onto about 0 to 1.
            const float c[4] = {p[2] * 0.003921569f, p[1] * 0.003921569f, p[0] * 0.003921569f, p[3] * 0.003921569f};
            WriteFloatPixel(f, out, c);
        }
    }
}

// Float or half -> integer, same size region.
void ConvertFloatToInteger(const BlitterImage& dst, const BlitterImage& src)
{
    const uint64_t w = std::min(dst.width, src.width);
    const uint64_t h = std::min(dst.height, src.height);
    RowConversion fromBGRA(kLayoutBGRA32, dst.layout);
    if (dst.layout != kLayoutBGRA32 && !fromBGRA.IsValid())
        return;
    const FloatLayout f = DescribeFloatLayout(src.layout);
    const int srcBytes = LayoutBytes(src.layout);
    std::vector<uint8_t> bgra(static_cast<size_t>(w * 4 + 4));
    for (uint64_t y = 0; y < h; ++y)
    {
        const uint8_t* in = src.Row(y);
        // A BGRA32 destination is written directly; other layouts collect the row in a buffer that
        // is converted once the row is complete.
        uint8_t* row = dst.layout == kLayoutBGRA32 ? dst.Row(y) : bgra.data();
        for (uint64_t x = 0; x < w; ++x, in += srcBytes)
        {
            float c[4];
            ReadFloatPixel(f, in, c);
            const uint32_t word = PackBGRA(FloatToByte(c[0]), FloatToByte(c[1]), FloatToByte(c[2]), FloatToByte(c[3]));
            std::memcpy(row + x * 4, &word, 4);
        }
        if (dst.layout != kLayoutBGRA32)
            fromBGRA.Run(bgra.data(), dst.Row(y), static_cast<int>(w));
    }
}

// Goes through four floats per pixel without clamping, so values outside 0 to 1 survive between
// float layouts. Going to half still loses precision and range.
void ConvertFloatToFloat(const BlitterImage& dst, const BlitterImage& src)
{
    const uint64_t w = std::min(dst.width, src.width);
    const uint64_t h = std::min(dst.height, src.height);
    const FloatLayout from = DescribeFloatLayout(src.layout);
    const FloatLayout to = DescribeFloatLayout(dst.layout);
    const int srcBytes = LayoutBytes(src.layout);
    const int dstBytes = LayoutBytes(dst.layout);
    for (uint64_t y = 0; y < h; ++y)
    {
        const uint8_t* in = src.Row(y);
        uint8_t* out = dst.Row(y);
        for (uint64_t x = 0; x < w; ++x, in += srcBytes, out += dstBytes)
        {
            float c[4];
            ReadFloatPixel(from, in, c);
            WriteFloatPixel(to, out, c);
        }
    }
}

ImageReference AsReference(const BlitterImage& image, TextureFormat format)
{
    return ImageReference(static_cast<int>(image.width), static_cast<int>(image.height),
                          static_cast<int>(image.rowBytes), format, image.data);
}

// The inverse of TextureFormatToBlitterFormat, needed to hand a layout back to code that takes an
// ImageReference. Layouts that no texture format maps to give 0. The two mappings must be changed
// together.
TextureFormat BlitterFormatToTextureFormat(BlitterFormat layout)
{
    static const TextureFormat kFormats[kBlitterLayoutCount] = {0, 1, 0, 0, 7, 8, 3, 0, 2, 13, 14, 4,
                                                                  5, 1000, 0, 21, 18, 19, 23, 20, 6, 15, 16, 17};
    return layout >= 0 && layout < kBlitterLayoutCount ? kFormats[layout] : 0;
}

// Scales 128-bit float images through BilinearFloatBlit; false after its message.
bool ScaleFloat(const BlitterImage& dst, const BlitterImage& src)
{
    ImageReference d = AsReference(dst, BlitterFormatToTextureFormat(dst.layout));
    const ImageReference s = AsReference(src, BlitterFormatToTextureFormat(src.layout));
    return BilinearFloatBlit(d, s);
}

// Returns true after reporting the error when either layout is a half one (21 to 23). Callers with
// a single float side pass that layout twice, which selects the first message.
bool RefuseHalfScaling(BlitterFormat a, BlitterFormat b)
{
    const bool halfA = a >= 21 && a <= 23;
    const bool halfB = b >= 21 && b <= 23;
    if (!halfA && !halfB)
        return false;
    NUVRA_ERROR_MSG(a == b ? "Bilinear floating-point blitter is only supported for RGBA float formats"
                           : "Bilinear floating-point blitter is not supported for different pixel formats");
    return true;
}

// At least one side must be float or half. Without scaling, the pair of layouts picks one of three
// direct conversions; with scaling, the work is done in the layout of the float side.
void BlitterCopyFloat(const BlitterImage& dst, const BlitterImage& src, bool scale)
{
    const bool srcFloat = IsFloatOrHalfLayout(src.layout);
    const bool dstFloat = IsFloatOrHalfLayout(dst.layout);
    if (!scale)
    {
        if (srcFloat && dstFloat)
            ConvertFloatToFloat(dst, src);
        else if (dstFloat)
            ConvertIntegerToFloat(dst, src);
        else
            ConvertFloatToInteger(dst, src);
        return;
    }
    if (srcFloat && dstFloat)
    {
        if (!RefuseHalfScaling(src.layout, dst.layout))
            ScaleFloat(dst, src);
        return;
    }
    if (dstFloat)
    {
        if (RefuseHalfScaling(dst.layout, dst.layout))
            return;
        // Converts at source size first, because the float scaler needs float pixels on both
        // sides.
        TemporaryImage temp(src.width, src.height, dst.layout);
        ConvertIntegerToFloat(temp.image, src);
        ScaleFloat(dst, temp.image);
        return;
    }
    if (RefuseHalfScaling(src.layout, src.layout))
        return;
    // Here scaling comes first, into a float image of the target size, so values are rounded to
    // bytes once, after blending. When the scaler fails, the destination is not written.
    TemporaryImage temp(dst.width, dst.height, src.layout);
    if (ScaleFloat(temp.image, src))
        ConvertFloatToInteger(dst, temp.image);
}

// ---- half tables ------------------------------------------------------------------------------

struct HalfTables
{
    HalfTables()
    {
        for (uint32_t h = 0; h < 65536; ++h)
        {
            const uint32_t sign = (h & 0x8000u) << 16;
            const uint32_t exponent = (h >> 10) & 0x1F;
            const uint32_t mantissa = h & 0x3FF;
            uint32_t bits;
            if (exponent == 0)
            {
                // Subnormal halves are the mantissa times 2^-24, which a float holds exactly. The
                // sign is OR-ed in afterwards, so negative zero is kept as well.
                float v = static_cast<float>(mantissa) * (1.0f / 16777216.0f);
                std::memcpy(&bits, &v, 4);
                bits |= sign;
            }
            else if (exponent == 31)
                bits = sign | 0x7F800000u | (mantissa << 13);
            else
                bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
            std::memcpy(&toFloat[h], &bits, 4);
        }
        for (uint32_t i = 0; i < 512; ++i)
        {
            const uint32_t exponent = i & 0xFF;
            const uint32_t sign = (i & 0x100) << 7;
            // Exponents 113 to 141 become half exponents 1 to 29, and their entries are not 0, so
            // 0 can mean that FloatToHalf must take the longer way. 142 is left out because
            // rounding up from half exponent 30 can reach infinity, which needs its own handling.
            toHalfBase[i] = exponent >= 113 && exponent <= 141 ? static_cast<uint16_t>(sign | ((exponent - 112) << 10)) : 0;
        }
    }
    float toFloat[65536];
    uint16_t toHalfBase[512];
};

// A function-local static is built on first use, so static initialisers that run earlier and
// convert a half still find finished tables.
const HalfTables& GetHalfTables()
{
    static const HalfTables tables;
    return tables;
}

// Built during static initialisation.
const HalfTables& g_HalfTablesAtStart = GetHalfTables();
} // namespace

// Formats that are not listed give 0, which makes BlitterCopy, BlitterClear and BlitterFlipY
// return without doing anything.
BlitterFormat TextureFormatToBlitterFormat(TextureFormat format)
{
    switch (format)
    {
    case 1: return 1;
    case 2: return 8;
    case 3: return 6;
    case 4: return 11;
    case 5: return 12;
    case 6: return 20;
    case 7: return 4;
    case 8: return 5;
    case 13: return 9;
    case 14: return 10;
    case 15: return 21;
    case 16: return 22;
    case 17: return 23;
    case 18: return 16;
    case 19: return 17;
    case 20: return 19;
    case 21: return 15;
    case 23: return 18;
    case 1000: return 13;
    default: return 0;
    }
}

int GetBlitterFormatBytesPerPixel(BlitterFormat layout)
{
    return LayoutBytes(layout);
}

// Takes the bit pattern of a float. Zero of either sign gives 0; the common exponents use the
// table, and the rest go through the subnormal, infinity and NaN, or large-value branches below.
uint16_t FloatToHalf(uint32_t bits)
{
    if ((bits & 0x7FFFFFFFu) == 0)
        return 0;
    const uint32_t mantissa = bits & 0x7FFFFF;
    const uint16_t base = GetHalfTables().toHalfBase[bits >> 23];
    // Adding 0x1000 rounds at the first dropped bit. A carry out of the mantissa raises the
    // exponent by one, which is the right result. 0.1 is 0x3DCCCCCD: its base is 0x2C00, the
    // rounded mantissa is 0x266, and the half is 0x2E66.
    if (base != 0)
        return static_cast<uint16_t>(base + ((mantissa + 0x1000) >> 13));
    const int floatExponent = static_cast<int>((bits >> 23) & 0xFF);
    const uint32_t sign = (bits >> 16) & 0x8000u;
    int e = floatExponent - 112;
    if (e <= 0)
    {
        // Too small even for the smallest subnormal half after rounding.
        if (e < -10)
            return 0;
        // Puts back the implicit leading bit and shifts it into subnormal position. 2^-24 has e =
        // -9, so 0x800000 >> 10 is 0x2000, which ends as 1, the smallest half.
        uint32_t m = (mantissa | 0x800000u) >> (1 - e);
        if ((m & 0x1000) != 0)
            m += 0x2000;
        return static_cast<uint16_t>(sign | (m >> 13));
    }
    // Infinity has no mantissa bits and stays infinity; a NaN passes on the top ten bits of its
    // mantissa.
    if (floatExponent == 255)
        return static_cast<uint16_t>(sign | 0x7C00 | (mantissa >> 13));
    uint32_t m = mantissa;
    if ((m & 0x1000) != 0)
    {
        m += 0x2000;
        // Rounding filled up the mantissa, so it starts again at 0 with the next exponent. 65520
        // has e = 30 and mantissa 0x7FF000; it carries to e = 31 and becomes infinity, while 65504
        // stays 0x7BFF.
        if ((m & 0x800000) != 0)
        {
            m = 0;
            ++e;
        }
    }
    if (e >= 31)
        return static_cast<uint16_t>(sign | 0x7C00);
    return static_cast<uint16_t>(sign | (static_cast<uint32_t>(e) << 10) | (m >> 13));
}

float HalfToFloat(uint16_t half)
{
    return GetHalfTables().toFloat[half];
}

// Mode 1 scales by point sampling and mode 2 bilinearly. With other modes, images of different
// size are not scaled: just the region common to both is copied. Pairs without a conversion leave
// the destination unchanged.
void BlitterCopy(ImageReference& destination, const ImageReference& source, int mode)
{
    BuildLuminanceWeights();
    const BlitterImage dst = MakeBlitterImage(destination);
    const BlitterImage src = MakeBlitterImage(source);
    if (dst.width == 0 || dst.height == 0 || dst.data == nullptr || src.width == 0 || src.height == 0 ||
        src.data == nullptr || dst.layout == 0 || src.layout == 0)
        return;
    const bool scale = (dst.width != src.width || dst.height != src.height) && (mode == 1 || mode == 2);
    const uint64_t w = std::min(dst.width, src.width);
    const uint64_t h = std::min(dst.height, src.height);
    // Needs no converters, so it also works for layouts that have none. It copies pixel bytes row
    // by row and leaves the padding at the end of the rows alone.
    if (dst.layout == src.layout && !scale)
    {
        const size_t bytes = static_cast<size_t>(w * LayoutBytes(src.layout));
        for (uint64_t y = 0; y < h; ++y)
            std::memmove(dst.Row(y), src.Row(y), bytes);
        return;
    }
    if (IsFloatOrHalfLayout(dst.layout) || IsFloatOrHalfLayout(src.layout))
    {
        BlitterCopyFloat(dst, src, scale);
        return;
    }
    if (!scale)
    {
        RowConversion conversion(src.layout, dst.layout);
        if (!conversion.IsValid())
            return;
        for (uint64_t y = 0; y < h; ++y)
            conversion.Run(src.Row(y), dst.Row(y), static_cast<int>(w));
        return;
    }
    ScaleInteger(dst, src, mode);
}

// Bit 0 of channels selects colour and bit 1 selects alpha; channels that are not selected keep
// their old values in every pixel.
void BlitterClear(ImageReference& image, const uint8_t rgba[4], int channels)
{
    BuildLuminanceWeights();
    const BlitterImage img = MakeBlitterImage(image);
    if (img.data == nullptr || img.width == 0 || img.height == 0 || img.layout == 0)
        return;
    if (IsFloatOrHalfLayout(img.layout))
    {
        NUVRA_ERROR_MSG("Clearing float images not supported in player");
        return;
    }
    const BlitterFormatDescriptor& d = kBlitterFormats[img.layout];
    uint32_t value = 0;
    if (img.layout == 1)
        value = rgba[3];
    else if (img.layout == 2)
        value = Luminance(rgba[0], rgba[1], rgba[2]);
    else
        for (int k = 0; k < 4; ++k)
        {
            const uint32_t m = d.mask[k];
            if (m == 0)
                continue;
            const int w = BitCount(m);
            // Packs each byte the way BGRA32ToMasked does. In layout 4, (255, 128, 0) gives 31 <<
            // 11 = 0xF800 and 32 << 5 = 0x0400, together 0xFC00.
            value |= ((uint32_t(rgba[k]) >> (8 - w)) << (TopBit(m) + 1 - w)) & m;
        }
    // Collects the bits that may change. An alpha-only layout with just colour selected ends up
    // with 0 here, so its pixels are written back as they were.
    uint32_t selected = 0;
    if ((channels & 1) != 0)
        selected |= d.mask[0] | d.mask[1] | d.mask[2];
    if ((channels & 2) != 0)
        selected |= d.mask[3];
    const int bytes = LayoutBytes(img.layout);
    value &= selected;
    for (uint64_t y = 0; y < img.height; ++y)
    {
        uint8_t* p = img.Row(y);
        // Reads the old pixel first to keep the bits outside the selection.
        for (uint64_t x = 0; x < img.width; ++x, p += bytes)
            StorePixel(p, bytes, value | (LoadPixel(p, bytes) & ~selected));
    }
}

// Swaps rows from the outside in through one temporary row and leaves the middle row of an odd
// height in place. It moves whole pixels as bytes, so float layouts work as well.
void BlitterFlipY(ImageReference& image)
{
    const BlitterImage img = MakeBlitterImage(image);
    if (img.data == nullptr || img.width == 0 || img.height == 0)
        return;
    const int bytes = LayoutBytes(img.layout);
    if (bytes == 0)
        return;
    const size_t rowBytes = static_cast<size_t>(img.width * bytes);
    std::vector<uint8_t> temp(rowBytes);
    // The earlier test for height 0 matters here: height - 1 is unsigned and would wrap to a huge
    // index.
    for (uint64_t i = 0, j = img.height - 1; i < j; ++i, --j)
    {
        std::memcpy(temp.data(), img.Row(i), rowBytes);
        std::memcpy(img.Row(i), img.Row(j), rowBytes);
        std::memcpy(img.Row(j), temp.data(), rowBytes);
    }
}
