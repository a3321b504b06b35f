#include "tools/tables/ItemAppearanceTableFiles.h"

#include "tools/tables/CountedRowFile.h"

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
    std::vector<ItemAppearanceRow> rows;
    for (uint16_t item : kItemAppearanceDemoItems)
        rows.push_back(ItemAppearanceRow{item, 1, 0, {item, 0, 0}});
    return rows;
}

std::vector<AppearanceRecord> AppearanceDemoRows()
{
    std::vector<AppearanceRecord> rows;
    for (uint16_t item : kItemAppearanceDemoItems)
        rows.push_back(AppearanceRecord{item, item});
    return rows;
}

std::vector<uint16_t> AppearanceDemoIconNumbers()
{
    std::vector<uint16_t> icons;
    for (const AppearanceRecord& row : AppearanceDemoRows())
        icons.push_back(row.iconNumber);
    return icons;
}
