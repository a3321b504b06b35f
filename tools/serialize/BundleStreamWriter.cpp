#include "tools/serialize/BundleStreamWriter.h"

#include "tools/serialize/LzmaAloneEncoder.h"

#include <zlib.h>

namespace
{
void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void AppendText(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}
} // namespace

std::vector<uint8_t> BundleStreamWriter::BuildPayload() const
{
    uint32_t directorySize = 4;
    for (const BundleStreamFile& file : m_Files)
        directorySize += uint32_t(file.name.size()) + 1 + 8;
    std::vector<uint8_t> payload;
    AppendBigEndian(payload, uint32_t(m_Files.size()));
    uint32_t offset = directorySize;
    for (const BundleStreamFile& file : m_Files)
    {
        AppendText(payload, file.name);
        AppendBigEndian(payload, offset);
        AppendBigEndian(payload, uint32_t(file.bytes.size()));
        offset += uint32_t(file.bytes.size());
    }
    for (const BundleStreamFile& file : m_Files)
        payload.insert(payload.end(), file.bytes.begin(), file.bytes.end());
    return payload;
}

std::vector<uint8_t> BundleStreamWriter::BuildHeader(uint32_t payloadSize, uint32_t completeSize,
                                                     uint32_t headerSize) const
{
    std::vector<uint8_t> header;
    AppendText(header, m_Compressed ? "NuvraWeb" : "NuvraRaw");
    AppendBigEndian(header, m_StreamVersion);
    AppendText(header, "3.x.x");
    AppendText(header, "5.2.5f1");
    AppendBigEndian(header, 0);
    AppendBigEndian(header, headerSize);
    AppendBigEndian(header, m_LevelsBeforeStreaming);
    std::vector<uint32_t> ends = m_LevelEnds;
    if (ends.empty())
        ends.push_back(payloadSize);
    AppendBigEndian(header, uint32_t(ends.size()));
    for (uint32_t end : ends)
    {
        AppendBigEndian(header, end);
        AppendBigEndian(header, end);
    }
    if (m_StreamVersion >= 2)
        AppendBigEndian(header, completeSize);
    if (m_StreamVersion >= 3)
        AppendBigEndian(header, 0);
    header.resize(header.size() + m_HeaderPadding, 0);
    return header;
}

std::vector<uint8_t> BundleStreamWriter::Build() const
{
    const std::vector<uint8_t> payload = BuildPayload();
    const std::vector<uint8_t> stored = m_Compressed ? LzmaAloneCompress(payload) : payload;
    // The header's size does not depend on the values written into it.
    const uint32_t headerSize = uint32_t(BuildHeader(0, 0, 0).size());
    std::vector<uint8_t> out =
        BuildHeader(uint32_t(payload.size()), headerSize + uint32_t(stored.size()), headerSize);
    out.insert(out.end(), stored.begin(), stored.end());
    m_LastHeaderSize = headerSize;
    return out;
}

uint32_t BundleStreamWriter::FilesCrc() const
{
    uLong crc = crc32(0L, Z_NULL, 0);
    for (const BundleStreamFile& file : m_Files)
        crc = crc32(crc, file.bytes.data(), uInt(file.bytes.size()));
    return uint32_t(crc);
}

std::vector<uint8_t> LzmaAloneCompress(const std::vector<uint8_t>& data, uint32_t dictionarySize)
{
    std::vector<uint8_t> out(data.size() + data.size() / 2 + 4096);
    const size_t written = NuvraLzmaAloneCompress(data.data(), data.size(), out.data(), out.size(), dictionarySize);
    out.resize(written);
    return out;
}
