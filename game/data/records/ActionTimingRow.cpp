#include "game/data/records/ActionTimingRow.h"

#include "game/data/records/RecordConventions.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

void ActionDurationEntry::RegisterClass(Runtime::ClassBuilder<ActionDurationEntry>& builder)
{
    RECORD_FIELD(builder, ActionDurationEntry, action);
    RECORD_FIELD(builder, ActionDurationEntry, seconds);
}

void ActionCountEntry::RegisterClass(Runtime::ClassBuilder<ActionCountEntry>& builder)
{
    RECORD_FIELD(builder, ActionCountEntry, action);
    RECORD_FIELD(builder, ActionCountEntry, count);
}

void ActionTimingRow::Init(int32_t)
{
    id = 0;
    durations = Runtime::New<System::Collections::Generic::Dictionary<uint8_t, ActionDurationEntry>>();
    counts = Runtime::New<System::Collections::Generic::Dictionary<uint8_t, ActionCountEntry>>();
}

void ActionTimingRow::RegisterClass(Runtime::ClassBuilder<ActionTimingRow>& builder)
{
    RECORD_FIELD(builder, ActionTimingRow, id);
    RECORD_FIELD(builder, ActionTimingRow, durations);
    RECORD_FIELD(builder, ActionTimingRow, counts);
}
