// FlaggedWordEntry: a 16-bit value and a flag as the server sends them (3 bytes). A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct FlaggedWordEntry
{
    uint16_t value;
    bool flag;

    void Clear() { *this = FlaggedWordEntry{}; }

    static void RegisterClass(Runtime::ClassBuilder<FlaggedWordEntry>& builder);
};
