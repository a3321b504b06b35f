// TimedEventRow: a schedule of ten timed events (TimedEventEntry: an event id, 0 for none, and
// its delay after the start in milliseconds). A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

struct TimedEventEntry
{
    uint16_t eventId;
    uint16_t delayMs;

    void Clear() { *this = TimedEventEntry{}; }

    static void RegisterClass(Runtime::ClassBuilder<TimedEventEntry>& builder);
};

struct TimedEventRow
{
    static constexpr int32_t kEventCount = 10;

    uint16_t id;
    uint16_t value2;
    System::ArrayOf<TimedEventEntry>* events;

    static void RegisterClass(Runtime::ClassBuilder<TimedEventRow>& builder);
};
