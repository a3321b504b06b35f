/*
 * Registers the five fields of an action step with the managed runtime in declaration order, two
 * bytes before three words.
 */
#include "game/data/records/ActionStepEntry.h"

#include "game/data/records/RecordConventions.h"

void ActionStepEntry::RegisterClass(Runtime::ClassBuilder<ActionStepEntry>& builder)
{
    RECORD_FIELD(builder, ActionStepEntry, byteA);
    RECORD_FIELD(builder, ActionStepEntry, byteB);
    RECORD_FIELD(builder, ActionStepEntry, wordA);
    RECORD_FIELD(builder, ActionStepEntry, wordB);
    RECORD_FIELD(builder, ActionStepEntry, wordC);
}
