// PlayerRowRecord: one of the player's item rows as the server sends it (the rows of message
// group 3, 54 bytes on the wire in field order: id, byteA, byteB, pair[2], slots[4] of two 16-bit
// values, byteC, byteD, value, byteE, data[23]). The player data manager keeps them by item
// index (the rows' key). The item operations name the same fields otherwise: id is the item id
// (0 = an empty row), byteA and byteB the count's low and high byte, byteC the owner (the unit
// slot wearing the item; 255 in a new row), byteD the bonus byte added to the wearer's
// equipment bonus. Those names are kept as accessors; the wire layout holds. A plain value.
#pragma once

#include <cstdint>

struct PacketReader;

struct PlayerRowSlot
{
    uint16_t first = 0;
    uint16_t second = 0;
};

struct PlayerRowRecord
{
    static constexpr int32_t kWireSize = 54;
    static constexpr int32_t kPairCount = 2;
    static constexpr int32_t kSlotCount = 4;
    static constexpr int32_t kDataCount = 23;
    static constexpr uint8_t kNoOwner = 255;

    uint16_t id = 0;
    uint8_t byteA = 0;
    uint8_t byteB = 0;
    uint16_t pair[kPairCount] = {};
    PlayerRowSlot slots[kSlotCount] = {};
    uint8_t byteC = 0;
    uint8_t byteD = 0;
    int32_t value = 0;
    uint8_t byteE = 0;
    uint8_t data[kDataCount] = {};

    // A new row: every number 0, the owner byte 255.
    static PlayerRowRecord NewRow()
    {
        PlayerRowRecord row;
        row.byteC = kNoOwner;
        return row;
    }

    uint16_t ItemId() const { return id; }
    uint16_t Count() const { return static_cast<uint16_t>(byteA | (byteB << 8)); }
    uint8_t Owner() const { return byteC; }
    uint8_t BonusByte() const { return byteD; }

    // Reads the 54 bytes in field order. False (the row untouched) when fewer are left; the
    // reader then stays where it was.
    bool Read(PacketReader& reader);
    // The 54 wire bytes, as Read reads them.
    void Write(uint8_t (&out)[kWireSize]) const;
    // Appends the 54 bytes to the request body (PacketCodec's writers).
    void WriteToBody() const;

    bool operator==(const PlayerRowRecord& other) const;
};
