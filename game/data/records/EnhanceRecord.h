// EnhanceRecord: one row of the enhancement table, the row of one enhancement level (its list
// position): one entry per item grade 1..5, each a value and the grade's factor (the item refund
// of window 18 at that level, the per-mille gain of an enhanced item's values). A plain
// fixed-size value whose bytes as they lie here are the row on file (40 bytes); a zeroed row
// stands for a level past the table.
#pragma once

#include <cstdint>

struct EnhanceEntry
{
    uint32_t value;
    uint32_t factor;

    bool operator==(const EnhanceEntry&) const = default;
};

struct EnhanceRecord
{
    static constexpr int32_t kGradeCount = 5;

    EnhanceEntry grades[kGradeCount];

    bool operator==(const EnhanceRecord&) const = default;
};
static_assert(sizeof(EnhanceRecord) == 40);
