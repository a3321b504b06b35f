// PVRTC 1: each 8-byte block holds a 32-bit modulation word and a 32-bit colour word (bit 0 the
// modulation mode, colour A in bits 1-15, colour B in bits 16-31). Blocks are stored in
// twiddled (Morton) order. A pixel's A and B are interpolated bilinearly from the four blocks
// whose centres surround it (the image wraps), then blended by the pixel's modulation weight.
#include "engine/gfx/image/PVRTCDecompression.h"

#include <cstring>

namespace
{
// Channels keep the reduced depth stored in the block; the interpolation in
// DecompressPVRTCToRGBA32 brings them up to 8 bits.
struct PvrColor
{
    int c[4]; // red, green, blue (5 bits), alpha (4 bits)
};

struct PvrBlock
{
    uint32_t modulation;
    bool modeFlag;
    PvrColor a;
    PvrColor b;
};

uint32_t ReadWord(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Repeats the top bit in the new low bit so that full scale stays full scale: 15 gives 30 | 1 =
// 31, 8 gives 17 and 0 stays 0.
int Widen4To5(int v)
{
    return (v << 1) | (v >> 3);
}

// The same replication from 3 bits: 7 gives 28 | 3 = 31, and 4 gives 16 | 2 = 18.
int Widen3To5(int v)
{
    return (v << 2) | (v >> 1);
}

// Bit 15 picks the layout: set means opaque with 5, 5 and 4 bits of red, green and blue; clear
// means 3 bits of alpha and 4, 4 and 3 bits of colour. Blue is one bit shorter than in colour B
// because the mode flag takes bit 0.
PvrColor UnpackColorA(uint32_t word)
{
    const uint32_t c = word & 0xFFFFu; // bit 0 is the mode flag
    if ((c & 0x8000u) != 0)
        return {{int((c >> 10) & 31), int((c >> 5) & 31), Widen4To5(int((c >> 1) & 15)), 15}};
    return {{Widen4To5(int((c >> 8) & 15)), Widen4To5(int((c >> 4) & 15)), Widen3To5(int((c >> 1) & 7)),
             int((c >> 12) & 7) << 1}};
}

PvrColor UnpackColorB(uint32_t word)
{
    const uint32_t c = word >> 16;
    if ((c & 0x8000u) != 0)
        return {{int((c >> 10) & 31), int((c >> 5) & 31), int(c & 31), 15}};
    // The 3-bit alpha is doubled onto the 4-bit scale, so its maximum of 7 becomes 14 and stays
    // below the opaque 15.
    return {{Widen4To5(int((c >> 8) & 15)), Widen4To5(int((c >> 4) & 15)), Widen4To5(int(c & 15)),
             int((c >> 12) & 7) << 1}};
}

bool IsPowerOfTwo(int v)
{
    // The sign test also keeps out 0, which would pass the bit test.
    return v > 0 && (v & (v - 1)) == 0;
}

int Log2(int v)
{
    int l = 0;
    while ((v >> l) > 1)
        ++l;
    return l;
}

// Finds and unpacks blocks by block coordinates. Both block counts must be powers of two, since
// wrapping and interleaving work on bits. The source is borrowed and has to outlive the object.
class PvrImage
{
public:
    PvrImage(const uint8_t* source, int blocksX, int blocksY) : m_Source(source), m_BlocksX(blocksX), m_BlocksY(blocksY)
    {
        const int minSide = blocksX < blocksY ? blocksX : blocksY;
        m_MinBits = Log2(minSide);
    }

    const uint8_t* BlockData(int bx, int by) const
    {
        // Masking wraps coordinates at the edges, so -1 becomes the last column or row.
        bx &= m_BlocksX - 1;
        by &= m_BlocksY - 1;
        // Bits of by go to the even positions and bits of bx to the odd ones, for as many bits as
        // the shorter side has. The longer side's remaining bits go on top. With 4 x 2 blocks,
        // block (3, 1) interleaves one bit of each to 3, then adds 1 << 2, giving index 7 and byte
        // offset 56.
        uint32_t index = 0;
        for (int k = 0; k < m_MinBits; ++k)
        {
            index |= ((uint32_t(by) >> k) & 1u) << (2 * k);
            index |= ((uint32_t(bx) >> k) & 1u) << (2 * k + 1);
        }
        const uint32_t rest = m_BlocksX > m_BlocksY ? uint32_t(bx) >> m_MinBits : uint32_t(by) >> m_MinBits;
        index |= rest << (2 * m_MinBits);
        return m_Source + static_cast<size_t>(index) * 8;
    }

    PvrBlock Block(int bx, int by) const
    {
        const uint8_t* p = BlockData(bx, by);
        const uint32_t colour = ReadWord(p + 4);
        return {ReadWord(p), (colour & 1u) != 0, UnpackColorA(colour), UnpackColorB(colour)};
    }

private:
    const uint8_t* m_Source;
    int m_BlocksX;
    int m_BlocksY;
    int m_MinBits;
};

// Weights are in eighths of colour B: 0 is pure A and 8 pure B. Mode 1 of the 2-bit formats uses
// this table too, for its stored pixels.
const int kModeZeroWeights[4] = {0, 3, 5, 8};
} // namespace

int DecompressPVRTCToRGBA32(TextureFormat format, int width, int height, const uint8_t* source,
                            int destinationWidth, int destinationHeight, uint8_t* destination)
{
    (void)destinationHeight;
    if (format < 30 || format > 33)
        return 0;
    // Wrapping below masks with width - 1 and height - 1, which equals a modulo just for powers of
    // two. A destination row shorter than the image would make rows overlap.
    if (source == nullptr || destination == nullptr || !IsPowerOfTwo(width) || !IsPowerOfTwo(height) ||
        destinationWidth < width)
        return 0;
    const bool twoBit = format <= 31;
    const int blockWidth = twoBit ? 8 : 4;
    // At least 2 x 2 blocks are addressed even for tiny images, matching the 32-byte minimum that
    // CalculateImageSize gives for these formats.
    const int blocksX = width / blockWidth > 2 ? width / blockWidth : 2;
    const int blocksY = height / 4 > 2 ? height / 4 : 2;
    const PvrImage image(source, blocksX, blocksY);

    // The stored weight of a 2-bit pixel at (x, y): its block's one bit in mode 0, or in mode 1
    // the two bits of an (x + y)-even pixel.
    auto storedWeight2 = [&](int x, int y) {
        // Neighbour lookups pass coordinates one pixel outside the image, so they wrap here. The
        // neighbour may lie in another block, whose own mode flag then decides how its bits are
        // read.
        x &= width - 1;
        y &= height - 1;
        const uint8_t* p = image.BlockData(x / 8, y / 4);
        const uint32_t modulation = ReadWord(p);
        const int position = (y & 3) * 8 + (x & 7);
        if ((ReadWord(p + 4) & 1u) == 0)
            return ((modulation >> position) & 1u) != 0 ? 8 : 0;
        // Two horizontal neighbours share one 2-bit entry: pixel (3, 1) has position 11, entry 5,
        // and so bits 10 and 11.
        return kModeZeroWeights[(modulation >> (2 * (position / 2))) & 3u];
    };

    // Caches the four unpacked blocks around the current pixel. Real keys start at 0, so -1 forces
    // a load at the first pixel; later a block is unpacked again only when its slot's key changes.
    int windowKey[4] = {-1, -1, -1, -1};
    PvrBlock window[4];
    for (int y = 0; y < height; ++y)
    {
        // Block centres lie at pixel 2 of 4, hence the shift by 2. With height 16, y = 0 gives (-2
        // & 15) / 4 = row 3 on top, row 0 below and dy = 2, halfway between them.
        const int top = ((y - 2) & (height - 1)) / 4;
        const int bottom = (top + 1) & (blocksY - 1);
        const int dy = (y + 2) & 3;
        for (int x = 0; x < width; ++x)
        {
            int left, dx;
            if (twoBit)
            {
                // Blocks are 8 pixels wide here, so the centre is at pixel 4 and dx runs from 0 to
                // 7.
                left = ((x - 4) & (width - 1)) / 8;
                dx = (x + 4) & 7;
            }
            else
            {
                left = ((x - 2) & (width - 1)) / 4;
                dx = (x + 2) & 3;
            }
            const int right = (left + 1) & (blocksX - 1);
            const int keys[4] = {top * blocksX + left, top * blocksX + right, bottom * blocksX + left,
                                 bottom * blocksX + right};
            const int cols[4] = {left, right, left, right};
            const int rows[4] = {top, top, bottom, bottom};
            for (int k = 0; k < 4; ++k)
                if (windowKey[k] != keys[k])
                {
                    window[k] = image.Block(cols[k], rows[k]);
                    windowKey[k] = keys[k];
                }

            int colourA[4], colourB[4];
            for (int ch = 0; ch < 4; ++ch)
            {
                for (int which = 0; which < 2; ++which)
                {
                    auto value = [&](int k) { return which == 0 ? window[k].a.c[ch] : window[k].b.c[ch]; };
                    const int tl = value(0), tr = value(1), bl = value(2), br = value(3);
                    int v;
                    if (twoBit)
                    {
                        // The horizontal step scales by 8 and the vertical one by 4, so v is 32
                        // times the channel. The shifts leave colour at 8 times its 5-bit value
                        // and alpha at 16 times its 4-bit value; the 4-bit branch reaches the same
                        // scales from a factor of 16.
                        const int c = 8 * tl + dx * (tr - tl);
                        v = 4 * c + dy * ((8 * bl + dx * (br - bl)) - c);
                        v = ch < 3 ? v >> 2 : v >> 1;
                    }
                    else
                    {
                        const int c = 4 * tl + dx * (tr - tl);
                        v = 4 * c + dy * ((4 * bl + dx * (br - bl)) - c);
                        v = ch < 3 ? v >> 1 : v;
                    }
                    // Fills the low bits so that full scale reaches 255: colour 31 * 8 = 248 plus
                    // 7, alpha 15 * 16 = 240 plus 15.
                    v = ch < 3 ? v + (v >> 5) : v + (v >> 4);
                    (which == 0 ? colourA : colourB)[ch] = v;
                }
            }

            // Modulation comes from the block that contains the pixel, whereas the colours came
            // from the four surrounding centres.
            const PvrBlock own = image.Block(x / blockWidth, y / 4);
            const int ix = x & (blockWidth - 1);
            const int iy = y & 3;
            // In 2-bit mode 1, pixels with odd x + y store no weight and take the rounded mean of
            // their four neighbours: 8, 8, 5 and 3 give (24 + 2) / 4 = 6.
            int w;
            bool punchThrough = false;
            if (!twoBit)
            {
                const int value = int((own.modulation >> (2 * (iy * 4 + ix))) & 3u);
                if (!own.modeFlag)
                    w = kModeZeroWeights[value];
                else
                {
                    // Mode 1 gives up two of the intermediate weights for an even mix, and value 2
                    // is that mix with its alpha forced to 0 after blending.
                    static const int kModeOneWeights[4] = {0, 4, 4, 8};
                    w = kModeOneWeights[value];
                    punchThrough = value == 2;
                }
            }
            else if (!own.modeFlag || ((x + y) & 1) == 0)
                w = storedWeight2(x, y);
            else
                w = (storedWeight2(x, y - 1) + storedWeight2(x, y + 1) + storedWeight2(x - 1, y) +
                     storedWeight2(x + 1, y) + 2) / 4;

            uint8_t* out = destination + (static_cast<size_t>(y) * destinationWidth + x) * 4;
            // Blends from A towards B in eighths: A = 255, B = 0 and w = 3 give (2040 - 765) >> 3
            // = 159.
            for (int ch = 0; ch < 4; ++ch)
                out[ch] = static_cast<uint8_t>((colourA[ch] * 8 + (colourB[ch] - colourA[ch]) * w) >> 3);
            if (punchThrough)
                out[3] = 0;
        }
    }
    return 1;
}
