// The helpers that read the data tables and the player's data.
#include "game/data/DataMgr.h"
#include "game/data/TextLookup.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/GameConst.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/data/player/PlayerDataMgr.h"
#include "platform/runtime/System/Collections/Generic/KeyNotFoundException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Copies the rows by value into a new managed array in the order given. That order matters where
// two rows share a key, as in the level test below.
template <class Row>
System::ArrayOf<Row>* RowsOf(const std::vector<Row>& rows)
{
    auto* array = System::ArrayOf<Row>::New(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        array->At(static_cast<int32_t>(i)) = rows[i];
    return array;
}

// The row starts zeroed, so fields not passed in read as 0.
MapRow MapOf(uint16_t id, uint32_t nameText, uint16_t sceneId)
{
    MapRow row{};
    row.id = id;
    row.nameText = nameText;
    row.sceneId = sceneId;
    return row;
}

// Takes the flags as a bit mask, in which flag n is bit n - 1.
MapSceneRow SceneOf(uint32_t id, uint32_t flags)
{
    MapSceneRow row{};
    row.id = id;
    row.sceneFlags = flags;
    return row;
}

// The three figures land in value2, value3 and value4. The level test reads them through kinds 12,
// 17 and 11, in that order.
PlayerLevelRow LevelOf(uint16_t level, uint32_t first, uint32_t second, uint32_t third)
{
    PlayerLevelRow row{};
    row.level = level;
    row.value2 = first;
    row.value3 = second;
    row.value4 = third;
    return row;
}

// Shows a null string as <null>, so that a test expecting an empty text does not pass on a null
// one.
std::string Utf8(System::String* text)
{
    return text == nullptr ? "<null>" : System::String::ToUtf8(text);
}

// The constructor stores the text, map and scene tables for each test, and a test adds the other
// rows it needs. The destructor clears the text source and destroys the player's data but not the
// data manager, so rows stored by one test can still be there for the next.
class GameUtilTablesTest : public testing::Test
{
protected:
    GameUtilTablesTest()
    {
        // Lets text ids resolve against the table stored below: map 1 has name text 501, which
        // then reads Harbour.
        TextUtil::SetTextSource(GetDataTextSource());
        DataMgr* data = DataMgr::get_Instance();
        data->StoreTextTable(RowsOf<TextTable>({{501, System::String::NewUtf8("Harbour")},
                                                {502, System::String::NewUtf8("Keep")},
                                                {503, System::String::NewUtf8("Sword")},
                                                {20189, System::String::NewUtf8("grade 0")},
                                                {20191, System::String::NewUtf8("grade 2")},
                                                {20193, System::String::NewUtf8("grade 4")}}));
        // Flag 10 is bit 9; scene 99 stands in for scenes without a row of their own.
        data->StoreMapRows(RowsOf<MapRow>({MapOf(1, 501, 7), MapOf(2, 502, 8), MapOf(3, 0, 55), MapOf(0, 502, 7)}));
        // Bits 9, 22 and 23 are flags 10, 23 and 24. Map 3 points to scene 55, which has no row,
        // so it reads scene 99 and has flag 24 set.
        data->StoreMapSceneRows(RowsOf<MapSceneRow>({SceneOf(7, 1u << 9), SceneOf(8, 1u << 22), SceneOf(99, 1u << 23)}));
    }
    ~GameUtilTablesTest() override
    {
        // The text source is global to TextUtil, so it is taken out again; destroying the player
        // keeps a name or level from reaching the next test.
        TextUtil::SetTextSource(nullptr);
        PlayerDataMgr::DestroyInstance();
    }
};
} // namespace

TEST_F(GameUtilTablesTest, MapRowsGiveTheirNamesAndSceneFlags)
{
    EXPECT_EQ(Utf8(GameUtil::GetRowName(1)), "Harbour");
    // Map 0 exists and is named Keep, so the empty name shows that an unknown id does not fall
    // back to row 0.
    EXPECT_EQ(Utf8(GameUtil::GetRowName(9)), "");

    struct Case
    {
        uint16_t row;
        int32_t flag;
        bool set;
    };
    // Flags count from 1, so a 32-bit mask covers 1 to 32. Flags 0 and 33 lie outside it and must
    // read as clear; a shift by -1 or 32 would be undefined in C++.
    const Case cases[] = {
        {1, 10, true},  {1, 9, false}, {1, 11, false}, {2, 23, true}, {2, 10, false},
        // A scene without a row reads scene 99; a missing map reads scene 0, that is 99 too.
        {3, 24, true},  {9, 24, true}, {1, 0, false},  {1, 33, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameUtil::RowHasSceneFlag(c.row, c.flag), c.set) << c.row << " flag " << c.flag;
}

TEST_F(GameUtilTablesTest, LevelPercentsUseTheFigureOfTheKind)
{
    // Level 3 is stored twice. The expected 150 is 15 percent of 1000, so the first row of a level
    // counts and the second, with its figures of 1, is ignored.
    DataMgr::get_Instance()->StorePlayerLevelRows(
        RowsOf<PlayerLevelRow>({LevelOf(0, 0, 0, 0), LevelOf(3, 1000, 250, 333), LevelOf(3, 1, 1, 1)}));
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Unit row 0 holds the player's level; the second unit's level does not count.
    player->SetMainLevel(3);
    player->SetMainExp(90);
    PlayerRow second{};
    second.dataId = 2;
    second.valueA = 7;
    player->StoreUnit(1, second);
    EXPECT_EQ(player->GetLevel(), 3);
    struct Case
    {
        int32_t kind;
        float percent;
        const char* expected;
    };
    // Kind 12 takes 15 percent of 1000 = 150 and kind 17 takes 10 percent of 250 = 25. The text is
    // the bare number, without a percent sign.
    const Case cases[] = {
        {12, 15.0f, "150"},
        {17, 10.0f, "25"},
        // 333 x 0.1 = 33.3, rounded up.
        {11, 10.0f, "34"},
        {11, 0.0f, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(GameUtil::FormatLevelPercent(c.kind, c.percent)), c.expected) << c.kind;
    // Kind 13 has no figure in the level row and gives a fixed constant text instead of a number.
    EXPECT_EQ(Utf8(GameUtil::FormatLevelPercent(13, 10.0f)), Utf8(GameConst::TimeUpText()));

    // A level without a row works on the row of level 0; empty unit rows read as level 0.
    player->SetMainLevel(40);
    // Level 40 is not stored, so the figure comes from the row of level 0: 50 percent of 0.
    EXPECT_EQ(Utf8(GameUtil::FormatLevelPercent(12, 50.0f)), "0");
    // Leaves the player with empty unit rows, which also drops the level 40 set above.
    player->AllocateUnits();
    EXPECT_EQ(player->GetLevel(), 0);
    EXPECT_EQ(Utf8(GameUtil::FormatLevelPercent(12, 50.0f)), "0");

    // Without a row of level 0 an unknown level is the table's key error.
    DataMgr::get_Instance()->StorePlayerLevelRows(RowsOf<PlayerLevelRow>({LevelOf(3, 1000, 250, 333)}));
    // The player is at level 0 here and only level 3 is stored, so both the lookup and its
    // fallback fail. Managed exceptions are thrown as pointers, so the expected type needs the
    // star.
    EXPECT_THROW(GameUtil::FormatLevelPercent(12, 50.0f), System::Collections::Generic::KeyNotFoundException*);
}

TEST_F(GameUtilTablesTest, NamesOfThePlayerOrAnItem)
{
    ItemRow sword{};
    sword.id = 11;
    sword.nameText = 503;
    // The text of grade 4, 20189 + 4 = 20193, is loaded too, yet the expected name is the plain
    // Sword: the grade adds nothing to it.
    sword.grade = 4;
    ItemRow low{};
    low.id = 10;
    low.nameText = 502;
    low.grade = 2;
    // Item 11 is stored before item 10, so the lookup has to go by id and not by position or
    // sorted order.
    DataMgr::get_Instance()->StoreItemRows(RowsOf<ItemRow>({sword, low}));
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetName(System::String::NewUtf8("Ayla"));

    struct Case
    {
        int32_t id;
        const char* name;
    };
    const Case cases[] = {
        // Up to 10 the player's own character, even where an item of the id exists.
        {1, "Ayla"},
        {10, "Ayla"},
        {11, "Sword"},
        // A missing item is a zero row: no name.
        {12, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(GameUtil::GetNameOf(c.id)), c.name) << c.id;
}

TEST_F(GameUtilTablesTest, UnitNamesAreThePlayersForTheOwnTypesElseTheTypesName)
{
    PlayerDataMgr::get_Instance()->SetName(System::String::NewUtf8("Ayla"));
    // Asked while there are no character rows, which must give an empty text and not an exception.
    // The call has to stay above StoreCharacterRows.
    EXPECT_EQ(Utf8(GameUtil::GetUnitName(20)), "") << "before the unit types load";
    auto* types = System::ArrayOf<CharacterRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
        types->At(i).Init(0);
    types->At(0).id = 10;
    // Type 10 is named Sword in the table, yet the cases expect Ayla for it, so the player's own
    // types do not take the name of their row.
    types->At(0).nameText = 503;
    types->At(1).id = 20;
    types->At(1).nameText = 502;
    DataMgr::get_Instance()->StoreCharacterRows(types);
    // Types 0 and 21 both have no row: 0 still gives the player's name, while 21 gives an empty
    // text.
    const std::pair<uint16_t, const char*> cases[] = {{0, "Ayla"}, {10, "Ayla"}, {20, "Keep"}, {21, ""}};
    for (const auto& [type, name] : cases)
        EXPECT_EQ(Utf8(GameUtil::GetUnitName(type)), name) << type;
}
