// EventScriptRow: one event script as the event-script table stores it: its id, trigger kind,
// the used counts and the fixed slots (20 steps, 30 condition calls, 30 action calls). A step
// (EventScriptStepEntry) names ranges of calls, 255 meaning none; a call (EventScriptCallEntry)
// is 31 values: the function number, then its arguments, 2147483647 marking an absent one.
// Plain values; Init fills every slot with its unset form.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct EventScriptCallEntry
{
    static constexpr int32_t kValueCount = 31;
    static constexpr int32_t kAbsent = 2147483647;

    System::ArrayOf<int32_t>* values;

    // values a new array of 31: function 0, every argument absent.
    void Init(int32_t ignored);
    // The same values written into the present array; a missing array stays missing.
    void Reset();
    // A copy holding its own values array.
    EventScriptCallEntry Copy() const;

    static void RegisterClass(Runtime::ClassBuilder<EventScriptCallEntry>& builder);
};

struct EventScriptStepEntry
{
    static constexpr uint8_t kNone = 255;

    uint8_t firstCondition;
    uint8_t lastCondition;
    uint8_t firstAction;
    uint8_t lastAction;
    uint8_t firstElseAction;
    uint8_t lastElseAction;

    // All six fields 255 (Init and Reset alike).
    void Init(int32_t ignored) { Reset(); }
    void Reset();

    static void RegisterClass(Runtime::ClassBuilder<EventScriptStepEntry>& builder);
};

struct EventScriptRow
{
    static constexpr int32_t kStepSlots = 20;
    static constexpr int32_t kCallSlots = 30;

    int32_t id;
    uint8_t triggerKind;
    uint8_t stepCount;
    uint8_t conditionCount;
    uint8_t actionCount;
    System::ArrayOf<EventScriptStepEntry>* steps;
    System::ArrayOf<EventScriptCallEntry>* conditionCalls;
    System::ArrayOf<EventScriptCallEntry>* actionCalls;

    // id and counts 0; 20 unset steps and 30 + 30 unset calls.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<EventScriptRow>& builder);
};
