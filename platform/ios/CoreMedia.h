// Core Media and Core Video values, in memory: times, pixel buffers (32-bit BGRA rows with their
// own row stride, the attributes they were made with, a lock count) and sample buffers (a pixel
// buffer with its presentation time). Reference-counted through shared pointers; the lock is
// checked, the bytes are plain memory. Main thread unless said otherwise.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct CMTime
{
    int64_t value = 0;
    int32_t timescale = 0; // 0: invalid
    static CMTime make(int64_t value, int32_t timescale) { return {value, timescale}; }
    static CMTime zero() { return {0, 1}; }
    static CMTime makeWithSeconds(double seconds, int32_t timescale);
    double seconds() const { return timescale != 0 ? static_cast<double>(value) / timescale : 0.0; }
};
// -1, 0 or 1 by the times' values in seconds (exactly, by cross-multiplying).
int CMTimeCompare(const CMTime& a, const CMTime& b);

constexpr uint32_t kCVPixelFormatType_32BGRA = 0x42475241; // 'BGRA'
constexpr int32_t kCVReturnSuccess = 0;
constexpr int32_t kCVReturnError = -6660;
constexpr int32_t kCVReturnInvalidArgument = -6661;
constexpr int32_t kCVReturnPixelBufferNotOpenGLCompatible = -6683;

// The attribute keys a pixel buffer is made with.
struct CVPixelBufferAttributes
{
    uint32_t pixelFormat = kCVPixelFormatType_32BGRA;
    int32_t width = 0;
    int32_t height = 0;
    bool metalCompatible = false;  // kCVPixelBufferMetalCompatibilityKey
    bool openGLESCompatible = false; // kCVPixelBufferOpenGLESCompatibilityKey
    bool ioSurfaceBacked = false;  // kCVPixelBufferIOSurfacePropertiesKey present
};

class CVPixelBuffer
{
public:
    // Rows padded to 64 bytes; null for a size below 1 or an unknown format.
    static std::shared_ptr<CVPixelBuffer> create(int32_t width, int32_t height, uint32_t format,
                                                 const CVPixelBufferAttributes& attributes);
    // A buffer over a copy of the rows given (bytesPerRow at least width * 4).
    static std::shared_ptr<CVPixelBuffer> createWithBytes(int32_t width, int32_t height, size_t bytesPerRow,
                                                          const uint8_t* bytes);

    int32_t width() const { return m_Width; }
    int32_t height() const { return m_Height; }
    size_t bytesPerRow() const { return m_BytesPerRow; }
    uint32_t pixelFormat() const { return m_Attributes.pixelFormat; }
    const CVPixelBufferAttributes& attributes() const { return m_Attributes; }
    // Lock for reading; the base address is null while unlocked.
    void lockBaseAddress() { ++m_Locks; }
    void unlockBaseAddress() { m_Locks = m_Locks > 0 ? m_Locks - 1 : 0; }
    const uint8_t* baseAddress() const { return m_Locks > 0 ? m_Bytes.data() : nullptr; }
    uint8_t* mutableBytes() { return m_Bytes.data(); }

private:
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    size_t m_BytesPerRow = 0;
    CVPixelBufferAttributes m_Attributes;
    std::vector<uint8_t> m_Bytes;
    int m_Locks = 0;
};
using CVPixelBufferRef = std::shared_ptr<CVPixelBuffer>;
using CVImageBufferRef = CVPixelBufferRef;

struct CMSampleBuffer
{
    CVImageBufferRef imageBuffer;
    CMTime presentationTimeStamp;
};
using CMSampleBufferRef = std::shared_ptr<CMSampleBuffer>;
