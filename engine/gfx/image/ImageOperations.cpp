/*
 * Copies, converts and pads raw image memory with plain byte moves; no block is ever decoded. The
 * two block functions round pixel sizes up to whole 4 x 4 blocks and walk block rows, while the
 * padding function works on pixels through an ImageReference. Unusable arguments make each of them
 * return without writing.
 */
#include "engine/gfx/image/ImageOperations.h"

#include "engine/gfx/image/ImageReference.h"

#include <algorithm>
#include <cstring>

namespace
{
int BlockBytesOf(TextureFormat format)
{
    switch (format)
    {
    case 10: case 34: case 35: case 41: case 42: case 45: case 46: return 8;
    default: return 16;
    }
}
} // namespace

void CopyCompressedBlockRows(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight,
                             size_t sourceBytes, uint8_t* destination, int destinationWidth, int destinationHeight,
                             size_t destinationBytes, bool zeroFill)
{
    if (source == nullptr || destination == nullptr || sourceWidth < 0 || sourceHeight < 0 || destinationWidth < 0 ||
        destinationHeight < 0)
        return;
    const size_t blockBytes = static_cast<size_t>(BlockBytesOf(format));
    // A partly covered block counts as whole: width 10 gives (10 + 3) / 4 = 3 blocks, or 24 bytes
    // at 8 bytes a block.
    const size_t sourceRow = blockBytes * ((static_cast<size_t>(sourceWidth) + 3) / 4);
    const size_t destinationRow = blockBytes * ((static_cast<size_t>(destinationWidth) + 3) / 4);
    const size_t sourceRows = (static_cast<size_t>(sourceHeight) + 3) / 4;
    const size_t destinationRows = (static_cast<size_t>(destinationHeight) + 3) / 4;
    // A source row wider than the destination row is cut to it: never written past a row.
    const size_t copy = sourceRow < destinationRow ? sourceRow : destinationRow;
    const size_t rows = sourceRows < destinationRows ? sourceRows : destinationRows;
    // The bytes at `at` of a buffer of `size` that a run of `length` may touch.
    auto within = [](size_t at, size_t length, size_t size) { return at >= size ? 0 : std::min(length, size - at); };
    for (size_t r = 0; r < rows; ++r)
    {
        const size_t to = r * destinationRow;
        // The run is limited by whichever buffer ends first. If the source ends early, zero
        // filling starts at `taken`, so the missing tail of the row is cleared as well.
        const size_t taken = std::min(within(r * sourceRow, copy, sourceBytes), within(to, copy, destinationBytes));
        if (taken > 0)
            std::memcpy(destination + to, source + r * sourceRow, taken);
        if (zeroFill)
            std::memset(destination + to + taken, 0, within(to + taken, destinationRow - taken, destinationBytes));
    }
    // For format 10, copying 8 x 4 into 16 x 8 moves 16 bytes, clears the next 16, then clears the
    // second 32-byte row here.
    if (zeroFill && destinationRows > rows)
    {
        const size_t to = rows * destinationRow;
        std::memset(destination + to, 0, within(to, (destinationRows - rows) * destinationRow, destinationBytes));
    }
}

// The source must hold 8 bytes for each block, packed without row gaps, and the destination a full
// pitch for each block row. destinationWidth must cover at least as many blocks as width, or rows
// would overlap. Bytes to the right of the written blocks keep their values.
const uint8_t* ExpandDXT1BlocksToDXT5(const uint8_t* source, int width, int height, uint8_t* destination,
                                      int destinationWidth)
{
    if (source == nullptr || destination == nullptr || width < 0 || height < 0)
        return source;
    const size_t blocksX = (static_cast<size_t>(width) + 3) / 4;
    const size_t blockRows = (static_cast<size_t>(height) + 3) / 4;
    const size_t pitch = 16 * ((static_cast<size_t>(destinationWidth) + 3) / 4);
    for (size_t r = 0; r < blockRows; ++r)
    {
        uint8_t* out = destination + r * pitch;
        for (size_t b = 0; b < blocksX; ++b, out += 16, source += 8)
        {
            // Both alpha endpoints become 255 and each 3-bit index becomes 7, which DXT5 decodes
            // as 255 when the first endpoint is not the larger.
            std::memset(out, 0xFF, 8);
            std::memcpy(out + 8, source, 8);
        }
    }
    return source;
}

void PadImageEdges(ImageReference& image, int validWidth, int validHeight)
{
    uint8_t* data = image.GetImageData();
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    if (data == nullptr || validWidth < 1 || validHeight < 1 || validWidth > width || validHeight > height)
        return;
    const int bpp = GetBytesPerPixel(image.GetFormat());
    for (int y = 0; y < validHeight; ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        const uint8_t* last = row + static_cast<size_t>(validWidth - 1) * bpp;
        for (int x = validWidth; x < width; ++x)
            std::memcpy(row + static_cast<size_t>(x) * bpp, last, bpp);
    }
    // The right edge has to be padded first: this row is then complete, and copying it down also
    // fills the corner with the last valid pixel.
    const uint8_t* lastRow = image.GetRowPtr(validHeight - 1);
    for (int y = validHeight; y < height; ++y)
        std::memcpy(image.GetRowPtr(y), lastRow, static_cast<size_t>(width) * bpp);
}
