// GuideStepRow: one step of the guide, keyed by its id: value2 must not be 0 for the step to be
// usable, value3 becomes the step's kind, doneFlag is the player flag whose being set skips the
// step; three referenced ids among values. A plain value (no Init).
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct GuideStepRow
{
    uint16_t id;
    uint8_t value2;
    uint8_t value3;
    uint16_t doneFlag;
    uint32_t value5;
    uint32_t value6;
    uint32_t value7;
    uint16_t value8;
    uint16_t value9;
    uint16_t value10;

    // value5, value6, value7 (zeros included).
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const GuideStepRow&) const = default;
    bool Equals(const GuideStepRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<GuideStepRow>& builder);
};
