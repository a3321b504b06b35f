// The loaders of the tables with text fields, group arrays and reference lists on their own
// cases: file lengths of rows with empty texts, rows that hold every fixed list whatever their
// bytes say, groups read apart by their field order, arrays that no two groups share, and the
// rows' referenced ids as the file gives them.
#include "game/data/TableFormatError.h"
#include "game/data/TableParser.h"
#include "game/data/records/BonusSetRow.h"
#include "game/data/records/CombinationRow.h"
#include "game/data/records/ComboBonusRow.h"
#include "game/data/records/ConditionRow.h"
#include "game/data/records/GuidePageRow.h"
#include "game/data/records/MapSequence.h"
#include "game/data/records/PagePanelRow.h"
#include "game/data/records/ParamSetRow.h"
#include "game/data/records/ScenePointRow.h"
#include "game/data/records/SlotLayoutRow.h"
#include "game/data/records/UpgradeCostRow.h"
#include "game/data/tables/ForbiddenWordRow.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "tests/game/data/TableFixtures.h"
#include "tools/tables/TableLayouts.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using System::ArrayOf;

namespace
{
// One row of count zero bytes after a row count of 1: every number 0, every text empty.
std::vector<uint8_t> OneZeroRow(size_t count)
{
    std::vector<uint8_t> file = {1, 0, 0, 0};
    file.resize(4 + count, 0);
    return file;
}

std::vector<uint8_t> GroupTableFile(const char* table, int32_t rows)
{
    const TableLayout* layout = TableLayouts::Find(table);
    return layout == nullptr ? std::vector<uint8_t>{} : TableLayouts::WriteFile(*layout, rows);
}
} // namespace

TEST(TableParserGroupArrayTablesTest, RowsOfEmptyTextsAndFixedRowsHaveTheirSizes)
{
    struct Case
    {
        const char* table;
        int32_t rows;
        size_t bytes;
    };
    // Texts empty: the name parts are a key and five counts, a guide page 80 bytes and ten
    // counts, a panel page 1699 bytes.
    const Case cases[] = {
        {"DataTable39", 2, 96},  {"DataTable43", 1, 2322}, {"DataTable44", 1, 96},  {"DataTable47", 1, 51},
        {"DataTable49", 1, 33},  {"DataTable51", 1, 48},   {"DataTable54", 1, 378}, {"DataTable57", 1, 15},
        {"DataTable58", 1, 24},  {"DataTable59", 1, 35},   {"DataTable60", 1, 31},  {"DataTable64", 1, 46},
        {"DataTable65", 1, 44},  {"DataTable67", 1, 26},   {"DataTable71", 1, 48},  {"DataTable72", 1, 39},
        {"DataTable73", 1, 15},  {"DataTable74", 1, 19},   {"DataTable76", 1, 19},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupTableFile(c.table, c.rows).size(), c.bytes) << c.table;

    EXPECT_EQ(TableParser::LoadDataTable40(ManagedBytes(OneZeroRow(12)))->GetLength(), 1);
    EXPECT_EQ(TableParser::LoadDataTable62(ManagedBytes(OneZeroRow(100)))->GetLength(), 1);
    EXPECT_EQ(TableParser::LoadDataTable48(ManagedBytes(OneZeroRow(1699)))->GetLength(), 1);
    EXPECT_THROW(TableParser::LoadDataTable40(ManagedBytes(OneZeroRow(11))), System::IO::EndOfStreamException*);
    EXPECT_THROW(TableParser::LoadDataTable62(ManagedBytes(OneZeroRow(99))), System::IO::EndOfStreamException*);
    EXPECT_THROW(TableParser::LoadDataTable48(ManagedBytes(OneZeroRow(1700))), TableFormatError*);
}

TEST(TableParserGroupArrayTablesTest, AForbiddenWordOfTwoLettersIsThirteenBytes)
{
    TableFileWriter writer(1);
    writer.WriteUInt16(7);
    writer.WriteText(u"AB");
    writer.WriteUInt8(1);
    std::vector<uint8_t> file = writer.GetBytes();
    ASSERT_EQ(file.size(), 13u);
    ArrayOf<ForbiddenWordRow>* rows = TableParser::LoadDataTable41(ManagedBytes(file));
    ASSERT_EQ(rows->GetLength(), 1);
    EXPECT_EQ(rows->At(0).id, 7);
    EXPECT_EQ(Units(rows->At(0).word), u"AB");
    EXPECT_EQ(rows->At(0).chatExempt, 1);
    file.push_back(0);
    EXPECT_THROW(TableParser::LoadDataTable41(ManagedBytes(file)), TableFormatError*);
}

TEST(TableParserGroupArrayTablesTest, APanelPageReadsItsSixListsAndEveryElementFromTheFile)
{
    // Empty texts: the lists are there with their fixed lengths and zeroed elements.
    ArrayOf<PagePanelRow>* empty = TableParser::LoadDataTable48(ManagedBytes(OneZeroRow(1699)));
    const PagePanelRow& zero = empty->At(0);
    EXPECT_EQ(zero.textEntries->GetLength(), 20);
    EXPECT_EQ(zero.labelEntries->GetLength(), 30);
    EXPECT_EQ(zero.optionEntries->GetLength(), 8);
    EXPECT_EQ(zero.imageEntries->GetLength(), 5);
    EXPECT_EQ(zero.titleEntry->GetLength(), 1);
    EXPECT_EQ(zero.linkEntries->GetLength(), 5);
    EXPECT_EQ(Units(zero.linkEntries->At(4).element.text), u"");
    EXPECT_EQ(zero.linkEntries->At(4).element.value4, 0);

    // The writer's row: each entry's element holds the item that follows the entry's values.
    const std::vector<uint8_t> file = GroupTableFile("DataTable48", 1);
    const PagePanelRow& row = TableParser::LoadDataTable48(ManagedBytes(file))->At(0);
    const std::vector<TableFieldValue> values = TableLayouts::RowValues(*TableLayouts::Find("DataTable48"), 0);
    // Field 6 is the first of the text entries: its text id, then the item's text, id, kind and
    // four integers.
    EXPECT_EQ(row.textEntries->At(0).textId, values[5].number);
    EXPECT_EQ(Units(row.textEntries->At(0).element.text), values[6].text);
    EXPECT_EQ(row.textEntries->At(0).element.id, values[7].number);
    EXPECT_EQ(static_cast<uint32_t>(row.textEntries->At(0).element.value4), values[12].number);
    // The last field of the row is the last integer of the 69th item.
    EXPECT_EQ(static_cast<uint32_t>(row.linkEntries->At(4).element.value4), values.back().number);

    // A file cut inside the 69th item, or just before it, fails whole.
    for (size_t cut : {size_t{1}, size_t{8}, size_t{16}, size_t{21}, size_t{22}})
    {
        const std::vector<uint8_t> shorter(file.begin(), file.end() - static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(TableParser::LoadDataTable48(ManagedBytes(shorter)), System::IO::EndOfStreamException*) << cut;
    }
}

TEST(TableParserGroupArrayTablesTest, MapSequenceStepsReadTheirOwnValueArrays)
{
    const std::vector<uint8_t> file = GroupTableFile("DataTable43", 1);
    ASSERT_EQ(file.size(), 2322u);
    ArrayOf<MapSequenceRow>* rows = TableParser::LoadDataTable43(ManagedBytes(file));
    ASSERT_EQ(rows->GetLength(), 1);
    const MapSequenceRow& row = rows->At(0);
    ASSERT_EQ(row.steps->GetLength(), 30);
    std::set<const void*> arrays;
    std::set<int32_t> lastValues;
    for (const MapSequenceStepEntry& step : *row.steps)
    {
        ASSERT_EQ(step.values->GetLength(), 10);
        arrays.insert(step.values);
        lastValues.insert(step.values->At(9));
    }
    EXPECT_EQ(arrays.size(), 30u);
    EXPECT_EQ(lastValues.size(), 30u);
}

TEST(TableParserGroupArrayTablesTest, ByteFirstAndWordFirstGroupsReadApart)
{
    // DataTable74 (uint8, uint16, four word-first groups) and DataTable76 (uint8, uint32, uint8,
    // two byte-first groups, uint8, uint16) have 15-byte rows.
    std::vector<uint8_t> fifteen = {1, 0, 0, 0};
    for (uint8_t i = 1; i <= 15; ++i)
        fifteen.push_back(i);
    const UpgradeCostRow cost = TableParser::LoadDataTable74(ManagedBytes(fifteen))->At(0);
    EXPECT_EQ(cost.level, 0x01);
    EXPECT_EQ(cost.value2, 0x0302);
    const uint16_t itemIds[] = {0x0504, 0x0807, 0x0B0A, 0x0E0D};
    const uint8_t counts[] = {0x06, 0x09, 0x0C, 0x0F};
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(cost.materials->At(i).itemId, itemIds[i]);
        EXPECT_EQ(cost.materials->At(i).count, counts[i]);
    }
    const ComboBonusRow combo = TableParser::LoadDataTable76(ManagedBytes(fifteen))->At(0);
    EXPECT_EQ(combo.id, 0x01);
    EXPECT_EQ(combo.nameText, 0x05040302u);
    EXPECT_EQ(combo.tier, 0x06);
    EXPECT_EQ(combo.members->At(0).kind, 0x07);
    EXPECT_EQ(combo.members->At(0).memberId, 0x0908);
    EXPECT_EQ(combo.members->At(1).kind, 0x0A);
    EXPECT_EQ(combo.members->At(1).memberId, 0x0C0B);
    EXPECT_EQ(combo.conditionKind, 0x0D);
    EXPECT_EQ(combo.conditionValue, 0x0F0E);

    // DataTable49: a byte-first group holding 1 and 2 is 01 02 00, a word-first group holding 2
    // and 1 is 02 00 01; the three byte-first groups lie in bytes 7-15, the four word-first ones
    // in 16-27, and byte 28 is the last field.
    std::vector<uint8_t> combination = {1, 0, 0, 0, 9, 8, 7, 0x10, 0x27, 0, 0};
    for (int32_t i = 0; i < 3; ++i)
        combination.insert(combination.end(), {0x01, 0x02, 0x00});
    for (int32_t i = 0; i < 4; ++i)
        combination.insert(combination.end(), {0x02, 0x00, 0x01});
    combination.push_back(0x55);
    ASSERT_EQ(combination.size(), 4u + 29u);
    const CombinationRow row = TableParser::LoadDataTable49(ManagedBytes(combination))->At(0);
    EXPECT_EQ(row.nameText, 10000u);
    for (const ComboMemberEntry& member : *row.members)
    {
        EXPECT_EQ(member.kind, 1);
        EXPECT_EQ(member.memberId, 2);
    }
    for (const CostItemEntry& item : *row.costs)
    {
        EXPECT_EQ(item.itemId, 2);
        EXPECT_EQ(item.count, 1);
    }
    EXPECT_EQ(row.value7, 0x55);
}

TEST(TableParserGroupArrayTablesTest, NestedAndSingleGroupsFillTheirRecordsInPlace)
{
    // A bonus set: four stages of two (attribute, value) groups, a word and a byte, 9 bytes each.
    std::vector<uint8_t> set = {1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 5};
    for (uint8_t stage = 0; stage < 4; ++stage)
        set.insert(set.end(), {static_cast<uint8_t>(stage * 2), 0x10, 0x00, static_cast<uint8_t>(stage * 2 + 1), 0x20,
                               0x00, 0x34, 0x12, static_cast<uint8_t>(stage)});
    const BonusSetRow bonus = TableParser::LoadDataTable71(ManagedBytes(set))->At(0);
    EXPECT_EQ(bonus.grade, 5);
    ASSERT_EQ(bonus.stages->GetLength(), 4);
    std::set<const void*> arrays;
    for (int32_t i = 0; i < 4; ++i)
    {
        const BonusStageEntry& stage = bonus.stages->At(i);
        arrays.insert(stage.bonuses);
        ASSERT_EQ(stage.bonuses->GetLength(), 2);
        EXPECT_EQ(stage.bonuses->At(0).attribute, i * 2);
        EXPECT_EQ(stage.bonuses->At(0).value, 0x10);
        EXPECT_EQ(stage.bonuses->At(1).attribute, i * 2 + 1);
        EXPECT_EQ(stage.bonuses->At(1).value, 0x20);
        EXPECT_EQ(stage.value2, 0x1234);
        EXPECT_EQ(stage.points, i);
    }
    EXPECT_EQ(arrays.size(), 4u);

    // A slot layout: two single (uint16, uint8, uint8) groups, a byte, three bytes, four slots.
    std::vector<uint8_t> layout = {1, 0, 0, 0, 7, 0x02, 0x01};
    layout.insert(layout.end(), {0x11, 0x00, 0x12, 0x13, 0x21, 0x00, 0x22, 0x23, 2, 0xA, 0xB, 0xC});
    for (uint8_t slot = 1; slot <= 4; ++slot)
        layout.insert(layout.end(), {slot, 0, 0, static_cast<uint8_t>(0x80 | slot)});
    ASSERT_EQ(layout.size(), 4u + 31u);
    const SlotLayoutRow slots = TableParser::LoadDataTable59(ManagedBytes(layout))->At(0);
    EXPECT_EQ(slots.value2, 0x0102);
    EXPECT_EQ(slots.entryA.value1, 0x11);
    EXPECT_EQ(slots.entryA.value3, 0x13);
    EXPECT_EQ(slots.entryB.value1, 0x21);
    EXPECT_EQ(slots.entryB.value2, 0x22);
    EXPECT_EQ(slots.value5, 2);
    ASSERT_EQ(slots.bytes->GetLength(), 3);
    EXPECT_EQ(slots.bytes->At(2), 0xC);
    EXPECT_EQ(slots.slots->At(3).value1, 4);
    EXPECT_EQ(slots.slots->At(3).value4, 0x84);

    // A parameter set: 44 bytes with one row, five words before four groups.
    std::vector<uint8_t> params = {1, 0, 0, 0, 9, 0, 0x40, 0x9C, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0};
    for (uint8_t i = 0; i < 4; ++i)
        params.insert(params.end(), {i, 0x01, 0x01, 0xEE, 0x02, 0x02});
    ASSERT_EQ(params.size(), 44u);
    const ParamSetRow param = TableParser::LoadDataTable65(ManagedBytes(params))->At(0);
    EXPECT_EQ(param.value2, 40000u);
    EXPECT_EQ(param.values->At(4), 5);
    EXPECT_EQ(param.entries->At(3).value1, 3);
    EXPECT_EQ(param.entries->At(3).value2, 0x0101);
    EXPECT_EQ(param.entries->At(3).value3, 0xEE);
    EXPECT_EQ(param.entries->At(3).value4, 0x0202);
}

TEST(TableParserGroupArrayTablesTest, SignedFieldsAndPositionKeyedRowsKeepWhatTheFileSays)
{
    // Two equal scene points are two rows; their pair is signed.
    // mapId 3, a byte, the pair (-1, INT32_MIN), eight bytes of zeros, value9 20001, value10 0.
    std::vector<uint8_t> point = {3, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80};
    point.resize(point.size() + 8, 0);
    point.insert(point.end(), {0x21, 0x4E, 0, 0, 0, 0, 0, 0});
    std::vector<uint8_t> points = {2, 0, 0, 0};
    points.insert(points.end(), point.begin(), point.end());
    points.insert(points.end(), point.begin(), point.end());
    ArrayOf<ScenePointRow>* scene = TableParser::LoadDataTable60(ManagedBytes(points));
    ASSERT_EQ(scene->GetLength(), 2);
    for (const ScenePointRow& row : *scene)
    {
        EXPECT_EQ(row.mapId, 3);
        EXPECT_EQ(row.point.first, -1);
        EXPECT_EQ(row.point.second, INT32_MIN);
        EXPECT_EQ(row.value9, 20001u);
    }
    ArrayOf<uint32_t>* sceneIds = scene->At(1).GetReferencedIds();
    ASSERT_EQ(sceneIds->GetLength(), 2);
    EXPECT_EQ(sceneIds->At(0), 20001u);
    EXPECT_EQ(sceneIds->At(1), 0u);

    // A condition's tab text id -1 is listed as 4294967295.
    std::vector<uint8_t> condition = {1, 0, 0, 0, 5, 0, 1, 2, 0xFF, 0xFF, 0xFF, 0xFF, 3, 4, 0, 9};
    condition.insert(condition.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    const ConditionRow row = TableParser::LoadDataTable58(ManagedBytes(condition))->At(0);
    EXPECT_EQ(row.value4, -1);
    EXPECT_EQ(row.pairs->At(3).second, 8);
    ArrayOf<uint32_t>* ids = const_cast<ConditionRow&>(row).GetReferencedIds();
    ASSERT_EQ(ids->GetLength(), 1);
    EXPECT_EQ(ids->At(0), 4294967295u);

    // A guide page's match pair comes right after its key, its texts after 80 bytes.
    std::vector<uint8_t> guide = {1, 0, 0, 0, 1, 0, 0x0A, 0, 0x0B, 0};
    guide.resize(4 + 80, 0);
    guide.insert(guide.end(), {2, 0, 0x41, 0});
    for (int32_t i = 1; i < 10; ++i)
        guide.insert(guide.end(), {0, 0});
    const GuidePageRow page = TableParser::LoadDataTable62(ManagedBytes(guide))->At(0);
    EXPECT_EQ(page.match.first, 0x0A);
    EXPECT_EQ(page.match.second, 0x0B);
    EXPECT_EQ(Units(page.text1), u"A");
    EXPECT_EQ(Units(page.text10), u"");
}
