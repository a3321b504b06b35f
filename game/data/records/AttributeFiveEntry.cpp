/*
 * Registers the five 16-bit values in declaration order; with no padding between them, the struct
 * takes the same 10 bytes in memory as on the wire.
 */
#include "game/data/records/AttributeFiveEntry.h"

#include "game/data/records/RecordConventions.h"

void AttributeFiveEntry::RegisterClass(Runtime::ClassBuilder<AttributeFiveEntry>& builder)
{
    RECORD_FIELD(builder, AttributeFiveEntry, value1);
    RECORD_FIELD(builder, AttributeFiveEntry, value2);
    RECORD_FIELD(builder, AttributeFiveEntry, value3);
    RECORD_FIELD(builder, AttributeFiveEntry, value4);
    RECORD_FIELD(builder, AttributeFiveEntry, value5);
}
