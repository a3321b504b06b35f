// Image scaling beyond the blitter's point and bilinear modes, and mip generation of CPU-side
// texture data.
#pragma once

#include "engine/gfx/image/TextureFormat.h"

#include <cstdint>

class ImageReference;

// Bilinear scaling of 128-bit float pixels (formats 20 or 6, both sides the same); other
// layouts report their message, leave the destination unchanged and answer false.
bool BilinearFloatBlit(ImageReference& destination, const ImageReference& source);
// High-quality resize (stb_image_resize) between two references of one format among 1, 3, 4,
// 5, 6, 8, 14, 20, 23; false when the library refused or the format has no channel layout.
bool ResizeImageHighQuality(const ImageReference& source, ImageReference& destination, bool sRGB);
// BlitImage with mode 3 and above: picks a working format and converts around the resize.
void BlitImageHighQuality(ImageReference& destination, const ImageReference& source);
// Writes levels 1 .. CalculateMipMapCount(width, height, depth) - 1 after level 0 at `data`
// (each level's depth slices back to back), but at most `maxLevels` levels in all (the top one
// included), so that a storage made for fewer levels than the full chain is never written past
// its last one. `data` must hold that many levels.
void GenerateMipChain(uint8_t* data, int width, int height, int depth, TextureFormat format,
                      int maxLevels = 0x7fffffff);
