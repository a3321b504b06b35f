/*
 * Builds a bundle container as a header followed by the payload, compressing the payload unless
 * raw storage is chosen. `Build` makes the payload first, because the header states its size and
 * the size of the whole, then measures the header with a trial run before writing it with the real
 * values. Compression goes through a store of recent results shared by the process and guarded by
 * a mutex, so an input seen lately skips the encoder.
 */
#include "tools/serialize/BundleStreamWriter.h"

#include "tools/serialize/LzmaAloneEncoder.h"

#include <zlib.h>

#include <cstring>
#include <deque>
#include <mutex>

namespace
{
// The last streams compressed, with the bytes they were made from: the encoder gives the same
// bytes for the same input and dictionary, and at its level a megabyte takes it seconds under the
// sanitizers, so a program that builds one bundle again and again (the window bench, once a test)
// compresses each input once. Bounded by the bytes it keeps; the oldest go first.
struct CompressedStream
{
    uint32_t dictionarySize = 0;
    std::vector<uint8_t> input;
    std::vector<uint8_t> output;
};

// `m_Bytes` equals the summed input and output sizes of the entries in `m_Streams`; the two change
// together under the mutex.
class CompressedStreams
{
public:
    bool Find(const std::vector<uint8_t>& input, uint32_t dictionarySize, std::vector<uint8_t>& output)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Sizes are compared first, so `memcmp` sees equal lengths, and empty inputs match without
        // handing it a pointer that may be null.
        for (const CompressedStream& stream : m_Streams)
            if (stream.dictionarySize == dictionarySize && stream.input.size() == input.size() &&
                (input.empty() || std::memcmp(stream.input.data(), input.data(), input.size()) == 0))
            {
                output = stream.output;
                return true;
            }
        return false;
    }

    void Keep(const std::vector<uint8_t>& input, uint32_t dictionarySize, const std::vector<uint8_t>& output)
    {
        const size_t size = input.size() + output.size();
        // An entry above 16 MiB is not kept, so one large stream cannot push out nearly everything
        // else. It also means the eviction loop below finds room, at the latest once the queue is
        // empty.
        if (size > kKeptBytes / 4)
            return;
        std::lock_guard<std::mutex> lock(m_Mutex);
        while (!m_Streams.empty() && m_Bytes + size > kKeptBytes)
        {
            m_Bytes -= m_Streams.front().input.size() + m_Streams.front().output.size();
            m_Streams.pop_front();
        }
        m_Streams.push_back({dictionarySize, input, output});
        m_Bytes += size;
    }

private:
    static constexpr size_t kKeptBytes = size_t(64) << 20;
    std::mutex m_Mutex;
    std::deque<CompressedStream> m_Streams;
    size_t m_Bytes = 0;
};

CompressedStreams& RecentStreams()
{
    static CompressedStreams streams;
    return streams;
}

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
    // The first file's bytes start right after the directory: 4 bytes of count, then per file the
    // name, its terminator and two words. One file "a" of 10 bytes gives 4 + 1 + 1 + 8 = 14, so
    // its offset is 14 and the payload has 24 bytes.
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
    // An empty list still yields one table entry, so the header's length is the same in the trial
    // run with zeros as in the real one.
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
    // The level table gets the uncompressed payload size, the complete size counts the stored
    // bytes. With compression, stream version 3, one level and no padding the header takes 59
    // bytes.
    std::vector<uint8_t> out =
        BuildHeader(uint32_t(payload.size()), headerSize + uint32_t(stored.size()), headerSize);
    out.insert(out.end(), stored.begin(), stored.end());
    m_LastHeaderSize = headerSize;
    return out;
}

uint32_t BundleStreamWriter::FilesCrc() const
{
    // Covers file contents alone; names, offsets and sizes are left out, so it differs from a CRC
    // of the payload.
    uLong crc = crc32(0L, Z_NULL, 0);
    for (const BundleStreamFile& file : m_Files)
        crc = crc32(crc, file.bytes.data(), uInt(file.bytes.size()));
    return uint32_t(crc);
}

std::vector<uint8_t> LzmaAloneCompress(const std::vector<uint8_t>& data, uint32_t dictionarySize)
{
    std::vector<uint8_t> out;
    if (RecentStreams().Find(data, dictionarySize, out))
        return out;
    // Data that does not compress can grow, hence the spare room: 1000 bytes get a buffer of 5596.
    // On failure `written` is 0, the result is empty, and nothing is kept, so the next call tries
    // again.
    out.resize(data.size() + data.size() / 2 + 4096);
    const size_t written = NuvraLzmaAloneCompress(data.data(), data.size(), out.data(), out.size(), dictionarySize);
    out.resize(written);
    if (written != 0)
        RecentStreams().Keep(data, dictionarySize, out);
    return out;
}
