// `BundleStreamWriter`: writes bundle download containers ("NuvraWeb" with an LZMA-alone
// payload from the LZMA SDK's encoder, or "NuvraRaw" stored) for fixtures: a header of any
// stream version with its level table, the payload directory (big-endian count, then per file
// its name, offset and size), the files contiguous in ascending order, and the CRC-32 of the
// files' bytes that a requester passes as the expected CRC. Broken variants are made by editing
// the returned bytes (the layout accessors say where things are). A plain value; one thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BundleStreamFile
{
    std::string name;
    std::vector<uint8_t> bytes;
};

class BundleStreamWriter
{
public:
    void SetCompressed(bool compressed) { m_Compressed = compressed; }
    void SetStreamVersion(uint32_t version) { m_StreamVersion = version; }
    void SetLevelsBeforeStreaming(uint32_t levels) { m_LevelsBeforeStreaming = levels; }
    // Uncompressed level ends; empty (the default) means one level ending with the payload.
    void SetLevelEnds(const std::vector<uint32_t>& ends) { m_LevelEnds = ends; }
    // Extra bytes between the header's fields and the payload (the header size counts them).
    void SetHeaderPadding(uint32_t bytes) { m_HeaderPadding = bytes; }
    void AddFile(const std::string& name, const std::vector<uint8_t>& bytes) { m_Files.push_back({name, bytes}); }

    // Directory and files: the payload bytes.
    std::vector<uint8_t> BuildPayload() const;
    // The whole container.
    std::vector<uint8_t> Build() const;
    // The header's size in the last `Build`.
    uint32_t GetHeaderSize() const { return m_LastHeaderSize; }
    // CRC-32 of the files' bytes in directory order (what a requester expects).
    uint32_t FilesCrc() const;

    // The container header alone for a payload of `payloadSize` bytes and a container of
    // `completeSize` bytes.
    std::vector<uint8_t> BuildHeader(uint32_t payloadSize, uint32_t completeSize, uint32_t headerSize) const;

private:
    bool m_Compressed = true;
    uint32_t m_StreamVersion = 3;
    uint32_t m_LevelsBeforeStreaming = 1;
    uint32_t m_HeaderPadding = 0;
    std::vector<uint32_t> m_LevelEnds;
    std::vector<BundleStreamFile> m_Files;
    mutable uint32_t m_LastHeaderSize = 0;
};

// LZMA-alone bytes of `data` (13-byte header with the real size, then the encoder's data). The
// process keeps its last streams (64 MiB of them at most): the same input again takes the bytes
// made the first time, which the encoder would make again.
std::vector<uint8_t> LzmaAloneCompress(const std::vector<uint8_t>& data, uint32_t dictionarySize = 1u << 20);
