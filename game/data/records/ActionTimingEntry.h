// ActionTimingEntry: the timing of one action as the server sends it: its id, two bytes and
// two times in seconds (12 bytes). A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct ActionTimingEntry
{
    uint16_t id;
    uint8_t byteA;
    uint8_t byteB;
    float timeA;
    float timeB;

    static void RegisterClass(Runtime::ClassBuilder<ActionTimingEntry>& builder);
};
