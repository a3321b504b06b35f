// CombinationRow: one combination of the combination table: its kind, name text, three members
// (ComboMemberEntry) and four costs (CostItemEntry). PairSetRow: four id and value pairs among
// values the feature passes on. Plain values; CombinationRow::Init allocates its arrays.
#pragma once

#include "game/data/records/ComboMemberEntry.h"
#include "game/data/records/CostItemEntry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct CombinationRow
{
    static constexpr int32_t kMemberCount = 3;
    static constexpr int32_t kCostCount = 4;

    uint8_t id;
    uint8_t value2;
    uint8_t kind;
    uint32_t nameText;
    System::ArrayOf<ComboMemberEntry>* members;
    System::ArrayOf<CostItemEntry>* costs;
    uint8_t value7;

    void Init(int32_t ignored);
    // nameText.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const CombinationRow&) const = default;
    bool Equals(const CombinationRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<CombinationRow>& builder);
};

struct PairSetRow
{
    uint16_t id;
    uint8_t value2;
    uint16_t value3;
    uint8_t value4;
    uint8_t value5;
    uint8_t value6;
    uint16_t value7;
    uint16_t pair1Id;
    uint8_t pair1Value;
    uint16_t pair2Id;
    uint8_t pair2Value;
    uint16_t pair3Id;
    uint8_t pair3Value;
    uint16_t pair4Id;
    uint8_t pair4Value;
    uint8_t value16;

    static void RegisterClass(Runtime::ClassBuilder<PairSetRow>& builder);
};
