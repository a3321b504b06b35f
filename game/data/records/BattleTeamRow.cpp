/*
 * Sets up a battle side's formation row, lists the ids it refers to and registers its fields and
 * those of its slots. Init allocates the slot array, which is held by pointer: copying a row
 * copies the pointer, so a change to a slot through one copy shows in the other. GetReferencedIds
 * reads only the row's own numbers and therefore works before Init has given the row its slots.
 */
#include "game/data/records/BattleTeamRow.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

// The slot's fields differ in width: value1, unitId and value8 have 16 bits, value3 to value7 have
// 32.
void TeamSlotEntry::RegisterClass(Runtime::ClassBuilder<TeamSlotEntry>& builder)
{
    RECORD_FIELD(builder, TeamSlotEntry, value1);
    RECORD_FIELD(builder, TeamSlotEntry, unitId);
    RECORD_FIELD(builder, TeamSlotEntry, value3);
    RECORD_FIELD(builder, TeamSlotEntry, value4);
    RECORD_FIELD(builder, TeamSlotEntry, value5);
    RECORD_FIELD(builder, TeamSlotEntry, value6);
    RECORD_FIELD(builder, TeamSlotEntry, value7);
    RECORD_FIELD(builder, TeamSlotEntry, value8);
}

void BattleTeamRow::Init(int32_t)
{
    *this = BattleTeamRow{};
    // The reset above clears the pointer, so the allocation has to follow it. Calling Init again
    // gives the row a new array and leaves the old one to any copies that still hold it.
    slots = System::ArrayOf<TeamSlotEntry>::New(kSlotCount);
}

// The result has three elements in a fixed order, with zeros and duplicates kept: value4 = 7,
// value10 = 0 and value11 = 7 give 7, 0, 7. The slots' unitId values are not part of it.
System::ArrayOf<uint32_t>* BattleTeamRow::GetReferencedIds()
{
    auto* ids = System::ArrayOf<uint32_t>::New(3);
    ids->At(0) = value4;
    ids->At(1) = value10;
    ids->At(2) = value11;
    return ids;
}

void BattleTeamRow::RegisterClass(Runtime::ClassBuilder<BattleTeamRow>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, BattleTeamRow, id);
    RECORD_FIELD(builder, BattleTeamRow, value2);
    RECORD_FIELD(builder, BattleTeamRow, value3);
    RECORD_FIELD(builder, BattleTeamRow, value4);
    RECORD_FIELD(builder, BattleTeamRow, value5);
    RECORD_FIELD(builder, BattleTeamRow, value6);
    RECORD_FIELD(builder, BattleTeamRow, value7);
    RECORD_FIELD(builder, BattleTeamRow, value8);
    RECORD_FIELD(builder, BattleTeamRow, value9);
    RECORD_FIELD(builder, BattleTeamRow, value10);
    RECORD_FIELD(builder, BattleTeamRow, value11);
    RECORD_FIELD(builder, BattleTeamRow, value12);
    RECORD_FIELD(builder, BattleTeamRow, value13);
    RECORD_FIELD(builder, BattleTeamRow, value14);
    RECORD_FIELD_LENGTH(builder, BattleTeamRow, slots, kSlotCount);
}
