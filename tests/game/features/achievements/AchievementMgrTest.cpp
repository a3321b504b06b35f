// The achievement manager: what each condition kind reports (stopping rules, the reached rows
// skipped, the follow-up kinds, the comparison operators, the five value tests), the blocks and
// kind lists the rows load into, the reached reply with its recount, titles, and the 4/14 report
// and the kind-16 player-variable query against the scripted world; 15/101's kind-10 reports.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/TitleRow.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/achievements/AchievementHandlers.h"
#include "game/features/achievements/AchievementMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/progress/ProgressHandlers.h"
#include "game/features/progress/ProgressListMgr.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "game/world/scene/SceneActorHandlers.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Row
{
    uint16_t id;
    uint8_t kind;
    uint32_t value1;
    uint32_t value2 = 0;
    uint32_t value3 = 0;
    uint16_t reachedFlag = 0;
    uint8_t mode = 1;
    uint8_t category = 1;
    uint16_t claimedFlag = 0;
};

std::vector<uint16_t>& Reports()
{
    static std::vector<uint16_t> reports;
    return reports;
}

std::vector<std::string>& Tips()
{
    static std::vector<std::string> tips;
    return tips;
}

void RecordTip(int32_t, System::String* text)
{
    Tips().push_back(System::String::ToUtf8(text));
}

class AchievementMgrTest : public ApiTest
{
protected:
    AchievementMgrTest()
    {
        Destroy();
        Reports().clear();
        Tips().clear();
        AchievementMgr::SetReportSink([](uint16_t id) { Reports().push_back(id); });
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler(&RecordTip);
    }
    ~AchievementMgrTest() override
    {
        AchievementMgr::SetReportSink(nullptr);
        AchievementMgr::SetCountSource(nullptr);
        AchievementMgr::SetQuerySink(nullptr);
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        Destroy();
    }
    static void Destroy()
    {
        AchievementMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        PlayerProgress::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    // Stores the rows and makes a fresh manager over them.
    static AchievementMgr* Load(const std::vector<Row>& rows)
    {
        auto* array = System::ArrayOf<AchievementRow>::New(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
        {
            AchievementRow& row = array->At(static_cast<int32_t>(i));
            row.id = rows[i].id;
            row.kind = rows[i].kind;
            row.value1 = rows[i].value1;
            row.value2 = rows[i].value2;
            row.value3 = rows[i].value3;
            row.reachedFlag = rows[i].reachedFlag;
            row.claimedFlag = rows[i].claimedFlag;
            row.mode = rows[i].mode;
            row.category = rows[i].category;
        }
        ActivityTables::get_Instance()->StoreAchievementRows(array);
        AchievementMgr::DestroyInstance();
        return AchievementMgr::get_Instance();
    }

    static std::vector<uint16_t> Take()
    {
        std::vector<uint16_t> taken = Reports();
        Reports().clear();
        return taken;
    }

    static std::vector<uint16_t> Ids(AchievementMgr::RowList* list)
    {
        std::vector<uint16_t> ids;
        for (int32_t i = 0; list != nullptr && i < list->GetCount(); ++i)
            ids.push_back((*list)[i].id);
        return ids;
    }

    EchoTextSource texts{"#"};
};
} // namespace

TEST_F(AchievementMgrTest, EachComparisonKindReportsByItsRuleAndSkipsReachedRows)
{
    AchievementMgr* mgr = Load({
        {1, 3, 3}, {2, 3, 5}, {3, 3, 8},                  // at least
        {4, 10, 9}, {5, 10, 6}, {6, 10, 2},               // at most
        {7, 8, 1}, {8, 8, 2}, {9, 8, 1},                  // equal
        {10, 6, 1, 0, 0, 900}, {11, 6, 2}, {12, 6, 50},   // at least, the first already reached
    });
    PlayerDataMgr::get_Instance()->SetFlag(900, true);
    struct Case
    {
        int32_t kind;
        uint32_t value;
        std::vector<uint16_t> reported;
    };
    const Case cases[] = {
        {3, 5, {1, 2}},   // stops at the row of 8
        {3, 2, {}},       // the first row already asks for more
        {10, 0, {}},      // at most 0: nothing
        {10, 4, {4, 5}},  // stops at the row of 2
        {8, 1, {7, 9}},
        {6, 10, {11}},    // reached row 10 skipped, row 12 stops
        {9, 1, {}},       // kinds without an action
        {27, 1, {}},
        {40, 1, {}},
    };
    for (const Case& c : cases)
    {
        mgr->SetFeatureState(c.kind, c.value);
        EXPECT_EQ(Take(), c.reported) << "kind " << c.kind << " value " << c.value;
        EXPECT_EQ(mgr->GetCurrentKind(), c.kind & 0xFF);
    }
}

// Kind 21 counts the units other than the main unit whose level is at least the row's value1; a
// row is reached once value2 units have it.
TEST_F(AchievementMgrTest, Kind21CountsUnitsByLevel)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    auto unit = [&](int32_t slot, uint16_t id, uint16_t level) {
        PlayerRow row{};
        row.dataId = id;
        row.valueA = level | (0x7777 << 16); // the level block's second half does not count
        player->StoreUnit(slot, row);
    };
    unit(0, 1, 90); // the main unit never counts
    unit(1, 5, 30);
    unit(4, 6, 2);
    unit(7, 7, 50);
    EXPECT_EQ(player->CountUnitsByLevel(30), 2);
    EXPECT_EQ(player->CountUnitsByLevel(0), 3);
    EXPECT_EQ(player->CountUnitsByLevel(51), 0);
    EXPECT_EQ(player->CountUnitsByLevel(0x10000), 0);
    AchievementMgr* mgr = Load({{1, 21, 30, 2}, {2, 21, 30, 3}, {3, 21, 50, 1}});
    mgr->SetFeatureState(21, 0);
    EXPECT_EQ(Take(), (std::vector<uint16_t>{1, 3}));
}

TEST_F(AchievementMgrTest, FollowUpKindsRunInOrderAndKind16AsksForItsTarget)
{
    // Kinds 18, 20 and 22 count the units other than the main unit of at least value1 (grade and
    // class 0 without a character row, star rank 0): the unit in slot 1 reaches the value 0; a
    // value past a byte is reached by none.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (const int32_t slot : {0, 1})
    {
        PlayerRow row{};
        row.dataId = static_cast<uint16_t>(slot + 1);
        player->StoreUnit(slot, row);
    }
    AchievementMgr* mgr = Load({{1, 18, 0, 1}, {2, 20, 0, 1}, {3, 22, 0, 1}, {4, 19, 7, 1}, {5, 16, 2, 75, 4},
                                {6, 16, 2, 76, 4}, {7, 24, 1}, {8, 23, 3, 2}, {9, 28, 3, 2}, {10, 18, 256, 1},
                                {11, 22, 1, 1}});
    static std::vector<std::string> counted;
    counted.clear();
    AchievementMgr::SetCountSource([](uint8_t kind, uint32_t value1) {
        counted.push_back(std::to_string(kind) + ":" + std::to_string(value1));
        return 1u;
    });
    static std::vector<std::string> queries;
    queries.clear();
    AchievementMgr::SetQuerySink([](int32_t type, uint8_t target) {
        queries.push_back(std::to_string(type) + ":" + std::to_string(target));
    });
    // Kind 4 checks 18, 20 and 22 from the roster; kind 22 then asks for target 76.
    mgr->SetFeatureState(4, 0);
    EXPECT_TRUE(counted.empty());
    EXPECT_EQ(Take(), (std::vector<uint16_t>{1, 2, 3}));
    EXPECT_EQ(queries, (std::vector<std::string>{"2:76"}));
    // Kind 19 ends with the query of target 75; kind 5 checks 23 and 28 (counts of 1 < 2).
    mgr->SetFeatureState(19, 0);
    EXPECT_EQ(queries.back(), "2:75");
    EXPECT_EQ(mgr->GetPendingTarget(2), 75);
    counted.clear();
    mgr->SetFeatureState(5, 0);
    EXPECT_EQ(counted, (std::vector<std::string>{"23:3", "28:3"}));
    // Kind 24 outside 4001..4255 leaves the current rows; a kind-16 target no row names asks
    // nothing.
    AchievementMgr::RowList* before = mgr->GetCurrentRows();
    mgr->SetFeatureState(24, 4000);
    EXPECT_EQ(mgr->GetCurrentRows(), before);
    queries.clear();
    mgr->SetFeatureState(16, 99);
    EXPECT_TRUE(queries.empty());
    // The answer checks the target's rows: x 3 is below the row's 4, x 4 reaches it.
    Take();
    mgr->SetFeatureState(16, 75);
    mgr->OnQueryAnswer(2, true, true, 3);
    EXPECT_TRUE(Take().empty());
    mgr->OnQueryAnswer(2, false, true, 9);
    mgr->OnQueryAnswer(2, true, false, 9);
    EXPECT_TRUE(Take().empty());
    mgr->OnQueryAnswer(2, true, true, 4);
    EXPECT_EQ(Take(), (std::vector<uint16_t>{5}));
}

TEST_F(AchievementMgrTest, FlagCountsAndValueTestsDecideTheirRows)
{
    AchievementMgr* mgr = Load({{1, 24, 1}, {2, 24, 2}, {3, 24, 3},
                                {4, 1, 0}, {5, 1, 31, 32}, {6, 1, 31, 33},
                                {7, 4, 55}, {8, 5, 301}});
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetFlag(4003, true);
    player->SetFlag(4200, true);
    mgr->SetFeatureState(24, 4200);
    EXPECT_EQ(Take(), (std::vector<uint16_t>{1, 2}));
    // All five values 0 pass; flags 31 and 32 set, 33 not.
    player->SetFlag(31, true);
    player->SetFlag(32, true);
    mgr->SetFeatureState(1, 31);
    EXPECT_EQ(Take(), (std::vector<uint16_t>{4, 5}));
    EXPECT_TRUE(mgr->GetSlot(0));
    EXPECT_FALSE(mgr->GetSlot(1)); // row 6's flag 33
    // A role owned, an item held.
    mgr->SetFeatureState(4, 0);
    EXPECT_TRUE(Take().empty());
    player->AddUnit(55, 1);
    PlayerProgress::get_Instance()->SetOwnedAmount(301, 2);
    mgr->SetFeatureState(4, 0);
    mgr->SetFeatureState(5, 0);
    EXPECT_EQ(Take(), (std::vector<uint16_t>{7, 8}));
}

// Kind 24 counts flags 4001 to 4254 only, up to the last row's value1: the flags just outside
// the range do not count, its first and last do, and so does one in every byte between.
TEST_F(AchievementMgrTest, FlagCountTakesTheWholeRangeAndNothingOutside)
{
    AchievementMgr* mgr = Load({{1, 24, 1}, {2, 24, 2}, {3, 24, 33}, {4, 24, 34}});
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t flag : {4000, 4001, 4254, 4255})
        player->SetFlag(flag, true);
    mgr->SetFeatureState(24, 4001);
    EXPECT_EQ(Take(), (std::vector<uint16_t>{1, 2}));
    // 31 more: 33 in all.
    for (int32_t flag = 4009; flag < 4254; flag += 8)
        player->SetFlag(flag, true);
    mgr->SetFeatureState(24, 4001);
    EXPECT_EQ(Take(), (std::vector<uint16_t>{1, 2, 3}));
}

TEST_F(AchievementMgrTest, CountersCompareByTheRowsOperator)
{
    AchievementMgr* mgr = Load({{1, 2, 7, 10, 3}, {2, 2, 7, 10, 0}, {3, 2, 7, 10, 1}, {4, 2, 7, 10, 2},
                                {5, 2, 7, 10, 4}, {6, 2, 7, 10, 5}, {7, 2, 7, 10, 6}});
    struct Case
    {
        uint16_t a;
        uint16_t b;
        std::vector<uint16_t> reported;
    };
    const Case cases[] = {
        {7, 10, {1, 2, 5}},
        {7, 11, {1, 3, 6}},
        {7, 9, {4, 5, 6}},
        {8, 10, {}},
    };
    for (const Case& c : cases)
    {
        mgr->OnCounter(c.a, c.b);
        EXPECT_EQ(Take(), c.reported) << c.a << " " << c.b;
    }
}

TEST_F(AchievementMgrTest, RowsLoadByBlocksIntoTheirKindsListsOnTheirPlatform)
{
    // Block 1: ids 1-3 (4 missing ends it); block 1001: 1001-1002; id 5 is in no block's run.
    AchievementMgr* mgr = Load({{1, 3, 1}, {2, 27, 1}, {3, 3, 2, 0, 0, 0, 0}, {5, 3, 3}, {1001, 3, 4},
                                {1002, 40, 1}, {3001, 6, 1}});
    EXPECT_EQ(Ids(mgr->GetAllRows()), (std::vector<uint16_t>{1, 2, 3, 1001, 1002, 3001}));
    // Kind 27 and 40 are dropped; row 3 (mode 0) is never shown.
    EXPECT_EQ(Ids(mgr->GetKindRows(3)), (std::vector<uint16_t>{1, 1001}));
    EXPECT_EQ(Ids(mgr->GetKindRows(6)), (std::vector<uint16_t>{3001}));
    EXPECT_EQ(mgr->GetKindRows(27), mgr->GetKindRows(27));
    EXPECT_EQ(mgr->GetKindRows(27)->GetCount(), 0);
}

TEST_F(AchievementMgrTest, AReachedRowShowsItsTipAndRecountsIntoKind15)
{
    AchievementMgr* mgr = Load({{1, 3, 1, 0, 0, 801, 1, 2, 811}, {2, 3, 1, 0, 0, 802, 1, 3, 812},
                                {3, 15, 1}, {4, 15, 2}, {5, 15, 3}});
    mgr->UpdateMaxCategory();
    EXPECT_EQ(mgr->GetMaxCategory(), 3);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetFlag(801, true);
    player->SetFlag(802, true);
    player->SetFlag(812, true);
    Packet packet = HandlerPacket(4, 14, FrameWriter().PutByte(0).PutUInt16(1).Body());
    AchievementHandlers::OnReached(packet);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"#21562"}));
    // Two reached rows: kind 15 rows of 1 and 2 are reported; category 2 is open, 3 claimed.
    EXPECT_EQ(Take(), (std::vector<uint16_t>{3, 4}));
    EXPECT_TRUE(mgr->IsCategoryOpen(2));
    EXPECT_FALSE(mgr->IsCategoryOpen(3));
    EXPECT_TRUE(mgr->HasRewardDot());
    // A kind-15 row, an absent row, another result: nothing.
    for (const std::vector<uint8_t>& body : {std::vector<uint8_t>{0, 3, 0}, std::vector<uint8_t>{0, 9, 0},
                                              std::vector<uint8_t>{1, 1, 0}, std::vector<uint8_t>{0, 1}})
    {
        Packet other = HandlerPacket(4, 14, body);
        AchievementHandlers::OnReached(other);
    }
    EXPECT_EQ(Tips().size(), 1u);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(mgr->FindFirstOpenIndex(), 0);
}

TEST_F(AchievementMgrTest, TheScriptedWorldAnswersTheReportAndTheVariableQuery)
{
    auto* titles = System::ArrayOf<TitleRow>::New(2);
    titles->At(0).id = 1;
    titles->At(0).value2 = 950;
    titles->At(1).id = 2;
    titles->At(1).value2 = 951;
    DataMgr::get_Instance()->StoreTitleRows(titles);
    AchievementMgr::SetReportSink(nullptr);
    AchievementMgr* mgr = Load({{1, 3, 1}, {2, 16, 2, 75, 6}});
    RequestWaitMgr::get_Instance()->ClearAll();
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    LoopbackGameWorld world(server, GameWorldConfig{});
    world.SetShortVariable(75, 6);
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    mgr->SetFeatureState(3, 1);
    mgr->SetFeatureState(16, 75);
    ASSERT_TRUE(NetTest::PumpUntil([&] {
        const std::vector<std::string> log = world.GetLog();
        return std::count(log.begin(), log.end(), "4/14 reached 2: result 0") == 1;
    }, 3000));
    ASSERT_TRUE(NetTest::PumpUntil([] { return Tips().size() == 2; }, 2000));
    EXPECT_EQ(Tips(), (std::vector<std::string>{"#21562", "#21562"}));
    // The titles by the index of window 36's list: none built yet, nothing.
    const size_t tips = Tips().size();
    mgr->EquipTitleAt(0);
    EXPECT_EQ(Tips().size(), tips);
    // All titles: the first is locked until its flag; the title worn is taken off with 0.
    ASSERT_EQ(mgr->GetTitles(false)->GetLength(), 2);
    mgr->EquipTitleAt(0);
    EXPECT_EQ(Tips().back(), "#21561");
    PlayerDataMgr::get_Instance()->SetFlag(950, true);
    PlayerDataMgr::get_Instance()->SetFlag(951, true);
    mgr->SetEquippedTitle(1);
    while (server.ReadFrame(0).has_value())
        continue;
    mgr->EquipTitleAt(0);
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/118: 00 00");
    // The owned titles only: index 0 is the list's first, title 2 (not the table's first).
    PlayerDataMgr::get_Instance()->SetFlag(950, false);
    EXPECT_EQ(mgr->GetTitles(true)->GetLength(), 1);
    EXPECT_EQ(mgr->GetUnlockedTitleCount(), 1);
    mgr->EquipTitleAt(0);
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/118: 02 00");
    // Outside the list nothing goes out: the next frame is the one after.
    mgr->EquipTitleAt(1);
    mgr->EquipTitleAt(-1);
    mgr->EquipTitleAt(0);
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/118: 02 00");
    // The world answers for the character: the player's own 4/118 makes title 2 the one worn.
    PlayerDataMgr::get_Instance()->SetPlayerId(GameWorldConfig{}.characterId);
    SceneActorHandlers::Register();
    EXPECT_TRUE(NetTest::PumpUntil([&] { return mgr->GetEquippedTitle() == 2; }, 3000));
    const std::vector<std::string> log = world.GetLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "4/118 title 2: worn"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "4/118 title 0: taken off"), log.end());
    NetClient::Close();
    server.Stop();
    RequestWaitMgr::get_Instance()->ClearAll();
}

TEST_F(AchievementMgrTest, Progress15_101ReportsKind10OnlyForItsTypeAndAlwaysSetsTheValue)
{
    Load({{1, 10, 9}, {2, 10, 6}, {3, 10, 2}});
    struct Case
    {
        uint8_t a;
        uint16_t b;
        uint16_t c;
        std::vector<uint16_t> reported;
    };
    for (const Case& c : {Case{2, 18, 4, {1, 2}}, Case{2, 4, 4, {}}, Case{1, 18, 4, {}}})
    {
        Packet packet = HandlerPacket(15, 101, FrameWriter().PutByte(c.a).PutUInt16(c.b).PutUInt16(c.c).PutUInt32(77).Body());
        ProgressHandlers::OnProgress(packet);
        EXPECT_EQ(Take(), c.reported) << int(c.a) << " " << c.b;
        EXPECT_EQ(ProgressListMgr::get_Instance()->GetValue(c.c), 77u);
        ProgressListMgr::DestroyInstance();
    }
    // A short body: nothing.
    Packet shortBody = HandlerPacket(15, 101, {2, 18, 0, 4});
    ProgressHandlers::OnProgress(shortBody);
    EXPECT_TRUE(Take().empty());
    FeatureStateMgr::DestroyInstance();
}

TEST_F(AchievementMgrTest, AVariableTheServerUpdatedChecksTheRowsOfThatVariable)
{
    // Kind-16 rows: (id, kind, query type, variable, threshold, reached flag).
    AchievementMgr* mgr = Load({{1, 16, 2, 40, 5}, {2, 16, 2, 41, 1}, {3, 16, 2, 40, 10, 900}, {4, 16, 2, 40, 70000},
                                {5, 16, 2, 40, 20}, {6, 3, 40, 40, 1}});
    PlayerDataMgr::get_Instance()->SetFlag(900, true);
    struct Case
    {
        uint8_t id;
        uint32_t value;
        std::vector<uint16_t> reported;
    };
    const Case cases[] = {
        {40, 4, {}},            // the first open row already asks for more
        {40, 69999, {1}},       // reached row 3 skipped, row 4 stops the walk before row 5
        {40, 70000, {1, 4, 5}}, // a value beyond 16 bits compares whole
        {41, 1, {2}},
        {42, 100, {}},          // no row names the variable
    };
    for (const Case& c : cases)
    {
        mgr->CheckVarGoals(c.id, c.value);
        EXPECT_EQ(Take(), c.reported) << "variable " << int(c.id) << " value " << c.value;
    }

    // The feature-state manager hands its goal check here.
    FeatureStateMgr::get_Instance()->CheckVarGoals(41, 3);
    EXPECT_EQ(Take(), (std::vector<uint16_t>{2}));
    FeatureStateMgr::DestroyInstance();
}
