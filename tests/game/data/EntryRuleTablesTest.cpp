// The owned entries' rule tables: level, stage and grade requirement files from the table writer
// read back by key (the first row of a key wins, a missing key gives the zeroed row), and the
// damaged files each loader refuses whole (the table kept, one error line naming it).
#include "game/data/tables/EntryRuleTables.h"

#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/data/CountedFileCases.h"
#include "tools/tables/CountedRowFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Owns the life of the shared table object for one test: it is dropped before and after, so rows
// loaded in one test cannot answer a look-up in the next.
struct EntryRuleTablesFixture
{
    EntryRuleTablesFixture()
    {
        // The classes are registered before get_Instance creates the object that needs them.
        RegisterEntryRuleTableClasses();
        EntryRuleTables::DestroyInstance();
        tables = EntryRuleTables::get_Instance();
    }
    ~EntryRuleTablesFixture() { EntryRuleTables::DestroyInstance(); }
    EntryRuleTables* tables = nullptr;
};

// The row starts out zeroed, so the fields that are not set here go into the file as 0.
LevelRecord Level(uint16_t level, uint32_t amount)
{
    LevelRecord row{};
    row.level = level;
    row.requiredAmount = amount;
    return row;
}
} // namespace

TEST(EntryRuleTablesTest, FilesReadBackByKey)
{
    EntryRuleTablesFixture fixture;
    // Level 3 appears twice, with 30 and then 99, and the two rows are not next to each other, so
    // the loader has to spot a repeat anywhere in the file.
    const std::vector<uint8_t> levels = CountedRowFile(std::vector<LevelRecord>{Level(3, 30), Level(4, 40), Level(3, 99)});
    ASSERT_TRUE(fixture.tables->LoadTable(EntryRuleTable::Levels, levels.data(), levels.size()));
    EXPECT_EQ(fixture.tables->GetLevelRecord(3).requiredAmount, 30u) << "the first row of a level wins";
    EXPECT_EQ(fixture.tables->GetLevelRecord(4).requiredAmount, 40u);
    EXPECT_EQ(fixture.tables->GetLevelRecord(5).requiredAmount, 0u);
    // The span copy answers as the look-up does: the first row of level 3, 0 for levels 2 and 5.
    int64_t amounts[4] = {-1, -1, -1, -1};
    // The end of the span is not included: 2 to 6 fills four slots, for levels 2, 3, 4 and 5. The
    // slots start at -1, so a level without a row must be written as 0 and not just skipped.
    fixture.tables->CopyLevelAmounts(2, 6, amounts);
    EXPECT_EQ(std::vector<int64_t>(amounts, amounts + 4), (std::vector<int64_t>{0, 30, 40, 0}));

    StageRecord stage{};
    stage.stage = 101;
    stage.tier = 4;
    stage.requiredLevel = 30;
    // 0xFFFF reads back as 65535 only while the item id is an unsigned 16-bit value; a signed one
    // would come back as -1.
    stage.requirements[3] = {0xFFFF, 2, 0};
    const std::vector<uint8_t> stages = CountedRowFile(std::vector<StageRecord>{stage});
    ASSERT_TRUE(fixture.tables->LoadTable(EntryRuleTable::Stages, stages.data(), stages.size()));
    const StageRecord read = fixture.tables->GetStageRecord(101);
    EXPECT_EQ(read.tier, 4);
    EXPECT_EQ(read.requiredLevel, 30);
    EXPECT_EQ(read.requirements[3].itemId, 0xFFFF);
    EXPECT_EQ(read.requirements[3].amount, 2);

    GradeRequirementRecord grade{};
    grade.key = 0;
    grade.requirements[0] = {600, 3, 0};
    const std::vector<uint8_t> grades = CountedRowFile(std::vector<GradeRequirementRecord>{grade});
    ASSERT_TRUE(fixture.tables->LoadTable(EntryRuleTable::GradeRequirements, grades.data(), grades.size()));
    // A missing key gives a zeroed row whose key is also 0, so the row itself cannot tell whether
    // grade 0 is stored. HasGradeRequirements answers that.
    EXPECT_TRUE(fixture.tables->HasGradeRequirements(0)) << "grade 0 is a key like any other";
    EXPECT_FALSE(fixture.tables->HasGradeRequirements(100));
    EXPECT_EQ(fixture.tables->GetGradeRequirements(0).requirements[0].itemId, 600);

    // Talent entries by id and in stored order.
    const std::vector<uint8_t> talents = CountedRowFile(std::vector<TalentEntry>{
        TalentEntry{9, 2, 1, 0, 4, 0, 0, 5, {{1, 2}}, 0}, TalentEntry{7, 2, 0, 0, 1, 0, 0, 3, {}, 0}});
    ASSERT_TRUE(fixture.tables->LoadTable(EntryRuleTable::TalentEntries, talents.data(), talents.size()));
    // Ids 9 and 7 are written in falling order, so index 0 must give 9: the rows are not sorted by
    // id. Index 2 is one past the end and gives the zeroed row.
    EXPECT_EQ(fixture.tables->GetTalentEntryCount(), 2);
    EXPECT_EQ(fixture.tables->GetTalentEntryAt(0).id, 9);
    EXPECT_EQ(fixture.tables->GetTalentEntryAt(1).maxLevel, 3);
    EXPECT_EQ(fixture.tables->GetTalentEntryAt(2).id, 0);
    EXPECT_EQ(fixture.tables->GetTalentEntry(9).prereqs[0].level, 2);
}

TEST(EntryRuleTablesTest, ADamagedFileIsRefusedWholeAndTheTableKept)
{
    EntryRuleTablesFixture fixture;
    const std::vector<uint8_t> good = CountedRowFile(std::vector<LevelRecord>{Level(1, 10), Level(2, 20)});
    ASSERT_TRUE(fixture.tables->LoadTable(EntryRuleTable::Levels, good.data(), good.size()));
    for (const DamagedCountedFile& c : DamagedCountedFiles(good))
    {
        // A new capture for each damaged file keeps the count of error lines to that one load.
        LogCapture log;
        EXPECT_FALSE(fixture.tables->LoadTable(EntryRuleTable::Levels, c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_EQ(ErrorLinesNaming(log, "LevelRecordTable"), 1) << c.what;
        // The second row of the good file is the one looked up, so a table cut down to its first
        // row would fail too.
        EXPECT_EQ(fixture.tables->GetLevelRecord(2).requiredAmount, 20u) << c.what;
    }
    EXPECT_FALSE(fixture.tables->LoadTable(EntryRuleTable::Stages, nullptr, 0));
    // The bytes are a sound level file, but they are offered under table number 7, and the loader
    // must answer false.
    EXPECT_FALSE(fixture.tables->LoadTable(static_cast<EntryRuleTable>(7), good.data(), good.size()));
    // No stage file was accepted in this test, so the look-up gives the zeroed row.
    EXPECT_EQ(fixture.tables->GetStageRecord(0).tier, 0);
}
