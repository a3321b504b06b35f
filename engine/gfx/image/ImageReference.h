// `ImageReference`: a non-owning view of a rectangle of pixels in one texture format. Rows
// follow one another from `data` at increasing addresses, `rowBytes` apart (a view of a
// sub-rectangle keeps the larger image's pitch). Which row is the picture's top is the caller's
// convention; textures keep the bottom row first.
//
// Invariant (`Init`): data is stored only when non-null, width >= 1, height >= 1 and the format
// is an image format (`IsImageTextureFormat`); otherwise data is null while the other fields
// are stored unchanged. Every operation treats null data as an empty image and does nothing.
// A plain value; operations are not locked (callers must not share a destination).
#pragma once

#include "engine/gfx/image/TextureFormat.h"

#include <cstdint>

struct ColorRGBAf;

class ImageReference
{
public:
    ImageReference() = default;
    ImageReference(int width, int height, int rowBytes, TextureFormat format, void* data)
    {
        Init(width, height, rowBytes, format, data);
    }

    void Init(int width, int height, int rowBytes, TextureFormat format, void* data);

    // A view of (x, y, width, height) limited to the image; an empty clip has null data. A
    // negative origin moves to 0 without shortening the width.
    ImageReference ClipImage(int x, int y, int width, int height) const;

    // Copies pixels from `source` into `destination`, converting formats. Mode 0 copies the
    // overlap without scaling; 1 scales by point sampling and 2 bilinearly when sizes differ;
    // 3 and above resize with high-quality filters.
    static void BlitImage(ImageReference& destination, const ImageReference& source, int mode);
    // Copies `source` into `destination` with its lower-left corner at (x, y), clipped.
    static void CopyImageAt(ImageReference& destination, int x, int y, const ImageReference& source);

    enum ClearChannels
    {
        kClearColor = 1,
        kClearAlpha = 2,
        kClearAll = 3,
    };
    // Sets the selected channels of every pixel to `rgba` (bytes R, G, B, A).
    void ClearImage(const uint8_t rgba[4], int channels);
    // Exchanges rows i and height - 1 - i.
    void FlipImageY();

    // The pixel at (x, y), no range check (see ImagePixels.h); zero for null data.
    ColorRGBAf GetPixel(int x, int y) const;

    TextureFormat GetFormat() const { return m_Format; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetImageData() const { return m_Data; }
    uint8_t* GetRowPtr(int y) const { return m_Data + static_cast<intptr_t>(m_RowBytes) * y; }

protected:
    TextureFormat m_Format = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_RowBytes = 0;
    uint8_t* m_Data = nullptr;
};
