// ClassAttributeRow: the percentages of one character class used by the attribute formulas.
// A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct ClassAttributeRow
{
    uint16_t id;
    uint32_t value2;
    uint8_t percent1;
    uint8_t percent2;
    uint8_t percent3;
    uint8_t percent4;
    uint8_t percent5;
    uint8_t percent6;
    uint8_t percent7;
    uint8_t percent8;
    uint8_t percent9;
    uint8_t percent10;
    uint8_t percent11;
    uint8_t percent12;
    uint8_t percent13;
    uint8_t percent14;
    uint8_t percent15;
    uint8_t percent16;
    uint8_t percent17;
    uint8_t percent18;
    uint8_t percent19;

    // value2.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const ClassAttributeRow&) const = default;
    bool Equals(const ClassAttributeRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<ClassAttributeRow>& builder);
};
