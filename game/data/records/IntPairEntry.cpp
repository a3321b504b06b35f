/*
 * Registers the pair and the box record built from it. The box lists pairA and pairB as whole
 * IntPairEntry fields between its two integers, so their inner values are described once, by the
 * pair's own registration.
 */
#include "game/data/records/IntPairEntry.h"

#include "game/data/records/RecordConventions.h"

void IntPairEntry::RegisterClass(Runtime::ClassBuilder<IntPairEntry>& builder)
{
    RECORD_FIELD(builder, IntPairEntry, first);
    RECORD_FIELD(builder, IntPairEntry, second);
}

void IntPairBoxRecord::RegisterClass(Runtime::ClassBuilder<IntPairBoxRecord>& builder)
{
    RECORD_FIELD(builder, IntPairBoxRecord, intA);
    RECORD_FIELD(builder, IntPairBoxRecord, pairA);
    RECORD_FIELD(builder, IntPairBoxRecord, pairB);
    RECORD_FIELD(builder, IntPairBoxRecord, intB);
}
