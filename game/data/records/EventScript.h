// EventScript: the compact form of an event script the data manager keeps: its id, trigger
// kind and only the used steps and calls. FromRow builds it from a table row, copying the first
// stepCount steps and conditionCount / actionCount calls; each count is cut to the slots the row
// holds (at most 20, 30 and 30), so a row with a bad count gives the calls it has. Copies made
// by FromRow hold their own arrays. A plain value.
#pragma once

#include "game/data/records/EventScriptRow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct EventScript
{
    static constexpr int32_t kStepSlots = EventScriptRow::kStepSlots;
    static constexpr int32_t kCallSlots = EventScriptRow::kCallSlots;

    int32_t id;
    uint8_t triggerKind;
    System::ArrayOf<EventScriptStepEntry>* steps;
    System::ArrayOf<EventScriptCallEntry>* conditionCalls;
    System::ArrayOf<EventScriptCallEntry>* actionCalls;

    // id and triggerKind 0; the counts of unset steps and calls.
    void Init(uint8_t stepCount, uint8_t conditionCount, uint8_t actionCount);
    // id and triggerKind 0; every present step and call set back to its unset form.
    void Reset();
    // The action calls' values from 20001 to 1,000,000 in order; null when none is.
    System::ArrayOf<uint32_t>* GetReferencedIds();
    static EventScript FromRow(const EventScriptRow& row);

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const EventScript&) const = default;
    bool Equals(const EventScript& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<EventScript>& builder);
};
