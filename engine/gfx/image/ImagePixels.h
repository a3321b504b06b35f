// Reading and writing single pixels and rectangles of CPU-side texture data in any image
// format, as float or 32-bit colours; bilinear sampling at normalised coordinates. Failures are
// reported through ReportEngineMessage; single-pixel operations then leave their output
// unchanged, rectangle reads answer false.
#pragma once

#include "engine/gfx/image/TextureFormat.h"

#include <cstdint>

struct ColorRGBAf;
struct ColorRGBA32;
class ImageReference;

void SetImagePixel32(uint8_t* pixel, uint8_t r, uint8_t g, uint8_t b, uint8_t a, TextureFormat format);
void SetImagePixel(uint8_t* pixel, const ColorRGBAf& color, TextureFormat format);
// (x, y) outside the image is clamped (`clamp`) or repeated.
void SetImagePixelAt(ImageReference& image, int x, int y, bool clamp, const ColorRGBAf& color);
// `result` is written only for a supported format.
void GetImagePixel32(const uint8_t* pixel, TextureFormat format, ColorRGBA32& result);
void GetImagePixel(const uint8_t* pixel, TextureFormat format, ColorRGBAf& result);
ColorRGBA32 GetImagePixel32(const uint8_t* pixel, TextureFormat format);
ColorRGBAf GetImagePixel(const uint8_t* pixel, TextureFormat format);

// One pixel of width x height data (row bytes width x bytes per pixel, or the format's
// compressed size), coordinates clamped or repeated.
ColorRGBAf GetTextureDataPixel(const uint8_t* data, int width, int height, TextureFormat format, bool clamp, int x,
                               int y);
bool GetImagePixels(const uint8_t* data, int width, int height, TextureFormat format, int x, int y, int w, int h,
                    ColorRGBAf* out);
bool GetImagePixels32(const uint8_t* data, int width, int height, TextureFormat format, int x, int y, int w, int h,
                      ColorRGBA32* out);
ColorRGBAf GetImagePixelBilinear(const uint8_t* data, int width, int height, TextureFormat format, bool clamp, float u,
                                 float v);

// Decodes the block-aligned window around (x, y, w, h) of compressed data into RGBA32 bytes
// (PVRTC: the whole image). Returns the bytes (free with FreeMemory under kMemTempAlloc) or
// null; the window's origin and width are stored.
uint8_t* DecompressImageWindow(const uint8_t* data, int width, int height, TextureFormat format, int x, int y, int w,
                               int h, int& originX, int& originY, int& windowWidth);
