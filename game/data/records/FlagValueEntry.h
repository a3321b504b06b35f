// FlagValueEntry: a 16-bit value and a flag kept by feature code. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct FlagValueEntry
{
    uint16_t value;
    bool flag;

    static void RegisterClass(Runtime::ClassBuilder<FlagValueEntry>& builder);
};
