// TitleRow: one title with its colour code. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct TitleRow
{
    uint16_t id;
    uint16_t value2;
    uint8_t value3;
    uint8_t value4;
    uint16_t value5;
    uint8_t value6;
    uint16_t value7;
    uint8_t colorCode;
    uint8_t value9;

    void Clear() { *this = TitleRow{}; }

    static void RegisterClass(Runtime::ClassBuilder<TitleRow>& builder);
};
