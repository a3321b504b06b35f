// ProgressStepRow: one step of the progress tiers, keyed by its id (steps count from 1): the
// value the first row of each tier adds to the tier list, the tier (from 1; a tier's rows follow
// each other), the step's value in the step list and a referenced id. A plain value (no Init).
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct ProgressStepRow
{
    uint16_t id;
    uint32_t tierValue;
    uint8_t tier;
    uint32_t stepValue;
    uint32_t value5;
    uint8_t value6;

    // tierValue, stepValue, value5 (zeros included).
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const ProgressStepRow&) const = default;
    bool Equals(const ProgressStepRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<ProgressStepRow>& builder);
};
