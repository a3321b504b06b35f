// The owned-entry lists over unit rows of the player data, entry records and skill rows read
// from table files written by the table writer.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/entries/EntryListMgr.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/data/LineupTableFixtures.h"
#include "tests/game/features/entries/EntryRecordFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct RowSpec
{
    uint16_t id;
    uint8_t state;
    uint8_t grade;
    uint16_t level;
};

class EntryListMgrTest : public testing::Test
{
protected:
    EntryListMgrTest() { Reset(); }
    ~EntryListMgrTest() override { Reset(); }
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        LineupTables::DestroyInstance();
        EntryListMgr::DestroyInstance();
    }

    static void StoreRecords() { StoreNineEntryRecords(); }

    static void StoreRows(const std::vector<RowSpec>& rows)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        for (size_t i = 0; i < rows.size(); ++i)
        {
            PlayerRow row{};
            row.dataId = rows[i].id;
            row.inFormation = rows[i].state;
            row.status = rows[i].grade;
            row.valueA = rows[i].level;
            player->StoreUnit(static_cast<int32_t>(i), row);
        }
        player->SetUnitCount(static_cast<uint16_t>(rows.size()));
    }

    static std::vector<uint8_t> Listed()
    {
        const EntryListMgr* lists = EntryListMgr::get_Instance();
        std::vector<uint8_t> rows;
        for (int32_t i = 0; i < lists->GetEntryCount(); ++i)
            rows.push_back(lists->GetEntryAt(i));
        return rows;
    }
};

using Rows = std::vector<uint8_t>;

TEST_F(EntryListMgrTest, EveryBuilderYieldsAnEmptyListWithoutRows)
{
    StoreRecords();
    SkillRow skill{};
    skill.Init(0);
    skill.id = 1;
    DataMgr::get_Instance()->StoreSkillRows(LoadedRows<SkillRow>("DataTable09", {skill}));
    EntryListMgr* lists = EntryListMgr::get_Instance();
    lists->RebuildEntryList(0, 0, 0, 1);
    EXPECT_EQ(lists->GetEntryCount(), 0);
    EXPECT_EQ(lists->GetEntryAt(0), 255);
    EXPECT_EQ(lists->IndexOfRow(0), -1);
    lists->RebuildSameIdList(0, 0);
    EXPECT_EQ(lists->GetEntryCount(), 0);
    lists->RebuildLowerLevelList();
    EXPECT_EQ(lists->GetEntryCount(), 0);
    lists->RebuildGroupList(0, 255);
    EXPECT_EQ(lists->GetEntryCount(), 0);
    lists->RebuildCandidateList(0, 0);
    EXPECT_EQ(lists->GetCandidateCount(), 0);
    EXPECT_EQ(lists->GetCandidateAt(0), 255);
    EXPECT_EQ(lists->IndexOfCandidate(0), -1);
}

TEST_F(EntryListMgrTest, EntryListFiltersAndOrdersRows)
{
    StoreRecords();
    // Row 0 the head row; row 2 empty; rows 3 and 4 differ only in grade; row 5 of an odd state.
    StoreRows({{5, 0, 1, 30}, {9, 1, 1, 10}, {0, 0, 0, 0}, {3, 0, 2, 10}, {3, 0, 4, 10}, {3, 9, 1, 10}, {8, 2, 1, 10}});
    EntryListMgr* lists = EntryListMgr::get_Instance();
    struct Case
    {
        int32_t kind, excludeBusy, excludeFirstRow;
        Rows expected;
    };
    const Case cases[] = {
        // Row 0 first, then busy states 1 and 2, then the free rows (higher grade first), then
        // other states; the empty row never.
        {0, 0, 0, {0, 1, 6, 4, 3, 5}},
        {0, 0, 1, {1, 6, 4, 3, 5}},
        // Busy rows go, row 0 too when it is busy (it is free here).
        {0, 1, 0, {0, 4, 3}},
        // Kind 3 keeps record kind 2 (ids 3 and 8); 6 keeps all, like 0.
        {3, 0, 0, {6, 4, 3, 5}},
        {6, 0, 0, {0, 1, 6, 4, 3, 5}},
        {1, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        lists->RebuildEntryList(c.kind, c.excludeBusy, c.excludeFirstRow, 1);
        EXPECT_EQ(Listed(), c.expected) << c.kind << " " << c.excludeBusy << " " << c.excludeFirstRow;
    }
    EXPECT_EQ(lists->BuildRowArray(0, 1, 1), (Rows{4, 3}));
    lists->RebuildEntryList(0, 0, 0, 1);
    EXPECT_EQ(lists->IndexOfRow(4), 3);
    lists->RemoveRow(4);
    EXPECT_EQ(Listed(), (Rows{0, 1, 6, 3, 5}));
    EXPECT_EQ(lists->IndexOfRow(4), -1);
}

TEST_F(EntryListMgrTest, BusyHeadRowLeavesWithExcludeBusy)
{
    StoreRecords();
    StoreRows({{5, 1, 1, 30}, {9, 0, 1, 10}});
    EntryListMgr* lists = EntryListMgr::get_Instance();
    lists->RebuildEntryList(0, 1, 0, 0);
    EXPECT_EQ(Listed(), (Rows{1}));
}

TEST_F(EntryListMgrTest, KindDirectionFollowsTheBuilder)
{
    StoreRecords();
    // Free rows of ids 2 (kind 1) and 4 (kind 3), equal otherwise.
    StoreRows({{5, 0, 1, 30}, {2, 0, 1, 10}, {4, 0, 1, 10}});
    EntryListMgr* lists = EntryListMgr::get_Instance();
    lists->RebuildEntryList(0, 0, 1, 1);
    EXPECT_EQ(Listed(), (Rows{1, 2}));
    lists->RebuildEntryList(0, 0, 1, 0);
    EXPECT_EQ(Listed(), (Rows{2, 1}));
}

TEST_F(EntryListMgrTest, SameIdLowerLevelAndGroupLists)
{
    StoreRecords();
    // Ids: row 0 id 3 (level 20); rows 1, 2, 4 id 3; row 3 id 3 but busy; row 5 id 6.
    StoreRows({{3, 0, 1, 20}, {3, 0, 1, 5}, {3, 0, 1, 25}, {3, 1, 1, 5}, {3, 0, 2, 9}, {6, 0, 1, 19}});
    EntryListMgr* lists = EntryListMgr::get_Instance();
    // The base row and reserved rows never; with the reserved rows all 0, row 0 never either.
    lists->RebuildSameIdList(1, 0);
    EXPECT_EQ(Listed(), (Rows{2, 4}));
    lists->SetReservedRow(4, 2);
    EXPECT_EQ(lists->GetReservedRow(2), 4);
    lists->RebuildSameIdList(1, 0);
    EXPECT_EQ(Listed(), (Rows{2}));
    lists->SetReservedRow(2, 4); // no place 4: nothing stored
    lists->RebuildSameIdList(1, 0);
    EXPECT_EQ(Listed(), (Rows{2}));
    // Shifted kind codes: 3 keeps record kind 2 (id 3), 4 keeps kind 3 (none of id 3).
    lists->RebuildSameIdList(1, 3);
    EXPECT_EQ(Listed(), (Rows{2}));
    lists->RebuildSameIdList(1, 4);
    EXPECT_EQ(Listed(), (Rows{}));

    // Below row 0's level (20), whatever the state, the lower level first.
    lists->RebuildLowerLevelList();
    EXPECT_EQ(Listed(), (Rows{3, 1, 4, 5}));

    // Group 255 keeps every free row but row 0; group 0 keeps id 3 and 6 (3 % 3, 6 % 3).
    lists->RebuildGroupList(0, 255);
    EXPECT_EQ(Listed(), (Rows{2, 4, 1, 5}));
    lists->RebuildGroupList(0, 1);
    EXPECT_EQ(Listed(), (Rows{}));
    lists->RebuildGroupList(4, 0);
    EXPECT_EQ(Listed(), (Rows{}));
}

TEST_F(EntryListMgrTest, LowerLevelListSkipsRowsWithoutRecord)
{
    StoreRecords();
    StoreRows({{3, 0, 1, 20}, {40, 0, 1, 5}, {2, 0, 1, 5}});
    EntryListMgr* lists = EntryListMgr::get_Instance();
    lists->RebuildLowerLevelList();
    EXPECT_EQ(Listed(), (Rows{2}));
}

TEST_F(EntryListMgrTest, ComparerReadsTheSharedKeysWithTheirDirection)
{
    OwnedEntry a{1};
    OwnedEntry b{2};
    a.AddKey(3, true);
    b.AddKey(3, true);
    a.AddKey(5, false);
    b.AddKey(7, false);
    EXPECT_EQ(EntrySortKeyComparer::Compare(a, b), 1);
    EXPECT_EQ(EntrySortKeyComparer::Compare(b, a), -1);
    // Flags that differ read as ascending.
    OwnedEntry c{3};
    c.AddKey(3, true);
    c.AddKey(7, true);
    EXPECT_EQ(EntrySortKeyComparer::Compare(a, c), -1);
    // A shorter list that agrees on its positions compares equal.
    OwnedEntry d{4};
    d.AddKey(3, false);
    EXPECT_EQ(EntrySortKeyComparer::Compare(a, d), 0);
    EXPECT_EQ(EntrySortKeyComparer::Compare(d, b), 0);
    // Values are signed.
    OwnedEntry e{5};
    OwnedEntry f{6};
    e.AddKey(-1, true);
    f.AddKey(1, true);
    EXPECT_EQ(EntrySortKeyComparer::Compare(e, f), -1);
}

SkillRow Skill(uint16_t id, uint8_t category, uint8_t mode, uint8_t transferable)
{
    SkillRow skill{};
    skill.Init(0);
    skill.id = id;
    skill.category = category;
    skill.value7 = mode;
    skill.value27 = transferable;
    return skill;
}

TEST_F(EntryListMgrTest, CandidateListKeepsTransferableSkillsOfTheCategory)
{
    StoreRecords();
    DataMgr::get_Instance()->StoreSkillRows(LoadedRows<SkillRow>(
        "DataTable09", {Skill(10, 1, 0, 1), Skill(11, 1, 0, 1), Skill(12, 2, 0, 1), Skill(13, 1, 2, 1), Skill(14, 1, 0, 0),
                        Skill(15, 1, 0, 1)}));
    // Base row 1 (level 20) holds skill 10 at index 1. Candidates at index 1: row 2 (11, fits),
    // row 3 (12, other category), row 4 (13, mode 2), row 5 (14, not transferable), row 6 (10,
    // the same skill), row 7 (11, busy), row 8 (15, skill level 30 above the base level), row 9
    // (11, fits, level 5).
    const uint16_t skills[] = {0, 10, 11, 12, 13, 14, 10, 11, 15, 11};
    const uint16_t skillLevels[] = {0, 1, 1, 1, 1, 1, 1, 1, 30, 20};
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < 10; ++i)
    {
        PlayerRow row{};
        row.dataId = static_cast<uint16_t>(1 + i % 9);
        row.inFormation = i == 7 ? 1 : 0;
        row.valueA = i == 1 ? 20 : (i == 9 ? 5 : 10);
        row.pairs[1] = PlayerRowPair{skills[i], skillLevels[i]};
        player->StoreUnit(i, row);
    }
    player->SetUnitCount(10);
    EntryListMgr* lists = EntryListMgr::get_Instance();
    lists->RebuildCandidateList(1, 1);
    // Kind descending: row 9 (id 1, kind 0) and row 2 (id 3, kind 2).
    ASSERT_EQ(lists->GetCandidateCount(), 2);
    EXPECT_EQ(lists->GetCandidateAt(0), 2);
    EXPECT_EQ(lists->GetCandidateAt(1), 9);
    EXPECT_EQ(lists->IndexOfCandidate(9), 1);
    // A skill index past the row's skills leaves the list empty.
    lists->RebuildCandidateList(1, PlayerRow::kPairCount);
    EXPECT_EQ(lists->GetCandidateCount(), 0);
    EXPECT_TRUE(EntryListMgr::IsSkillExcluded(Skill(13, 1, 2, 1)));
    EXPECT_FALSE(EntryListMgr::IsSkillExcluded(Skill(13, 1, 1, 1)));
}

TEST_F(EntryListMgrTest, CountsAndClassQueries)
{
    StoreRecords();
    StoreRows({{3, 0, 1, 20}, {3, 1, 1, 5}, {4, 0, 1, 5}});
    // A row past the counted rows still counts for CountRowsWithId, not for HasEntryOfClass.
    PlayerRow extra{};
    extra.dataId = 7;
    PlayerDataMgr::get_Instance()->StoreUnit(50, extra);
    EXPECT_EQ(EntryListMgr::CountRowsWithId(3, 0), 2);
    EXPECT_EQ(EntryListMgr::CountRowsWithId(3, 1), 1);
    EXPECT_EQ(EntryListMgr::CountRowsWithId(7, 0), 1);
    EXPECT_EQ(EntryListMgr::CountRowsWithId(0, 0), 0);
    EXPECT_TRUE(EntryListMgr::HasEntryOfClass(104));
    EXPECT_FALSE(EntryListMgr::HasEntryOfClass(107));
    EXPECT_FALSE(EntryListMgr::HasEntryOfClass(0));
}
} // namespace
