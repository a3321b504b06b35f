/*
 * Creates, clears and copies the slots of an event script row. A call's Init allocates its values
 * and then relies on Reset to fill them, while the row's Init does this for every slot of its
 * three arrays. Reset writes into the array already present, so whatever shares that array sees
 * the change; Copy is the way to get a separate one.
 */
#include "game/data/records/EventScriptRow.h"

#include "game/data/records/RecordConventions.h"
#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/New.h"
#include <algorithm>

void EventScriptCallEntry::Init(int32_t)
{
    // The array must exist before Reset runs, since Reset returns at once when it is missing.
    values = System::ArrayOf<int32_t>::New(kValueCount);
    Reset();
}

void EventScriptCallEntry::Reset()
{
    if (values == nullptr)
        return;
    for (int32_t& value : *values)
        value = kAbsent;
    // Slot 0 is the function number, so it becomes 0 after the loop has marked every slot absent:
    // the result reads 0, 2147483647, 2147483647 and so on. The length check keeps an empty array
    // from being indexed.
    if (values->GetLength() > 0)
        values->At(0) = 0;
}

EventScriptCallEntry EventScriptCallEntry::Copy() const
{
    EventScriptCallEntry copy{};
    if (values == nullptr)
        return copy;
    // The source's own length is used, not 31, so a shorter or longer array is copied whole.
    copy.values = System::ArrayOf<int32_t>::New(values->GetLength());
    std::copy(values->begin(), values->end(), copy.values->begin());
    return copy;
}

void EventScriptCallEntry::RegisterClass(Runtime::ClassBuilder<EventScriptCallEntry>& builder)
{
    RECORD_FIELD_LENGTH(builder, EventScriptCallEntry, values, kValueCount);
}

void EventScriptStepEntry::Reset()
{
    firstCondition = kNone;
    lastCondition = kNone;
    firstAction = kNone;
    lastAction = kNone;
    firstElseAction = kNone;
    lastElseAction = kNone;
}

void EventScriptStepEntry::RegisterClass(Runtime::ClassBuilder<EventScriptStepEntry>& builder)
{
    RECORD_FIELD(builder, EventScriptStepEntry, firstCondition);
    RECORD_FIELD(builder, EventScriptStepEntry, lastCondition);
    RECORD_FIELD(builder, EventScriptStepEntry, firstAction);
    RECORD_FIELD(builder, EventScriptStepEntry, lastAction);
    RECORD_FIELD(builder, EventScriptStepEntry, firstElseAction);
    RECORD_FIELD(builder, EventScriptStepEntry, lastElseAction);
}

void EventScriptRow::Init(int32_t)
{
    *this = EventScriptRow{};
    // The slots are allocated in full while the used counts stay 0, so EventScript::FromRow makes
    // a script with no steps and no calls from a row in this state.
    steps = System::ArrayOf<EventScriptStepEntry>::New(kStepSlots);
    for (EventScriptStepEntry& step : *steps)
        step.Init(0);
    conditionCalls = System::ArrayOf<EventScriptCallEntry>::New(kCallSlots);
    for (EventScriptCallEntry& call : *conditionCalls)
        call.Init(0);
    actionCalls = System::ArrayOf<EventScriptCallEntry>::New(kCallSlots);
    for (EventScriptCallEntry& call : *actionCalls)
        call.Init(0);
}

void EventScriptRow::RegisterClass(Runtime::ClassBuilder<EventScriptRow>& builder)
{
    RECORD_FIELD(builder, EventScriptRow, id);
    RECORD_FIELD(builder, EventScriptRow, triggerKind);
    RECORD_FIELD(builder, EventScriptRow, stepCount);
    RECORD_FIELD(builder, EventScriptRow, conditionCount);
    RECORD_FIELD(builder, EventScriptRow, actionCount);
    RECORD_FIELD_LENGTH(builder, EventScriptRow, steps, kStepSlots);
    RECORD_FIELD_LENGTH(builder, EventScriptRow, conditionCalls, kCallSlots);
    RECORD_FIELD_LENGTH(builder, EventScriptRow, actionCalls, kCallSlots);
}
