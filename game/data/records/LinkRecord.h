// LinkRecord: one row of the link table: a link's id, three values, its kind (1 and 2 open a
// feature) and a last value, six 32-bit integers. A plain fixed-size value whose bytes as they
// lie here are the row on file (24 bytes); a zeroed row stands for a missing one.
#pragma once

#include <cstdint>

struct LinkRecord
{
    int32_t id;
    int32_t value2;
    int32_t value3;
    int32_t value4;
    int32_t kind;
    int32_t value6;

    bool operator==(const LinkRecord&) const = default;
    bool Equals(const LinkRecord& other) const { return *this == other; }
};
static_assert(sizeof(LinkRecord) == 24);
