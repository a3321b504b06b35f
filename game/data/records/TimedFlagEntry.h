// Feature records that carry the interface code's 16-byte value: TimedFlagEntry (a byte, a
// flagged word and the value) and DatedStateEntry (bytes and words around a date and the
// value). Kept by feature managers, never in tables. Plain values; Init zeroes the value and
// dates a DatedStateEntry by the data manager's server clock (main thread).
#pragma once

#include "game/data/records/FlaggedWordEntry.h"
#include "game/data/records/UIValue16.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

struct TimedFlagEntry
{
    uint8_t byteA;
    FlaggedWordEntry flagged;
    UIValue16 time;

    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<TimedFlagEntry>& builder);
};

struct DatedStateEntry
{
    uint8_t byteA;
    uint16_t wordA;
    System::DateTime date;
    uint16_t wordB;
    uint8_t byteB;
    UIValue16 time;

    // Every number 0, date the data manager's current server time, time zeroed.
    void Init(int32_t ignored);

    static void RegisterClass(Runtime::ClassBuilder<DatedStateEntry>& builder);
};
