// BattleTacticRow: one tactic of a battle side (row 1 is the default) with its eight flags.
// TacticSwitchRow: the rule that switches a group to another tactic when both its conditions
// (TacticConditionEntry, kind 0 to 7 and a parameter) hold. Plain values; Init allocates the
// arrays.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct BattleTacticRow
{
    static constexpr int32_t kFlagCount = 8;

    uint32_t id;
    uint32_t value2;
    uint16_t value3;
    System::ArrayOf<uint8_t>* flags;

    // Every number 0, flags 8 zeros.
    void Init(int32_t ignored);
    // value2.
    System::ArrayOf<uint32_t>* GetReferencedIds();

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const BattleTacticRow&) const = default;
    bool Equals(const BattleTacticRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<BattleTacticRow>& builder);
};

struct TacticConditionEntry
{
    uint8_t kind;
    uint16_t parameter;

    static void RegisterClass(Runtime::ClassBuilder<TacticConditionEntry>& builder);
};

struct TacticSwitchRow
{
    static constexpr int32_t kConditionCount = 2;

    uint16_t id;
    uint16_t groupId;
    System::ArrayOf<TacticConditionEntry>* conditions;
    uint32_t tacticId;

    // Every number 0, conditions 2 zeroed entries.
    void Init(int32_t ignored);

    // Field by field (arrays by reference), as the collections compare values.
    bool operator==(const TacticSwitchRow&) const = default;
    bool Equals(const TacticSwitchRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<TacticSwitchRow>& builder);
};
