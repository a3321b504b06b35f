// BattleUnitState: what the battle code keeps for one fighting unit: two position indices (255
// when unset), a name, five flags, its core entry (id and attribute block) and its effect set
// (four named effect entries and ten more). Plain values; Init gives a new unit, its effect
// array allocated.
#pragma once

#include "game/data/records/BattleAttrEntry.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ScannedAllocator.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <vector>

namespace System
{
class String;
}

struct BattleUnitCoreEntry
{
    uint16_t id;
    uint8_t byteA;
    uint8_t byteB;
    BattleAttrEntry attrs;

    static void RegisterClass(Runtime::ClassBuilder<BattleUnitCoreEntry>& builder);
};

struct BattleEffectEntry
{
    uint16_t id;
    uint16_t wordA;
    uint16_t wordB;
    uint8_t byteA;
    uint8_t byteB;
    int32_t intA;
    int32_t intB;

    static void RegisterClass(Runtime::ClassBuilder<BattleEffectEntry>& builder);
};

struct BattleEffectSet
{
    static constexpr int32_t kEffectCount = 10;

    int32_t valueA;
    uint16_t wordA;
    uint8_t byteA;
    BattleEffectEntry effectA;
    BattleEffectEntry effectB;
    BattleEffectEntry effectC;
    BattleEffectEntry effectD;
    System::ArrayOf<BattleEffectEntry>* effects;

    // Every number 0, the four entries zeroed, effects a new array of 10 zeroed entries.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<BattleEffectSet>& builder);
};

struct BattleUnitState
{
    static constexpr uint8_t kUnsetIndex = 255;

    uint8_t indexA;
    uint8_t indexB;
    uint8_t byteA;
    uint16_t word1;
    uint16_t word2;
    uint16_t word3;
    uint16_t word4;
    uint16_t word5;
    int32_t valueA;
    int32_t valueB;
    System::String* name;
    bool flag1;
    bool flag2;
    bool flag3;
    bool flag4;
    bool flag5;
    BattleUnitCoreEntry core;
    BattleEffectSet effects;

    // indexA and indexB 255, name empty, every other field 0, effects by BattleEffectSet::Init.
    void Init(int32_t ignored);
    bool HasWord4() const { return word4 != 0; }

    static void RegisterClass(Runtime::ClassBuilder<BattleUnitState>& builder);
};

// A native list of unit records: its block is scanned, so the records' names and effect arrays
// stay alive while the list is all that holds them.
using BattleUnitStateList = std::vector<BattleUnitState, Runtime::ScannedAllocator<BattleUnitState>>;
