// `TextureFormat`: the engine's integer texture format numbers and the facts every pixel path
// relies on: bytes per pixel, compression blocks, the smallest mip edge, alpha, and the byte
// size of one level and of mip chains.
//
// Only seven formats carry names (they appear in messages); every other format is a number.
// Layouts in memory: 1 A; 2 16-bit A4R4G4B4; 3 R,G,B; 4 R,G,B,A; 5 A,R,G,B; 6 float A,R,G,B;
// 7 16-bit R5G6B5; 8 B,G,R; 9 one 16-bit channel; 10-12 DXT1/3/5; 13 16-bit R4G4B4A4;
// 14 B,G,R,A; 15-17 half R / RG / RGBA; 18-20 float R / RG / RGBA; 21 16-bit two 8-bit channels
// (first in the high byte); 23 float RGB; 30-33 PVRTC (2-bit RGB, 2-bit RGBA, 4-bit RGB,
// 4-bit RGBA); 34 ETC1; 35-36 ATC; 41-44 EAC; 45-47 ETC2; 48-53 ASTC RGB and 54-59 ASTC RGBA
// (blocks 4x4, 5x5, 6x6, 8x8, 10x10, 12x12); 1000 A,B,G,R.
//
// Sizes are 32-bit. A size that a 32-bit signed count cannot hold is refused: the size
// functions answer 0 for it (as for an empty image), so no storage is ever sized short.
// Pure functions; any thread.
#pragma once

#include <cstdint>

using TextureFormat = int32_t;

enum : TextureFormat
{
    kTexFormatAlpha8 = 1,
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatBGRA32 = 14,
    kTexFormatRGBAHalf = 17,
    kTexFormatRGBAFloat = 20,
};

// Bytes of one pixel (0 for block-compressed, unassigned and layout-less formats).
int GetBytesPerPixel(TextureFormat format);
// width * GetBytesPerPixel(format).
int GetRowBytesFromWidthAndFormat(int width, TextureFormat format);
// Formats 1-22, 30-36 and 41-61 (23 and 1000 are image-only layouts).
bool IsValidTextureFormat(TextureFormat format);
// 4 for the 4x4-block formats 10-12, 34-36 and 41-47; 1 for every other format (PVRTC and
// ASTC sizes follow their own rules).
int GetTextureFormatBlockSize(TextureFormat format);
// The smallest edge of a mip level: 16 for 2-bit PVRTC, 8 for 4-bit PVRTC, 4 for the 4x4-block
// formats, 1 otherwise (ASTC included).
int GetMinimumTextureMipSize(TextureFormat format);
bool HasAlphaTextureFormat(TextureFormat format);
// 32-bit float channels: formats 6, 18, 19, 20 and 23.
bool IsFloatTextureFormat(TextureFormat format);
// The block-compressed set: 10-12, 30-36, 41-47, 48-59.
bool IsCompressedTextureFormat(TextureFormat format);
bool IsPVRTCTextureFormat(TextureFormat format);
// Formats an `ImageReference` holds pixels of: 1-8, 13-21, 23 and 1000.
bool IsImageTextureFormat(TextureFormat format);

// 1 + the largest floor(log2 edge), an edge of 0 counting as -1 (all zero gives 0).
int CalculateMipMapCount(int width, int height, int depth);
// Bytes of one level of width x height. 0 for a negative edge, and 0 (refused) when the size
// exceeds the 32-bit signed range.
int CalculateImageSize(int width, int height, TextureFormat format);
// Sum of CalculateImageSize over levels 0 .. levelCount-1 (edges halved, at least 1). 0 when
// width or height is 0 or the count is not positive, and 0 (refused) when a level or the sum
// exceeds the 32-bit signed range.
int CalculateImageMipMapSize(int width, int height, TextureFormat format, int levelCount);
// CalculateImageMipMapSize with CalculateMipMapCount(width, height, 1) levels.
int CalculateFullMipChainSize(int width, int height, TextureFormat format);
