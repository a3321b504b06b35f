// CPU decoding of PVRTC 1 data (formats 30, 31 at 2 bits per pixel, 32, 33 at 4 bits).
#pragma once

#include "engine/gfx/image/TextureFormat.h"

#include <cstdint>

// Writes width x height RGBA32 pixels, row y at destination + y * destinationWidth * 4, and
// answers 1; 0 (nothing written) for another format. `destinationHeight` is not used. The
// source must hold CalculateImageSize(width, height, format) bytes; width and height must be
// powers of two (others decode nothing and answer 0).
int DecompressPVRTCToRGBA32(TextureFormat format, int width, int height, const uint8_t* source,
                            int destinationWidth, int destinationHeight, uint8_t* destination);
