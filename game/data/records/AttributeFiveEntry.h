// AttributeFiveEntry: five 16-bit values, held by character rows and owned entries and read on
// its own from server messages (10 bytes on the wire). A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct AttributeFiveEntry
{
    uint16_t value1;
    uint16_t value2;
    uint16_t value3;
    uint16_t value4;
    uint16_t value5;

    bool operator==(const AttributeFiveEntry&) const = default;

    static void RegisterClass(Runtime::ClassBuilder<AttributeFiveEntry>& builder);
};
