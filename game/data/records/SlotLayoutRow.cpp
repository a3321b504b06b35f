#include "game/data/records/SlotLayoutRow.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void SlotLayoutPart::RegisterClass(Runtime::ClassBuilder<SlotLayoutPart>& builder)
{
    RECORD_FIELD(builder, SlotLayoutPart, value1);
    RECORD_FIELD(builder, SlotLayoutPart, value2);
    RECORD_FIELD(builder, SlotLayoutPart, value3);
}

void SlotLayoutEntry::RegisterClass(Runtime::ClassBuilder<SlotLayoutEntry>& builder)
{
    RECORD_FIELD(builder, SlotLayoutEntry, value1);
    RECORD_FIELD(builder, SlotLayoutEntry, value2);
    RECORD_FIELD(builder, SlotLayoutEntry, value3);
    RECORD_FIELD(builder, SlotLayoutEntry, value4);
}

void SlotLayoutRow::RegisterClass(Runtime::ClassBuilder<SlotLayoutRow>& builder)
{
    RECORD_FIELD(builder, SlotLayoutRow, id);
    RECORD_FIELD(builder, SlotLayoutRow, value2);
    RECORD_FIELD(builder, SlotLayoutRow, entryA);
    RECORD_FIELD(builder, SlotLayoutRow, entryB);
    RECORD_FIELD(builder, SlotLayoutRow, value5);
    RECORD_FIELD_LENGTH(builder, SlotLayoutRow, bytes, kByteCount);
    RECORD_FIELD_LENGTH(builder, SlotLayoutRow, slots, kSlotCount);
}
