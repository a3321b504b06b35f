/*
 * Registers the pair's two int32 values, first before second, with the runtime.
 */
#include "game/data/records/IntDuoEntry.h"

#include "game/data/records/RecordConventions.h"

void IntDuoEntry::RegisterClass(Runtime::ClassBuilder<IntDuoEntry>& builder)
{
    RECORD_FIELD(builder, IntDuoEntry, first);
    RECORD_FIELD(builder, IntDuoEntry, second);
}
