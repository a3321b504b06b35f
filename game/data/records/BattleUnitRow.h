// BattleUnitRow: one battle unit of the unit table: its factor row, two attribute sets and ten
// skill slots (UnitSkillEntry: a skill id, a byte and a value). A plain value; Init allocates
// the slots.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct UnitSkillEntry
{
    uint16_t skillId;
    uint8_t skillByte;
    uint32_t skillValue;

    static void RegisterClass(Runtime::ClassBuilder<UnitSkillEntry>& builder);
};

struct BattleUnitRow
{
    static constexpr int32_t kSkillCount = 10;

    uint16_t id;
    uint16_t value2;
    uint8_t value3;
    uint8_t value4;
    uint8_t value5;
    uint16_t factorId;
    uint16_t attributeSetA;
    uint16_t attributeSetB;
    uint8_t value9;
    uint16_t value10;
    uint8_t value11;
    uint16_t value12;
    uint16_t value13;
    System::ArrayOf<UnitSkillEntry>* skills;

    void Init(int32_t ignored);
    // The skillValue of each of the 10 slots in order, empty slots included. Missing skills raise
    // NullReferenceException, fewer than 10 IndexOutOfRangeException.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const BattleUnitRow&) const = default;
    bool Equals(const BattleUnitRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<BattleUnitRow>& builder);
};
