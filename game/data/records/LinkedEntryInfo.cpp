/*
 * Registers two small value types in their declared order. The two object references of
 * LinkedEntryInfo are registered the same way as its numbers, and neither type has an Init that
 * would set its fields.
 */
#include "game/data/records/LinkedEntryInfo.h"

#include "game/data/records/RecordConventions.h"

void LinkedEntryInfo::RegisterClass(Runtime::ClassBuilder<LinkedEntryInfo>& builder)
{
    RECORD_FIELD(builder, LinkedEntryInfo, value1);
    RECORD_FIELD(builder, LinkedEntryInfo, value2);
    RECORD_FIELD(builder, LinkedEntryInfo, flag);
    RECORD_FIELD(builder, LinkedEntryInfo, object1);
    RECORD_FIELD(builder, LinkedEntryInfo, object2);
}

void NumberBytesEntry::RegisterClass(Runtime::ClassBuilder<NumberBytesEntry>& builder)
{
    RECORD_FIELD(builder, NumberBytesEntry, value1);
    RECORD_FIELD(builder, NumberBytesEntry, value2);
    RECORD_FIELD(builder, NumberBytesEntry, value3);
}
