// The lineup manager's hero queries over the player's confirmed lineups and passed member arrays,
// over unit rows from the table writer.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/tables/LineupTables.h"
#include "tests/game/data/LineupTableFixtures.h"
#include "game/features/lineup/LineupMgr.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "tests/game/data/AttributeFixtures.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// Roster slot s holds template 20 + s. Templates 20-25: kind keys 1, 2, 2, 3, 4, 5; category
// bytes 7, 7, 8, 7, 7, 9. Template 26 (kind 9) is held by nobody.
class LineupQueriesTest : public testing::Test
{
protected:
    // The order matters: the singletons are dropped first, so that the table rows and roster below
    // go into fresh managers. Template 26 gets a table row but no roster slot, since the second
    // loop stops at slot 5.
    LineupQueriesTest()
    {
        Reset();
        const uint16_t kinds[] = {1, 2, 2, 3, 4, 5, 9};
        const uint8_t categories[] = {7, 7, 8, 7, 7, 9, 7};
        ScannedRows<BattleUnitRow> units;
        for (uint16_t i = 0; i < 7; ++i)
        {
            BattleUnitRow row{};
            row.Init(0);
            row.id = static_cast<uint16_t>(20 + i);
            row.value2 = kinds[i];
            row.value3 = categories[i];
            units.push_back(row);
        }
        FreshDataMgr()->StoreBattleUnitRows(LoadedRows<BattleUnitRow>("DataTable25", units));
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        for (uint8_t slot = 0; slot < 6; ++slot)
        {
            PlayerRow unit{};
            unit.dataId = static_cast<uint16_t>(20 + slot);
            // Each slot has its own level, 30 to 35, so a test can tell from valueA which roster
            // row a query returned: 33 can only come from slot 3.
            unit.valueA = 30 + slot;
            player->StoreUnit(slot, unit);
        }
        player->ResetFormations();
    }
    ~LineupQueriesTest() override { Reset(); }
    // Runs before and after each test, as these four singletons outlive the fixture object and
    // would carry rows, roster and lineups into the next test.
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        LineupMgr::DestroyInstance();
        LineupTables::DestroyInstance();
    }

    // Builds a member array from {roster slot, cell} pairs in member order. Members without a pair
    // keep Lineup's default, which the queries treat as empty. Pass at most six pairs, because the
    // position in the list is used directly as the member index.
    static Lineup Members(std::vector<std::pair<uint8_t, uint8_t>> members)
    {
        Lineup lineup;
        for (size_t e = 0; e < members.size(); ++e)
            lineup.members[e] = LineupMember{members[e].first, members[e].second};
        return lineup;
    }

    // Writes confirmed lineup f into the player data, which is where the static queries look. All
    // six entries are written, the empty ones included, so nothing from an earlier call for the
    // same lineup survives.
    static void Formation(int32_t f, std::vector<std::pair<uint8_t, uint8_t>> members)
    {
        const Lineup lineup = Members(std::move(members));
        for (int32_t e = 0; e < 6; ++e)
            PlayerDataMgr::get_Instance()->SetFormationEntry(f, e, lineup.members[e].Value());
    }
};
} // namespace

TEST_F(LineupQueriesTest, TemplateAndKindQueriesReadTheConfirmedLineupsWithEmptyMembersAsKindZero)
{
    // Lineup 0 holds slot 1 (template 21, kind 2) and slot 3 (template 23, kind 3) and has four
    // empty members. Lineup 1 is full, which is what makes the two kind 0 checks below differ.
    Formation(0, {{1, 0}, {3, 4}});
    Formation(1, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
    // The working copies are not read.
    LineupMgr::get_Instance()->LoadLineups();
    // Slot 4 is template 24 of kind 4 and enters only the working copy of lineup 0. The checks for
    // template 24 and kind 4 would turn true if the queries read that copy.
    LineupMgr::get_Instance()->SetMember(0, 2, 4, 6);

    EXPECT_TRUE(LineupMgr::PlayerLineupHasTemplate(23, 0));
    EXPECT_FALSE(LineupMgr::PlayerLineupHasTemplate(24, 0));
    // An empty member answers to kind 0 but not to template 0, so the two queries treat empty
    // members differently.
    EXPECT_FALSE(LineupMgr::PlayerLineupHasTemplate(0, 0));
    EXPECT_TRUE(LineupMgr::PlayerLineupHasKind(0, 0)) << "an empty member";
    EXPECT_FALSE(LineupMgr::PlayerLineupHasKind(0, 1)) << "six heroes";
    EXPECT_TRUE(LineupMgr::PlayerLineupHasKind(3, 0));
    EXPECT_FALSE(LineupMgr::PlayerLineupHasKind(4, 0));

    PlayerRow hero;
    // Template 23 sits in roster slot 3, whose valueA is 30 + 3 = 33.
    ASSERT_TRUE(LineupMgr::FindPlayerLineupHero(23, 0, hero));
    EXPECT_EQ(hero.valueA, 33);
    // The search held member 0's row on the way; a miss leaves a zero row.
    EXPECT_FALSE(LineupMgr::FindPlayerLineupHero(25, 0, hero));
    EXPECT_EQ(hero.dataId, 0);
    EXPECT_EQ(hero.valueA, 0);
}

TEST_F(LineupQueriesTest, CategoryCountsSkipSlotZeroAndEmptyMembers)
{
    // Categories in member order are 7, 7, 8, 7, 9, then one empty member. Slots 0, 1 and 3 have
    // category 7, but slot 0 is skipped, which leaves 2.
    Formation(2, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 5}});
    EXPECT_EQ(LineupMgr::CountMembersOfCategory(2, 7), 2) << "slots 1 and 3; slot 0 not counted";
    EXPECT_EQ(LineupMgr::CountMembersOfCategory(2, 9), 1);
    EXPECT_EQ(LineupMgr::CountMembersOfCategory(2, 0), 0) << "the empty member";
    // A passed array takes the place of the confirmed lineup: slots 4 and 3 are both of category
    // 7, although slot 4 is not in lineup 2.
    const Lineup passed = Members({{4, 0}, {3, 1}});
    EXPECT_EQ(LineupMgr::CountMembersOfCategory(2, 7, &passed), 2);
}

TEST_F(LineupQueriesTest, MemberArrayQueries)
{
    const Lineup a = Members({{1, 0}, {2, 1}});
    const Lineup b = Members({{1, 4}, {3, 1}});
    EXPECT_TRUE(LineupMgr::MembersContainSlot(2, a));
    EXPECT_FALSE(LineupMgr::MembersContainSlot(3, a));
    EXPECT_TRUE(LineupMgr::MembersContainSlot(255, a)) << "empty members carry slot 255";
    EXPECT_FALSE(LineupMgr::MemberSlotDiffers(a, b, 0)) << "the same slot on another cell";
    EXPECT_TRUE(LineupMgr::MemberSlotDiffers(a, b, 1));
    // Index 6 is one past the last member. The runtime throws its exceptions as pointers to
    // objects, so the expected type has to be the pointer type.
    EXPECT_THROW(LineupMgr::MemberSlotDiffers(a, b, 6), System::IndexOutOfRangeException*);
}

TEST_F(LineupQueriesTest, LineupOrAssistHasKindLooksAtTheMembersAndTheAssistHeroes)
{
    Formation(0, {{0, 0}, {1, 1}});
    LineupMgr* lineups = LineupMgr::get_Instance();
    AssistEntry assists[6] = {};
    // A zeroed entry would name roster slot 0 and so bring in template 20. Slot 255 marks each
    // assist place as empty.
    for (AssistEntry& entry : assists)
        entry.slot = 255;
    lineups->SetAssistEntries(assists);
    // The query takes a template, looks up its kind and compares kinds, so template 22 matches
    // although its own slot 2 is not in the lineup.
    EXPECT_TRUE(lineups->LineupOrAssistHasKind(22, 0)) << "template 22 shares kind 2 with slot 1's 21";
    EXPECT_FALSE(lineups->LineupOrAssistHasKind(24, 0));
    EXPECT_FALSE(lineups->LineupOrAssistHasKind(0, 0)) << "no template 0";
    EXPECT_FALSE(lineups->LineupOrAssistHasKind(99, 0));
    // Empty members count with kind 0: a template of kind 0 would match; the full array does not.
    const Lineup passed = Members({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 5}, {5, 6}});
    EXPECT_FALSE(lineups->LineupOrAssistHasKind(24, 0, &passed));
    // Slot 4 holds template 24, so kind 4 is now found among the assist heroes while the passed
    // members still lack it.
    assists[3].slot = 4;
    lineups->SetAssistEntries(assists);
    EXPECT_TRUE(lineups->LineupOrAssistHasKind(24, 0, &passed));
}

TEST_F(LineupQueriesTest, SecondCategoryCountAddsThePlayerForMemberZero)
{
    // Second categories from the hero profiles: templates 20 and 21 have 4, 22 has 5, 23 has 4.
    HeroProfileRow profiles[4] = {};
    const uint8_t seconds[] = {4, 4, 5, 4};
    for (uint16_t i = 0; i < 4; ++i)
    {
        profiles[i].templateId = static_cast<uint16_t>(20 + i);
        profiles[i].secondCategory = seconds[i];
    }
    ASSERT_TRUE(LoadLineupRows(LineupTable::HeroProfiles, profiles, 4));
    // Second categories in member order are 4, 4, 5, 4. Slot 0 is skipped wherever it stands, here
    // as member 1, so category 4 counts slots 1 and 3.
    Formation(0, {{1, 0}, {0, 1}, {2, 2}, {3, 3}});
    EXPECT_EQ(LineupMgr::CountMembersOfSecondCategory(0, 4), 2) << "slots 1 and 3; slot 0 never";
    // With the player's category also 4, member 0 counts once for its hero and once more for the
    // player, giving 3. Category 5 gets no such addition and stays at slot 2 alone.
    PlayerDataMgr::get_Instance()->SetPlayerCategory(4);
    EXPECT_EQ(LineupMgr::CountMembersOfSecondCategory(0, 4), 3) << "member 0 matches both tests";
    EXPECT_EQ(LineupMgr::CountMembersOfSecondCategory(0, 5), 1);
    // Member 0 on roster slot 0 is not counted, so the player is not added either.
    const Lineup passed = Members({{0, 0}, {1, 1}});
    EXPECT_EQ(LineupMgr::CountMembersOfSecondCategory(0, 4, &passed), 1);
}

TEST_F(LineupQueriesTest, MemberLevelValueReadsTheTemplatesValuesByTheHerosLevel)
{
    HeroProfileRow profile{};
    profile.templateId = 21;
    // Levels count from 1 while the values are indexed from 0, so level 3 reads levelValues[2],
    // which is 300. The count of 3 makes that the last valid level.
    profile.valueCount = 3;
    profile.levelValues[0] = 100;
    profile.levelValues[2] = 300;
    ASSERT_TRUE(LoadLineupRows(LineupTable::HeroProfiles, &profile, 1));
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow hero = player->GetUnitRow(1);
    // Replaces level 31 from the constructor, which would lie past the three values.
    hero.valueA = 3;
    player->StoreUnit(1, hero);
    const Lineup members = Members({{1, 0}, {255, 1}, {2, 2}});
    EXPECT_EQ(LineupMgr::GetMemberLevelValue(members, 0), 300);
    EXPECT_EQ(LineupMgr::GetMemberLevelValue(members, 1), 0) << "an empty member";
    // A member index past the array gives 0 here, whereas MemberSlotDiffers throws for the same
    // index.
    EXPECT_EQ(LineupMgr::GetMemberLevelValue(members, 6), 0) << "past the array";
    // Slot 2's level 32 lies past its template's (empty) values; a level of 0 is no index.
    EXPECT_THROW(LineupMgr::GetMemberLevelValue(members, 2), System::IndexOutOfRangeException*);
    hero.valueA = 0;
    player->StoreUnit(1, hero);
    EXPECT_THROW(LineupMgr::GetMemberLevelValue(members, 0), System::IndexOutOfRangeException*);
}
