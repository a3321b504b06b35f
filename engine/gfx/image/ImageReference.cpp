/*
 * Validates and clips a view of pixels, then hands the pixel work to the blitter, the high-quality
 * resizer or the pixel reader. Init decides whether the view is usable, so later operations need
 * only test for null data. Positioned copies first reduce both sides to one common rectangle, so
 * the blitter gets equal sizes.
 */
#include "engine/gfx/image/ImageReference.h"

#include "engine/core/Math/Color.h"
#include "engine/gfx/image/Blitter.h"
#include "engine/gfx/image/ImagePixels.h"
#include "engine/gfx/image/ImageScaling.h"

#include <algorithm>

void ImageReference::Init(int width, int height, int rowBytes, TextureFormat format, void* data)
{
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = rowBytes;
    const bool accepted = data != nullptr && width >= 1 && height >= 1 && IsImageTextureFormat(format);
    m_Data = accepted ? static_cast<uint8_t*>(data) : nullptr;
}

ImageReference ImageReference::ClipImage(int x, int y, int width, int height) const
{
    if (m_Data == nullptr)
        return ImageReference(0, 0, 0, m_Format, nullptr);
    // An origin past the far edge stops at the edge, which leaves no size, and Init then drops the
    // pointer. In an image 100 wide, x = 90 with width 20 gives 10 columns, while x = 120 gives cx
    // = 100 and cw = 0.
    const int cx = x < 0 ? 0 : std::min(x, m_Width);
    const int cy = y < 0 ? 0 : std::min(y, m_Height);
    // Sums in 64 bits: a huge width or height must not wrap the clip.
    int cw = static_cast<int>(std::min<int64_t>(int64_t(cx) + width, m_Width) - cx);
    int ch = static_cast<int>(std::min<int64_t>(int64_t(cy) + height, m_Height) - cy);
    if (cw < 1)
        cw = 0;
    if (ch < 1)
        ch = 0;
    uint8_t* start = m_Data + static_cast<intptr_t>(m_RowBytes) * cy + static_cast<intptr_t>(GetBytesPerPixel(m_Format)) * cx;
    return ImageReference(cw, ch, m_RowBytes, m_Format, start);
}

void ImageReference::BlitImage(ImageReference& destination, const ImageReference& source, int mode)
{
    if (destination.m_Data == nullptr || source.m_Data == nullptr)
        return;
    if (mode >= 3)
    {
        BlitImageHighQuality(destination, source);
        return;
    }
    BlitterCopy(destination, source, mode);
}

void ImageReference::CopyImageAt(ImageReference& destination, int x, int y, const ImageReference& source)
{
    if (destination.m_Data == nullptr || source.m_Data == nullptr)
        return;
    // ClipImage would not shorten a rectangle with a negative origin, so the overlap is worked out
    // here. With x = -3, a source 10 wide and a destination at least 7 wide, left is 0 and right
    // is 7: source columns 3 to 9 land in columns 0 to 6.
    const int64_t left = std::max<int64_t>(0, x);
    const int64_t bottom = std::max<int64_t>(0, y);
    const int64_t right = std::min<int64_t>(destination.m_Width, int64_t(x) + source.m_Width);
    const int64_t top = std::min<int64_t>(destination.m_Height, int64_t(y) + source.m_Height);
    if (right <= left || top <= bottom)
        return;
    const int iw = static_cast<int>(right - left);
    const int ih = static_cast<int>(top - bottom);
    ImageReference from = source.ClipImage(static_cast<int>(left - x), static_cast<int>(bottom - y), iw, ih);
    ImageReference to = destination.ClipImage(static_cast<int>(left), static_cast<int>(bottom), iw, ih);
    BlitterCopy(to, from, 0);
}

void ImageReference::ClearImage(const uint8_t rgba[4], int channels)
{
    if (m_Data == nullptr)
        return;
    BlitterClear(*this, rgba, channels);
}

void ImageReference::FlipImageY()
{
    if (m_Data == nullptr)
        return;
    BlitterFlipY(*this);
}

ColorRGBAf ImageReference::GetPixel(int x, int y) const
{
    // Stays zero for an unsupported format, because GetImagePixel then leaves its output
    // unchanged.
    ColorRGBAf result(0.0f, 0.0f, 0.0f, 0.0f);
    if (m_Data == nullptr)
        return result;
    GetImagePixel(m_Data + static_cast<intptr_t>(m_RowBytes) * y + static_cast<intptr_t>(GetBytesPerPixel(m_Format)) * x,
                  m_Format, result);
    return result;
}
