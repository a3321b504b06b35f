// Test support: tracked-record table files written with the table writer, one row per spec. A
// step's target holds its destination (from destinations, 0 past its end) as the second value
// and the step's number (1, 2 ...) as the first; the other values are 0.
#pragma once

#include "tools/tables/TableFileWriter.h"

#include <cstdint>
#include <vector>

struct TrackedRowSpec
{
    uint16_t id;
    uint32_t title;
    uint8_t slot;
    uint16_t counter;
    std::vector<uint32_t> steps;
    uint16_t unlockFlag = 0;
    uint32_t label = 0;
    uint16_t minLevel = 0;
    int32_t window43 = 0;
    std::vector<uint32_t> destinations = {};
};

inline std::vector<uint8_t> TrackedRecordFile(const std::vector<TrackedRowSpec>& rows)
{
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const TrackedRowSpec& row : rows)
    {
        writer.WriteUInt16(row.id);
        writer.WriteUInt32(row.title);
        writer.WriteUInt8(row.slot);
        writer.WriteUInt16(row.counter);
        writer.WriteUInt16(row.unlockFlag);
        writer.WriteUInt32(row.label);
        writer.WriteUInt16(row.minLevel);
        writer.WriteUInt32(static_cast<uint32_t>(row.window43));
        writer.WriteUInt8(static_cast<uint8_t>(row.steps.size()));
        for (size_t s = 0; s < row.steps.size(); ++s)
        {
            writer.WriteUInt32(row.steps[s]);
            writer.WriteUInt32(static_cast<uint32_t>(s + 1));
            writer.WriteUInt32(s < row.destinations.size() ? row.destinations[s] : 0);
            for (int f = 2; f < 7; ++f)
                writer.WriteUInt32(0);
        }
    }
    return writer.GetBytes();
}
