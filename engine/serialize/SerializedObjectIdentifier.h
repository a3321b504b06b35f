// The persistent manager's global name of a file object: the stream index of its serialized file
// and its path ID in that file. Ordered by stream index, then path ID. A plain value, any thread.
#pragma once

#include <cstdint>

struct SerializedObjectIdentifier
{
    int32_t serializedFileIndex = -1;
    int64_t pathID = 0;

    SerializedObjectIdentifier() = default;
    SerializedObjectIdentifier(int32_t index, int64_t path) : serializedFileIndex(index), pathID(path) {}

    bool operator==(const SerializedObjectIdentifier&) const = default;
    bool operator<(const SerializedObjectIdentifier& other) const
    {
        if (serializedFileIndex != other.serializedFileIndex)
            return serializedFileIndex < other.serializedFileIndex;
        return pathID < other.pathID;
    }
};
