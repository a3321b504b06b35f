// AttributeFields: the field of an attribute code in each attribute set, with its width in bits
// (null and 0 for a code without a field), and reads and wrapping adds at that width. Shared by
// the attribute calculation's sources only.
#pragma once

#include "game/data/AttributeSets.h"

#include <cstdint>

namespace AttributeFields
{
struct FieldRef
{
    void* address;
    uint8_t width;
};

FieldRef TotalsField(AttributeTotals& totals, int32_t code);
FieldRef BonusField(AttributeBonus& bonus, int32_t code);
FieldRef FinalField(FinalAttributes& final, int32_t code);
// The value at its width, unsigned; 0 for no field.
uint32_t Read(FieldRef field);
// Stores the low bits of value that the width keeps.
void Write(FieldRef field, uint32_t value);
// field += value, kept at the width; nothing for no field.
void Add(FieldRef field, uint32_t value);
} // namespace AttributeFields
