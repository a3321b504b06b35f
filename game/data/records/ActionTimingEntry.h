// ActionTimingEntry: the timing of one action as the server sends it: its id, two bytes and
// two times in seconds (12 bytes). The battle builds one from its own timing record. A plain
// value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

struct BattleTimingRecord;

struct ActionTimingEntry
{
    uint16_t id;
    uint8_t byteA;
    uint8_t byteB;
    float timeA;
    float timeB;

    ActionTimingEntry() = default;
    // id and the two bytes copied, the two millisecond times in seconds (0 stays 0).
    explicit ActionTimingEntry(const BattleTimingRecord& record);

    static void RegisterClass(Runtime::ClassBuilder<ActionTimingEntry>& builder);
};
