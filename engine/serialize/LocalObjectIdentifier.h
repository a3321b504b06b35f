// A reference as one serialized file stores it: the file ID (0 the file itself, n its n-th
// external) and the path ID of the object inside that file. A plain value, any thread.
#pragma once

#include <cstdint>

struct LocalObjectIdentifier
{
    int32_t fileID = 0;
    int64_t pathID = 0;

    bool operator==(const LocalObjectIdentifier&) const = default;
};
