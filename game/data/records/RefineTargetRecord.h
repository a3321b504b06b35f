// RefineTargetRecord: one row of the refine target table: its key, the unit type it names and
// three pairs of attribute kind and strength (1-6). A plain fixed-size value whose bytes as they
// lie here are the row on file (10 bytes); a zeroed row stands for a missing one.
#pragma once

#include <cstdint>

struct RefineTargetPair
{
    uint8_t kind;
    uint8_t strength;

    bool operator==(const RefineTargetPair&) const = default;
};

struct RefineTargetRecord
{
    static constexpr int32_t kPairCount = 3;

    uint16_t key;
    uint16_t unitTypeId;
    RefineTargetPair pairs[kPairCount];

    bool operator==(const RefineTargetRecord&) const = default;
};
static_assert(sizeof(RefineTargetRecord) == 10);
