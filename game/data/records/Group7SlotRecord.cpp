/*
 * Sets starting values for the two group 7 records and registers their fields in declaration
 * order. Both Init methods first replace the whole record with a zeroed one and then set the few
 * fields that start differently, so they can also be used to reset a filled record.
 */
#include "game/data/records/Group7SlotRecord.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

// The argument is unnamed and has no effect on the result.
void Group7SlotRecord::Init(int32_t)
{
    *this = Group7SlotRecord{};
    // Distinguishes a fresh record from Empty(), whose slot is 0.
    slot = -1;
    name = System::String::GetEmpty();
    note = System::String::GetEmpty();
}

void Group7SlotRecord::RegisterClass(Runtime::ClassBuilder<Group7SlotRecord>& builder)
{
    RECORD_FIELD(builder, Group7SlotRecord, id);
    RECORD_FIELD(builder, Group7SlotRecord, slot);
    RECORD_FIELD_LENGTH(builder, Group7SlotRecord, name, kNameLength);
    RECORD_FIELD(builder, Group7SlotRecord, wordA);
    // Registered without a length, unlike name, so no fixed size is stated for the note.
    RECORD_FIELD(builder, Group7SlotRecord, note);
    RECORD_FIELD(builder, Group7SlotRecord, intA);
    RECORD_FIELD(builder, Group7SlotRecord, wordB);
    RECORD_FIELD(builder, Group7SlotRecord, wordC);
    RECORD_FIELD(builder, Group7SlotRecord, intB);
    RECORD_FIELD(builder, Group7SlotRecord, byteA);
    RECORD_FIELD(builder, Group7SlotRecord, byteB);
    RECORD_FIELD(builder, Group7SlotRecord, intC);
    RECORD_FIELD(builder, Group7SlotRecord, time);
}

void Group7EntryRecord::Init(int32_t)
{
    *this = Group7EntryRecord{};
    name = System::String::GetEmpty();
    // Has to come after the clearing, which would put count back to 0.
    count = 1;
}

void Group7EntryRecord::RegisterClass(Runtime::ClassBuilder<Group7EntryRecord>& builder)
{
    RECORD_FIELD(builder, Group7EntryRecord, intA);
    // This name has no fixed length either; the struct declares no constant for one.
    RECORD_FIELD(builder, Group7EntryRecord, name);
    RECORD_FIELD(builder, Group7EntryRecord, wordA);
    RECORD_FIELD(builder, Group7EntryRecord, byteA);
    RECORD_FIELD(builder, Group7EntryRecord, count);
    RECORD_FIELD(builder, Group7EntryRecord, wordB);
    RECORD_FIELD(builder, Group7EntryRecord, byteB);
    RECORD_FIELD(builder, Group7EntryRecord, byteC);
    RECORD_FIELD(builder, Group7EntryRecord, byteD);
}
