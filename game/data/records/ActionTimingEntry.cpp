/*
 * Turns the battle's own timing record into the entry form with times in seconds, and registers
 * the entry's fields.
 */
#include "game/data/records/ActionTimingEntry.h"

#include "game/data/records/RecordConventions.h"
#include "game/data/records/BattleTimingRecord.h"

// The division is done in float, so parts of a second survive: 1250 ms becomes 1.25, not 1.
ActionTimingEntry::ActionTimingEntry(const BattleTimingRecord& record)
    : id(record.id), byteA(record.byteA), byteB(record.byteB), timeA(static_cast<float>(record.timeAMs) / 1000.0f),
      timeB(static_cast<float>(record.timeBMs) / 1000.0f)
{
}

void ActionTimingEntry::RegisterClass(Runtime::ClassBuilder<ActionTimingEntry>& builder)
{
    RECORD_FIELD(builder, ActionTimingEntry, id);
    RECORD_FIELD(builder, ActionTimingEntry, byteA);
    RECORD_FIELD(builder, ActionTimingEntry, byteB);
    RECORD_FIELD(builder, ActionTimingEntry, timeA);
    RECORD_FIELD(builder, ActionTimingEntry, timeB);
}
