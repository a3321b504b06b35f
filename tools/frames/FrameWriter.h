// FrameWriter: writes game-server frames for fixtures, the loopback server and tools: a body of
// little-endian fields (no alignment; texts as a UInt16 count of UTF-16 code units and the
// units, fixed texts as exactly n units zero-padded) and the frame around it: the bytes ED B3,
// the UInt16 total length counting the 6-byte header, the group byte, the subtype byte, the
// body. A body over 65529 bytes cannot be framed (std::length_error). Plain C++; one thread at
// a time per writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FrameWriter
{
public:
    static constexpr size_t kHeaderSize = 6;
    static constexpr size_t kMaxBodySize = 65535 - kHeaderSize;

    FrameWriter& PutByte(uint8_t value);
    FrameWriter& PutSByte(int8_t value);
    FrameWriter& PutBool(bool value);
    FrameWriter& PutUInt16(uint16_t value);
    FrameWriter& PutInt16(int16_t value);
    FrameWriter& PutUInt32(uint32_t value);
    FrameWriter& PutInt32(int32_t value);
    FrameWriter& PutUInt64(uint64_t value);
    FrameWriter& PutInt64(int64_t value);
    FrameWriter& PutSingle(float value);
    FrameWriter& PutDouble(double value);
    // A text: UInt16 count, then the code units (UTF-16LE).
    FrameWriter& PutText(const std::u16string& text);
    // Exactly n code units: cut or zero-padded.
    FrameWriter& PutFixedText(const std::u16string& text, size_t n);
    FrameWriter& PutBytes(const std::vector<uint8_t>& bytes);
    // A compressed block: UInt16 byte count, then the zlib stream of the bytes.
    FrameWriter& PutCompressed(const std::vector<uint8_t>& bytes);

    const std::vector<uint8_t>& Body() const { return m_Body; }
    void Clear() { m_Body.clear(); }
    // The frame of this body.
    std::vector<uint8_t> Frame(uint8_t group, uint8_t subtype) const;

    static std::vector<uint8_t> Frame(uint8_t group, uint8_t subtype, const std::vector<uint8_t>& body);
    // A zlib stream (level 9, window bits 15) of the bytes.
    static std::vector<uint8_t> Deflate(const std::vector<uint8_t>& bytes);

private:
    template <class T>
    FrameWriter& PutLittleEndian(T value);

    std::vector<uint8_t> m_Body;
};
