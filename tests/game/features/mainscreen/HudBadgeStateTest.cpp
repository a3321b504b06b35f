// The main screen's badge state: the summary mark from flags 0, 2, 3 and 5 only, flag 5 through
// SetFlag5 switching both its own mark and the summary, the polled marks in their order with the
// lineup's held flag, button 33's mark, the game's own sources lighting mark A from the bag and
// mark P from a chapter step left to claim, mark J from a lineup entry that can level up, mark M
// from the entry list's notice flag and button 33's mark from the pick window's request, nothing switched (nor raised) without window 2, against
// the scripted world mark N following a variable the server changed within one badge tick, and
// the slot board's badge following the board's notice (3/24 from the loopback server) while
// feature 33 is open.
#include "engine/scripting/api/core/GameObject.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRow.h"
#include "game/lib/generic/ConvertUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/features/badges/BadgeCheckRegistry.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/FunctionMenuMgr.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/mainscreen/FunctionButtonTable.h"
#include "game/features/mainscreen/HudBadgeState.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/mainscreen/MainScreenMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/slotboard/SlotBoardMgr.h"
#include "tests/game/data/TableFixtures.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <string>

using NuvraEngine::GameObject;

// The main screen's registration entry (the start-up calls it through RegisterFeatureEntries).
void RegisterMainscreen();

namespace
{
bool g_EntryNotice = false;
bool g_LineupNotice = false;
bool g_Window18 = false;
GameObject* g_HandedMark = nullptr;

class HudBadgeStateTest : public UIScriptTest
{
protected:
    HudBadgeStateTest()
    {
        Reset();
        g_EntryNotice = g_LineupNotice = g_Window18 = false;
        g_HandedMark = nullptr;
        HudBadgeSources sources;
        sources.tableEntryNotice = [] { return g_EntryNotice; };
        sources.entryListLineupNotice = [] { return g_LineupNotice; };
        sources.window18Flag = [] { return g_Window18; };
        sources.handFunctionMenuMark = [](GameObject* mark) { g_HandedMark = mark; };
        HudBadgeState::SetSources(sources);
        ui = UIMgr::Attach(NewObject("UIMgr"));
    }
    ~HudBadgeStateTest() override
    {
        UIMgr::ResetStatics();
        Reset();
    }
    static void Reset()
    {
        HudBadgeState::ResetSources();
        HudBadgeState::DestroyInstance();
        MainHudWindow::ResetStatics();
        LineupMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        FunctionButtonTable::DestroyInstance();
    }
    MainHudWindow* MakeWindow(bool registered = true)
    {
        GameObject* root = NewObject("MainHud");
        auto* hud = root->AddComponent<MainHudWindow>();
        hud->marks = System::ArrayOf<GameObject*>::New(MainHudWindow::kMarkCount);
        for (int32_t m = 0; m < MainHudWindow::kMarkCount; ++m)
        {
            hud->marks->At(m) = NewObject((std::string("Mark") + static_cast<char>('A' + m)).c_str(), root);
            hud->marks->At(m)->SetActive(false);
        }
        hud->functionButtons = System::ArrayOf<GameObject*>::New(MainHudWindow::kButton33);
        for (int32_t i = 0; i < MainHudWindow::kButton33; ++i)
            hud->functionButtons->At(i) = NewObject("Button", root);
        hud->button33Mark = NewObject("Mark33", root);
        hud->button33Mark->SetActive(false);
        if (registered)
        {
            EXPECT_TRUE(ui->RegisterWindow(MainHudWindow::kWindowId, hud));
        }
        return hud;
    }
    static bool On(MainHudWindow* hud, char mark) { return hud->GetMark(mark)->get_activeSelf(); }

    UIMgr* ui = nullptr;
};
} // namespace

TEST_F(HudBadgeStateTest, OnlyFlags0235TurnTheSummaryOn)
{
    MainHudWindow* hud = MakeWindow();
    HudBadgeState* state = HudBadgeState::get_Instance();
    const struct
    {
        int32_t flag;
        bool summary;
    } cases[] = {{-1, false}, {0, true}, {1, false}, {2, true}, {3, true}, {4, false}, {5, true}, {6, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flag);
        for (int32_t f = 0; f < HudBadgeState::kFlagCount; ++f)
            state->SetFlag(f, 0);
        state->SetFlag(c.flag, 1);
        state->Refresh();
        EXPECT_EQ(HudBadgeState::IsSummaryOn(), c.summary);
        EXPECT_EQ(On(hud, 'C'), c.summary);
    }
}

TEST_F(HudBadgeStateTest, Flag5SwitchesItsMarkAndTheSummary)
{
    MainHudWindow* hud = MakeWindow();
    HudBadgeState::get_Instance()->SetFlag5(1);
    EXPECT_EQ(HudBadgeState::get_Instance()->GetFlag5(), 1);
    EXPECT_TRUE(On(hud, 'Q'));
    EXPECT_TRUE(On(hud, 'C'));
    HudBadgeState::get_Instance()->SetFlag5(0);
    EXPECT_FALSE(On(hud, 'Q'));
    EXPECT_FALSE(On(hud, 'C'));
}

TEST_F(HudBadgeStateTest, PolledMarksFollowTheirFeaturesAndTheLineupKeepsItsHeldFlag)
{
    MainHudWindow* hud = MakeWindow();
    HudBadgeState* state = HudBadgeState::get_Instance();
    g_EntryNotice = true;
    g_LineupNotice = true;
    state->RefreshAllMarks();
    EXPECT_TRUE(On(hud, 'A'));
    EXPECT_TRUE(On(hud, 'M'));
    EXPECT_FALSE(On(hud, 'J'));
    EXPECT_FALSE(On(hud, 'P'));
    EXPECT_EQ(g_HandedMark, hud->GetMark('K'));
    EXPECT_TRUE(LineupMgr::get_Instance()->GetHudFlag());
    g_EntryNotice = false;
    g_LineupNotice = false;
    state->RefreshAllMarks();
    EXPECT_FALSE(On(hud, 'A'));
    EXPECT_FALSE(On(hud, 'M'));

    // Button 33's mark needs the button shown and the window-18 flag.
    g_Window18 = true;
    state->RefreshButton33Mark();
    EXPECT_TRUE(hud->button33Mark->get_activeSelf());
    hud->functionButtons->At(MainHudWindow::kButton33 - 1)->SetActive(false);
    state->RefreshButton33Mark();
    EXPECT_FALSE(hud->button33Mark->get_activeSelf());
}

TEST_F(HudBadgeStateTest, TheGamesSourcesLightMarkAFromTheBagAndMarkPFromAnUnclaimedChapterStep)
{
    using namespace ItemFixtures;
    RegisterMainscreen(); // the game's own sources replace the fixture's
    MainHudWindow* hud = MakeWindow();
    HudBadgeState* state = HudBadgeState::get_Instance();
    BagMgr::DestroyInstance();
    PlayerProgress::DestroyInstance();
    Store({Row(1, 194)});
    state->RefreshAllMarks();
    EXPECT_FALSE(On(hud, 'A')) << "an empty bag";
    EXPECT_FALSE(On(hud, 'P')) << "no chapter table: no tier";

    // A kind-194 item is a combination ready.
    PlayerRowRecord item = Slot(1);
    PlayerDataMgr::get_Instance()->SetItemRow(0, item);
    BagMgr::get_Instance()->CreateAndPut(item, 0);
    // Chapter 2 of mode 1 has one step; its records are equal and its claim flag (7) unset.
    DataMgr* data = DataMgr::get_Instance();
    data->StoreChapterStageRows(LoadedRows<ChapterStageRow>("DataTable22", 1, [](int32_t, auto& values) {
        values[0].number = 1;
        values[1].number = 1; // mode
        values[2].number = 2; // chapter
        values[3].number = 0; // no stage: the chapter's own row
        values[5].number = 1; // one step
    }));
    data->StoreChapterRewardRows(LoadedRows<ChapterRewardRow>("DataTable24", 1, [](int32_t, auto& values) {
        values[0].number = 102;
        values[4].number = 7; // claim flag of step 1
    }));
    PlayerDataMgr::get_Instance()->SetStageStars(102001, 3, 3);
    state->RefreshAllMarks();
    EXPECT_TRUE(On(hud, 'A'));
    EXPECT_TRUE(On(hud, 'P'));
    PlayerDataMgr::get_Instance()->SetFlag(7, true);
    state->RefreshAllMarks();
    EXPECT_FALSE(On(hud, 'P')) << "the step's reward is claimed";
    EXPECT_TRUE(On(hud, 'A'));
    BagMgr::DestroyInstance();
    PlayerProgress::DestroyInstance();
    DataMgr::DestroyInstance();
    TextUtil::SetTextSource(nullptr);
}

TEST_F(HudBadgeStateTest, TheGamesSourcesLightMarkJFromTheLineupMarkMFromTheEntryListAndButton33FromThePickWindow)
{
    RegisterMainscreen();
    MainHudWindow* hud = MakeWindow();
    HudBadgeState* state = HudBadgeState::get_Instance();
    EntryListMgr::DestroyInstance();
    FunctionMenuMgr::DestroyInstance();
    PickMgr::DestroyInstance();
    // The lineup (formation 0) holds the head row 0 at level 20 and row 1 at level 20: nothing to do.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    auto storeRow = [player](int32_t slot, uint16_t level) {
        PlayerRow row{};
        row.dataId = static_cast<uint16_t>(301 + slot);
        row.valueA = level;
        player->StoreUnit(slot, row);
    };
    storeRow(0, 20);
    storeRow(1, 20);
    player->SetUnitCount(2);
    player->ResetFormations();
    player->SetCurrentFormation(0);
    player->SetFormationEntry(0, 0, 0x0000);
    player->SetFormationEntry(0, 1, 0x0101);
    state->RefreshAllMarks();
    state->RefreshButton33Mark();
    EXPECT_FALSE(On(hud, 'J'));
    EXPECT_FALSE(On(hud, 'M'));
    EXPECT_FALSE(hud->button33Mark->get_activeSelf());

    storeRow(1, 5); // below the head's level, nothing needed: a level-up
    EntryListMgr::OnUnitTableMessage(3, 7); // a 4/3 operation 7: the entry list's notice flag
    PickMgr::get_Instance()->OpenedByRequest = true;
    state->RefreshAllMarks();
    state->RefreshButton33Mark();
    EXPECT_TRUE(On(hud, 'J'));
    EXPECT_TRUE(FunctionMenuMgr::get_Instance()->CheckNotice(FunctionMenuMgr::kLevelUpKey)) << "the check marks the function";
    EXPECT_TRUE(On(hud, 'M'));
    EXPECT_TRUE(LineupMgr::get_Instance()->GetHudFlag());
    EXPECT_TRUE(hud->button33Mark->get_activeSelf());

    EntryListMgr::get_Instance()->SetNoticeFlag(0);
    PickMgr::get_Instance()->ClearOpenedByRequest();
    state->RefreshAllMarks();
    state->RefreshButton33Mark();
    EXPECT_FALSE(On(hud, 'M'));
    EXPECT_FALSE(hud->button33Mark->get_activeSelf());
    EXPECT_TRUE(On(hud, 'J'));
    EntryListMgr::DestroyInstance();
    FunctionMenuMgr::DestroyInstance();
    PickMgr::DestroyInstance();
}

TEST_F(HudBadgeStateTest, WithoutTheMainScreenNothingIsSwitchedAndTheFlagsStay)
{
    HudBadgeState* state = HudBadgeState::get_Instance();
    g_EntryNotice = true;
    state->SetFlag(3, 1);
    state->SetFlag5(2);
    state->Refresh();
    state->RefreshAllMarks();
    state->RefreshButton33Mark();
    EXPECT_TRUE(HudBadgeState::IsSummaryOn());
    EXPECT_EQ(state->GetFlag(3), 1);
    EXPECT_EQ(state->GetFlag5(), 2);
    EXPECT_EQ(g_HandedMark, nullptr);
    // The window registered later is found and switched.
    MainHudWindow* hud = MakeWindow();
    state->Refresh();
    EXPECT_TRUE(On(hud, 'C'));
}

// A main screen the UI manager does not hold takes no mark and the features are not asked; a
// destroyed one leaves the marks' changes.
TEST_F(HudBadgeStateTest, OnlyTheRegisteredMainScreenTakesTheMarksAndADestroyedOneNone)
{
    HudBadgeState* state = HudBadgeState::get_Instance();
    MainHudWindow* loose = MakeWindow(false);
    g_EntryNotice = true;
    state->SetFlag(0, 1);
    state->Refresh();
    state->RefreshAllMarks();
    EXPECT_FALSE(On(loose, 'C'));
    EXPECT_FALSE(On(loose, 'A'));
    EXPECT_EQ(g_HandedMark, nullptr) << "no mark handed without a loaded main screen";

    MainHudWindow* hud = MakeWindow();
    state->RefreshAllMarks();
    EXPECT_TRUE(On(hud, 'A'));
    EXPECT_EQ(g_HandedMark, hud->GetMark('K'));
    EXPECT_FALSE(On(loose, 'A'));

    const int32_t listening = HudBadgeState::Changes().GetListenerCount();
    NuvraEngine::Object::DestroyImmediate(hud);
    NuvraEngine::Object::DestroyImmediate(loose);
    EXPECT_EQ(HudBadgeState::Changes().GetListenerCount(), listening - 2);
    g_HandedMark = nullptr;
    state->RefreshAllMarks();
    state->RefreshButton33Mark();
    EXPECT_EQ(g_HandedMark, nullptr);
}

TEST_F(HudBadgeStateTest, AgainstTheScriptedWorldMarkNFollowsAChangedVariableWithinOneBadgeTick)
{
    MainHudWindow* hud = MakeWindow();
    PlayerVarMgr::DestroyInstance();
    FeatureMenuMgr::DestroyInstance();
    BadgeCheckRegistry::ResetForTests();
    DataMgr* data = DataMgr::get_Instance();
    data->SetServerTime(System::DateTime::GetNow().ToOADate());
    data->UpdateServerTime();
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    NetClient::Init();
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    LoopbackGameWorld world(server, GameWorldConfig{});
    world.SetShortVariable(73, 0);

    // The badge checks' tick reaches the main screen through the listener the game's start-up
    // installed. A menu entry of feature 13073: the check of key (13000, 73) listens on its channel.
    FeatureMenuRow row{};
    row.id = 1;
    row.featureId = 13073;
    auto* rows = System::ArrayOf<FeatureMenuRow>::New(1);
    rows->At(0) = row;
    FeatureMenuMgr::get_Instance()->LoadEntries(rows);
    BadgeCheckRegistry::Init();
    // The server clock set to a moment (a millisecond past it: the clock keeps whole
    // milliseconds), then one frame of the registry.
    const auto tickAt = [data](System::DateTime when) {
        data->SetServerTime(when.AddMilliseconds(1).ToOADate());
        data->UpdateServerTime();
        BadgeCheckRegistry::Tick();
    };

    // The first tick asks for variable 73; the world answers 0: no mark.
    tickAt(BadgeCheckRegistry::GetNextTickTime());
    ASSERT_TRUE(NetTest::PumpUntil([] { return PlayerVarMgr::get_Instance()->IsShortKnown(73); }));
    EXPECT_FALSE(On(hud, 'N'));

    // The server reports 73 = 5; the next tick, 2 s later, shows the mark without asking again.
    ASSERT_TRUE(server.SendFrame(4, 114, FrameWriter().PutByte(1).PutByte(73).PutUInt16(5).Body()));
    ASSERT_TRUE(NetTest::PumpUntil([] { return PlayerVarMgr::get_Instance()->GetShortVar(73) == 5; }));
    EXPECT_FALSE(On(hud, 'N')) << "not before the tick";
    const System::DateTime next = BadgeCheckRegistry::GetNextTickTime();
    tickAt(next.AddSeconds(-0.5));
    EXPECT_FALSE(On(hud, 'N'));
    tickAt(next);
    EXPECT_TRUE(On(hud, 'N'));
    EXPECT_EQ(world.GetLog(), std::vector<std::string>{"4/114 variables 73: 1 record"});

    // Back to 0: the mark goes with the following tick.
    ASSERT_TRUE(server.SendFrame(4, 114, FrameWriter().PutByte(1).PutByte(73).PutUInt16(0).Body()));
    ASSERT_TRUE(NetTest::PumpUntil([] { return PlayerVarMgr::get_Instance()->GetShortVar(73) == 0; }));
    tickAt(BadgeCheckRegistry::GetNextTickTime());
    EXPECT_FALSE(On(hud, 'N'));

    NetClient::Shutdown();
    RequestWaitMgr::get_Instance()->ClearAll();
    server.Stop();
    BadgeCheckRegistry::ResetForTests();
    FeatureMenuMgr::DestroyInstance();
    PlayerVarMgr::DestroyInstance();
}

TEST_F(HudBadgeStateTest, TheSlotBoardBadgeFollowsTheBoardsNoticeWhileFeature33IsOpen)
{
    RegisterMainScreenClasses(); // installs the board's follower
    SlotBoardMgr::DestroyInstance();
    // No main screen: nothing to switch.
    EXPECT_NO_THROW(SlotBoardMgr::get_Instance()->SetNotice(true));
    MainHudWindow* hud = MakeWindow();
    MainHudWindow::RefreshSlotBoardBadge(); // no badge object: nothing
    hud->slotBoardBadge = NewObject("BoardBadge", hud->get_gameObject());
    hud->slotBoardBadge->SetActive(false);

    auto* features = System::ArrayOf<uint8_t>::New(8);
    PlayerDataMgr::get_Instance()->SetFeatureFlags(features);
    const struct
    {
        bool open, notice, lit;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.open * 10 + c.notice);
        ConvertUtil::SetFlagBit(features, MainScreenMgr::kSlotBoardFeature, c.open);
        SlotBoardMgr::get_Instance()->SetNotice(c.notice);
        EXPECT_EQ(hud->slotBoardBadge->get_activeSelf(), c.lit);
    }

    // The server's 3/24 (0: a notice) reaches the badge through the board.
    ConvertUtil::SetFlagBit(features, MainScreenMgr::kSlotBoardFeature, true);
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    NetClient::Init();
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    SlotBoardMgr::RegisterHandlers();
    ASSERT_TRUE(server.SendFrame(SlotBoardMgr::kGroup, SlotBoardMgr::kNoticeSubtype, {0}));
    EXPECT_TRUE(NetTest::PumpUntil([&] { return hud->slotBoardBadge->get_activeSelf(); }));
    ASSERT_TRUE(server.SendFrame(SlotBoardMgr::kGroup, SlotBoardMgr::kNoticeSubtype, {1}));
    EXPECT_TRUE(NetTest::PumpUntil([&] { return !hud->slotBoardBadge->get_activeSelf(); }));
    NetClient::Shutdown();
    RequestWaitMgr::get_Instance()->ClearAll();
    server.Stop();
    SlotBoardMgr::DestroyInstance();
}
