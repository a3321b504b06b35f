// ConditionRow: one raisable condition, keyed by its id (0 is never stored): the character type
// it belongs to (0: none), its group (the window tab and the index into the level table and the
// player's counter groups), the tab label's text id (stored signed, listed as unsigned), its
// counter byte (0: not listed), the SkillRow of its bonus, its level limit and four byte pairs.
// A plain value (no Init).
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct ConditionPairEntry
{
    uint8_t first;
    uint8_t second;

    static void RegisterClass(Runtime::ClassBuilder<ConditionPairEntry>& builder);
};

struct ConditionRow
{
    static constexpr int32_t kPairCount = 4;

    uint16_t id;
    uint8_t value2;
    uint8_t value3;
    int32_t value4;
    uint8_t value5;
    uint16_t value6;
    uint8_t value7;
    System::ArrayOf<ConditionPairEntry>* pairs;

    // value4's bits as one uint32 id (never null).
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const ConditionRow&) const = default;
    bool Equals(const ConditionRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<ConditionRow>& builder);
};
