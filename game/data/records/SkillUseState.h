// SkillUseState: the battle code's state around one use of a skill: two position indices (255
// when unset), a copy of the SkillRow, a triple, and three lists it fills while the use runs
// (note groups, notes and groups). SkillUseSet holds three of them; BattleNoteEntry,
// BattleGroupEntry and BattleRefPair are the entries of the battle code's lists. Plain values
// holding references to their lists; main thread.
#pragma once

#include "game/data/records/BattleAttrEntry.h"
#include "game/data/records/SkillRow.h"
#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

struct BattleNoteEntry
{
    uint8_t byteA;
    uint8_t byteB;
    int32_t value;
    System::String* text;

    // Field by field, texts by value (as the lists of the battle code compare entries).
    bool Equals(const BattleNoteEntry& other) const;

    static void RegisterClass(Runtime::ClassBuilder<BattleNoteEntry>& builder);
};

struct BattleGroupEntry
{
    uint8_t byte1;
    uint8_t byte2;
    uint8_t byte3;
    uint8_t byte4;
    int32_t int1;
    int32_t int2;
    int32_t int3;
    int32_t int4;
    int32_t int5;
    int32_t int6;
    System::Object* ref;

    // Field by field, the reference by identity.
    bool Equals(const BattleGroupEntry& other) const;

    static void RegisterClass(Runtime::ClassBuilder<BattleGroupEntry>& builder);
};

struct SkillUseState
{
    static constexpr uint8_t kUnsetIndex = 255;

    uint8_t indexA;
    uint8_t indexB;
    int32_t intA;
    uint16_t wordA;
    int32_t intB;
    SkillRow row;
    BattleTripleEntry triple;
    uint8_t byteA;
    int32_t intC;
    System::Collections::Generic::List<System::Collections::Generic::List<BattleNoteEntry>*>* noteGroups;
    System::Collections::Generic::List<BattleNoteEntry>* notes;
    System::Collections::Generic::List<BattleGroupEntry>* groups;

    // indexA and indexB 255, every number 0, row and triple zeroed, three new empty lists.
    void Init(int32_t ignored);
    // Both indices 0 (not 255), the numbers 0, the row's id 0 (the rest of the row and the triple
    // keep their values); the three lists are emptied in place (a null list raises
    // NullReferenceException).
    void Reset();

    static void RegisterClass(Runtime::ClassBuilder<SkillUseState>& builder);
};

struct SkillUseSet
{
    SkillUseState use1;
    SkillUseState use2;
    SkillUseState use3;

    // Each use by SkillUseState::Init.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<SkillUseSet>& builder);
};

struct BattleRefPair
{
    System::Object* target;
    int64_t argument;

    static void RegisterClass(Runtime::ClassBuilder<BattleRefPair>& builder);
};
