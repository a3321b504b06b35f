// The container header of bundle downloads: "NuvraWeb" (LZMA payload) or "NuvraRaw" (stored
// payload), big-endian 32-bit fields and NUL-terminated strings, with the level table that says
// how many payload bytes each level needs. `ParseWebStreamHeader` reads it from the bytes
// received so far. A plain value and a pure function: any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct WebStreamLevel
{
    // Both counted from the start of the payload, cumulative.
    uint32_t compressedEnd;
    uint32_t uncompressedEnd;
};

struct WebStreamHeader
{
    bool compressed = false;
    uint32_t streamVersion = 0;
    std::string playerVersion;
    std::string engineVersion;
    uint32_t minimumStreamedBytes = 0;
    // Bytes from the start of the container to the first payload byte.
    uint32_t headerSize = 0;
    uint32_t levelsBeforeStreaming = 0;
    std::vector<WebStreamLevel> levels;
    // The whole container's size; 0 before stream version 2.
    uint32_t completeFileSize = 0;
    bool complete = false;
};

enum WebStreamHeaderResult : int
{
    kWebStreamHeaderComplete = 0,
    kWebStreamHeaderNeedsMoreData = 1,
    kWebStreamHeaderNotAWebStream = 2,
};

// Reads the header from [begin, end). 1 also when fewer bytes are present than the header size
// says; 2 for another signature or more levels before streaming than levels. Nothing is read,
// and nothing reserved, past the end.
int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end);
