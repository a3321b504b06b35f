/*
 * Registers the value and then its flag with the runtime's class builder.
 */
#include "game/data/records/FlagValueEntry.h"

#include "game/data/records/RecordConventions.h"

void FlagValueEntry::RegisterClass(Runtime::ClassBuilder<FlagValueEntry>& builder)
{
    RECORD_FIELD(builder, FlagValueEntry, value);
    RECORD_FIELD(builder, FlagValueEntry, flag);
}
