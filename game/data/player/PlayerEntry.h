// PlayerEntry: one element of the player's entry array as the event-script replies set it (a
// 16-bit key and a 32-bit value, six bytes on the wire in that order). A value type.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct PlayerEntry
{
    uint16_t key;
    uint32_t value;

    static void RegisterClass(Runtime::ClassBuilder<PlayerEntry>& builder)
    {
        builder.Field("key", &PlayerEntry::key, Runtime::kFieldPublic);
        builder.Field("value", &PlayerEntry::value, Runtime::kFieldPublic);
    }
};
