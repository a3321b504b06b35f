/*
 * Sets up an actor's timing row with two empty dictionaries, adds up the duration of a sequence of
 * action codes from the first of them, and registers the row and its two entry types. The
 * dictionaries are held by pointer, so a copied row shares them with its source.
 */
#include "game/data/records/ActionTimingRow.h"

#include "game/data/records/RecordConventions.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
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
    // Id 0 makes GetSequenceSeconds return 0, so a fresh row needs its id set as well as its
    // durations filled.
    id = 0;
    durations = Runtime::New<System::Collections::Generic::Dictionary<uint8_t, ActionDurationEntry>>();
    counts = Runtime::New<System::Collections::Generic::Dictionary<uint8_t, ActionCountEntry>>();
}

float ActionTimingRow::GetSequenceSeconds(System::ArrayOf<uint8_t>* codes) const
{
    if (id == 0 || codes == nullptr || durations == nullptr)
        return 0.0f;
    float seconds = 0.0f;
    const int32_t length = codes->GetLength();
    for (int32_t i = 0; i < length; ++i)
    {
        const uint8_t code = codes->Data()[i];
        ActionDurationEntry timing{};
        if (i + 1 < length && codes->Data()[i + 1] != code)
        {
            // Code 1 followed by 2 looks up key 12, the action as it runs into the next one.
            const uint8_t pair = static_cast<uint8_t>(code * 10 + codes->Data()[i + 1]);
            if (durations->TryGetValue(pair, timing))
            {
                seconds += timing.seconds;
                // Only the current position is done: for codes 1, 2 with key 12 timed, the sum is
                // the duration of 12 plus that of 2.
                continue;
            }
        }
        if (durations->TryGetValue(code, timing))
            seconds += timing.seconds;
    }
    return seconds;
}

void ActionTimingRow::RegisterClass(Runtime::ClassBuilder<ActionTimingRow>& builder)
{
    RECORD_FIELD(builder, ActionTimingRow, id);
    RECORD_FIELD(builder, ActionTimingRow, durations);
    RECORD_FIELD(builder, ActionTimingRow, counts);
}
