/*
 * Writes topic records as a table file and supplies the demo topics with their texts.
 * TopicBookDemoAsset chains the two steps, passing TopicBookDemoRecords through
 * TopicBookTableFile. Records and text rows take their ids from the same TopicBookDemo constants,
 * which keeps each reference resolvable.
 */
#include "tools/tables/TopicBookTableFile.h"

#include "tools/tables/TableFileWriter.h"

std::vector<uint8_t> TopicBookTableFile(const std::vector<CatalogRecord>& records)
{
    TableFileWriter writer(static_cast<int32_t>(records.size()));
    for (const CatalogRecord& record : records)
    {
        // The fields go out one by one in the order the reader expects, 15 bytes a row, so a
        // change here needs the same change in CatalogMgr::ReadTable.
        writer.WriteUInt16(record.id);
        writer.WriteUInt32(record.groupNameTextId);
        writer.WriteUInt8(record.group);
        writer.WriteUInt32(record.titleTextId);
        writer.WriteUInt32(record.bodyTextId);
    }
    return writer.GetBytes();
}

std::vector<CatalogRecord> TopicBookDemoRecords()
{
    std::vector<CatalogRecord> records;
    for (uint16_t i = 0; i < 4; ++i)
    {
        // Two topics share a group: i = 0 and 1 give group 1, i = 2 and 3 give group 2. Groups
        // count from 1, hence the - 1 when indexing the names.
        const uint8_t group = static_cast<uint8_t>(1 + i / 2);
        records.push_back(CatalogRecord{static_cast<uint16_t>(i + 1), TopicBookDemo::kGroupNameTexts[group - 1], group,
                                        TopicBookDemo::kTitleTexts[i], TopicBookDemo::kBodyTexts[i]});
    }
    return records;
}

std::vector<std::pair<uint32_t, std::u16string>> TopicBookDemoTextRows()
{
    using D = TopicBookDemo;
    return {{D::kGroupNameTexts[0], u"First steps"},
            {D::kGroupNameTexts[1], u"Growing stronger"},
            {D::kTitleTexts[0], u"The town"},
            {D::kTitleTexts[1], u"Stages"},
            {D::kTitleTexts[2], u"Training"},
            {D::kTitleTexts[3], u"Stars"},
            {D::kBodyTexts[0], u"The town is where every journey starts. Its buttons lead to your team, your bag, the shop "
                               u"and the stages."},
            {D::kBodyTexts[1], u"Each stage is a battle. Winning it opens the next one and gives stars; the stars of a "
                               u"chapter open its chests."},
            {D::kBodyTexts[2], u"Training spends experience to raise a unit's level. A unit's level cannot pass the "
                               u"player's own."},
            {D::kBodyTexts[3], u"A unit gains a star with the materials each star asks for; every star raises all of "
                               u"its values."}};
}

std::pair<std::string, std::vector<uint8_t>> TopicBookDemoAsset()
{
    return {CatalogMgr::kTableName, TopicBookTableFile(TopicBookDemoRecords())};
}
