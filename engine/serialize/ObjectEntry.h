// One row of a serialized file's object table: where the object's bytes lie (byte start is
// absolute within the file: the data offset is already added), which stored type describes them
// and which class to produce. A plain value owned by its file.
#pragma once

#include <cstdint>

struct ObjectEntry
{
    uint32_t byteStart = 0;
    uint32_t byteSize = 0;
    // The key of the stored type: the class ID, or a negative key for a script type.
    int32_t typeID = 0;
    int16_t classID = 0;
    // Index into the file's script references, -1 for none.
    int16_t scriptTypeIndex = -1;
    // Kept as stored, not used by the player.
    uint8_t stripped = 0;
};
