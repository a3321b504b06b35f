/*
 * Registers the 16-bit value and then its flag with the runtime's class builder.
 */
#include "game/data/records/FlaggedWordEntry.h"

#include "game/data/records/RecordConventions.h"

void FlaggedWordEntry::RegisterClass(Runtime::ClassBuilder<FlaggedWordEntry>& builder)
{
    RECORD_FIELD(builder, FlaggedWordEntry, value);
    RECORD_FIELD(builder, FlaggedWordEntry, flag);
}
