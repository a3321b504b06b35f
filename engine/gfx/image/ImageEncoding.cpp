#include "engine/gfx/image/ImageEncoding.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/gfx/image/Image.h"
#include "engine/serialize/files/FileOperations.h"

#include <cstdio>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>

namespace
{
void PngWriteCallback(png_structp png, png_bytep bytes, png_size_t count)
{
    std::vector<uint8_t>* sink = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    sink->insert(sink->end(), bytes, bytes + count);
}

void PngFlushCallback(png_structp) {}

constexpr size_t kJpegOutputBlock = 65535;

struct JpegDestination
{
    jpeg_destination_mgr manager;
    std::vector<uint8_t>* sink;
    JOCTET* buffer;
    size_t used;
};

void JpegInitDestination(j_compress_ptr info)
{
    JpegDestination* d = reinterpret_cast<JpegDestination*>(info->dest);
    d->manager.next_output_byte = d->buffer;
    d->manager.free_in_buffer = kJpegOutputBlock;
}

boolean JpegEmptyOutputBuffer(j_compress_ptr info)
{
    JpegDestination* d = reinterpret_cast<JpegDestination*>(info->dest);
    if (d->sink != nullptr)
        d->sink->insert(d->sink->end(), d->buffer, d->buffer + kJpegOutputBlock);
    d->manager.next_output_byte = d->buffer;
    d->manager.free_in_buffer = kJpegOutputBlock;
    return TRUE;
}

void JpegTermDestination(j_compress_ptr info)
{
    JpegDestination* d = reinterpret_cast<JpegDestination*>(info->dest);
    d->used = kJpegOutputBlock - d->manager.free_in_buffer;
}

struct JpegWriteError
{
    jpeg_error_mgr standard;
    jmp_buf jump;
};

void JpegWriteErrorExit(j_common_ptr info)
{
    (*info->err->output_message)(info);
    longjmp(reinterpret_cast<JpegWriteError*>(info->err)->jump, 1);
}

// `image` itself when it is already of `format`, else a converted copy in `temp`.
const ImageReference& ConvertForEncoding(const ImageReference& image, TextureFormat format, Image& temp)
{
    if (image.GetFormat() == format)
        return image;
    temp.Reformat(image.GetWidth(), image.GetHeight(), format, true);
    ImageReference::BlitImage(temp, image, 0);
    return temp;
}
} // namespace

bool WritePNG(const uint8_t* pixels, int width, int height, int rowBytes, int format, std::vector<uint8_t>& sink,
              PngRowFilter filter)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return false;
    png_structp png = png_create_write_struct("1.6.10", nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(*png_set_longjmp_fn(png, longjmp, sizeof(jmp_buf))) != 0)
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &sink, PngWriteCallback, PngFlushCallback);
    png_set_compression_level(png, 1);
    if (filter == PngRowFilter::Sub)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 format == kTexFormatRGB24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = height - 1; y >= 0; --y)
        png_write_row(png, const_cast<png_bytep>(pixels + static_cast<ptrdiff_t>(rowBytes) * y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WriteJPG(const uint8_t* pixels, int width, int height, int rowBytes, int quality, std::vector<uint8_t>& sink)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return false;
    jpeg_compress_struct info;
    JpegWriteError error;
    info.err = jpeg_std_error(&error.standard);
    error.standard.error_exit = JpegWriteErrorExit;
    JOCTET* buffer = static_cast<JOCTET*>(AllocateMemory(kJpegOutputBlock, 16, kMemTexture));
    if (buffer == nullptr)
        return false;
    JpegDestination destination;
    destination.sink = &sink;
    destination.buffer = buffer;
    destination.used = 0;
    destination.manager.init_destination = JpegInitDestination;
    destination.manager.empty_output_buffer = JpegEmptyOutputBuffer;
    destination.manager.term_destination = JpegTermDestination;
    if (setjmp(error.jump) != 0)
    {
        jpeg_destroy_compress(&info);
        FreeMemory(buffer, kMemTexture);
        return false;
    }
    jpeg_CreateCompress(&info, 62, sizeof(jpeg_compress_struct));
    info.dest = &destination.manager;
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, FALSE);
    jpeg_start_compress(&info, TRUE);
    for (int y = height - 1; y >= 0; --y)
    {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + static_cast<ptrdiff_t>(rowBytes) * y);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    sink.insert(sink.end(), buffer, buffer + destination.used);
    jpeg_destroy_compress(&info);
    FreeMemory(buffer, kMemTexture);
    return true;
}

bool EncodeImageToPNG(const ImageReference& image, std::vector<uint8_t>& out)
{
    if (image.GetImageData() == nullptr)
        return false;
    const TextureFormat target = HasAlphaTextureFormat(image.GetFormat()) ? kTexFormatRGBA32 : kTexFormatRGB24;
    Image temp;
    const ImageReference& source = ConvertForEncoding(image, target, temp);
    if (source.GetImageData() == nullptr)
        return false;
    out.reserve(out.size() + 4096);
    WritePNG(source.GetImageData(), source.GetWidth(), source.GetHeight(), source.GetRowBytes(), target, out);
    return !out.empty();
}

bool EncodeImageToJPG(const ImageReference& image, std::vector<uint8_t>& out, int quality)
{
    if (image.GetImageData() == nullptr)
        return false;
    Image temp;
    const ImageReference& source = ConvertForEncoding(image, kTexFormatRGB24, temp);
    if (source.GetImageData() == nullptr)
        return false;
    WriteJPG(source.GetImageData(), source.GetWidth(), source.GetHeight(), source.GetRowBytes(), quality, out);
    return !out.empty();
}

bool SaveImageAsPNGFile(const ImageReference& image, const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!EncodeImageToPNG(image, bytes) || bytes.empty())
        return false;
    return WriteWholeFile(path.c_str(), bytes.data(), bytes.size());
}
