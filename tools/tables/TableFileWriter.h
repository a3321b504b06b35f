// TableFileWriter: writes game table files for fixtures and demo data. A table file is an
// int32 row count, then the rows, each its fields in layout order, little-endian, nothing
// after the last row; a text field is a uint16 byte count and that many bytes of UTF-16LE.
// The writer puts down exactly what it is told (a count that does not match the rows, a byte
// count of its own, raw bytes), so fixtures can also hold the faults a loader must refuse.
// Compress wraps a finished file in one zlib stream (level 9), as compressed tables are
// stored. Plain C++ over std::vector; one thread at a time per writer.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TableFileWriter
{
public:
    explicit TableFileWriter(int32_t rowCount) { WriteInt32(rowCount); }

    void WriteUInt8(uint8_t value) { m_Bytes.push_back(value); }
    void WriteUInt16(uint16_t value);
    void WriteUInt32(uint32_t value);
    void WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }
    // Byte count 2 x units, then the units low byte first. More than 32767 units do not fit.
    void WriteText(const std::u16string& text);
    // A text field with a byte count of the caller's and the bytes as given.
    void WriteTextBytes(uint16_t byteCount, const std::vector<uint8_t>& bytes);
    void WriteRaw(const std::vector<uint8_t>& bytes) { m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end()); }

    const std::vector<uint8_t>& GetBytes() const { return m_Bytes; }

    // One zlib stream (RFC 1950) of the bytes.
    static std::vector<uint8_t> Compress(const std::vector<uint8_t>& bytes);

private:
    std::vector<uint8_t> m_Bytes;
};

using TextTableRow = std::pair<uint32_t, std::u16string>;

// The text table file of the rows, in order (id uint32, text); compressed as stored when asked.
std::vector<uint8_t> WriteTextTableFile(const std::vector<TextTableRow>& rows, bool compressed);
// UTF-8 to UTF-16 for texts given on a command line (invalid bytes become U+FFFD).
std::u16string Utf8ToUtf16(const std::string& text);
