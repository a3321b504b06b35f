/*
 * Registers the schedule row and its entry type with the runtime, field by field in declaration
 * order.
 */
#include "game/data/records/TimedEventRow.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"

void TimedEventEntry::RegisterClass(Runtime::ClassBuilder<TimedEventEntry>& builder)
{
    RECORD_FIELD(builder, TimedEventEntry, eventId);
    RECORD_FIELD(builder, TimedEventEntry, delayMs);
}

void TimedEventRow::RegisterClass(Runtime::ClassBuilder<TimedEventRow>& builder)
{
    RECORD_FIELD(builder, TimedEventRow, id);
    RECORD_FIELD(builder, TimedEventRow, value2);
    // The array is registered with its count, 10, because the pointer type alone carries no
    // length.
    RECORD_FIELD_LENGTH(builder, TimedEventRow, events, kEventCount);
}
