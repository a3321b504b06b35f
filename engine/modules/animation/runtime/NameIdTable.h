// The fixed table of the runtime's built-in value names with their IDs (the CRC-32 of each name,
// as zlib's crc32 gives it), so code asks for the ID of built-in value i without hashing: 43 is
// "GravityWeight", 92 to 101 the position, rotation and scale components. Built once on the
// first call (a function-local static: concurrent first calls wait for the one that builds it),
// read-only afterwards; any thread.
#pragma once

#include <cstdint>

namespace quorvin
{

struct NameId
{
    uint32_t id;
    const char* name;
};

enum : uint32_t
{
    kNameIdCount = 103,
    kGravityWeightNameId = 43,
    kPositionXNameId = 92,
    kScaleZNameId = 101,
};

const NameId* GetNameIdTable();
// Entry i's ID (i below kNameIdCount; not validated).
inline uint32_t GetNameId(uint32_t i)
{
    return GetNameIdTable()[i].id;
}

} // namespace quorvin
