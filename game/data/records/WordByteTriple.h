// WordByteTriple: a 16-bit value and two bytes kept by feature code. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct WordByteTriple
{
    uint16_t word;
    uint8_t byteA;
    uint8_t byteB;

    static void RegisterClass(Runtime::ClassBuilder<WordByteTriple>& builder);
};
