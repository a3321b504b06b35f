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
        row.nameText = kFeatureMenuDemoNameText + line.id - 1;
        row.descriptionText = kFeatureMenuDemoDescriptionText + line.id - 1;
        row.animation = line.id;
        row.iconGroup = 1;
        row.iconId = line.id;
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::pair<uint32_t, std::u16string>> FeatureMenuDemoTextRows()
{
    static constexpr const char16_t* kNames[] = {u"Refill Counter", u"Daily Tally", u"Twin Marks",  u"Pair Ledger",
                                                 u"Timed Gifts",    u"Open Road",   u"Sealed Gate"};
    static constexpr const char16_t* kDescriptions[] = {
        u"Refills your energy over time.", u"Counts the day's deeds.",    u"Two marks side by side.",
        u"Keeps pairs in balance.",        u"Gifts that wait for you.",   u"A road without a channel.",
        u"Opens at level 99."};
    std::vector<std::pair<uint32_t, std::u16string>> rows;
    for (uint32_t i = 0; i < 7; ++i)
    {
        rows.emplace_back(kFeatureMenuDemoNameText + i, kNames[i]);
        rows.emplace_back(kFeatureMenuDemoDescriptionText + i, kDescriptions[i]);
    }
    return rows;
}
