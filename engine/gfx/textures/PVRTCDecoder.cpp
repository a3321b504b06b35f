// PVRTC 1 decoding (2 and 4 bits per pixel). Each 64-bit block holds 32 bits of modulation data
// and two low-resolution colours A and B; blocks are stored in twiddled (Morton) order, y bits
// in the even positions. A pixel's A and B are interpolated bilinearly from the four blocks
// whose centres surround it (the image wraps), then blended by the pixel's modulation value.
#include "engine/gfx/textures/ImageOperations.h"

#include <cstring>

namespace
{
struct PvrColor
{
    int r, g, b, a; // 5, 5, 5 and 4 bits
};

uint32_t ReadWord(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

PvrColor ColorA(uint32_t colorWord)
{
    const uint32_t c = colorWord >> 16;
    if ((c & 0x8000u) != 0)
        return {static_cast<int>((c >> 10) & 31), static_cast<int>((c >> 5) & 31), static_cast<int>(c & 31), 15};
    const int r = static_cast<int>((c >> 8) & 15);
    const int g = static_cast<int>((c >> 4) & 15);
    const int b = static_cast<int>(c & 15);
    return {(r << 1) | (r >> 3), (g << 1) | (g >> 3), (b << 1) | (b >> 3), static_cast<int>((c >> 12) & 7) << 1};
}

PvrColor ColorB(uint32_t colorWord)
{
    const uint32_t c = colorWord & 0xFFFFu;
    if ((c & 0x8000u) != 0)
    {
        const int b = static_cast<int>((c >> 1) & 15);
        return {static_cast<int>((c >> 10) & 31), static_cast<int>((c >> 5) & 31), (b << 1) | (b >> 3), 15};
    }
    const int r = static_cast<int>((c >> 8) & 15);
    const int g = static_cast<int>((c >> 4) & 15);
    const int b = static_cast<int>((c >> 1) & 7);
    return {(r << 1) | (r >> 3), (g << 1) | (g >> 3), (b << 2) | (b >> 1), static_cast<int>((c >> 12) & 7) << 1};
}

bool IsPowerOfTwo(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

// The block's index in twiddled order for a grid of blocksX x blocksY (powers of two).
int64_t TwiddledIndex(int x, int y, int blocksX, int blocksY)
{
    const int minSide = blocksX < blocksY ? blocksX : blocksY;
    int64_t index = 0;
    int shift = 0;
    int bit = 1;
    for (; bit < minSide; bit <<= 1, ++shift)
    {
        index |= static_cast<int64_t>((y & bit) != 0) << (2 * shift);
        index |= static_cast<int64_t>((x & bit) != 0) << (2 * shift + 1);
    }
    const int rest = blocksX > blocksY ? (x >> shift) : (y >> shift);
    return index | (static_cast<int64_t>(rest) << (2 * shift));
}

int Expand5(int value)
{
    return (value << 3) | (value >> 2);
}

int Expand4(int value)
{
    return (value << 4) | value;
}
} // namespace

int64_t DecompressPVRTC(int format, int width, int height, const uint8_t* source, int64_t sourceSize, int destWidth,
                        int destHeight, uint8_t* destination)
{
    if (!IsPVRTCTextureFormat(format) || source == nullptr || destination == nullptr || width <= 0 || height <= 0 ||
        destWidth <= 0 || destHeight <= 0 || destWidth > width || destHeight > height)
        return 0;
    const bool twoBit = format <= 31;
    const bool hasAlpha = format == 31 || format == 33;
    const int blockWidth = twoBit ? 8 : 4;
    const int paddedWidth = width < (twoBit ? 16 : 8) ? (twoBit ? 16 : 8) : width;
    const int paddedHeight = height < 8 ? 8 : height;
    const int blocksX = (paddedWidth + blockWidth - 1) / blockWidth;
    const int blocksY = (paddedHeight + 3) / 4;
    if (!IsPowerOfTwo(blocksX) || !IsPowerOfTwo(blocksY))
        return 0;
    const int64_t needed = static_cast<int64_t>(blocksX) * blocksY * 8;
    if (needed > sourceSize)
        return 0;

    auto block = [&](int bx, int by) {
        bx = ((bx % blocksX) + blocksX) % blocksX;
        by = ((by % blocksY) + blocksY) % blocksY;
        return source + TwiddledIndex(bx, by, blocksX, blocksY) * 8;
    };

    // 2-bit images: the weight (0..8) of a pixel its block holds, at (x, y) of the padded image
    // (wrapping). With the block's mode bit clear every pixel has one bit (colour A or B); with it
    // set, the pixels whose x + y is even have two bits each, in row order (0, 3/8, 5/8, 1). The
    // low bits of the first and the eleventh stored value serve as flags (the eleventh only when
    // the first flag is set), so those two values are read with their high bit in both places.
    auto weight2 = [&](int x, int y) {
        const int width2 = blocksX * 8;
        const int height2 = blocksY * 4;
        x = ((x % width2) + width2) % width2;
        y = ((y % height2) + height2) % height2;
        const uint8_t* data = block(x / 8, y / 4);
        uint32_t bits = ReadWord(data);
        const int position = (y % 4) * 8 + x % 8;
        if ((ReadWord(data + 4) & 1u) == 0)
            return ((bits >> position) & 1u) != 0 ? 8 : 0;
        if ((bits & 1u) != 0)
            bits = (bits & ~(1u << 20)) | (((bits >> 21) & 1u) << 20);
        bits = (bits & ~1u) | ((bits >> 1) & 1u);
        static const int kWeights[4] = {0, 3, 5, 8};
        return kWeights[(bits >> (2 * (position / 2))) & 3u];
    };

    for (int y = 0; y < destHeight; ++y)
    {
        for (int x = 0; x < destWidth; ++x)
        {
            // Block centres sit at (blockWidth / 2, 2) inside their blocks.
            const int px = x - blockWidth / 2;
            const int py = y - 2;
            const int bx = px >= 0 ? px / blockWidth : -((-px + blockWidth - 1) / blockWidth);
            const int by = py >= 0 ? py / 4 : -((-py + 3) / 4);
            const int fx = px - bx * blockWidth;
            const int fy = py - by * 4;
            const uint8_t* corners[4] = {block(bx, by), block(bx + 1, by), block(bx, by + 1), block(bx + 1, by + 1)};
            const int wx[2] = {blockWidth - fx, fx};
            const int wy[2] = {4 - fy, fy};
            int a[4] = {0, 0, 0, 0};
            int b[4] = {0, 0, 0, 0};
            for (int corner = 0; corner < 4; ++corner)
            {
                const uint32_t colorWord = ReadWord(corners[corner] + 4);
                const int weight = wx[corner & 1] * wy[corner >> 1];
                const PvrColor ca = ColorA(colorWord);
                const PvrColor cb = ColorB(colorWord);
                a[0] += ca.r * weight; a[1] += ca.g * weight; a[2] += ca.b * weight; a[3] += ca.a * weight;
                b[0] += cb.r * weight; b[1] += cb.g * weight; b[2] += cb.b * weight; b[3] += cb.a * weight;
            }
            const int total = blockWidth * 4;

            // The pixel's own block gives the modulation.
            const uint8_t* own = block(x / blockWidth, y / 4);
            const uint32_t modulation = ReadWord(own);
            const bool modeBit = (ReadWord(own + 4) & 1u) != 0;
            const int ix = x % blockWidth;
            const int iy = y % 4;
            int weight8; // 0..8 towards colour B
            bool transparent = false;
            if (!twoBit)
            {
                const int value = static_cast<int>((modulation >> (2 * (iy * 4 + ix))) & 3u);
                if (!modeBit)
                {
                    static const int kWeights[4] = {0, 3, 5, 8};
                    weight8 = kWeights[value];
                }
                else
                {
                    // Punch-through: value 2 is half way and fully transparent.
                    static const int kWeights[4] = {0, 4, 4, 8};
                    weight8 = kWeights[value];
                    transparent = value == 2;
                }
            }
            else if (!modeBit || ((ix + iy) & 1) == 0)
            {
                weight8 = weight2(x, y);
            }
            else
            {
                // A pixel the block does not store: its value comes from the stored neighbours
                // (which may lie in the adjacent blocks). Bit 0 clear: all four; bit 0 set: bit 20
                // set takes the pixels above and below, clear the pixels left and right.
                if ((modulation & 1u) == 0)
                    weight8 = (weight2(x - 1, y) + weight2(x + 1, y) + weight2(x, y - 1) + weight2(x, y + 1) + 2) / 4;
                else if ((modulation & (1u << 20)) != 0)
                    weight8 = (weight2(x, y - 1) + weight2(x, y + 1) + 1) / 2;
                else
                    weight8 = (weight2(x - 1, y) + weight2(x + 1, y) + 1) / 2;
            }

            uint8_t* out = destination + (static_cast<int64_t>(y) * destWidth + x) * 4;
            for (int c = 0; c < 4; ++c)
            {
                const int from = c < 3 ? Expand5((a[c] + total / 2) / total) : Expand4((a[c] + total / 2) / total);
                const int to = c < 3 ? Expand5((b[c] + total / 2) / total) : Expand4((b[c] + total / 2) / total);
                out[c] = static_cast<uint8_t>((from * (8 - weight8) + to * weight8 + 4) / 8);
            }
            if (transparent)
                out[3] = 0;
            if (!hasAlpha)
                out[3] = 255;
        }
    }
    return needed;
}
