// ToggleSetEntry: ten toggles as the server sends them (10 bytes) and the event scripts change
// them. A plain value; Init and Reset give the default set 0, 1, 1, 0, 1, 1, 1, 1, 1, 0.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct ToggleSetEntry
{
    uint8_t toggle1;
    uint8_t toggle2;
    uint8_t toggle3;
    uint8_t toggle4;
    uint8_t toggle5;
    uint8_t toggle6;
    uint8_t toggle7;
    uint8_t toggle8;
    uint8_t toggle9;
    uint8_t toggle10;

    void Init(int32_t ignored);
    void Reset();

    static void RegisterClass(Runtime::ClassBuilder<ToggleSetEntry>& builder);
};
