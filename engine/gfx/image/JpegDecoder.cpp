#include "engine/gfx/image/JpegDecoder.h"

#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>

namespace
{
constexpr size_t kJpegSourceBlock = 65536;

struct JpegErrorManager
{
    jpeg_error_mgr standard;
    jmp_buf jump;
};

struct JpegSource
{
    jpeg_source_mgr manager;
    JpegDecoder* decoder;
    JOCTET* buffer;
};

void JpegErrorExit(j_common_ptr info)
{
    (*info->err->output_message)(info);
    longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

void JpegInitSource(j_decompress_ptr) {}
void JpegTermSource(j_decompress_ptr) {}
} // namespace

struct JpegDecoder::State
{
    jpeg_decompress_struct info;
    JpegErrorManager error;
    bool created;
};

class JpegDecoderAccess
{
public:
    static size_t Read(JpegDecoder& decoder, uint8_t* destination, size_t count)
    {
        return decoder.Read(destination, count);
    }
};

namespace
{
boolean JpegFillInputBuffer(j_decompress_ptr info)
{
    JpegSource* source = reinterpret_cast<JpegSource*>(info->src);
    size_t count = JpegDecoderAccess::Read(*source->decoder, source->buffer, kJpegSourceBlock);
    if (count < kJpegSourceBlock)
    {
        // A cut stream ends in an end-of-image marker: the library delivers what it has.
        source->buffer[count] = 0xFF;
        source->buffer[count + 1] = JPEG_EOI;
        count += 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = count;
    return TRUE;
}

void JpegSkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    JpegSource* source = reinterpret_cast<JpegSource*>(info->src);
    size_t remaining = static_cast<size_t>(count);
    while (remaining > source->manager.bytes_in_buffer)
    {
        remaining -= source->manager.bytes_in_buffer;
        JpegFillInputBuffer(info);
    }
    source->manager.next_input_byte += remaining;
    source->manager.bytes_in_buffer -= remaining;
}
} // namespace

JpegDecoder::~JpegDecoder()
{
    DestroyStructures();
}

void JpegDecoder::DestroyStructures()
{
    if (m_State == nullptr)
        return;
    if (m_State->created)
        jpeg_destroy_decompress(&m_State->info);
    delete m_State;
    m_State = nullptr;
}

void JpegDecoder::Fail()
{
    SetError();
    DestroyStructures();
}

void JpegDecoder::ReadHeader()
{
    if (m_Error != 0)
        return;
    DestroyStructures();
    m_State = new State;
    std::memset(m_State, 0, sizeof(State));
    jpeg_decompress_struct& info = m_State->info;
    info.err = jpeg_std_error(&m_State->error.standard);
    m_State->error.standard.error_exit = JpegErrorExit;
    if (setjmp(m_State->error.jump) != 0)
    {
        Fail();
        return;
    }
    jpeg_CreateDecompress(&info, 62, sizeof(jpeg_decompress_struct));
    m_State->created = true;
    JpegSource* source = static_cast<JpegSource*>(
        (*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info), JPOOL_PERMANENT, sizeof(JpegSource)));
    // Two bytes more than a block: room for the end-of-image marker after a short read.
    source->buffer = static_cast<JOCTET*>(
        (*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info), JPOOL_PERMANENT, kJpegSourceBlock + 2));
    source->decoder = this;
    source->manager.init_source = JpegInitSource;
    source->manager.fill_input_buffer = JpegFillInputBuffer;
    source->manager.skip_input_data = JpegSkipInputData;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = JpegTermSource;
    info.src = &source->manager;
    JpegFillInputBuffer(&info);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_height == 0 || info.image_width == 0 ||
        info.image_width > static_cast<JDIMENSION>(kMaxImageSide) ||
        info.image_height > static_cast<JDIMENSION>(kMaxImageSide))
    {
        Fail();
        return;
    }
    m_Width = static_cast<int>(info.image_width);
    m_Height = static_cast<int>(info.image_height);
}

// GCC warns that `format` might be clobbered by the error handler's longjmp: it is read only
// before the setjmp, and nothing after a jump back reads it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wclobbered"
void JpegDecoder::DecodeInto(uint8_t* data, int rowBytes, bool flip, TextureFormat format)
{
    if (m_Error != 0 || m_State == nullptr)
        return;
    jpeg_decompress_struct& info = m_State->info;
    J_COLOR_SPACE space;
    int components;
    switch (format)
    {
    case kTexFormatRGB24: space = JCS_RGB; components = 3; break;
    case kTexFormatRGBA32: space = JCS_EXT_RGBA; components = 4; break;
    case kTexFormatARGB32: space = JCS_EXT_ARGB; components = 4; break;
    case 8: space = JCS_EXT_BGR; components = 3; break;
    case kTexFormatBGRA32: space = JCS_EXT_BGRA; components = 4; break;
    default: Fail(); return;
    }
    if (data == nullptr || rowBytes < m_Width * components)
    {
        Fail();
        return;
    }
    if (setjmp(m_State->error.jump) != 0)
    {
        Fail();
        return;
    }
    info.out_color_space = space;
    if (!jpeg_start_decompress(&info) || info.output_width != static_cast<JDIMENSION>(m_Width) ||
        info.output_components != components)
    {
        Fail();
        return;
    }
    // Each scanline is decoded into one row of the library's image pool, then copied into place.
    // The library's SIMD colour conversion writes a row that starts on a 32-byte boundary with
    // streaming stores, which go around the cache: a 512 x 512 picture decoded straight into the
    // (aligned) texture took about 12% longer. The row starts 16 bytes past a boundary, takes
    // ordinary stores and stays in the first cache level for the copy.
    const size_t rowSize = static_cast<size_t>(m_Width) * static_cast<size_t>(components);
    void* pool = (*info.mem->alloc_large)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, rowSize + 48);
    JSAMPROW scratch = reinterpret_cast<JSAMPROW>(((reinterpret_cast<uintptr_t>(pool) + 31) & ~uintptr_t(31)) + 16);
    const int height = m_Height;
    while (info.output_scanline < info.output_height)
    {
        const int line = static_cast<int>(info.output_scanline);
        uint8_t* row = data + static_cast<ptrdiff_t>(rowBytes) * (flip ? height - 1 - line : line);
        if (jpeg_read_scanlines(&info, &scratch, 1) != 1)
        {
            Fail();
            return;
        }
        std::memcpy(row, scratch, rowSize);
    }
    jpeg_finish_decompress(&info);
    DestroyStructures();
}
#pragma GCC diagnostic pop
