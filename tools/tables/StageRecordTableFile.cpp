/*
 * Writes stage rows through the shared counted-row writer and builds the demo's ladders, where a
 * title's offset in its ladder decides its tier, level and bonuses.
 */
#include "tools/tables/StageRecordTableFile.h"

#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> StageRecordTableFile(const std::vector<StageRecord>& rows)
{
    return CountedRowFile(rows);
}

namespace
{
// Integer division makes the steps: offset 5 gives 20 / 6 = 3, 6 gives 4, 14 gives 4 + 8 / 3 = 6,
// 15 gives 7 and 26 gives 7 + 11 / 4 = 9. A longer ladder would go on to tier 10 at offset 27.
uint8_t DemoTier(int32_t offset)
{
    if (offset < 6)
        return static_cast<uint8_t>(offset * 4 / 6);
    if (offset < 15)
        return static_cast<uint8_t>(4 + (offset - 6) / 3);
    return static_cast<uint8_t>(7 + (offset - 15) / 4);
}
} // namespace

std::vector<StageRecord> StageDemoRows()
{
    constexpr int32_t kLadderTitles = 27;
    std::vector<StageRecord> rows;
    // The last ladder ends at 128 + 26 = 154, so the stage numbers fit their byte.
    for (int32_t first : {2, 29, 101, 128})
        for (int32_t k = 0; k < kLadderTitles; ++k)
        {
            StageRecord row{};
            row.stage = static_cast<uint8_t>(first + k);
            // The title window locks a row until the unit holds the title the row requires: its own.
            row.blocked = row.stage;
            row.tier = DemoTier(k);
            row.nameTextId = kStageDemoNameText + static_cast<uint32_t>(k);
            row.requiredLevel = static_cast<uint8_t>(k + 1);
            row.requirements[0] = {kStageDemoItem, 2, 0};
            row.requirements[1] = {kStageDemoItem, 2, 0};
            row.requirements[2] = {0xFFFF, 1, 0};
            row.requirements[3] = {0xFFFF, 1, 0};
            row.bonuses[0] = {9, 0, static_cast<uint16_t>(20 + 10 * k)};
            row.bonuses[1] = {6, 0, static_cast<uint16_t>(5 + k)};
            if (k >= 9)
                row.bonuses[2] = {37, 0, static_cast<uint16_t>(10 + 5 * k)};
            rows.push_back(row);
        }
    return rows;
}
