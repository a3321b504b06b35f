/*
 * Registers the two fields of a help topic, its id and its text pointer.
 */
#include "game/data/records/HelpEntry.h"

#include "game/data/records/RecordConventions.h"
#include "platform/runtime/System/String.h"

void HelpEntry::RegisterClass(Runtime::ClassBuilder<HelpEntry>& builder)
{
    RECORD_FIELD(builder, HelpEntry, id);
    RECORD_FIELD(builder, HelpEntry, text);
}
