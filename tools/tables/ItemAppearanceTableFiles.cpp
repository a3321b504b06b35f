/*
 * Packs the two appearance tables through CountedRowFile and supplies demo rows that link items to
 * icons in two steps.
 */
#include "tools/tables/ItemAppearanceTableFiles.h"

#include "tools/tables/CountedRowFile.h"
#include "tools/tables/ItemGroupTableFile.h"

std::vector<uint8_t> ItemAppearanceTableFile(const std::vector<ItemAppearanceRow>& rows)
{
    return CountedRowFile(rows);
}

std::vector<uint8_t> AppearanceTableFile(const std::vector<AppearanceRecord>& rows)
{
    return CountedRowFile(rows);
}

std::vector<ItemAppearanceRow> ItemAppearanceDemoRows()
{
    // The ids in braces must exist in AppearanceDemoRows; 0 fills unused places, and the second
    // value equals the number of ids given.
    return {ItemAppearanceRow{kItemGroupDemoSlotItem, 2, 0, {1, 2, 0}}, ItemAppearanceRow{302, 1, 0, {3, 0, 0}}};
}

std::vector<AppearanceRecord> AppearanceDemoRows()
{
    return {AppearanceRecord{1, kAppearanceDemoIcon}, AppearanceRecord{2, kAppearanceDemoIcon + 1},
            AppearanceRecord{3, kAppearanceDemoIcon + 2}};
}
