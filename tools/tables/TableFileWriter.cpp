/*
 * Appends values low byte first to a byte vector that the constructor has already started with the
 * row count, building wider fields and texts from the narrower writes. The text table function
 * runs on top of this and deflates the whole file at the end when asked; a separate decoder makes
 * the UTF-16 units that text fields hold.
 */
#include "tools/tables/TableFileWriter.h"

#include <zlib.h>

#include <stdexcept>

void TableFileWriter::WriteUInt16(uint16_t value)
{
    m_Bytes.push_back(static_cast<uint8_t>(value));
    m_Bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void TableFileWriter::WriteUInt32(uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        m_Bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void TableFileWriter::WriteText(const std::u16string& text)
{
    // 32767 units make 65534 bytes, which a uint16 still holds; 32768 units would wrap the count
    // to 0. The check comes first, so a refused text adds nothing to the file.
    if (text.size() > 32767)
        throw std::length_error("a table text holds at most 32767 UTF-16 units");
    WriteUInt16(static_cast<uint16_t>(text.size() * 2));
    for (char16_t unit : text)
        WriteUInt16(static_cast<uint16_t>(unit));
}

void TableFileWriter::WriteTextBytes(uint16_t byteCount, const std::vector<uint8_t>& bytes)
{
    WriteUInt16(byteCount);
    WriteRaw(bytes);
}

std::vector<uint8_t> TableFileWriter::Compress(const std::vector<uint8_t>& bytes)
{
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> out(length);
    // length goes in as the room in out and comes back as the size used, hence the resize below.
    if (compress2(out.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()), 9) != Z_OK)
        throw std::runtime_error("zlib could not compress the table");
    out.resize(length);
    return out;
}

std::vector<uint8_t> WriteTextTableFile(const std::vector<TextTableRow>& rows, bool compressed)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const TextTableRow& row : rows)
    {
        writer.WriteUInt32(row.first);
        writer.WriteText(row.second);
    }
    return compressed ? TableFileWriter::Compress(writer.GetBytes()) : writer.GetBytes();
}

std::u16string Utf8ToUtf16(const std::string& text)
{
    std::u16string out;
    size_t i = 0;
    while (i < text.size())
    {
        const uint8_t lead = static_cast<uint8_t>(text[i]);
        // The lead byte's top bits tell how many bytes follow: 0xC3 0xA9 has one, and (0x03 << 6)
        // | 0x29 is 0xE9. A stray continuation byte gives -1.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        uint32_t code = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
        bool valid = extra >= 0;
        for (int k = 1; valid && k <= extra; ++k)
        {
            if (i + k >= text.size() || (static_cast<uint8_t>(text[i + k]) & 0xC0) != 0x80)
                valid = false;
            else
                code = (code << 6) | (static_cast<uint8_t>(text[i + k]) & 0x3F);
        }
        if (!valid || code > 0x10FFFF)
        {
            // Skipping a single byte keeps a good character right after a broken sequence: 0xE2
            // 0x82 'A' yields two U+FFFD and then A.
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        if (code >= 0x10000)
        {
            // U+1F600 leaves 0xF600 here, whose upper ten bits make 0xD83D and lower ten 0xDE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        }
        else
            out.push_back(static_cast<char16_t>(code));
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}
