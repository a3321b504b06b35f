// BattleTimingRecord: the battle code's record of one action's timing: the action id, two bytes
// and two times in milliseconds. The battle hands it to the action-timing entry it sends on.
// Built so far: the fields the entry reads. A plain value.
#pragma once

#include <cstdint>

struct BattleTimingRecord
{
    uint16_t id;
    uint8_t byteA;
    uint8_t byteB;
    int32_t timeAMs;
    int32_t timeBMs;
};
