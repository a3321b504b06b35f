// Block-level helpers for compressed image data and edge padding of images.
#pragma once

#include "engine/gfx/image/TextureFormat.h"

#include <cstddef>
#include <cstdint>

class ImageReference;

// Copies the (sourceHeight + 3) / 4 block rows of a block-compressed image into a wider or
// taller block-aligned area; with `zeroFill` the rest of each destination row and the block
// rows below are zeroed. Blocks are 8 bytes for formats 10, 34, 35, 41, 42, 45, 46, else 16.
// Nothing is read past sourceBytes or written past destinationBytes (formats whose blocks are not
// 4 x 4, or not of those sizes, have images smaller than the block rows say).
void CopyCompressedBlockRows(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight,
                             size_t sourceBytes, uint8_t* destination, int destinationWidth, int destinationHeight,
                             size_t destinationBytes, bool zeroFill);
// Writes each DXT1 block of width x height as a DXT5 block (an opaque alpha block, then the
// colour block) into rows of 16 * ((destinationWidth + 3) / 4) bytes; returns the source
// pointer past the blocks read.
const uint8_t* ExpandDXT1BlocksToDXT5(const uint8_t* source, int width, int height, uint8_t* destination,
                                      int destinationWidth);
// Replicates pixel validWidth - 1 to the right edge of the first validHeight rows and row
// validHeight - 1 down to the last row.
void PadImageEdges(ImageReference& image, int validWidth, int validHeight);
