// `Image`: an `ImageReference` that owns its pixels: row bytes x height + 16 bytes, 16-byte
// aligned, under the texture memory label. Not copyable; `CopyFrom` makes converted copies.
// Storage is made only for positive sizes of an image format whose size a 32-bit count holds;
// otherwise data is null (row bytes still stored).
#pragma once

#include "engine/gfx/image/ImageReference.h"

class Image : public ImageReference
{
public:
    Image() = default;
    Image(int width, int height, TextureFormat format);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Frees any pixels and makes width x height of `format` (contents uninitialised).
    void Create(int width, int height, TextureFormat format);
    // Stores the new size and format; keeps the buffer when the old one is at least as large
    // (exactly as large with `exactSize`), else makes a new one. Contents are not kept.
    void Reformat(int width, int height, TextureFormat format, bool exactSize);
    // Becomes a copy of `source` (size and format), through BlitImage mode 0.
    void CopyFrom(const ImageReference& source, bool exactSize);
    // Changes size and format keeping the picture: blits the old pixels in `mode` into a new
    // buffer. Nothing when size and format are already these.
    void ReformatImage(int width, int height, TextureFormat format, int mode);

private:
    void FreePixels();
    static uint8_t* AllocatePixels(int width, int height, TextureFormat format, int rowBytes);
};
