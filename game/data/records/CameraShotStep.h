// CameraShotStep: one camera-shot step as the data tables hold it (48 bytes): the 16-bit target
// id and second target id, the duration in milliseconds, the position x, y, z and rotation x, y,
// z in thousandths, five bytes (target kind, second target kind and three more) and ten 32-bit
// parameters. CameraShotSet: a stored set of such steps, its 16-bit id, a second 16-bit value
// (0: the set is not used) and its steps.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct CameraShotStep
{
    static constexpr int32_t kValueCount = 6;
    static constexpr int32_t kByteCount = 5;
    static constexpr int32_t kParameterCount = 10;

    uint16_t targetId = 0;
    uint16_t secondTargetId = 0;
    int32_t durationMs = 0;
    // Position x, y, z then rotation x, y, z, in thousandths.
    int32_t values[kValueCount] = {};
    // Target kind, second target kind and three more.
    uint8_t bytes[kByteCount] = {};
    System::ArrayOf<int32_t>* parameters = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<CameraShotStep>& builder);
};

struct CameraShotSet
{
    uint16_t id = 0;
    uint16_t used = 0;
    // The steps in order (null: none).
    System::ArrayOf<CameraShotStep>* steps = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<CameraShotSet>& builder);
};
