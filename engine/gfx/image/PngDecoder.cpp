/*
 * Decodes a PNG in two steps that share one set of libpng structures. ReadHeader creates them,
 * reads up to the image data and records the size; DecodeInto continues from that point, sets up
 * the conversions and writes the rows into the caller's buffer. The structures are released at the
 * end of a decode, on failure or by the destructor, so another decode needs a new ReadHeader.
 * libpng reports errors by jumping back to the setjmp of the running method, which then goes
 * through Fail.
 */
#include "engine/gfx/image/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <vector>

// The read callback reaches the decoder's reader through the io pointer.
class PngDecoderAccess
{
public:
    static size_t Read(PngDecoder& decoder, uint8_t* destination, size_t count) { return decoder.Read(destination, count); }
};

namespace
{
// libpng expects the full count and has no way to be told of a short read, so a truncated stream
// is raised as an error. png_error does not return; it jumps to the active setjmp.
void PngReadCallback(png_structp png, png_bytep destination, png_size_t count)
{
    PngDecoder* decoder = static_cast<PngDecoder*>(png_get_io_ptr(png));
    if (PngDecoderAccess::Read(*decoder, destination, count) < count)
        png_error(png, "Read Error");
}
} // namespace

PngDecoder::~PngDecoder()
{
    DestroyStructures();
}

// Can be called repeatedly, as the null pointer marks that nothing is held. The info pointer may
// still be null when creating it was what failed.
void PngDecoder::DestroyStructures()
{
    if (m_PngPtr == nullptr)
        return;
    png_structp png = static_cast<png_structp>(m_PngPtr);
    png_infop info = static_cast<png_infop>(m_InfoPtr);
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    m_PngPtr = nullptr;
    m_InfoPtr = nullptr;
}

void PngDecoder::Fail()
{
    SetError();
    DestroyStructures();
}

void PngDecoder::ReadHeader()
{
    if (m_Error != 0)
        return;
    DestroyStructures();
    // libpng compares this string with its own version and returns null if they are incompatible,
    // which is handled like a failed allocation.
    png_structp png = png_create_read_struct("1.6.10", nullptr, nullptr, nullptr);
    if (png == nullptr)
    {
        Fail();
        return;
    }
    // Stored at once so that Fail can release the read structure if a later step fails.
    m_PngPtr = png;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        Fail();
        return;
    }
    m_InfoPtr = info;
    // This has to precede the libpng calls that can raise errors. An error returns here a second
    // time with a nonzero value.
    if (setjmp(*png_set_longjmp_fn(png, longjmp, sizeof(jmp_buf))) != 0)
    {
        Fail();
        return;
    }
    // Pictures larger than a texture can hold are refused before any row is sized.
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    // The decoder itself is the io pointer, so it must stay at the same address until decoding
    // ends.
    png_set_read_fn(png, this, PngReadCallback);
    png_read_info(png, info);
    m_Width = static_cast<int>(png_get_image_width(png, info));
    m_Height = static_cast<int>(png_get_image_height(png, info));
    if (m_Width <= 0 || m_Height <= 0)
        Fail();
}

void PngDecoder::DecodeInto(uint8_t* data, int rowBytes, bool flip, TextureFormat format)
{
    if (m_Error != 0 || m_PngPtr == nullptr)
        return;
    if (data == nullptr || (format != kTexFormatRGBA32 && format != kTexFormatARGB32 && format != kTexFormatBGRA32))
    {
        Fail();
        return;
    }
    png_structp png = static_cast<png_structp>(m_PngPtr);
    png_infop info = static_cast<png_infop>(m_InfoPtr);
    // Row pointers live outside the jump's reach: a library error must still free them.
    std::vector<png_bytep> rows(static_cast<size_t>(m_Height));
    // The jump target set in ReadHeader belongs to a call that has returned, so a new one is
    // needed before libpng is used again.
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        Fail();
        return;
    }
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    if (format == kTexFormatBGRA32)
    {
        png_set_bgr(png);
        if (!hasAlpha)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    else if (format == kTexFormatARGB32)
    {
        // Pictures without alpha get 0xFF placed in front of the colour. The swap acts on rows
        // that do carry alpha, including alpha expanded from transparency data, and moves it from
        // last to first.
        if (!hasAlpha)
            png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
        png_set_swap_alpha(png);
    }
    else if (!hasAlpha)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // The order of these requests does not matter; libpng applies its conversions in a fixed order
    // of its own.
    png_set_strip_16(png);
    png_set_packing(png);
    if (m_StrictCRC == 0)
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    if (colorType == PNG_COLOR_TYPE_PALETTE || (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) ||
        png_get_valid(png, info, PNG_INFO_tRNS) != 0)
        png_set_expand(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Without a stored gamma the samples stay as they are. A file gamma of 0.5 also changes
    // nothing, because 0.5 * 2.0 = 1.
    double fileGamma = 0.0;
    if (png_get_gAMA(png, info, &fileGamma) != 0)
        png_set_gamma(png, 2.0, fileGamma);
    // Interlaced files need seven passes, others one. The request must come before
    // png_read_update_info, which makes png_get_rowbytes report the converted row size.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Every transformed row is four bytes a pixel; anything else would not fit the rows given.
    if (png_get_rowbytes(png, info) > static_cast<size_t>(rowBytes) || png_get_rowbytes(png, info) != size_t(width) * 4 ||
        width != static_cast<png_uint_32>(m_Width) || height != static_cast<png_uint_32>(m_Height))
    {
        Fail();
        return;
    }
    // Flipping changes just the row pointers: with 4 rows, file row 0 lands in row 3 of the
    // buffer.
    for (png_uint_32 i = 0; i < height; ++i)
        rows[i] = data + static_cast<ptrdiff_t>(rowBytes) * (flip ? height - 1 - i : i);
    // Every pass gets the same rows, since a later pass fills in pixels among those already
    // written.
    for (int pass = 0; pass < passes; ++pass)
        png_read_rows(png, rows.data(), nullptr, height);
    // Reads the chunks after the pixels; an error there still fails the decode although the buffer
    // is filled.
    png_read_end(png, info);
    DestroyStructures();
}
