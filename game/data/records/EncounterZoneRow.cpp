/*
 * Describes the encounter and battle values to the runtime's class builder, with the fields of
 * each type in the order its struct declares them. The two array fields are registered together
 * with their slot counts, and nothing here allocates those arrays.
 */
#include "game/data/records/EncounterZoneRow.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void EncounterEntry::RegisterClass(Runtime::ClassBuilder<EncounterEntry>& builder)
{
    RECORD_FIELD(builder, EncounterEntry, kind);
    RECORD_FIELD(builder, EncounterEntry, value1);
    RECORD_FIELD(builder, EncounterEntry, value2);
}

void EncounterZoneRow::RegisterClass(Runtime::ClassBuilder<EncounterZoneRow>& builder)
{
    RECORD_FIELD(builder, EncounterZoneRow, id);
    RECORD_FIELD(builder, EncounterZoneRow, mapId);
    RECORD_FIELD(builder, EncounterZoneRow, cellIndex);
    RECORD_FIELD(builder, EncounterZoneRow, encounterPercent);
    // The member is only a pointer, so its count of 3 is passed along from the struct's own
    // constant.
    RECORD_FIELD_LENGTH(builder, EncounterZoneRow, encounters, kEncounterCount);
}

void BattleValueEntry::RegisterClass(Runtime::ClassBuilder<BattleValueEntry>& builder)
{
    RECORD_FIELD(builder, BattleValueEntry, value1);
    RECORD_FIELD(builder, BattleValueEntry, value2);
}

void BattleRow::RegisterClass(Runtime::ClassBuilder<BattleRow>& builder)
{
    RECORD_FIELD(builder, BattleRow, id);
    RECORD_FIELD(builder, BattleRow, value2);
    RECORD_FIELD_LENGTH(builder, BattleRow, values, kValueCount);
}
