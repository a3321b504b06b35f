/*
 * Holds a picture either as raw RGBA pixels or as the bytes of a PNG file, and turns it back into
 * PNG data. Each factory fills just one of the two buffers, and UIImagePNGRepresentation picks its
 * path by whether the file bytes are there. Only the pixel path goes through libpng; file bytes
 * are never decoded, just their header is read for the size.
 */
#include "platform/ios/UIImage.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace
{
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, chunk length, "IHDR", width, height.
constexpr size_t kPngHeaderBytes = 24;

uint32_t ReadBigEndian32(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

void AppendToVector(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A vector has nothing to flush, but a null callback would make libpng fall back to its own flush,
// which expects a FILE pointer.
void FlushNothing(png_structp)
{
}

bool EncodeRGBA(const std::vector<uint8_t>& rgba, int32_t width, int32_t height, std::vector<uint8_t>& out)
{
    // With no error handlers given, libpng's default one jumps to the setjmp point below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Declared before the jump point: a failure returns here without unwinding them.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, &AppendToVector, &FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Each entry points into the caller's pixels without copying: at width 100, row 2 starts at
    // byte 800. The const_cast only fits libpng's row type.
    for (int32_t y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] =
            const_cast<png_bytep>(rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
} // namespace

std::shared_ptr<UIImage> UIImage::imageWithRGBA(int32_t width, int32_t height, const uint8_t* rgba, double scale)
{
    // Written as !(scale > 0) so that NaN is refused too.
    if (width <= 0 || height <= 0 || rgba == nullptr || !(scale > 0))
        return nullptr;
    auto image = std::make_shared<UIImage>();
    image->m_Width = width;
    image->m_Height = height;
    image->m_Scale = scale;
    image->m_RGBA.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return image;
}

std::shared_ptr<UIImage> UIImage::imageWithData(const NSData& data, double scale)
{
    const std::vector<uint8_t>& bytes = data.bytes;
    // The length test comes first because the later reads reach byte 23. "IHDR" sits at 12, after
    // 8 signature bytes and a 4-byte chunk length.
    if (bytes.size() < kPngHeaderBytes || !(scale > 0) ||
        std::memcmp(bytes.data(), kPngSignature, sizeof(kPngSignature)) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return nullptr;
    const uint32_t width = ReadBigEndian32(bytes.data() + 16);
    const uint32_t height = ReadBigEndian32(bytes.data() + 20);
    // The upper bound keeps both casts to int32_t below from turning negative.
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return nullptr;
    auto image = std::make_shared<UIImage>();
    image->m_Width = static_cast<int32_t>(width);
    image->m_Height = static_cast<int32_t>(height);
    image->m_Scale = scale;
    image->m_File = bytes;
    return image;
}

CGSize UIImage::size() const
{
    // 640 pixels at scale 2 give 320 points; both factories refuse a scale that would divide by
    // zero.
    return CGSize{m_Width / m_Scale, m_Height / m_Scale};
}

std::shared_ptr<NSData> UIImagePNGRepresentation(const UIImageRef& image)
{
    if (image == nullptr)
        return nullptr;
    if (!image->m_File.empty())
        return std::make_shared<NSData>(image->m_File);
    std::vector<uint8_t> png;
    if (!EncodeRGBA(image->m_RGBA, image->m_Width, image->m_Height, png))
        return nullptr;
    return std::make_shared<NSData>(std::move(png));
}
