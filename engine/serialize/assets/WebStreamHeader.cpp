#include "engine/serialize/assets/WebStreamHeader.h"

#include "engine/serialize/assets/internal/BigEndianCursor.h"

int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end)
{
    if (begin == nullptr || end < begin)
        return kWebStreamHeaderNeedsMoreData;
    BigEndianCursor cursor{begin, end};
    std::string signature;
    if (!cursor.ReadString(signature))
        return kWebStreamHeaderNeedsMoreData;
    if (signature != "NuvraWeb" && signature != "NuvraRaw")
        return kWebStreamHeaderNotAWebStream;
    header.compressed = signature == "NuvraWeb";
    if (!cursor.ReadU32(header.streamVersion) || !cursor.ReadString(header.playerVersion) ||
        !cursor.ReadString(header.engineVersion) || !cursor.ReadU32(header.minimumStreamedBytes) ||
        !cursor.ReadU32(header.headerSize))
        return kWebStreamHeaderNeedsMoreData;
    if (uint64_t(header.headerSize) > uint64_t(end - begin))
        return kWebStreamHeaderNeedsMoreData;
    uint32_t levelCount = 0;
    if (!cursor.ReadU32(header.levelsBeforeStreaming) || !cursor.ReadU32(levelCount))
        return kWebStreamHeaderNeedsMoreData;
    if (header.levelsBeforeStreaming > levelCount)
        return kWebStreamHeaderNotAWebStream;
    if (uint64_t(cursor.end - cursor.at) / 8 < levelCount)
        return kWebStreamHeaderNeedsMoreData;
    header.levels.resize(levelCount);
    for (WebStreamLevel& level : header.levels)
    {
        cursor.ReadU32(level.compressedEnd);
        cursor.ReadU32(level.uncompressedEnd);
    }
    header.completeFileSize = 0;
    if (header.streamVersion >= 2)
    {
        if (!cursor.ReadU32(header.completeFileSize))
            return kWebStreamHeaderNeedsMoreData;
        uint32_t reserved = 0;
        if (header.streamVersion >= 3 && !cursor.ReadU32(reserved))
            return kWebStreamHeaderNeedsMoreData;
    }
    header.complete = true;
    return kWebStreamHeaderComplete;
}
