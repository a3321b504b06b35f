// TaskRow: one goal with its condition kind (1 to 28) and values. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct TaskRow
{
    uint16_t id;
    uint8_t value2;
    uint16_t value3;
    uint8_t value4;
    uint16_t value5;
    uint16_t value6;
    uint16_t value7;
    uint8_t conditionKind;
    uint32_t value9;
    uint32_t value10;
    uint32_t value11;
    uint32_t value12;
    uint32_t value13;
    uint8_t value14;
    uint8_t value15;

    void Clear() { *this = TaskRow{}; }

    static void RegisterClass(Runtime::ClassBuilder<TaskRow>& builder);
};
