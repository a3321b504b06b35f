// ActionStepEntry: one action step as the server sends it (8 bytes). A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct ActionStepEntry
{
    uint8_t byteA;
    uint8_t byteB;
    uint16_t wordA;
    uint16_t wordB;
    uint16_t wordC;

    static void RegisterClass(Runtime::ClassBuilder<ActionStepEntry>& builder);
};
