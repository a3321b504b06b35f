// SlotEntry: one entry of the player's entry table (4 bytes on the wire: two 16-bit values). A
// plain value; the first value 0 marks an empty entry.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct SlotEntry
{
    uint16_t first;
    uint16_t second;

    static void RegisterClass(Runtime::ClassBuilder<SlotEntry>& builder)
    {
        builder.Field("first", &SlotEntry::first, Runtime::kFieldPublic);
        builder.Field("second", &SlotEntry::second, Runtime::kFieldPublic);
    }
};
