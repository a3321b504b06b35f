// LinkRecord: one row of the link table: a link's id, its target (the window of a kind-1 link, the
// event script of a kind-2 one), the target's argument (255: none), a value, its kind and a last
// value, six 32-bit integers. A plain fixed-size value whose bytes as they
// lie here are the row on file (24 bytes); a zeroed row stands for a missing one.
#pragma once

#include <cstdint>

struct LinkRecord
{
    int32_t id;
    int32_t target;
    int32_t argument;
    int32_t value4;
    int32_t kind;
    int32_t value6;

    bool operator==(const LinkRecord&) const = default;
    bool Equals(const LinkRecord& other) const { return *this == other; }
};
static_assert(sizeof(LinkRecord) == 24);
