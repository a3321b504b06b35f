/*
 * Turns a fixed-slot event script row into a compact script that holds just the used steps and
 * calls, and lists the ids its actions refer to. FromRow is the way in from a table row; Init
 * builds an unset script of given sizes, and Reset clears one in place. Missing arrays are
 * accepted by FromRow, Reset and GetReferencedIds alike.
 */
#include "game/data/records/EventScript.h"

#include "game/data/records/IReferencedIdSource.h"
#include "game/data/records/RecordConventions.h"
#include "game/framework/RefIdRange.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include <algorithm>

namespace
{
// The count cut to the slots present (a missing array holds none).
template <class T>
uint8_t UsedCount(uint8_t count, System::ArrayOf<T>* slots)
{
    // A count of 25 over 20 slots gives 20, and a count of 3 over a missing array gives 0. The
    // result never exceeds the count passed in, so the cast back to a byte loses nothing.
    const int32_t present = slots == nullptr ? 0 : slots->GetLength();
    return static_cast<uint8_t>(std::min<int32_t>(count, present));
}
} // namespace

void EventScript::Init(uint8_t stepCount, uint8_t conditionCount, uint8_t actionCount)
{
    id = 0;
    triggerKind = 0;
    steps = System::ArrayOf<EventScriptStepEntry>::New(stepCount);
    // Zero is not the unset value of a step, 255 is, so each new step has to be initialised.
    for (EventScriptStepEntry& step : *steps)
        step.Init(0);
    conditionCalls = System::ArrayOf<EventScriptCallEntry>::New(conditionCount);
    for (EventScriptCallEntry& call : *conditionCalls)
        call.Init(0);
    actionCalls = System::ArrayOf<EventScriptCallEntry>::New(actionCount);
    for (EventScriptCallEntry& call : *actionCalls)
        call.Init(0);
}

void EventScript::Reset()
{
    id = 0;
    triggerKind = 0;
    // The arrays and their lengths stay, so a reset script keeps the step and call counts it was
    // built with.
    if (steps != nullptr)
        for (EventScriptStepEntry& step : *steps)
            step.Reset();
    if (conditionCalls != nullptr)
        for (EventScriptCallEntry& call : *conditionCalls)
            call.Reset();
    if (actionCalls != nullptr)
        for (EventScriptCallEntry& call : *actionCalls)
            call.Reset();
}

System::ArrayOf<uint32_t>* EventScript::GetReferencedIds()
{
    auto* ids = Runtime::New<System::Collections::Generic::List<uint32_t>>();
    if (actionCalls != nullptr)
        for (const EventScriptCallEntry& call : *actionCalls)
        {
            // A call copied from a row without values has none here either.
            if (call.values == nullptr)
                continue;
            // The function number in slot 0 is tested like the arguments. A negative value turns
            // into a huge unsigned one, -1 into 4294967295, and so falls outside the range, as
            // does the absent marker 2147483647.
            for (int32_t value : *call.values)
                if (IsRefIdInRange(static_cast<uint32_t>(value)))
                    ids->Add(static_cast<uint32_t>(value));
        }
    return ToReferencedIds(ids);
}

EventScript EventScript::FromRow(const EventScriptRow& row)
{
    // The cut counts size the new arrays and bound the loops below; a missing row array gives 0,
    // so its null pointer is never followed.
    const uint8_t stepCount = UsedCount(row.stepCount, row.steps);
    const uint8_t conditionCount = UsedCount(row.conditionCount, row.conditionCalls);
    const uint8_t actionCount = UsedCount(row.actionCount, row.actionCalls);
    // What `Init` would give, with every slot then overwritten from the row: the calls take
    // their copies at once instead of first getting a values array of their own that the copy
    // replaces (a start loads thousands of calls).
    EventScript script{};
    script.id = row.id;
    script.triggerKind = row.triggerKind;
    script.steps = System::ArrayOf<EventScriptStepEntry>::New(stepCount);
    for (int32_t i = 0; i < stepCount; ++i)
        script.steps->At(i) = row.steps->At(i);
    script.conditionCalls = System::ArrayOf<EventScriptCallEntry>::New(conditionCount);
    // A call holds a pointer to its values, so plain assignment would share them with the row; a
    // step is six bytes and needs no such copy.
    for (int32_t i = 0; i < conditionCount; ++i)
        script.conditionCalls->At(i) = row.conditionCalls->At(i).Copy();
    script.actionCalls = System::ArrayOf<EventScriptCallEntry>::New(actionCount);
    for (int32_t i = 0; i < actionCount; ++i)
        script.actionCalls->At(i) = row.actionCalls->At(i).Copy();
    return script;
}

void EventScript::RegisterClass(Runtime::ClassBuilder<EventScript>& builder)
{
    builder.Implements(Runtime::ClassOf<IReferencedIdSource>());
    RECORD_FIELD(builder, EventScript, id);
    RECORD_FIELD(builder, EventScript, triggerKind);
    RECORD_FIELD(builder, EventScript, steps);
    RECORD_FIELD(builder, EventScript, conditionCalls);
    RECORD_FIELD(builder, EventScript, actionCalls);
}
