// ConvertUtil: tests and changes of numbered bits, positions counted from 1. Position p names
// byte (p - 1) / 8 of a little-endian byte sequence and, in that byte, the bit of
// BitMasks[(p - 1) % 8] (the server's bit order), so the tests of a byte, a 16-bit value, a
// 32-bit value and a byte array agree, and SetBit / SetFlagBit change exactly the bit the tests
// read. Out-of-range positions never fail: tests answer false, setters change nothing; a null
// array tests false. Static and pure; any thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

class ConvertUtil
{
public:
    // Entry k: the bit of position k + 1 within a byte.
    static constexpr uint16_t BitMasks[8] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
    // Entry k: every bit of a byte but the one of position k + 1.
    static constexpr uint8_t ClearMasks[8] = {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F};

    static bool IsBitSet(uint8_t value, int32_t pos);
    static bool IsBitSetInBytes(System::ArrayOf<uint8_t>* bytes, int32_t pos);
    static bool IsBitSet16(uint16_t value, int32_t pos);
    static bool IsBitSet32(int32_t value, int32_t pos);
    // Sets (on) or clears bit pos of the array in place and returns the same array.
    static System::ArrayOf<uint8_t>* SetFlagBit(System::ArrayOf<uint8_t>* bytes, int32_t pos, bool on);
    static uint8_t SetBit(uint8_t value, int32_t pos, bool on);
};
