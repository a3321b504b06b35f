// The blitter under `ImageReference::BlitImage`: copies, row conversions between pixel layouts
// (`BlitterFormat`), point and bilinear scaling, clears and vertical flips.
//
// Integer layouts convert through direct row converters or in two steps through layout 10
// (bytes B, G, R, A); float and half layouts have a converter for every pair. Widening repeats
// bits, narrowing truncates. Tables are built at start-up (the luminance table on first use,
// idempotently); no locks: callers on several threads must not share a destination.
#pragma once

#include "engine/gfx/image/TextureFormat.h"

#include <cstdint>

using BlitterFormat = int32_t;

class ImageReference;

// Texture format to blitter layout (0 for formats without one).
BlitterFormat TextureFormatToBlitterFormat(TextureFormat format);
// Bytes of one pixel of a layout.
int GetBlitterFormatBytesPerPixel(BlitterFormat layout);

// Modes 0 (no scaling), 1 (point) and 2 (bilinear); both references in texture formats.
void BlitterCopy(ImageReference& destination, const ImageReference& source, int mode);
// Sets the selected channels (1 colour, 2 alpha) of every pixel to `rgba`. Float and half
// layouts report "Clearing float images not supported in player" and change nothing.
void BlitterClear(ImageReference& image, const uint8_t rgba[4], int channels);
void BlitterFlipY(ImageReference& image);

// 32-bit float bits to a half, rounded to nearest with ties away from zero; +-0 gives +0.
// (Distinct from the foundation's truncating FloatToHalf(float).)
uint16_t FloatToHalf(uint32_t floatBits);
// A half to a 32-bit float, exactly (subnormals included; exponent 31 is infinity or NaN).
float HalfToFloat(uint16_t half);
