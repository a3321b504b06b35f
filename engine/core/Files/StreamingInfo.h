// Where the bulk data of an asset lives: a byte range (offset, size) of a resource file. Stored
// in serialized files as "m_Source" (string), "m_Offset" and "m_Size" (UInt64), in that order;
// read through the asynchronous reader. A plain value, owned by the asset that holds it.
#pragma once

#include <cstdint>
#include <string>

struct StreamingInfo
{
    std::string m_Source;
    uint64_t m_Offset = 0;
    uint64_t m_Size = 0;

    // Equal when path, offset and size are all equal.
    bool operator==(const StreamingInfo& other) const;
    bool operator!=(const StreamingInfo& other) const { return !(*this == other); }
};
