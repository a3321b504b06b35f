// PatternRow: one pattern, keyed by its id byte (widened to 16 bits; id 0 is never stored):
// the CharacterRow the window shows for it, three byte pairs and a value. A plain value
// without operations.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct PatternPairEntry
{
    uint8_t first;
    uint8_t second;

    static void RegisterClass(Runtime::ClassBuilder<PatternPairEntry>& builder);
};

struct PatternRow
{
    static constexpr int32_t kPairCount = 3;

    uint8_t id;
    uint16_t characterId;
    System::ArrayOf<PatternPairEntry>* pairs;
    uint16_t value4;

    static void RegisterClass(Runtime::ClassBuilder<PatternRow>& builder);
};
