/*
 * Holds the state of a script run, a ring of action indices and checked lookups into the copied
 * record. Indices pushed for a step come back in the same order, and each can then be resolved to
 * its call's values through GetAction. Reset empties the ring but leaves the record, so lookups
 * still answer from the last script.
 */
#include "game/script/EventScriptRun.h"

#include "platform/runtime/ClassBuilder.h"

namespace
{
System::ArrayOf<int32_t>* CallAt(System::ArrayOf<EventScriptCallEntry>* calls, int32_t index)
{
    // Indices come from script data, so both ends are checked; a call that passes has values 0 to
    // 30 readable.
    if (calls == nullptr || index < 0 || index >= calls->GetLength())
        return nullptr;
    System::ArrayOf<int32_t>* values = calls->At(index).values;
    if (values == nullptr || values->GetLength() < EventScriptCallEntry::kValueCount)
        return nullptr;
    return values;
}
} // namespace

void EventScriptRun::Reset()
{
    trigger = EventTrigger{};
    subject = nullptr;
    step = 0;
    choice = 0;
    nextStep = -1;
    startTime = 0.0f;
    depth = 0;
    state = kStateSilent;
    result = kIdle;
    awaitedWindow = -1;
    // Old entries stay in the array; with the count at 0 PopAction can't reach them.
    queueHead = 0;
    queuedCount = 0;
    began = 0;
}

void EventScriptRun::SetReportState()
{
    // States other than 4 are overwritten, so a cancel (2) becomes 1.
    if (state != kStateQueuedReport)
        state = kStateReport;
}

bool EventScriptRun::PushAction(int32_t index)
{
    if (queuedCount >= kActionQueueCapacity)
        return false;
    // Wraps past the end: head 250 with 10 queued writes slot 260 % 256 = 4.
    queue[(queueHead + queuedCount) % kActionQueueCapacity] = index;
    ++queuedCount;
    return true;
}

int32_t EventScriptRun::PopAction()
{
    if (queuedCount == 0)
        return 255;
    const int32_t index = queue[queueHead];
    queueHead = (queueHead + 1) % kActionQueueCapacity;
    --queuedCount;
    return index;
}

System::ArrayOf<int32_t>* EventScriptRun::GetCondition(int32_t index) const
{
    return CallAt(record.conditionCalls, index);
}

System::ArrayOf<int32_t>* EventScriptRun::GetAction(int32_t index) const
{
    return CallAt(record.actionCalls, index);
}

int32_t EventScriptRun::GetStepCount() const
{
    // Without a steps array the count is 0, so no step index is in range.
    return record.steps == nullptr ? 0 : record.steps->GetLength();
}

void EventScriptRun::RegisterClass(Runtime::ClassBuilder<EventScriptRun>& builder)
{
    builder.Field("record", &EventScriptRun::record);
    builder.Field("subject", &EventScriptRun::subject);
    builder.Field("depth", &EventScriptRun::depth);
    builder.Field("step", &EventScriptRun::step);
    builder.Field("choice", &EventScriptRun::choice);
    builder.Field("nextStep", &EventScriptRun::nextStep);
    builder.Field("startTime", &EventScriptRun::startTime);
    builder.Field("state", &EventScriptRun::state);
    builder.Field("result", &EventScriptRun::result);
    builder.Field("awaitedWindow", &EventScriptRun::awaitedWindow);
    builder.Field("began", &EventScriptRun::began);
}
