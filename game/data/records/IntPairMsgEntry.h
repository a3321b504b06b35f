// IntPairMsgEntry: two int32 values as the server sends them (8 bytes). A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct IntPairMsgEntry
{
    int32_t first;
    int32_t second;

    static void RegisterClass(Runtime::ClassBuilder<IntPairMsgEntry>& builder);
};
