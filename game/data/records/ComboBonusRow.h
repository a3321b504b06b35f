// ComboBonusRow: a bonus granted by a combination of two members (ComboMemberEntry) under a
// condition. A plain value.
#pragma once

#include "game/data/records/ComboMemberEntry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct ComboBonusRow
{
    static constexpr int32_t kMemberCount = 2;

    uint8_t id;
    uint32_t nameText;
    uint8_t tier;
    System::ArrayOf<ComboMemberEntry>* members;
    uint8_t conditionKind;
    uint16_t conditionValue;

    // nameText.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const ComboBonusRow&) const = default;
    bool Equals(const ComboBonusRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<ComboBonusRow>& builder);
};
