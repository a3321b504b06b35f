// PlayerRow and PlayerRowTable: the player's rows by index and the first placement list. A row
// holds its data id (0 = an empty row), its status byte, its two 32-bit values and its (key,
// amount) pairs; the table keeps kMaxRows rows (index 0 is the main row) and the placement list
// of {row index, cell} by line (row index kNoRow = an empty line). Plain values held by
// PlayerDataMgr; the rows' messages fill them, the event scripts add and remove their members.
// Main thread.
#pragma once

#include <cstdint>

struct PlayerRowPair
{
    uint16_t key = 0;
    uint16_t amount = 0;
};

struct PlayerRow
{
    static constexpr int32_t kPairCount = 4;

    uint16_t dataId = 0;
    uint8_t status = 0;
    int32_t valueA = 0;
    int32_t valueB = 0;
    PlayerRowPair pairs[kPairCount] = {};
};

struct PlacementEntry
{
    uint8_t rowIndex = 255;
    uint8_t cell = 0;
};

class PlayerRowTable
{
public:
    static constexpr int32_t kMaxRows = 100;
    static constexpr uint8_t kNoRow = 255;
    // Lines 0 to kPlacementLines - 1 of the first placement list.
    static constexpr int32_t kPlacementLines = 6;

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
        return line >= 0 && line < kPlacementLines ? placements[line] : PlacementEntry{};
    }
    void SetPlacement(int32_t line, PlacementEntry entry)
    {
        if (line >= 0 && line < kPlacementLines)
            placements[line] = entry;
    }

private:
    PlayerRow rows[kMaxRows] = {};
    PlacementEntry placements[kPlacementLines] = {};
};
