/*
 * Reads the container header from its first byte on every call, so a caller that gets "needs more
 * data" calls again with a longer range. Fields are written as they are read, so a short attempt
 * can leave `header` partly filled; `complete` is set only after the last read has succeeded.
 */
#include "engine/serialize/assets/WebStreamHeader.h"

#include "engine/serialize/assets/internal/BigEndianCursor.h"

#include <algorithm>
#include <cstring>

int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end)
{
    if (begin == nullptr || end < begin)
        return kWebStreamHeaderNeedsMoreData;
    // Bytes that cannot begin either signature decide at once: the signature's terminating zero
    // need not arrive first (a plain download may hold none).
    const size_t available = std::min<size_t>(size_t(end - begin), 9);
    // With 3 bytes "Nuv" both signatures still match and the outcome is "needs more data"; from 9
    // bytes on, the ninth must be the terminating zero.
    const auto mayStartWith = [&](const char* signature) {
        return std::memcmp(begin, signature, std::min<size_t>(available, 8)) == 0 && (available < 9 || begin[8] == 0);
    };
    if (!mayStartWith("NuvraWeb") && !mayStartWith("NuvraRaw"))
        return kWebStreamHeaderNotAWebStream;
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
    // A level takes 8 bytes: with 20 bytes left the quotient is 2, so a count of 3 returns before
    // `resize` reserves anything. Dividing also avoids an overflowing product.
    if (uint64_t(cursor.end - cursor.at) / 8 < levelCount)
        return kWebStreamHeaderNeedsMoreData;
    header.levels.resize(levelCount);
    // The check above guarantees these reads succeed, so their results are not tested.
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
