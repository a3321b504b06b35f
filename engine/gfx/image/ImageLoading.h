// Loading PNG and JPEG bytes into a 2D texture: the decoder is chosen by the first byte (0xFF
// JPEG as RGB24, 0x89 PNG as ARGB32), the texture is re-initialised to the decoded size and
// rows are written straight into its pixels, bottom row first. Anything that does not decode
// gives the built-in 8 x 8 error image (a red question mark) and the load still succeeds.
#pragma once

#include "engine/gfx/image/TextureFormat.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ImageReference;
namespace Nuvra
{
class Texture2D;
}

// 8 x 8 RGB24 pixels (192 bytes), row 0 first.
const uint8_t* GetErrorImageRGB24();

bool LoadImageIntoTexture(Nuvra::Texture2D& texture, const uint8_t* data, size_t size, bool compress,
                          bool markNonReadable);
// LoadImageIntoTexture, then on success the texture rebuilds its mips and uploads.
bool LoadImageIntoTextureAndApply(Nuvra::Texture2D& texture, const uint8_t* data, size_t size, bool compress,
                                  bool markNonReadable);
bool PrepareTextureForImage(Nuvra::Texture2D& texture, TextureFormat format, int width, int height, bool compress,
                            ImageReference& out, std::vector<uint8_t>& scratch);
