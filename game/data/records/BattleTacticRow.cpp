/*
 * Sets up and registers the tactic rows and the rules that switch between tactics. Init has to run
 * before a row's array is used, since a zeroed row holds a null pointer there. The arrays are held
 * by pointer, so copies of a row share one array, and two rows initialised separately compare
 * unequal even when their contents match.
 */
#include "game/data/records/BattleTacticRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void BattleTacticRow::Init(int32_t)
{
    *this = BattleTacticRow{};
    // Comes after the reset, which would otherwise set the pointer back to null.
    flags = System::ArrayOf<uint8_t>::New(kFlagCount);
}

// Builds a new one-element array on each call, also when value2 is 0, so a caller may get a 0
// among the ids.
System::ArrayOf<uint32_t>* BattleTacticRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(1);
    ids->At(0) = value2;
    return ids;
}

void BattleTacticRow::RegisterClass(Runtime::ClassBuilder<BattleTacticRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, BattleTacticRow, id);
    RECORD_FIELD(builder, BattleTacticRow, value2);
    RECORD_FIELD(builder, BattleTacticRow, value3);
    RECORD_FIELD_LENGTH(builder, BattleTacticRow, flags, kFlagCount);
}

void TacticConditionEntry::RegisterClass(Runtime::ClassBuilder<TacticConditionEntry>& builder)
{
    RECORD_FIELD(builder, TacticConditionEntry, kind);
    RECORD_FIELD(builder, TacticConditionEntry, parameter);
}

void TacticSwitchRow::Init(int32_t)
{
    *this = TacticSwitchRow{};
    // Allocated after the reset for the same reason as the flags above; the entries are values
    // inside the array, so no entry needs an allocation of its own.
    conditions = System::ArrayOf<TacticConditionEntry>::New(kConditionCount);
}

// Unlike BattleTacticRow, this row doesn't implement IReferencedIdSource, so its tacticId isn't
// offered through that interface.
void TacticSwitchRow::RegisterClass(Runtime::ClassBuilder<TacticSwitchRow>& builder)
{
    RECORD_FIELD(builder, TacticSwitchRow, id);
    RECORD_FIELD(builder, TacticSwitchRow, groupId);
    RECORD_FIELD_LENGTH(builder, TacticSwitchRow, conditions, kConditionCount);
    RECORD_FIELD(builder, TacticSwitchRow, tacticId);
}
