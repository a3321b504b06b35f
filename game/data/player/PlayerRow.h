// PlayerRow and PlayerRowTable: the player's unit rows by slot and the three formations.
// A unit row (72 bytes on the wire, fields in order): its data id (the unit id; 0 = an empty
// row), the in-formation byte (1 while the unit stands in a formation), its status byte (the
// star rank), the level block as two 32-bit values (valueA: the level in its low 16 bits;
// valueB: the experience), an 8-byte field (its first 16 bits the skin number, 1-based: element
// skin number - 1 of the unit type's skins), kPairCount (key, amount) pairs (the skills: skill
// id and level), two value blocks of five 16-bit values (the fourth of the second block the
// unit's title: 1 before its first title), a 32-bit value, an 8-byte field and
// kTailCount bytes; the lengths of the arrays are ours. Slot 0 is the main unit (the player's
// own character). A formation holds a 32-bit value and six entries {unit slot (kNoRow =
// empty), grid cell}; formation 0's entries are also the first placement list that the event
// scripts fill. Plain values held by PlayerDataMgr; the unit messages fill them, the event
// scripts add and remove their members. Main thread.
#pragma once

#include <cstdint>

struct PacketReader;

struct PlayerRowPair
{
    uint16_t key = 0;
    uint16_t amount = 0;
};

struct PlayerRow
{
    static constexpr int32_t kPairCount = 4;
    static constexpr int32_t kValueCount = 5;
    static constexpr int32_t kTailCount = 4;
    static constexpr int32_t kWireSize = 2 + 1 + 1 + 8 + 8 + 4 * kPairCount + 2 * 2 * kValueCount + 4 + 8 + kTailCount;

    uint16_t dataId = 0;
    uint8_t inFormation = 0;
    uint8_t status = 0;
    int32_t valueA = 0;
    int32_t valueB = 0;
    uint8_t pairField[8] = {};
    PlayerRowPair pairs[kPairCount] = {};
    uint16_t valuesA[kValueCount] = {};
    uint16_t valuesB[kValueCount] = {};
    int32_t value = 0;
    uint8_t field8[8] = {};
    uint8_t tail[kTailCount] = {};

    uint16_t Level() const { return static_cast<uint16_t>(valueA); }
    uint8_t StarRank() const { return status; }
    uint32_t Exp() const { return static_cast<uint32_t>(valueB); }
    uint16_t SkinNumber() const { return static_cast<uint16_t>(pairField[0] | pairField[1] << 8); }
    void SetSkinNumber(uint16_t number)
    {
        pairField[0] = static_cast<uint8_t>(number);
        pairField[1] = static_cast<uint8_t>(number >> 8);
    }
    uint8_t TitleId() const { return static_cast<uint8_t>(valuesB[3]); }

    // Reads the wire bytes in field order; false (the row untouched, the reader where it was)
    // when fewer are left.
    bool Read(PacketReader& reader);
    void Write(uint8_t (&out)[kWireSize]) const;
};

struct PlacementEntry
{
    uint8_t rowIndex = 255;
    uint8_t cell = 0;
};

struct FormationRow
{
    static constexpr int32_t kEntryCount = 6;

    int32_t value = 0;
    PlacementEntry entries[kEntryCount] = {};

    // A fresh formation: value -1, every entry (255, 255).
    static FormationRow Fresh()
    {
        FormationRow row;
        row.value = -1;
        for (PlacementEntry& entry : row.entries)
            entry = PlacementEntry{255, 255};
        return row;
    }
};

class PlayerRowTable
{
public:
    static constexpr int32_t kMaxRows = 100;
    static constexpr uint8_t kNoRow = 255;
    // Lines 0 to kPlacementLines - 1 of the first placement list.
    static constexpr int32_t kPlacementLines = FormationRow::kEntryCount;
    static constexpr int32_t kFormationCount = 3;

    // The row at the index; an empty row outside the table.
    PlayerRow GetEntryRow(int32_t index) const
    {
        return index >= 0 && index < kMaxRows ? rows[index] : PlayerRow{};
    }
    // Stores the row at the index (an empty row removes it); nothing outside the table.
    void PutRow(int32_t index, const PlayerRow& row)
    {
        if (index >= 0 && index < kMaxRows)
            rows[index] = row;
    }
    // Every row empty.
    void ResetRows()
    {
        for (PlayerRow& row : rows)
            row = PlayerRow{};
    }
    // The first index whose row has the data id (0: the first empty row); kNoRow when none.
    uint8_t FirstIndexWithDataId(uint16_t dataId) const
    {
        for (int32_t index = 0; index < kMaxRows; ++index)
            if (rows[index].dataId == dataId)
                return static_cast<uint8_t>(index);
        return kNoRow;
    }

    PlacementEntry GetPlacement(int32_t line) const
    {
        return line >= 0 && line < kPlacementLines ? formations[0].entries[line] : PlacementEntry{};
    }
    void SetPlacement(int32_t line, PlacementEntry entry)
    {
        if (line >= 0 && line < kPlacementLines)
            formations[0].entries[line] = entry;
    }

    // The formation at the index; a fresh one outside the three.
    FormationRow GetFormation(int32_t index) const
    {
        return index >= 0 && index < kFormationCount ? formations[index] : FormationRow::Fresh();
    }
    FormationRow* FormationAt(int32_t index) { return index >= 0 && index < kFormationCount ? &formations[index] : nullptr; }

private:
    PlayerRow rows[kMaxRows] = {};
    FormationRow formations[kFormationCount] = {};
};
