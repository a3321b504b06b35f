// Test support: tracked-record table files written with the table writer, one row per spec.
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
        writer.WriteUInt8(static_cast<uint8_t>(row.steps.size()));
        for (uint32_t step : row.steps)
            writer.WriteUInt32(step);
    }
    return writer.GetBytes();
}
