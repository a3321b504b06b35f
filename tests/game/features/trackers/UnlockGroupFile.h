// Test support: unlock group table files written with the table writer: the label base (where
// the writer puts its row count), then per group its id, the flag and counter of each mode and
// its two entry lists.
#pragma once

#include "tools/tables/TableFileWriter.h"

#include <cstdint>
#include <vector>

struct UnlockGroupSpec
{
    uint8_t id;
    uint16_t flag1, counter1, flag2, counter2;
    std::vector<uint16_t> entries1, entries2;
};

inline std::vector<uint8_t> UnlockGroupFileBytes(uint32_t labelBase, const std::vector<UnlockGroupSpec>& groups)
{
    TableFileWriter writer(0);
    std::vector<uint8_t> bytes;
    writer.WriteUInt32(static_cast<uint32_t>(groups.size()));
    for (const UnlockGroupSpec& g : groups)
    {
        writer.WriteUInt8(g.id);
        writer.WriteUInt16(g.flag1);
        writer.WriteUInt16(g.counter1);
        writer.WriteUInt16(g.flag2);
        writer.WriteUInt16(g.counter2);
        for (const auto* list : {&g.entries1, &g.entries2})
        {
            writer.WriteUInt8(static_cast<uint8_t>(list->size()));
            for (uint16_t id : *list)
                writer.WriteUInt16(id);
        }
    }
    // The label base comes first, where the writer put its row count.
    bytes = writer.GetBytes();
    for (int i = 0; i < 4; ++i)
        bytes[size_t(i)] = static_cast<uint8_t>(labelBase >> (8 * i));
    return bytes;
}
