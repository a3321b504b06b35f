// IntDuoEntry: two int32 values kept by feature code. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct IntDuoEntry
{
    int32_t first;
    int32_t second;

    static void RegisterClass(Runtime::ClassBuilder<IntDuoEntry>& builder);
};
