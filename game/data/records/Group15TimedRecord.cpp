/*
 * Registers the fields of two fixed-size records in declaration order, the stamp last in both.
 */
#include "game/data/records/Group15TimedRecord.h"

#include "game/data/records/RecordConventions.h"

void Group15TimedRecord::RegisterClass(Runtime::ClassBuilder<Group15TimedRecord>& builder)
{
    RECORD_FIELD(builder, Group15TimedRecord, refA);
    RECORD_FIELD(builder, Group15TimedRecord, refB);
    RECORD_FIELD(builder, Group15TimedRecord, refC);
    // Three 8-byte values fill 24 bytes, and the 16-byte stamp brings the total to kWireSize, 40.
    RECORD_FIELD(builder, Group15TimedRecord, stamp);
}

void Group15StateRecord::RegisterClass(Runtime::ClassBuilder<Group15StateRecord>& builder)
{
    RECORD_FIELD(builder, Group15StateRecord, intA);
    RECORD_FIELD(builder, Group15StateRecord, byteA);
    RECORD_FIELD(builder, Group15StateRecord, byteB);
    RECORD_FIELD(builder, Group15StateRecord, wordA);
    // The fields before it take 4 + 1 + 1 + 2 = 8 bytes; 8 + 16 = 24.
    RECORD_FIELD(builder, Group15StateRecord, stamp);
}
