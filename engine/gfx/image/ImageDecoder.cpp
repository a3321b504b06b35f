/*
 * Feeds a derived decoder's ReadHeader from a caller's callback or from a block of memory, which
 * is wrapped as a callback so both take the same path.
 */
#include "engine/gfx/image/ImageDecoder.h"

#include <cstring>

ImageDecoder::~ImageDecoder() = default;

void ImageDecoder::SetReader(void* context, ReadFunction read)
{
    m_ReadContext = context;
    m_Read = read;
    ReadHeader();
}

void ImageDecoder::SetMemorySource(const uint8_t* data, size_t size)
{
    if (data == nullptr)
    {
        SetError();
        return;
    }
    m_Memory = {data, size};
    SetReader(&m_Memory, ReadMemory);
}

void ImageDecoder::SetError()
{
    m_Error = 1;
    m_Width = 0;
    m_Height = 0;
}

size_t ImageDecoder::ReadMemory(void* context, uint8_t* destination, size_t count)
{
    MemorySource* source = static_cast<MemorySource*>(context);
    const size_t n = count < source->remaining ? count : source->remaining;
    if (n != 0)
        std::memcpy(destination, source->data, n);
    source->data += n;
    source->remaining -= n;
    // A short count marks the end: with 10 bytes left, a request for 16 delivers 10 and the next
    // delivers 0.
    return n;
}
