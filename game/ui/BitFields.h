// BitFields: splitting and packing the 4-, 8- and 16-bit fields of the packed integers the
// server sends. Unsigned 32-bit arithmetic. The SetLow operations do not mask the new low part:
// a value wider than the field spills into the kept high part, as the stored values expect.
// Stateless; any thread.
#pragma once

#include <cstdint>

class BitFields
{
public:
    static uint32_t HighNibble(uint32_t v) { return v >> 4; }
    static uint32_t HighByte(uint32_t v) { return v >> 8; }
    static uint32_t HighWord(uint32_t v) { return v >> 16; }
    static uint32_t LowNibble(uint32_t v) { return v & 0xFu; }
    static uint32_t LowByte(uint32_t v) { return v & 0xFFu; }
    static uint32_t LowWord(uint32_t v) { return v & 0xFFFFu; }
    static uint32_t MakeByte(uint32_t low, uint32_t high) { return ((high << 4) & 0xFFu) | (low & 0xFu); }
    static uint16_t MakeWord(uint32_t low, uint32_t high)
    {
        return static_cast<uint16_t>((high << 8) | (low & 0xFFu));
    }
    static uint32_t MakeDword(uint32_t low, uint32_t high) { return (high * 0x10000u) | (low & 0xFFFFu); }
    static uint32_t SetLowNibble(uint32_t v, uint32_t low) { return (v & 0xF0u) | low; }
    static uint32_t SetLowByte(uint32_t v, uint32_t low) { return (v & 0xFF00u) | low; }
    static uint32_t SetLowWord(uint32_t v, uint32_t low) { return (v & 0xFFFF0000u) | low; }
};
