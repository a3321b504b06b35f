/*
 * Prepares the state record of a unit in battle and registers it with the records nested in it.
 * BattleUnitState holds its BattleEffectSet as a member, and that set points to an array of
 * BattleEffectEntry. BattleUnitState::Init therefore resets itself first and then calls the set's
 * own Init, which allocates the array. Code that creates a set on its own has to call that Init
 * itself.
 */
#include "game/data/records/BattleUnitState.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void BattleUnitCoreEntry::RegisterClass(Runtime::ClassBuilder<BattleUnitCoreEntry>& builder)
{
    RECORD_FIELD(builder, BattleUnitCoreEntry, id);
    RECORD_FIELD(builder, BattleUnitCoreEntry, byteA);
    RECORD_FIELD(builder, BattleUnitCoreEntry, byteB);
    RECORD_FIELD(builder, BattleUnitCoreEntry, attrs);
}

void BattleEffectEntry::RegisterClass(Runtime::ClassBuilder<BattleEffectEntry>& builder)
{
    RECORD_FIELD(builder, BattleEffectEntry, id);
    RECORD_FIELD(builder, BattleEffectEntry, wordA);
    RECORD_FIELD(builder, BattleEffectEntry, wordB);
    RECORD_FIELD(builder, BattleEffectEntry, byteA);
    RECORD_FIELD(builder, BattleEffectEntry, byteB);
    RECORD_FIELD(builder, BattleEffectEntry, intA);
    RECORD_FIELD(builder, BattleEffectEntry, intB);
}

void BattleEffectSet::Init(int32_t)
{
    *this = BattleEffectSet{};
    // Allocated after the reset, which would drop the pointer again. A copied set, or a copied
    // unit state containing one, shares this array with its source until Init runs on either.
    effects = System::ArrayOf<BattleEffectEntry>::New(kEffectCount);
}

// The fields effectA to effectD are members of the set itself, apart from the effects array, whose
// registration also carries its fixed length kEffectCount.
void BattleEffectSet::RegisterClass(Runtime::ClassBuilder<BattleEffectSet>& builder)
{
    RECORD_FIELD(builder, BattleEffectSet, valueA);
    RECORD_FIELD(builder, BattleEffectSet, wordA);
    RECORD_FIELD(builder, BattleEffectSet, byteA);
    RECORD_FIELD(builder, BattleEffectSet, effectA);
    RECORD_FIELD(builder, BattleEffectSet, effectB);
    RECORD_FIELD(builder, BattleEffectSet, effectC);
    RECORD_FIELD(builder, BattleEffectSet, effectD);
    RECORD_FIELD_LENGTH(builder, BattleEffectSet, effects, kEffectCount);
}

// The whole-object reset has to come first, as it overwrites every member, and the lines after it
// put in the starting values that differ from it.
void BattleUnitState::Init(int32_t)
{
    *this = BattleUnitState{};
    // Both indexes start at the marker kUnsetIndex, so code that reads them has to test for it
    // before using them as positions.
    indexA = kUnsetIndex;
    indexB = kUnsetIndex;
    // Gives the name the empty string, so that it starts as a text and not as a null pointer.
    name = System::String::GetEmpty();
    // The reset above covers the set's plain members but allocates nothing, so without this call
    // the effects array would be missing. The argument is ignored.
    effects.Init(0);
}

void BattleUnitState::RegisterClass(Runtime::ClassBuilder<BattleUnitState>& builder)
{
    RECORD_FIELD(builder, BattleUnitState, indexA);
    RECORD_FIELD(builder, BattleUnitState, indexB);
    RECORD_FIELD(builder, BattleUnitState, byteA);
    RECORD_FIELD(builder, BattleUnitState, word1);
    RECORD_FIELD(builder, BattleUnitState, word2);
    RECORD_FIELD(builder, BattleUnitState, word3);
    RECORD_FIELD(builder, BattleUnitState, word4);
    RECORD_FIELD(builder, BattleUnitState, word5);
    RECORD_FIELD(builder, BattleUnitState, valueA);
    RECORD_FIELD(builder, BattleUnitState, valueB);
    RECORD_FIELD(builder, BattleUnitState, name);
    RECORD_FIELD(builder, BattleUnitState, flag1);
    RECORD_FIELD(builder, BattleUnitState, flag2);
    RECORD_FIELD(builder, BattleUnitState, flag3);
    RECORD_FIELD(builder, BattleUnitState, flag4);
    RECORD_FIELD(builder, BattleUnitState, flag5);
    RECORD_FIELD(builder, BattleUnitState, core);
    RECORD_FIELD(builder, BattleUnitState, effects);
}
