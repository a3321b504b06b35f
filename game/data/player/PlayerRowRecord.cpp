/*
 * Converts an item row to and from its fixed wire layout by explicit byte offsets. Read and Write
 * each spell the offsets out, so a layout change must be made in both. WriteToBody and the
 * comparison build on Write and follow it without changes of their own.
 */
#include "game/data/player/PlayerRowRecord.h"

#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"

#include <cstring>

namespace
{
uint16_t Get16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

void Put16(uint8_t* bytes, uint16_t value)
{
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}
} // namespace

bool PlayerRowRecord::Read(PacketReader& reader)
{
    if (reader.data == nullptr || reader.position < 0 || reader.Remaining() < kWireSize ||
        reader.position + kWireSize > reader.data->GetLength())
        return false;
    const uint8_t* b = reader.data->Data() + reader.position;
    id = Get16(b);
    byteA = b[2];
    byteB = b[3];
    for (int32_t i = 0; i < kPairCount; ++i)
        pair[i] = Get16(b + 4 + 2 * i);
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        // Each slot takes four bytes from offset 8: slot 3 sits at 20 and 22, and byteC follows at
        // 24.
        slots[i].first = Get16(b + 8 + 4 * i);
        slots[i].second = Get16(b + 10 + 4 * i);
    }
    byteC = b[24];
    byteD = b[25];
    // Each byte is widened to unsigned before its shift, so a top byte of 128 or more does not
    // shift into the sign bit of an int.
    value = static_cast<int32_t>(static_cast<uint32_t>(b[26]) | (static_cast<uint32_t>(b[27]) << 8) |
                                 (static_cast<uint32_t>(b[28]) << 16) | (static_cast<uint32_t>(b[29]) << 24));
    byteE = b[30];
    // 31 + 23 = 54, the end of the row.
    std::memcpy(data, b + 31, kDataCount);
    reader.position += kWireSize;
    return true;
}

void PlayerRowRecord::Write(uint8_t (&out)[kWireSize]) const
{
    Put16(out, id);
    out[2] = byteA;
    out[3] = byteB;
    for (int32_t i = 0; i < kPairCount; ++i)
        Put16(out + 4 + 2 * i, pair[i]);
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        Put16(out + 8 + 4 * i, slots[i].first);
        Put16(out + 10 + 4 * i, slots[i].second);
    }
    out[24] = byteC;
    out[25] = byteD;
    const uint32_t v = static_cast<uint32_t>(value);
    for (int32_t i = 0; i < 4; ++i)
        out[26 + i] = static_cast<uint8_t>(v >> (8 * i));
    out[30] = byteE;
    std::memcpy(out + 31, data, kDataCount);
}

void PlayerRowRecord::WriteToBody() const
{
    uint8_t bytes[kWireSize];
    Write(bytes);
    for (uint8_t b : bytes)
        PacketCodec::WriteByte(b);
}

// Compares the wire bytes rather than the structs, whose padding bytes could differ between equal
// rows.
bool PlayerRowRecord::operator==(const PlayerRowRecord& other) const
{
    uint8_t a[kWireSize];
    uint8_t b[kWireSize];
    Write(a);
    other.Write(b);
    return std::memcmp(a, b, kWireSize) == 0;
}
