// ByteTrioEntry: three bytes kept by feature code. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct ByteTrioEntry
{
    uint8_t byteA;
    uint8_t byteB;
    uint8_t byteC;

    static void RegisterClass(Runtime::ClassBuilder<ByteTrioEntry>& builder);
};
