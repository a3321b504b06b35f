#include "tools/tables/FeatureMenuTableFile.h"

#include "tools/tables/CountedRowFile.h"

std::vector<uint8_t> FeatureMenuTableFile(const std::vector<FeatureMenuRow>& rows)
{
    return CountedRowFile(rows);
}

std::vector<FeatureMenuRow> FeatureMenuDemoRows()
{
    struct Line
    {
        uint8_t id, sortKey, category;
        uint16_t minLevel, featureId;
    };
    static constexpr Line kLines[] = {{1, 1, 0, 0, 1000},  {2, 2, 0, 0, 13073}, {3, 1, 1, 0, 12032}, {4, 2, 1, 0, 12016},
                                      {5, 1, 2, 0, 17000}, {6, 2, 2, 0, 16000}, {7, 3, 2, 99, 2000}};
    std::vector<FeatureMenuRow> rows;
    for (const Line& line : kLines)
    {
        FeatureMenuRow row{};
        row.id = line.id;
        row.sortKey = line.sortKey;
        row.category = line.category;
        row.minLevel = line.minLevel;
        row.featureId = line.featureId;
        rows.push_back(row);
    }
    return rows;
}
