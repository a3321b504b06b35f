/*
 * Turns images into PNG or JPEG bytes, appended to a caller's vector or saved to a file. The image
 * entry points first convert to a layout the writers accept, then pass raw rows on. PNG goes
 * either through libpng or through a direct encoder that filters rows itself and drives zlib; JPEG
 * goes through libjpeg with a custom destination. All three writers walk the rows from the last in
 * memory to the first, so the picture's top row is expected at the end of the buffer. Both
 * libraries report failure by longjmp, which lands in the writer that made the call.
 */
#include "engine/gfx/image/ImageEncoding.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/gfx/image/Image.h"
#include "engine/serialize/files/FileOperations.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // Must stay the first member: libjpeg holds only a pointer to it, and the callbacks cast that
    // pointer back to JpegDestination.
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

// libjpeg calls this when the block is full, so all of it goes to the sink whatever free_in_buffer
// says. Returning TRUE tells libjpeg that the space is free again; FALSE would suspend
// compression.
boolean JpegEmptyOutputBuffer(j_compress_ptr info)
{
    JpegDestination* d = reinterpret_cast<JpegDestination*>(info->dest);
    if (d->sink != nullptr)
        d->sink->insert(d->sink->end(), d->buffer, d->buffer + kJpegOutputBlock);
    d->manager.next_output_byte = d->buffer;
    d->manager.free_in_buffer = kJpegOutputBlock;
    return TRUE;
}

// Runs inside jpeg_finish_compress and only records how much of the last block is filled; WriteJPG
// appends that part. For 70000 bytes of output, one full block of 65535 has already gone to the
// sink and used becomes 4465.
void JpegTermDestination(j_compress_ptr info)
{
    JpegDestination* d = reinterpret_cast<JpegDestination*>(info->dest);
    d->used = kJpegOutputBlock - d->manager.free_in_buffer;
}

struct JpegWriteError
{
    // First member for the same reason as in JpegDestination: the error exit casts info->err back
    // to the whole struct to reach the jump buffer.
    jpeg_error_mgr standard;
    jmp_buf jump;
};

void JpegWriteErrorExit(j_common_ptr info)
{
    (*info->err->output_message)(info);
    // libjpeg's error_exit must not return to its caller, so control goes back to the setjmp in
    // WriteJPG, which cleans up.
    longjmp(reinterpret_cast<JpegWriteError*>(info->err)->jump, 1);
}

// `image` itself when it is already of `format`, else a converted copy in `temp`.
const ImageReference& ConvertForEncoding(const ImageReference& image, TextureFormat format, Image& temp)
{
    if (image.GetFormat() == format)
        return image;
    // The result refers to temp, so the caller must keep temp alive while encoding. If no storage
    // could be made its data is null, which callers test before writing.
    temp.Reformat(image.GetWidth(), image.GetHeight(), format, true);
    ImageReference::BlitImage(temp, image, 0);
    return temp;
}
} // namespace

namespace
{
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Filtered rows handed to deflate at a time (a block stays in the first-level caches).
constexpr size_t kFilteredBlockBytes = 32 * 1024;

void PutBigEndian32(uint8_t* at, uint32_t value)
{
    at[0] = uint8_t(value >> 24);
    at[1] = uint8_t(value >> 16);
    at[2] = uint8_t(value >> 8);
    at[3] = uint8_t(value);
}

// One row sub-filtered into `out`: the filter byte 1, then every byte less the byte one pixel to
// its left (0 left of the first pixel); with `opaque` every fourth byte is read as 255.
void SubFilterRow(const uint8_t* row, size_t bytes, int channels, bool opaque, uint8_t* out)
{
    // Differences wrap modulo 256 and a PNG reader adds them back the same way. Four-channel
    // pixels 10, 20, 30, 40 and 12, 25, 30, 40 become 1, then 10, 20, 30, 40, then 2, 5, 0, 0.
    out[0] = 1;
    uint8_t* filtered = out + 1;
    size_t i = 0;
#if defined(__SSE2__)
    if (channels == 4 && bytes >= 16)
    {
        // Pixels in memory order R, G, B, A: alpha is the high byte of each 32-bit lane.
        const __m128i alpha = _mm_set1_epi32(opaque ? int32_t(0xFF000000u) : 0);
        // The first 16 bytes stand apart because loading from four bytes earlier would read before
        // the row. Shifting the register by four bytes supplies the left neighbours instead, with
        // zeros for the first pixel.
        const __m128i first = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row)), alpha);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(filtered), _mm_sub_epi8(first, _mm_slli_si128(first, 4)));
        for (i = 16; i + 16 <= bytes; i += 16)
        {
            const __m128i here = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)), alpha);
            const __m128i left = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i - 4)), alpha);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(filtered + i), _mm_sub_epi8(here, left));
        }
    }
#endif
    // Handles what the vector loop left, or the whole row when it did not run; a 20-byte row has
    // bytes 16 to 19 done here.
    const size_t step = size_t(channels);
    for (; i < bytes; ++i)
    {
        uint8_t here = row[i];
        uint8_t left = i >= step ? row[i - step] : 0;
        if (opaque && i % 4 == 3)
        {
            // Both sides of the difference are forced, so alpha comes out as 255 for the first
            // pixel and 0 for the rest, matching the vector path.
            here = 255;
            left = i >= 4 ? 255 : 0;
        }
        filtered[i] = uint8_t(here - left);
    }
}
} // namespace

struct PngSubEncoder::Deflater
{
    // Kept between Encode calls so that zlib's working memory is allocated once; ready says
    // whether deflateEnd is owed.
    z_stream stream = {};
    bool ready = false;
};

PngSubEncoder::PngSubEncoder() = default;

PngSubEncoder::~PngSubEncoder()
{
    if (m_Deflater != nullptr && m_Deflater->ready)
        deflateEnd(&m_Deflater->stream);
    delete m_Deflater;
    if (m_Data != nullptr)
        FreeMemory(m_Data, kMemTexture);
}

// Grows and never shrinks. On failure m_Data and m_Capacity keep their old values, so the
// destructor still frees the right block.
bool PngSubEncoder::Reserve(size_t bytes)
{
    if (bytes <= m_Capacity)
        return true;
    void* grown = m_Data == nullptr ? AllocateMemory(bytes, 16, kMemTexture)
                                    : ReallocateMemory(m_Data, bytes, 16, kMemTexture);
    if (grown == nullptr)
        return false;
    m_Data = static_cast<uint8_t*>(grown);
    m_Capacity = bytes;
    return true;
}

// Builds a complete PNG in m_Data: fixed header, one IDAT chunk, end chunk. m_Size stays 0 unless
// everything succeeded. The output buffer, row buffer and deflate state are reused by the next
// call, which overwrites the previous file.
bool PngSubEncoder::Encode(const uint8_t* pixels, int width, int height, int rowBytes, int channels, bool opaque)
{
    m_Size = 0;
    if (pixels == nullptr || width <= 0 || height <= 0 || (channels != 3 && channels != 4))
        return false;
    const size_t lineBytes = size_t(width) * size_t(channels);
    // Rows must not overlap, and a filtered row must fit deflate's 32-bit counts.
    if (rowBytes < 0 || size_t(rowBytes) < lineBytes || lineBytes >= 0x7FFFFFFFu)
        return false;
    // With three channels every fourth byte is a colour value, so the override must be off.
    opaque = opaque && channels == 4;
    const size_t filteredRow = lineBytes + 1;
    // A 256-pixel RGBA row filters to 1025 bytes, giving 31 rows a block; a row larger than the
    // block size is still handled one at a time.
    const size_t rowsPerBlock = std::max<size_t>(1, kFilteredBlockBytes / filteredRow);
    m_Rows.resize(rowsPerBlock * filteredRow);

    if (m_Deflater == nullptr)
        m_Deflater = new Deflater();
    z_stream& z = m_Deflater->stream;
    if (!m_Deflater->ready)
    {
        // Level 1 with libpng's window, memory level and strategy for filtered rows.
        if (deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_FILTERED) != Z_OK)
            return false;
        m_Deflater->ready = true;
    }
    else if (deflateReset(&z) != Z_OK)
        return false;

    // Signature, IHDR (8 + 25 bytes), then the IDAT's length and type; the first buffer is a guess
    // at the compressed size, grown as deflate needs.
    constexpr size_t kHead = 8 + 25 + 8;
    // Room for the IDAT checksum and the 12-byte end chunk. It is held back throughout deflating,
    // so the closing writes need no further growth.
    constexpr size_t kTail = 4 + 12;
    if (!Reserve(std::max(m_Capacity, kHead + kTail + filteredRow * size_t(height) / 4 + 4096)))
        return false;
    uint8_t* p = m_Data;
    std::memcpy(p, kPngSignature, 8);
    PutBigEndian32(p + 8, 13);
    std::memcpy(p + 12, "IHDR", 4);
    PutBigEndian32(p + 16, uint32_t(width));
    PutBigEndian32(p + 20, uint32_t(height));
    p[24] = 8;
    // PNG colour type 2 is RGB and 6 is RGB with alpha; the 8 before it is the bits per channel.
    p[25] = channels == 3 ? 2 : 6;
    p[26] = 0;
    p[27] = 0;
    p[28] = 0;
    // A chunk's checksum covers its type and data but not its length: 4 + 13 bytes from offset 12.
    PutBigEndian32(p + 29, uint32_t(crc32(0L, p + 12, 17)));
    // The length at offset 33 stays unwritten until the compressed size is known.
    std::memcpy(p + 37, "IDAT", 4);
    size_t used = kHead;

    // Deflates what `z` holds with `flush`, growing the buffer whenever deflate fills it.
    auto run = [&](int flush) {
        for (;;)
        {
            // Since room never exceeds what lies before the reserved tail, used + kTail can reach
            // the capacity but not pass it, and equality is enough. Growing may move the buffer,
            // so next_out is recomputed from m_Data on each pass.
            if (used + kTail == m_Capacity && !Reserve(m_Capacity * 2))
                return false;
            const size_t room = std::min<size_t>(m_Capacity - kTail - used, 0x40000000u);
            z.next_out = m_Data + used;
            z.avail_out = uInt(room);
            const int status = deflate(&z, flush);
            used += room - z.avail_out;
            if (status == Z_STREAM_END)
                return true;
            // Z_BUF_ERROR only means that no progress was possible, as when the previous pass used
            // up the input and the output space together; the test below then sees empty input and
            // accepts the block.
            if (status != Z_OK && status != Z_BUF_ERROR)
                return false;
            // Deflate stops early only for want of room; a block without room left is taken in.
            if (z.avail_out != 0)
                return flush == Z_NO_FLUSH && z.avail_in == 0;
        }
    };
    for (int y = height - 1; y >= 0;)
    {
        size_t rows = 0;
        for (; rows < rowsPerBlock && y >= 0; ++rows, --y)
            SubFilterRow(pixels + size_t(rowBytes) * size_t(y), lineBytes, channels, opaque,
                         m_Rows.data() + rows * filteredRow);
        // A true result from run means this input was consumed, so m_Rows can be refilled for the
        // next block. y falls below 0 with the last rows, which selects Z_FINISH exactly once.
        z.next_in = m_Rows.data();
        z.avail_in = uInt(rows * filteredRow);
        if (!run(y < 0 ? Z_FINISH : Z_NO_FLUSH))
            return false;
    }
    const size_t compressed = used - kHead;
    if (compressed > 0x7FFFFFFFu)
        return false;
    // The length counts data only, while the checksum also takes the four type bytes at offset 37.
    // With 1000 compressed bytes, used is 1041, the checksum sits there, the end chunk follows at
    // 1045 and the file is 1057 bytes.
    PutBigEndian32(m_Data + 33, uint32_t(compressed));
    PutBigEndian32(m_Data + used, uint32_t(crc32(0L, m_Data + 37, uInt(compressed + 4))));
    static const uint8_t kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    std::memcpy(m_Data + used + 4, kEnd, sizeof(kEnd));
    m_Size = used + kTail;
    return true;
}

bool WritePNG(const uint8_t* pixels, int width, int height, int rowBytes, int format, std::vector<uint8_t>& sink,
              PngRowFilter filter)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return false;
    if (filter == PngRowFilter::Sub)
    {
        // The encoder works in its own buffer, so the sink receives bytes only once the whole file
        // exists. Alpha is written as stored because opaque is false.
        PngSubEncoder encoder;
        if (!encoder.Encode(pixels, width, height, rowBytes, format == kTexFormatRGB24 ? 3 : 4, false))
            return false;
        sink.insert(sink.end(), encoder.Data(), encoder.Data() + encoder.Size());
        return true;
    }
    png_structp png = png_create_write_struct("1.6.10", nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Later libpng errors return here with a nonzero value, so both structs must exist before this
    // point.
    if (setjmp(*png_set_longjmp_fn(png, longjmp, sizeof(jmp_buf))) != 0)
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &sink, PngWriteCallback, PngFlushCallback);
    png_set_compression_level(png, 1);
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
    // Set before jpeg_CreateCompress, which can already raise an error and keeps this pointer
    // while clearing the rest of the struct. For the same reason info.dest is assigned only after
    // that call.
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
    // Derives its settings from in_color_space, which must be set first, and installs a default
    // quality that the next call replaces.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, FALSE);
    jpeg_start_compress(&info, TRUE);
    for (int y = height - 1; y >= 0; --y)
    {
        JSAMPROW row = const_cast<JSAMPROW>(pixels + static_cast<ptrdiff_t>(rowBytes) * y);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Only the partly filled last block remains; full blocks went out through
    // JpegEmptyOutputBuffer. The count is valid only after jpeg_finish_compress.
    sink.insert(sink.end(), buffer, buffer + destination.used);
    jpeg_destroy_compress(&info);
    FreeMemory(buffer, kMemTexture);
    return true;
}

bool EncodeImageToPNG(const ImageReference& image, std::vector<uint8_t>& out)
{
    if (image.GetImageData() == nullptr)
        return false;
    // These are the two layouts WritePNG tells apart, as four and three channels.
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
    // WriteJPG declares three RGB components, so every other format is converted and any alpha is
    // dropped.
    const ImageReference& source = ConvertForEncoding(image, kTexFormatRGB24, temp);
    if (source.GetImageData() == nullptr)
        return false;
    WriteJPG(source.GetImageData(), source.GetWidth(), source.GetHeight(), source.GetRowBytes(), quality, out);
    return !out.empty();
}

bool SaveImageAsPNGFile(const ImageReference& image, const std::string& path)
{
    // Encoding finishes in memory before the file is touched, so a failed encode leaves the path
    // as it was.
    std::vector<uint8_t> bytes;
    if (!EncodeImageToPNG(image, bytes) || bytes.empty())
        return false;
    return WriteWholeFile(path.c_str(), bytes.data(), bytes.size());
}
