#include "tools/frames/FrameWriter.h"

#include <zlib.h>

#include <cstring>
#include <stdexcept>

template <class T>
FrameWriter& FrameWriter::PutLittleEndian(T value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i)
        m_Body.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return *this;
}

FrameWriter& FrameWriter::PutByte(uint8_t value)
{
    return PutLittleEndian(value);
}

FrameWriter& FrameWriter::PutSByte(int8_t value)
{
    return PutLittleEndian(value);
}

FrameWriter& FrameWriter::PutBool(bool value)
{
    return PutLittleEndian(static_cast<uint8_t>(value ? 1 : 0));
}

FrameWriter& FrameWriter::PutUInt16(uint16_t value)
{
    return PutLittleEndian(value);
}

FrameWriter& FrameWriter::PutInt16(int16_t value)
{
    return PutLittleEndian(value);
}

FrameWriter& FrameWriter::PutUInt32(uint32_t value)
{
    return PutLittleEndian(value);
}

FrameWriter& FrameWriter::PutInt32(int32_t value)
{
    return PutLittleEndian(value);
}

FrameWriter& FrameWriter::PutUInt64(uint64_t value)
{
    return PutLittleEndian(value);
}

FrameWriter& FrameWriter::PutInt64(int64_t value)
{
    return PutLittleEndian(value);
}

FrameWriter& FrameWriter::PutSingle(float value)
{
    return PutLittleEndian(value);
}

FrameWriter& FrameWriter::PutDouble(double value)
{
    return PutLittleEndian(value);
}

FrameWriter& FrameWriter::PutText(const std::u16string& text)
{
    if (text.size() > 0xFFFF)
        throw std::length_error("a text holds at most 65535 code units");
    PutUInt16(static_cast<uint16_t>(text.size()));
    for (char16_t unit : text)
        PutUInt16(static_cast<uint16_t>(unit));
    return *this;
}

FrameWriter& FrameWriter::PutFixedText(const std::u16string& text, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        PutUInt16(i < text.size() ? static_cast<uint16_t>(text[i]) : 0);
    return *this;
}

FrameWriter& FrameWriter::PutBytes(const std::vector<uint8_t>& bytes)
{
    m_Body.insert(m_Body.end(), bytes.begin(), bytes.end());
    return *this;
}

FrameWriter& FrameWriter::PutCompressed(const std::vector<uint8_t>& bytes)
{
    const std::vector<uint8_t> stream = Deflate(bytes);
    if (stream.size() > 0xFFFF)
        throw std::length_error("a compressed block holds at most 65535 bytes");
    PutUInt16(static_cast<uint16_t>(stream.size()));
    return PutBytes(stream);
}

std::vector<uint8_t> FrameWriter::Frame(uint8_t group, uint8_t subtype) const
{
    return Frame(group, subtype, m_Body);
}

std::vector<uint8_t> FrameWriter::Frame(uint8_t group, uint8_t subtype, const std::vector<uint8_t>& body)
{
    if (body.size() > kMaxBodySize)
        throw std::length_error("a frame body holds at most 65529 bytes");
    const size_t total = body.size() + kHeaderSize;
    std::vector<uint8_t> frame;
    frame.reserve(total);
    frame.push_back(0xED);
    frame.push_back(0xB3);
    frame.push_back(static_cast<uint8_t>(total & 0xFF));
    frame.push_back(static_cast<uint8_t>(total >> 8));
    frame.push_back(group);
    frame.push_back(subtype);
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

std::vector<uint8_t> FrameWriter::Deflate(const std::vector<uint8_t>& bytes)
{
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("deflate failed");
    return out;
}
