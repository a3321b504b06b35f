#include "game/data/records/ActionTimingEntry.h"

#include "game/data/records/RecordConventions.h"

void ActionTimingEntry::RegisterClass(Runtime::ClassBuilder<ActionTimingEntry>& builder)
{
    RECORD_FIELD(builder, ActionTimingEntry, id);
    RECORD_FIELD(builder, ActionTimingEntry, byteA);
    RECORD_FIELD(builder, ActionTimingEntry, byteB);
    RECORD_FIELD(builder, ActionTimingEntry, timeA);
    RECORD_FIELD(builder, ActionTimingEntry, timeB);
}
