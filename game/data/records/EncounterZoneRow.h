// EncounterZoneRow: a map cell's encounter chance and its three encounters (EncounterEntry).
// BattleRow: a battle with four value pairs (BattleValueEntry). Plain values.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct EncounterEntry
{
    uint8_t kind;
    uint16_t value1;
    uint16_t value2;

    static void RegisterClass(Runtime::ClassBuilder<EncounterEntry>& builder);
};

struct EncounterZoneRow
{
    static constexpr int32_t kEncounterCount = 3;

    uint16_t id;
    uint16_t mapId;
    uint16_t cellIndex;
    uint8_t encounterPercent;
    System::ArrayOf<EncounterEntry>* encounters;

    static void RegisterClass(Runtime::ClassBuilder<EncounterZoneRow>& builder);
};

struct BattleValueEntry
{
    uint16_t value1;
    uint16_t value2;

    static void RegisterClass(Runtime::ClassBuilder<BattleValueEntry>& builder);
};

struct BattleRow
{
    static constexpr int32_t kValueCount = 4;

    uint16_t id;
    uint32_t value2;
    System::ArrayOf<BattleValueEntry>* values;

    static void RegisterClass(Runtime::ClassBuilder<BattleRow>& builder);
};
