// BattleTeamRow: one battle side's formation with its nine slots (TeamSlotEntry: in use when
// value1 is non-zero, the battle unit placed in it and its values). A plain value; Init
// allocates the slots.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct TeamSlotEntry
{
    uint16_t value1;
    uint16_t unitId;
    uint32_t value3;
    uint32_t value4;
    uint32_t value5;
    uint32_t value6;
    uint32_t value7;
    uint16_t value8;

    static void RegisterClass(Runtime::ClassBuilder<TeamSlotEntry>& builder);
};

struct BattleTeamRow
{
    static constexpr int32_t kSlotCount = 9;

    uint16_t id;
    uint8_t value2;
    uint8_t value3;
    uint32_t value4;
    uint8_t value5;
    uint8_t value6;
    uint8_t value7;
    uint8_t value8;
    uint16_t value9;
    uint32_t value10;
    uint32_t value11;
    uint8_t value12;
    uint16_t value13;
    uint32_t value14;
    System::ArrayOf<TeamSlotEntry>* slots;

    // Every number 0, slots 9 zeroed entries.
    void Init(int32_t ignored);
    // value4, value10, value11.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const BattleTeamRow&) const = default;
    bool Equals(const BattleTeamRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<BattleTeamRow>& builder);
};
