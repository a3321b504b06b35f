// The damaged forms of a sound table file of counted rows (an int32 row count, then the rows; at
// least two of them): no count, a negative count, a count one past, far past and one short of
// the rows, a short last row and a trailing byte, each named; and the number of error lines of a capture
// that name a table. For the tests of the tables read through CountedRows.
#pragma once

#include "engine/core/Logging/LogAssert.h"
#include "tests/engine/scripting/LogCapture.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct DamagedCountedFile
{
    const char* what;
    std::vector<uint8_t> bytes;
};

inline std::vector<DamagedCountedFile> DamagedCountedFiles(const std::vector<uint8_t>& good)
{
    int32_t rows = 0;
    std::memcpy(&rows, good.data(), sizeof(rows));
    const auto withCount = [&](int32_t count) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data(), &count, sizeof(count));
        return bytes;
    };
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    return {
        {"no count", {1, 0}},
        {"a negative count", withCount(-1)},
        {"a count past the bytes", withCount(rows + 1)},
        {"a count far past the bytes", withCount(0x7fffffff)},
        {"a count short of the bytes", withCount(rows - 1)},
        {"a short last row", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"trailing bytes", trailing},
    };
}

inline int32_t ErrorLinesNaming(LogCapture& log, const char* table)
{
    int32_t lines = 0;
    for (const CapturedMessage& message : log.Messages())
        lines += (message.mode & kLogError) != 0 && message.text.find(table) != std::string::npos ? 1 : 0;
    return lines;
}
