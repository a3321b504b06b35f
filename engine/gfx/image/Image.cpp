/*
 * Owns pixel buffers for images: each path that changes size or format goes through AllocatePixels
 * for new storage and FreePixels for the old. Create and Reformat only set up storage, while
 * CopyFrom and ReformatImage also fill it through ImageReference::BlitImage. The size, format and
 * row bytes must describe whatever m_Data points at, so they change together with it.
 */
#include "engine/gfx/image/Image.h"

#include "engine/core/Allocator/MemoryManager.h"

#include <climits>

namespace
{
constexpr int kImageSlack = 16;

// Bytes of rowBytes x height + slack, or -1 when they cannot be held.
int64_t PixelBytes(int rowBytes, int height, int slack)
{
    if (rowBytes < 0 || height < 0)
        return -1;
    // Widened before the multiply so the product cannot wrap: 16384 row bytes by 131072 rows is
    // 2^31, which exceeds INT_MAX and gives -1.
    const int64_t bytes = int64_t(rowBytes) * height + slack;
    return bytes > INT_MAX ? -1 : bytes;
}
} // namespace

Image::Image(int width, int height, TextureFormat format)
{
    Create(width, height, format);
}

Image::~Image()
{
    FreePixels();
}

void Image::FreePixels()
{
    if (m_Data != nullptr)
        FreeMemory(m_Data, kMemTexture);
    m_Data = nullptr;
}

uint8_t* Image::AllocatePixels(int width, int height, TextureFormat format, int rowBytes)
{
    if (width <= 0 || height <= 0 || format <= 0 || !IsImageTextureFormat(format))
        return nullptr;
    const int64_t bytes = PixelBytes(rowBytes, height, kImageSlack);
    if (bytes < 0)
        return nullptr;
    return static_cast<uint8_t*>(AllocateMemory(static_cast<size_t>(bytes), 16, kMemTexture));
}

void Image::Create(int width, int height, TextureFormat format)
{
    FreePixels();
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_RowBytes = GetRowBytesFromWidthAndFormat(width, format);
    m_Data = AllocatePixels(width, height, format, m_RowBytes);
}

void Image::Reformat(int width, int height, TextureFormat format, bool exactSize)
{
    // Measured before the fields below are overwritten. No capacity is remembered, so an image
    // shrunk in place from 16388 to 4100 bytes gets a new buffer when it grows back.
    const int64_t oldSize = m_Data != nullptr ? int64_t(m_Height) * m_RowBytes + GetBytesPerPixel(m_Format) : -1;
    const int rowBytes = GetRowBytesFromWidthAndFormat(width, format);
    const int64_t newSize = int64_t(height) * rowBytes + GetBytesPerPixel(format);
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_RowBytes = rowBytes;
    const bool keep = m_Data != nullptr && IsImageTextureFormat(format) && width > 0 && height > 0 &&
                      (exactSize ? oldSize == newSize : oldSize >= newSize);
    if (keep)
        return;
    FreePixels();
    m_Data = AllocatePixels(width, height, format, rowBytes);
}

void Image::CopyFrom(const ImageReference& source, bool exactSize)
{
    // Reformat may free the pixels, so copying an image onto itself must stop here.
    if (&source == this)
        return;
    Reformat(source.GetWidth(), source.GetHeight(), source.GetFormat(), exactSize);
    ImageReference::BlitImage(*this, source, 0);
}

void Image::ReformatImage(int width, int height, TextureFormat format, int mode)
{
    if (width == m_Width && height == m_Height && format == m_Format)
        return;
    const int rowBytes = GetRowBytesFromWidthAndFormat(width, format);
    uint8_t* pixels = AllocatePixels(width, height, format, rowBytes);
    ImageReference target(width, height, rowBytes, format, pixels);
    ImageReference::BlitImage(target, *this, mode);
    // The old pixels are the blit's source and can go only now; m_Data must still point at them
    // for FreePixels.
    FreePixels();
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_RowBytes = rowBytes;
    m_Data = pixels;
}
