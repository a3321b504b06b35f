// HeroStepRow: one step of a character's (ownerId) progression. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct HeroStepRow
{
    uint16_t id;
    uint8_t step;
    uint16_t ownerId;
    uint8_t value4;
    uint16_t stepValue;
    uint16_t value6;
    uint8_t value7;
    uint8_t value8;
    uint8_t value9;
    uint16_t value10;
    uint32_t value11;
    uint32_t value12;
    uint16_t value13;

    void Clear() { *this = HeroStepRow{}; }
    // value11, value12.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const HeroStepRow&) const = default;
    bool Equals(const HeroStepRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<HeroStepRow>& builder);
};
