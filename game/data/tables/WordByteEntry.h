// WordByteEntry: a uint16 value and a uint8 value, the shared table group of that layout where
// no record of its own names it. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct WordByteEntry
{
    uint16_t value1;
    uint8_t value2;

    static void RegisterClass(Runtime::ClassBuilder<WordByteEntry>& builder)
    {
        builder.Field("value1", &WordByteEntry::value1, Runtime::kFieldPublic);
        builder.Field("value2", &WordByteEntry::value2, Runtime::kFieldPublic);
    }
};
