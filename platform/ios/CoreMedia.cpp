/*
 * Makes and compares times, and builds pixel buffers with their row layout.
 */
#include "platform/ios/CoreMedia.h"

#include <cmath>
#include <cstring>

CMTime CMTime::makeWithSeconds(double seconds, int32_t timescale)
{
    // Rounds down to the earlier tick, also below zero: at timescale 30, 0.99 s becomes 29 and
    // -0.01 s becomes -1.
    return {static_cast<int64_t>(std::floor(seconds * timescale)), timescale};
}

int CMTimeCompare(const CMTime& a, const CMTime& b)
{
    // A 64-bit value times a 32-bit timescale can exceed 64 bits, hence the wider type. 1/2
    // against 15/30 gives 30 and 30, so equal. Both timescales must be positive for the sign to
    // mean earlier or later.
    const __int128 left = static_cast<__int128>(a.value) * b.timescale;
    const __int128 right = static_cast<__int128>(b.value) * a.timescale;
    return left < right ? -1 : (left > right ? 1 : 0);
}

std::shared_ptr<CVPixelBuffer> CVPixelBuffer::create(int32_t width, int32_t height, uint32_t format,
                                                     const CVPixelBufferAttributes& attributes)
{
    constexpr int32_t kMaxPixelBufferSide = 16384;
    if (width < 1 || height < 1 || width > kMaxPixelBufferSide || height > kMaxPixelBufferSide ||
        format != kCVPixelFormatType_32BGRA)
        return nullptr;
    auto buffer = std::make_shared<CVPixelBuffer>();
    buffer->m_Width = width;
    buffer->m_Height = height;
    // Rounds the row up to a multiple of 64: a width of 16 needs 64 bytes and stays at 64, while
    // 17 needs 68 and gets 128.
    buffer->m_BytesPerRow = (static_cast<size_t>(width) * 4 + 63) / 64 * 64;
    buffer->m_Attributes = attributes;
    // Overwrites what the caller put in these fields, so the attributes agree with the real
    // buffer.
    buffer->m_Attributes.pixelFormat = format;
    buffer->m_Attributes.width = width;
    buffer->m_Attributes.height = height;
    buffer->m_Bytes.assign(buffer->m_BytesPerRow * static_cast<size_t>(height), 0);
    return buffer;
}

std::shared_ptr<CVPixelBuffer> CVPixelBuffer::createWithBytes(int32_t width, int32_t height, size_t bytesPerRow,
                                                              const uint8_t* bytes)
{
    if (width < 1 || height < 1 || bytesPerRow < static_cast<size_t>(width) * 4 || bytes == nullptr)
        return nullptr;
    auto buffer = std::make_shared<CVPixelBuffer>();
    buffer->m_Width = width;
    buffer->m_Height = height;
    buffer->m_BytesPerRow = bytesPerRow;
    buffer->m_Attributes.width = width;
    buffer->m_Attributes.height = height;
    // Copies whole rows, padding included, so the source must hold bytesPerRow * height bytes, the
    // last row's padding too. The given stride is kept and not rounded to 64.
    buffer->m_Bytes.assign(bytes, bytes + bytesPerRow * static_cast<size_t>(height));
    return buffer;
}
