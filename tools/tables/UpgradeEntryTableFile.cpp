/*
 * Makes numbered demo rows and turns a list of rows into file bytes through CountedRowFile; the
 * two steps share no state.
 */
#include "tools/tables/UpgradeEntryTableFile.h"

#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> UpgradeEntryTableFile(const std::vector<UpgradeEntryRow>& rows) { return CountedRowFile(rows); }

std::vector<UpgradeEntryRow> UpgradeEntryDemoRows(int32_t rows)
{
    // Held to 0 to 255 because sortKey is one byte holding i + 1: the last row gets 255, where a
    // 256th would wrap to 0.
    const int32_t count = rows < 0 ? 0 : rows > 255 ? 255 : rows;
    std::vector<UpgradeEntryRow> entries(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        UpgradeEntryRow& row = entries[static_cast<size_t>(i)];
        row.entryId = static_cast<int16_t>(i + 1);
        row.sceneKey = static_cast<uint16_t>(i % 3);
        row.sortKey = static_cast<uint8_t>(i + 1);
        row.titleTextId = 26001u + static_cast<uint32_t>(i);
        row.levelSlot = static_cast<uint8_t>(1 + i % 100);
    }
    return entries;
}
