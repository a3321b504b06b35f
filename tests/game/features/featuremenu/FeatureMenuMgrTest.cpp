// The feature menu over rows handed to it as the data manager hands them: unlocked entries first
// by sort key, the last unlocked index and count, selection, the channels the checks listen on,
// the category badges after a refresh, the event script an entry starts when used (its end
// report read back at a loopback game server), and the shipped menu table loaded at start-up
// into a session against the scripted world, whose badge ticks ask each variable once and keep
// the connection.
#include "game/data/DataMgr.h"
#include "game/data/TableParser.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/FeatureMenuTable.h"
#include "game/data/tables/TableFileLoad.h"
#include "game/data/tables/ItemRow.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/script/EventScriptHost.h"
#include "game/script/EventScriptMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/badges/BadgeCheckRegistry.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/featuremenu/views/EntryCatalogWindow.h"
#include "game/features/featuremenu/ScriptLauncher.h"
#include "game/features/mainscreen/HudBadgeState.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/rewards/RewardRowFixture.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/tables/EventScriptTableWriter.h"
#include "tools/tables/FeatureMenuTableFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
FeatureMenuRow Row(uint8_t id, uint8_t sortKey, uint8_t category, uint16_t minLevel, uint16_t featureId, uint16_t flag = 0)
{
    FeatureMenuRow row{};
    row.id = id;
    row.sortKey = sortKey;
    row.category = category;
    row.minLevel = minLevel;
    row.featureId = featureId;
    row.flagId = flag;
    return row;
}

System::ArrayOf<FeatureMenuRow>* Rows(std::initializer_list<FeatureMenuRow> rows)
{
    auto* array = System::ArrayOf<FeatureMenuRow>::New(static_cast<int32_t>(rows.size()));
    int32_t i = 0;
    for (const FeatureMenuRow& row : rows)
        array->Data()[i++] = row;
    return array;
}

class FeatureMenuMgrTest : public ApiTest
{
protected:
    FeatureMenuMgrTest()
    {
        FeatureMenuMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        BadgeCheckRegistry::ResetForTests();
        PlayerDataMgr::get_Instance()->SetMainLevel(10);
    }
    ~FeatureMenuMgrTest() override
    {
        FeatureMenuMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        BadgeCheckRegistry::ResetForTests();
    }

    static std::vector<int> Keys(FeatureMenuMgr* menu)
    {
        std::vector<int> keys;
        for (int32_t i = 0; FeatureMenuEntry* entry = menu->GetEntry(i); ++i)
            keys.push_back(entry->GetRow().sortKey);
        return keys;
    }
};
} // namespace

TEST_F(FeatureMenuMgrTest, UnlockedEntriesComeFirstBySortKeyAndCountTheLeadingRun)
{
    FeatureMenuMgr* menu = FeatureMenuMgr::get_Instance();
    menu->LoadEntries(Rows({
        Row(1, 5, 0, 1, 1000),
        Row(2, 1, 0, 50, 2000), // locked: level 50
        Row(3, 3, 0, 10, 3000),
        Row(4, 2, 1, 0, 4000, 77), // locked: flag 77 not set
        Row(5, 4, 1, 0, 5000),
        Row(6, 9, 9, 0, 6000), // no category 9: skipped
    }));
    menu->SortCategories();

    // Window 134, registered, shows what is selected.
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    auto* window = NewObject("Window134")->AddComponent<EntryCatalogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(EntryCatalogWindow::kWindowId, window));
    window->OnInit();

    menu->SelectCategory(0);
    EXPECT_EQ(window->GetShownCategory(), 0);
    EXPECT_EQ(window->GetShownEntry(), menu->GetSelectedEntry());
    EXPECT_EQ(Keys(menu), (std::vector<int>{3, 5, 1}));
    EXPECT_EQ(menu->GetLastUnlockedIndex(0), 1);
    EXPECT_EQ(menu->GetUnlockedCount(), 2);
    ASSERT_NE(menu->GetSelectedEntry(), nullptr);
    EXPECT_EQ(menu->GetSelectedEntry()->GetRow().sortKey, 3) << "the first unlocked entry";
    menu->SelectEntry(2);
    EXPECT_EQ(menu->GetSelectedEntry()->GetRow().id, 2);
    EXPECT_EQ(window->GetShownEntry(), menu->GetSelectedEntry());
    menu->SelectEntry(3); // outside: nothing
    EXPECT_EQ(menu->GetSelectedEntry()->GetRow().id, 2);

    // A category whose first entry is locked.
    menu->SelectCategory(1);
    EXPECT_EQ(Keys(menu), (std::vector<int>{4, 2}));
    EXPECT_EQ(menu->GetLastUnlockedIndex(1), 0);
    menu->SelectCategory(2);
    EXPECT_EQ(menu->GetLastUnlockedIndex(2), -1);
    EXPECT_EQ(menu->GetUnlockedCount(), 0);
    EXPECT_EQ(menu->GetSelectedEntry(), nullptr);
    EXPECT_EQ(window->GetShownCategory(), 2);
    EXPECT_EQ(window->GetShownEntry(), nullptr);
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
    NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
    menu->SelectCategory(99); // not a category: nothing
    EXPECT_EQ(menu->GetSelectedCategoryIndex(), 2);

    // The flag met, the locked entry of category 1 moves up.
    PlayerDataMgr::get_Instance()->SetFlagByte(9, 0x10); // flag 77
    menu->SortCategories();
    menu->SelectCategory(1);
    EXPECT_EQ(Keys(menu), (std::vector<int>{2, 4}));
    EXPECT_EQ(menu->GetUnlockedCount(), 2);
}

TEST_F(FeatureMenuMgrTest, TheSecondLevelIsThePlayersTierNotTheMainLevel)
{
    // Main level 10, tier 4: a minimum second level is met by the tier alone.
    PlayerDataMgr::get_Instance()->SetTier(4);
    struct Case
    {
        uint16_t minSecondLevel;
        bool unlocked;
    } const kCases[] = {{0, true}, {4, true}, {5, false}, {10, false}};
    for (const Case& c : kCases)
    {
        FeatureMenuMgr::DestroyInstance();
        FeatureMenuRow row = Row(1, 1, 0, 0, 1000);
        row.minSecondLevel = c.minSecondLevel;
        FeatureMenuMgr* menu = FeatureMenuMgr::get_Instance();
        menu->LoadEntries(Rows({row}));
        menu->SortCategories();
        FeatureMenuEntry* entry = menu->GetEntry(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->IsLevelMet());
        EXPECT_EQ(entry->IsSecondLevelMet(), c.unlocked) << c.minSecondLevel;
        EXPECT_EQ(entry->IsUnlocked(), c.unlocked) << c.minSecondLevel;
        EXPECT_EQ(menu->GetLastUnlockedIndex(0), c.unlocked ? 0 : -1) << c.minSecondLevel;
    }
    // A tier above the main level opens what the main level would not.
    FeatureMenuMgr::DestroyInstance();
    PlayerDataMgr::get_Instance()->SetTier(12);
    FeatureMenuRow row = Row(1, 1, 0, 0, 1000);
    row.minSecondLevel = 12;
    FeatureMenuMgr::get_Instance()->LoadEntries(Rows({row}));
    ASSERT_NE(FeatureMenuMgr::get_Instance()->GetEntry(0), nullptr);
    EXPECT_TRUE(FeatureMenuMgr::get_Instance()->GetEntry(0)->IsSecondLevelMet());
}

TEST_F(FeatureMenuMgrTest, AnEntrysRewardsAreItsRewardRowGroupedAndSorted)
{
    // Items 3 (kind 7) and 4 (kind 2) in the item table; reward row 40: (3, 2), (29, 1), (4, 6).
    auto* items = System::ArrayOf<ItemRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = static_cast<uint16_t>(3 + i);
        items->At(i).type = i == 0 ? 7 : 2;
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    StoreRewardRows({{40, {{3, 2}, {29, 1}, {4, 6}}}});

    FeatureMenuRow withRewards = Row(1, 1, 0, 0, 1000);
    withRewards.rewardRowId = 40;
    FeatureMenuRow without = Row(2, 2, 0, 0, 2000);
    without.rewardRowId = 41; // no such row
    FeatureMenuMgr* menu = FeatureMenuMgr::get_Instance();
    menu->LoadEntries(Rows({withRewards, without}));
    menu->SortCategories();
    menu->SelectCategory(0);

    FeatureMenuEntry* entry = menu->GetEntry(0);
    ASSERT_EQ(entry->GetRewardCount(), 2) << "item 29 is never shown";
    ItemEntry reward{};
    ASSERT_TRUE(entry->TryGetReward(0, reward));
    EXPECT_EQ(reward.itemId, 4) << "kind 2 before kind 7";
    EXPECT_EQ(reward.amount, 6);
    ASSERT_TRUE(entry->TryGetReward(1, reward));
    EXPECT_EQ(reward.itemId, 3);
    EXPECT_FALSE(entry->TryGetReward(2, reward));
    EXPECT_EQ(reward.itemId, 0) << "cleared";
    EXPECT_FALSE(entry->TryGetReward(-1, reward));

    EXPECT_EQ(menu->GetEntry(1)->GetRewardCount(), 0);
    EXPECT_FALSE(menu->GetEntry(1)->TryGetReward(0, reward));
}

TEST_F(FeatureMenuMgrTest, ChecksListenOnTheirFeatureChannelAndMarkTheirCategory)
{
    FeatureMenuMgr* menu = FeatureMenuMgr::get_Instance();
    menu->LoadEntries(Rows({
        Row(1, 1, 0, 0, 13073),     // the variable-73 check
        Row(2, 2, 1, 0, 16000),     // type 16000: its check, no channel
        Row(3, 3, 2, 99, 13073),    // locked, same check
    }));
    EXPECT_EQ(menu->GetEntry(0)->GetCheck(), BadgeCheckRegistry::Get(13000, 73));
    EXPECT_EQ(menu->GetListenerCount(FeatureType::Type13000), 1) << "one check is one listener";
    EXPECT_EQ(menu->GetListenerCount(FeatureType::Type16000), 0);
    EXPECT_TRUE(menu->GetEntry(0)->IsFlagMet());

    PlayerVarMgr::get_Instance()->SetShortVar(73, 5);
    menu->RefreshAll();
    System::ArrayOf<bool>* badges = menu->GetCategoryBadges();
    EXPECT_TRUE(badges->Data()[0]);
    EXPECT_FALSE(badges->Data()[1]);
    EXPECT_FALSE(badges->Data()[2]) << "a locked entry's badge does not count";

    menu->Clear();
    EXPECT_EQ(menu->GetListenerCount(FeatureType::Type13000), 0);
}

TEST_F(FeatureMenuMgrTest, UsingAnEntryStartsItsScriptOnTheMainActorsModelAsAMenuTrigger)
{
    constexpr int32_t kScript = 4401;
    // A kind-2 script whose second step the server decides: its start goes to the server as the
    // trigger record (source, script id, kind, scene value, owner id) and the run waits.
    const std::vector<EventScriptSpec> scripts = {
        {kScript, 2, {{0, 0, 0, 0, 255, 255}, {1, 1, 255, 255, 255, 255}}, {{1}, {160}}, {{3, 257}, {3, 3}}}};
    DataMgr::get_Instance()->StoreEventScriptRows(
        TableParser::LoadDataTable01(NetTest::ManagedBytes(WriteEventScriptTable(scripts))));
    EventScriptMgr::DestroyInstance();
    const EventScriptHost saved = EventScriptHost::Get();
    EventScriptHost host = saved;
    host.isSceneReady = [] { return true; };
    host.isInBattle = [] { return false; };
    host.isActivityUnderway = [] { return false; };
    host.isGuidePending = [] { return false; };
    EventScriptHost::Install(host);
    RequestWaitMgr::get_Instance()->ClearAll();
    NetClient::Init();
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    static System::Object* s_Target = nullptr;
    s_Target = NewObject("MainActorModel");
    FeatureMenuMgr::SetUseTargetSource([] { return s_Target; });

    FeatureMenuRow row = Row(1, 1, 0, 1, 1000);
    row.scriptId = kScript;
    FeatureMenuMgr* menu = FeatureMenuMgr::get_Instance();
    menu->LoadEntries(Rows({row}));
    menu->UseSelectedEntry(); // nothing selected: nothing starts
    menu->SelectCategory(0);
    ASSERT_NE(menu->GetSelectedEntry(), nullptr);
    EXPECT_EQ(menu->GetSelectedEntry()->GetLauncher()->GetScriptId(), kScript);
    menu->UseSelectedEntry();
    std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(EventScriptMgr::get_Instance()->GetRun().subject, s_Target);
    EXPECT_EQ(frame->group, 18);
    EXPECT_EQ(frame->subtype, 1);
    EXPECT_EQ(frame->body, FrameWriter().PutByte(2).PutInt32(kScript).PutByte(2).PutUInt16(0).PutInt32(0).Body());
    EXPECT_FALSE(server.ReadFrame(200).has_value()) << "one start";

    // A launcher without a source names script -1; a value set later is the one started.
    auto* launcher = Runtime::New<ScriptLauncher>();
    EXPECT_EQ(launcher->GetScriptId(), -1);
    auto* value = Runtime::New<ScriptIdValue>();
    auto* bound = Runtime::New<ScriptLauncher>(value);
    value->SetScriptId(kScript);
    EXPECT_EQ(bound->GetScriptId(), kScript);

    FeatureMenuMgr::SetUseTargetSource(nullptr);
    EventScriptHost::Install(saved);
    NetClient::Shutdown();
    RequestWaitMgr::get_Instance()->ClearAll();
    server.Stop();
    EventScriptMgr::DestroyInstance();
    s_Target = nullptr;
}

TEST_F(FeatureMenuMgrTest, TheShippedMenuRowsInASessionAgainstTheScriptedWorldSettleTheirBadgesAndKeepTheConnection)
{
    DataMgr* data = DataMgr::get_Instance();
    data->SetServerTime(System::DateTime::GetNow().ToOADate());
    data->UpdateServerTime();
    RequestWaitMgr::get_Instance()->ClearAll();
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    NetClient::Init();
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    LoopbackGameWorld world(server, GameWorldConfig{});
    world.SetShortVariable(73, 2);     // category 0: the badge of 13073
    world.SetPairVariable(32, 1, 3);   // category 1: 12032 below its goal
    world.SetPairVariable(16, 0, 5);   // 12016: feature 28 closed, no badge
    InstallFeatureMenuRows();

    // The start-up load of the table file as the bundle ships it: the rows become the entries.
    auto* load = Runtime::New<TableFileLoad>(FeatureMenuTable::kTableName, &FeatureMenuTable::ReadFile, 0);
    ASSERT_TRUE(load->Load(NetTest::ManagedBytes(FeatureMenuTableFile(FeatureMenuDemoRows()))));
    FeatureMenuMgr* menu = FeatureMenuMgr::get_Instance();
    menu->SelectCategory(2);
    EXPECT_EQ(menu->GetEntry(2)->GetRow().id, 7) << "the shipped rows are the menu's";
    BadgeCheckRegistry::Init();

    // 12 s of frames of half a second: each badge tick's requests are answered before the next
    // frame ages them, so no wait reaches the 10 s time-out.
    const System::DateTime start = BadgeCheckRegistry::GetNextTickTime();
    for (int32_t frame = 0; frame <= 24; ++frame)
    {
        data->SetServerTime(start.AddSeconds(0.5 * frame).AddMilliseconds(1).ToOADate());
        data->UpdateServerTime();
        BadgeCheckRegistry::Tick();
        ASSERT_TRUE(NetTest::PumpUntil([] {
            const RequestWaitMgr* waits = RequestWaitMgr::get_Instance();
            return !waits->HasPending(RequestWaitMgr::kNetworkKind, 4, 106) &&
                   !waits->HasPending(RequestWaitMgr::kNetworkKind, 4, 114);
        }))
            << "frame " << frame << ": " << RequestWaitMgr::get_Instance()->DescribePending();
        NetTest::PumpOnce(0.5f);
    }
    EXPECT_TRUE(NetClient::IsConnected());
    PlayerVarMgr* vars = PlayerVarMgr::get_Instance();
    EXPECT_TRUE(vars->IsShortKnown(73));
    EXPECT_TRUE(vars->IsPairKnown(32));
    EXPECT_TRUE(vars->IsPairKnown(16));
    std::vector<std::string> asked;
    for (const std::string& line : world.GetLog())
        if (line.find(" variables ") != std::string::npos)
            asked.push_back(line);
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"4/106 variables 16: 1 record", "4/106 variables 32: 1 record",
                                               "4/114 variables 73: 1 record"}))
        << "each variable asked once";
    System::ArrayOf<bool>* badges = menu->GetCategoryBadges();
    EXPECT_TRUE(badges->At(0));
    EXPECT_TRUE(badges->At(1));
    EXPECT_FALSE(badges->At(2));

    HudBadgeState::ResetSources();
    FeatureMenuTable::SetRowsListener(nullptr);
    FeatureMenuTable::DestroyInstance();
    NetClient::Shutdown();
    RequestWaitMgr::get_Instance()->ClearAll();
    server.Stop();
}
