// BattleModeRecord: one entry of the battle-mode table the server sends (ten bytes, the first its
// key): the start reply's battle kind. Byte 5 is the speed level, byte 6 the auto mode and byte 9
// (0) grants the own leader the order-all slot. A plain value.
#pragma once

#include <cstdint>

struct BattleModeRecord
{
    static constexpr int32_t kSize = 10;

    uint8_t bytes[kSize];

    uint8_t GetKey() const { return bytes[0]; }
};
