// BonusEffectRow: one bonus effect, keyed by its id: name and description text ids, five values,
// the effect kind (readers branch on 1, 2, 4 and 10) and four attribute bonuses. TotalBonusRow:
// the three attribute bonuses that apply from a bonus total (its threshold, the key). Plain
// values; Init zeroes the numbers and allocates the arrays with their full counts.
#pragma once

#include "game/data/tables/ItemRow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct BonusEffectRow
{
    static constexpr int32_t kValueCount = 5;
    static constexpr int32_t kBonusCount = 4;

    uint8_t id;
    uint8_t value2;
    uint32_t nameText;
    uint32_t descriptionText;
    uint16_t value5;
    System::ArrayOf<uint16_t>* values;
    uint8_t kind;
    System::ArrayOf<AttributeBonusEntry>* bonuses;

    void Init(int32_t ignored);
    // nameText, descriptionText.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const BonusEffectRow&) const = default;
    bool Equals(const BonusEffectRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<BonusEffectRow>& builder);
};

struct TotalBonusRow
{
    static constexpr int32_t kBonusCount = 3;

    uint16_t threshold;
    System::ArrayOf<AttributeBonusEntry>* bonuses;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<TotalBonusRow>& builder);
};
