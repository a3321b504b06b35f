/*
 * Turns a unit row into its wire bytes and back. Read and Write both run Walk, the single list of
 * fields, over a cursor that copies in one direction or the other, so the two cannot differ in
 * order or width.
 */
#include "game/data/player/PlayerRow.h"

#include "game/net/PacketReader.h"

#include <cstring>

namespace
{
struct Cursor
{
    uint8_t* bytes;
    int32_t at = 0;

    void Bytes(void* value, int32_t count, bool reading)
    {
        if (reading)
            std::memcpy(value, bytes + at, static_cast<size_t>(count));
        else
            std::memcpy(bytes + at, value, static_cast<size_t>(count));
        at += count;
    }
};

// The fields in wire order, little-endian (the host's order on every target we build for).
void Walk(PlayerRow* r, Cursor& c, bool reading)
{
    // The fields are copied as they lie in memory, so the wire order is right only on a
    // little-endian host.
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
    c.Bytes(&r->dataId, 2, reading);
    c.Bytes(&r->inFormation, 1, reading);
    c.Bytes(&r->status, 1, reading);
    c.Bytes(&r->valueA, 4, reading);
    c.Bytes(&r->valueB, 4, reading);
    c.Bytes(r->pairField, 8, reading);
    for (PlayerRowPair& pair : r->pairs)
    {
        c.Bytes(&pair.key, 2, reading);
        c.Bytes(&pair.amount, 2, reading);
    }
    c.Bytes(r->valuesA, 2 * PlayerRow::kValueCount, reading);
    c.Bytes(r->valuesB, 2 * PlayerRow::kValueCount, reading);
    c.Bytes(&r->value, 4, reading);
    c.Bytes(r->field8, 8, reading);
    c.Bytes(r->tail, PlayerRow::kTailCount, reading);
}
} // namespace

bool PlayerRow::Read(PacketReader& reader)
{
    // Checked in full before the first copy, as Walk itself tests no bounds.
    if (reader.data == nullptr || reader.position < 0 || reader.Remaining() < kWireSize ||
        reader.position + kWireSize > reader.data->GetLength())
        return false;
    Cursor cursor{reader.data->Data() + reader.position};
    Walk(this, cursor, true);
    // Walk's counts must add up to kWireSize, or the next read starts at the wrong byte.
    reader.position += kWireSize;
    return true;
}

void PlayerRow::Write(uint8_t (&out)[kWireSize]) const
{
    Cursor cursor{out};
    // The cast is only for the shared signature; with reading false the row is never written.
    Walk(const_cast<PlayerRow*>(this), cursor, false);
}
