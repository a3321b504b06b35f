/*
 * Tests and changes single bits by a position counted from 1. The 16-bit, 32-bit and array tests
 * all end in one helper working on a byte sequence, and SetBit goes through SetFlagBit, so the
 * range check and bit order stay the same across widths.
 */
#include "game/data/records/ConvertUtil.h"

namespace
{
bool IsBitSetInSequence(const uint8_t* bytes, int32_t length, int32_t pos)
{
    if (pos < 1 || pos > 8 * length)
        return false;
    // Position 10 gives k = 9: byte 9 / 8 = 1, mask entry 9 % 8 = 1, so bit 0x02 of the second
    // byte.
    const int32_t k = pos - 1;
    const uint16_t mask = ConvertUtil::BitMasks[k % 8];
    return (bytes[k / 8] & mask) == mask;
}
} // namespace

bool ConvertUtil::IsBitSet(uint8_t value, int32_t pos)
{
    if (pos < 1 || pos > 8)
        return false;
    const uint16_t mask = BitMasks[pos - 1];
    return (value & mask) == mask;
}

bool ConvertUtil::IsBitSetInBytes(System::ArrayOf<uint8_t>* bytes, int32_t pos)
{
    if (bytes == nullptr)
        return false;
    return IsBitSetInSequence(bytes->Data(), bytes->GetLength(), pos);
}

bool ConvertUtil::IsBitSet16(uint16_t value, int32_t pos)
{
    // Low byte first by shifting, not by reading memory, so position 9 is the lowest bit of the
    // high byte on a host of either byte order.
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    return IsBitSetInSequence(bytes, 2, pos);
}

bool ConvertUtil::IsBitSet32(int32_t value, int32_t pos)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                              static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    return IsBitSetInSequence(bytes, 4, pos);
}

System::ArrayOf<uint8_t>* ConvertUtil::SetFlagBit(System::ArrayOf<uint8_t>* bytes, int32_t pos, bool on)
{
    // The null test must come first, because the range test reads the length. A null array is
    // handed back as null.
    if (bytes == nullptr || pos < 1 || pos > 8 * bytes->GetLength())
        return bytes;
    const int32_t k = pos - 1;
    uint8_t& byte = bytes->Data()[k / 8];
    byte = on ? static_cast<uint8_t>(byte | BitMasks[k % 8]) : static_cast<uint8_t>(byte & ClearMasks[k % 8]);
    return bytes;
}

// Works on a one-byte array, so the caller's value is untouched and a position outside 1 to 8
// returns it unchanged. SetBit(0x05, 2, true) gives 0x07; SetBit(0x05, 1, false) gives 0x04.
uint8_t ConvertUtil::SetBit(uint8_t value, int32_t pos, bool on)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(1);
    bytes->Data()[0] = value;
    return SetFlagBit(bytes, pos, on)->Data()[0];
}
