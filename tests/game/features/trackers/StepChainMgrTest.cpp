// The step chain: its table file, the steps kept (edition, marker, order, repeated keys), the
// progress entry's current step and count, the variable requests, the current step's display
// from the chain's tier rows, the step list's states and texts, the alternative mode, the
// window-78 refresh and the main-screen objects.
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/tables/FeatureSettingTables.h"
#include "game/data/tables/TableFileLoad.h"
#include "game/framework/LoaderHolder.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ConvertUtil.h"
#include "game/features/activities/ActivityData.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/stepchain/StepRow.h"
#include "game/features/stepchain/views/Window77.h"
#include "game/features/stepchain/views/Window78.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "game/world/startup/GrantHandlers.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tools/tables/StepTableFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
struct StepSpec
{
    uint8_t key;
    uint16_t order;
    uint8_t kind;
    uint16_t condition;
    std::vector<uint32_t> texts;
    std::vector<uint8_t> vars = {};
    uint8_t edition = 4;
    uint8_t marker = 1;
    uint16_t display = 0;
    uint8_t bits = 0;
};

std::vector<uint8_t> StepFile(const std::vector<StepSpec>& rows)
{
    std::vector<StepTableRow> file;
    for (const StepSpec& row : rows)
        file.push_back(StepTableRow{row.key, row.order, row.condition, 100, // title "step {0}"
                                    row.kind, (row.bits & 1) != 0, (row.bits & 2) != 0, (row.bits & 4) != 0, row.texts,
                                    row.vars, row.edition, row.marker, row.display});
    return StepTableFile(file);
}

// Flag step 2 (order 10), variable step 3 (order 20, pair 5, double 6), plain step 1 (order 30,
// flag 501), plain step 6 (order 60, flag 503, last); step 4 is another edition's, step 5 is not
// marked and the second step 2 repeats a key.
const std::vector<StepSpec> kSteps = {
    {1, 30, 0, 501, {200, 201, 202, 203}, {}, 4, 1, 7, 5},
    {2, 10, 1, 502, {210, 211, 212, 213}},
    {3, 20, 2, 0, {220, 221, 222, 223}, {5, 6}},
    {4, 5, 0, 0, {230, 231, 232, 233}, {}, 3},
    {5, 40, 0, 0, {240, 241, 242, 243}, {}, 4, 0},
    {2, 50, 0, 0, {250, 251, 252, 253}},
    {6, 60, 0, 503, {260, 261, 262, 263}},
};

// Windows 77 and 78 and the main screen, as a log.
class RecordingView final : public StepChainView
{
public:
    bool shown77 = false;
    bool shown78 = false;
    bool mainShown = true;
    std::vector<std::string> calls;
    bool IsWindow77Shown() override { return shown77; }
    void RefreshWindow77() override { calls.push_back("refresh 77"); }
    bool IsWindow78Shown() override { return shown78; }
    void RefreshWindow78() override { calls.push_back("refresh 78"); }
    void RefreshWindow78Page() override { calls.push_back("page 78"); }
    bool IsMainScreenShown() override { return mainShown; }
    void SetMainScreenObjects(bool first, bool second) override
    {
        calls.push_back(std::string("objects ") + (first ? "1" : "0") + (second ? "1" : "0"));
    }
};

// Feature 9 (the first main-screen object's gate) open or closed for the player.
void SetFeatureOpen(bool open)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (player->GetFeatureFlags() == nullptr)
        player->SetFeatureFlags(System::ArrayOf<uint8_t>::New(4));
    ConvertUtil::SetFlagBit(player->GetFeatureFlags(), StepChainMgr::kFeature, open);
}

constexpr uint16_t kChain = 70;
constexpr uint16_t kCounter = 900;

// The chain record: entry i names step record 80 + i and step number i + 1. Step record 82:
// entry 5 the title 300 and count 3; rewards at 10 (value 20: step 3's order key), 11 (amount 0)
// and 12 (a value no step has).
void StoreChain()
{
    auto* rows = System::ArrayOf<TemplateLevelRow>::New(2);
    TemplateLevelRow& chain = rows->Data()[0];
    chain.Init(0);
    chain.id = kChain;
    for (int32_t i = 0; i < 4; ++i)
        chain.levels->Data()[i] = TemplateLevelEntry{0, 0, static_cast<uint16_t>(80 + i), static_cast<uint16_t>(i + 1)};
    TemplateLevelRow& step = rows->Data()[1];
    step.Init(0);
    step.id = 82;
    step.levels->Data()[5] = TemplateLevelEntry{0, 300, 3, 0};
    step.levels->Data()[10] = TemplateLevelEntry{20, 310, 5, 0};
    step.levels->Data()[11] = TemplateLevelEntry{30, 311, 0, 0};
    step.levels->Data()[12] = TemplateLevelEntry{999, 312, 1, 0};
    DataMgr::get_Instance()->StoreTemplateLevelRows(rows);
}

ActivityEntry* Progress(uint32_t counter, uint32_t count)
{
    ActivityData data{};
    data.Init(0);
    data.values->Data()[0] = counter;
    data.values->Data()[2] = count;
    return ActivityEntry::New(17, data);
}

class StepChainMgrTest : public ApiTest
{
protected:
    StepChainMgrTest() : texts("t")
    {
        Reset();
        TextUtil::SetTextSource(&texts);
        texts.Set(100, "step {0}");
        texts.Set(200, "do {0}");
        texts.Set(202, "done {0}");
        texts.Set(220, "vars {0}");
        texts.Set(310, "gain {0}");
        texts.Set(312, "other {0}");
        StepChainMgr::SetView(&view);
        SetFeatureOpen(true);
        UseSteps(kSteps);
        StoreChain();
        // The chain is open to the player (flag 1996) and at its third step.
        Player()->SetFlagByte((StepChainMgr::kChainFlag - 1) / 8, 1 << ((StepChainMgr::kChainFlag - 1) % 8));
        Player()->AddCounter(kCounter, 2);
    }
    ~StepChainMgrTest() override
    {
        StepChainMgr::SetView(nullptr);
        TextUtil::SetTextSource(nullptr);
        Reset();
    }
    static void Reset()
    {
        StepChainMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        ActivityMgr::DestroyInstance();
        TierTableMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        FeatureSettingTables::Clear();
        LoaderHolder::SetCurrent(nullptr);
    }
    // Feature setting record 17: progress entry 17 of the chain.
    static void UseChainSetting()
    {
        FeatureSettingTables::StoreFeatureSettings({{StepChainMgr::kChainSettingId, 17, kChain}});
    }
    static void UseSteps(const std::vector<StepSpec>& rows)
    {
        auto* table = Runtime::New<StepTable>();
        const std::vector<uint8_t> file = StepFile(rows);
        ASSERT_TRUE(table->ReadTable(file.data(), file.size()));
        Mgr()->SetStepTable(table);
    }
    static StepChainMgr* Mgr() { return StepChainMgr::get_Instance(); }
    static PlayerDataMgr* Player() { return PlayerDataMgr::get_Instance(); }
    static void SetFlag(int32_t n)
    {
        Player()->SetFlagByte((n - 1) / 8, Player()->GetFlagByte((n - 1) / 8) | 1 << ((n - 1) % 8));
    }
    // "id state title | description" for every row of the list.
    static std::vector<std::string> Rows()
    {
        std::vector<std::string> out;
        StepListRow* row = nullptr;
        for (int32_t i = 0; Mgr()->TryGetListRow(i, row); ++i)
            out.push_back(std::to_string(row->stepId) + " " + std::to_string(row->state) + " " +
                          System::String::ToUtf8(row->title) + " | " + System::String::ToUtf8(row->description));
        return out;
    }
    static void Load()
    {
        Mgr()->EnsureLoaded();
        Mgr()->LoadSteps();
        Mgr()->CollectVarIds();
    }

    EchoTextSource texts;
    RecordingView view;
};
} // namespace

TEST_F(StepChainMgrTest, TheTableFileIsReadWholeOrRefused)
{
    auto* table = Runtime::New<StepTable>();
    const std::vector<uint8_t> file = StepFile({{9, 12, 2, 34, {1, 2, 3, 4}, {5, 6}, 4, 1, 77, 6}, {8, 1, 0, 0, {}}});
    ASSERT_TRUE(table->ReadTable(file.data(), file.size()));
    ASSERT_EQ(table->GetCount(), 2);
    const StepRow* row = table->GetRow(0);
    EXPECT_EQ(row->stepKey, 9);
    EXPECT_EQ(row->orderKey, 12);
    EXPECT_EQ(row->conditionId, 34);
    EXPECT_EQ(row->kind, 2);
    EXPECT_EQ(row->GetFlags(), 6);
    EXPECT_EQ(row->GetTextId(3), 4u);
    EXPECT_EQ(row->GetVarId(1), 6);
    EXPECT_EQ(row->displayValue, 77);
    EXPECT_EQ(table->GetRow(1)->textIds->GetLength(), 0);

    std::vector<uint8_t> trailing = file;
    trailing.push_back(0);
    const std::vector<uint8_t> refused[] = {
        {},
        {1, 0, 0},
        {0xff, 0xff, 0xff, 0x7f},
        std::vector<uint8_t>(file.begin(), file.end() - 1),
        std::vector<uint8_t>(file.begin(), file.begin() + 20), // inside the first row's texts
        trailing,
    };
    for (const auto& bad : refused)
    {
        SCOPED_TRACE(bad.size());
        EXPECT_FALSE(table->ReadTable(bad.data(), bad.size()));
        EXPECT_EQ(table->GetCount(), 2) << "a refused file leaves the table as it was";
    }
}

// The start-up load reads the bundle's file into a new step table of the chain; a refused file
// is not counted and leaves the chain's table as it was.
TEST_F(StepChainMgrTest, TheStartUpLoadGivesTheChainTheTablesSteps)
{
    const auto load = [](const std::vector<uint8_t>& file) {
        TableFileLoad* tableLoad = StepChainMgr::TableLoad();
        EXPECT_EQ(System::String::ToUtf8(tableLoad->GetAssetName()), StepChainMgr::kTableName);
        auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(file.size()));
        std::copy(file.begin(), file.end(), bytes->Data());
        return tableLoad->Load(bytes) && tableLoad->IsCounted();
    };
    ASSERT_TRUE(load(StepFile(kSteps)));
    StepTable* read = Mgr()->GetStepTable();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCount(), static_cast<int32_t>(kSteps.size()));
    EXPECT_EQ(read->GetRow(1)->orderKey, 10);

    std::vector<uint8_t> cut = StepFile(kSteps);
    cut.pop_back();
    EXPECT_FALSE(load(cut));
    EXPECT_EQ(Mgr()->GetStepTable(), read) << "a refused file leaves the table the chain holds";

    // The demo's steps, as the table bundle ships them: five of this edition, marked, in order.
    ASSERT_TRUE(load(StepTableDemoAsset().second));
    UseChainSetting();
    Load();
    EXPECT_EQ(Mgr()->GetStepRowCount(), StepTableDemo::kSteps);
}

TEST_F(StepChainMgrTest, OnlyTheEditionsMarkedStepsAreKeptInOrderOncePerKey)
{
    Mgr()->LoadSteps();
    EXPECT_EQ(Mgr()->GetStepRowCount(), 4);
    Mgr()->BuildList();
    std::vector<int32_t> ids;
    StepListRow* row = nullptr;
    for (int32_t i = 0; Mgr()->TryGetListRow(i, row); ++i)
        ids.push_back(row->stepId);
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 3, 1, 6}));
    EXPECT_FALSE(Mgr()->TryGetListRow(-1, row));
    EXPECT_EQ(row, nullptr);

    EXPECT_EQ(Mgr()->FindRewardIcon(20), 3);
    EXPECT_EQ(Mgr()->FindRewardIcon(50), StepChainMgr::kNoIcon) << "the repeated key's row was not kept";
    EXPECT_EQ(Mgr()->FindRewardIcon(5), StepChainMgr::kNoIcon) << "another edition's row";
}

TEST_F(StepChainMgrTest, WithoutTheChainFlagOrTheSettingNothingLoadsOrIsAsked)
{
    UseSteps({kSteps[0], kSteps[1], kSteps[6]}); // no variable step: nothing is asked
    PlayerDataMgr::DestroyInstance();
    Mgr()->EnsureLoaded();
    EXPECT_FALSE(Mgr()->IsLoaded());
    EXPECT_EQ(Mgr()->GetStepRowCount(), 0);

    Player()->SetFlagByte((StepChainMgr::kChainFlag - 1) / 8, 1 << ((StepChainMgr::kChainFlag - 1) % 8));
    Mgr()->EnsureLoaded();
    EXPECT_TRUE(Mgr()->IsLoaded());
    EXPECT_EQ(Mgr()->GetStepRowCount(), 3);
    EXPECT_EQ(ActivityMgr::get_Instance()->GetEntryCount(), 0) << "no setting: no entry request";

    // With the setting the entry is asked for; this one is not server-timed and answers at once
    // with no values: a step count of 0, the chain finished and nothing built.
    UseChainSetting();
    Mgr()->EnsureLoaded();
    EXPECT_NE(ActivityMgr::get_Instance()->FindEntry(17), nullptr);
    EXPECT_EQ(Mgr()->GetEntryId(), 17);
    EXPECT_TRUE(Mgr()->IsFinished());
    EXPECT_EQ(Mgr()->GetDisplayTitle(), nullptr);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"objects 01"})) << "the first object stays off";
}

TEST_F(StepChainMgrTest, TheProgressEntryNamesTheStepAndTheDisplayComesFromTheTierRows)
{
    UseSteps({kSteps[0], kSteps[1], kSteps[6]}); // no variable step: nothing is asked
    UseChainSetting();
    Load();
    Mgr()->RequestProgressEntry();
    view.calls.clear();
    Mgr()->OnProgressEntry(true, Progress(kCounter, 4));
    EXPECT_EQ(Mgr()->GetCurrentStep(), 2);
    EXPECT_EQ(Mgr()->GetStepCount(), 4);
    EXPECT_TRUE(Mgr()->IsInProgress());
    EXPECT_EQ(PlayerVarMgr::get_Instance()->GetPendingDoubleCount(), 0);
    EXPECT_EQ(PlayerVarMgr::get_Instance()->GetPendingPairCount(), 0);

    const StepChainDisplay& display = Mgr()->GetDisplay();
    EXPECT_EQ(System::String::ToUtf8(display.title), "t300");
    EXPECT_EQ(display.stepNumber, 3);
    EXPECT_EQ(System::String::ToUtf8(display.countText), "x3");
    EXPECT_EQ(display.rewards[0].iconKey, StepChainMgr::kNoIcon) << "no step of order 20 in this table";
    EXPECT_EQ(System::String::ToUtf8(display.rewards[0].text), "gain 20");
    EXPECT_EQ(display.rewards[0].amount, 5);
    EXPECT_EQ(display.rewards[1].text, nullptr) << "amount 0 keeps the reward as it was";
    EXPECT_EQ(System::String::ToUtf8(display.rewards[2].text), "other 999");
    EXPECT_EQ(Mgr()->GetListRowCount(), 3);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"objects 11"}));

    // The feature closed or the chain done: the first object goes off.
    SetFeatureOpen(false);
    Mgr()->UpdateMainScreenBadge();
    Mgr()->OnProgressEntry(true, Progress(kCounter, 2));
    EXPECT_TRUE(Mgr()->IsFinished());
    SetFeatureOpen(true);
    Mgr()->UpdateMainScreenBadge();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"objects 11", "objects 01", "objects 01", "objects 01"}));

    // A failed reply and an absent counter.
    Mgr()->OnProgressEntry(false, nullptr);
    EXPECT_EQ(Mgr()->GetStepCount(), 2);
    Mgr()->OnProgressEntry(true, Progress(901, 4));
    EXPECT_TRUE(Mgr()->IsAtFirstStep());
}

TEST_F(StepChainMgrTest, VariableStepsAskTheDoubleThenThePairVariablesBeforeTheList)
{
    Load();
    Mgr()->OnProgressEntry(true, Progress(kCounter, 4));
    PlayerVarMgr* vars = PlayerVarMgr::get_Instance();
    EXPECT_EQ(vars->GetPendingDoubleCount(), 1);
    EXPECT_EQ(vars->GetPendingPairCount(), 0) << "the pair variables wait for the double ones";
    EXPECT_EQ(Mgr()->GetListRowCount(), 0);

    // Known values answer at once: the variable step's value is reached and it is described.
    StepChainMgr::DestroyInstance();
    PlayerVarMgr::DestroyInstance();
    UseSteps(kSteps);
    StoreChain();
    vars = PlayerVarMgr::get_Instance();
    vars->SetDoubleVar(6, 1.5);
    vars->SetPairVar(5, 3, 0);
    UseChainSetting();
    Load();
    Mgr()->RequestProgressEntry();
    Mgr()->OnProgressEntry(true, Progress(kCounter, 4));
    EXPECT_EQ(Mgr()->GetListRowCount(), 4);
    EXPECT_EQ(Mgr()->GetDisplay().rewards[0].iconKey, 3) << "step 3 has order key 20";
    EXPECT_EQ(Mgr()->GetDisplay().rewards[0].flags, 0) << "no item record of key 3";
    FeatureSettingTables::StoreByteKeyItems({{3, {true, false, true}}});
    Mgr()->OnProgressEntry(true, Progress(kCounter, 4));
    EXPECT_EQ(Mgr()->GetDisplay().rewards[0].flags, 5) << "marks one and three";
    EXPECT_EQ(Mgr()->GetDisplay().rewards[2].flags, 0) << "no icon: key 65535 has no item record";
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "2 1 step 10 | t210",
                          "3 1 step 20 | vars 20",
                          "1 1 step 30 | do 30",
                          "6 0 step 60 | t261",
                      }));
}

TEST_F(StepChainMgrTest, PlainStepStatesFollowTheirFlagAndTheChainsEnd)
{
    UseSteps({kSteps[0], kSteps[1], kSteps[6]});
    Load();
    Mgr()->OnProgressEntry(true, Progress(kCounter, 4));
    EXPECT_EQ(Rows()[1], "1 1 step 30 | do 30");
    SetFlag(501);
    Mgr()->BuildList();
    EXPECT_EQ(Rows()[1], "1 0 step 30 | t201");
    SetFlag(503);
    Mgr()->BuildList();
    EXPECT_EQ(Rows()[2], "6 0 step 60 | t261") << "the last step is always 0";

    Player()->ClearFlags();
    Mgr()->OnProgressEntry(true, Progress(kCounter, 2));
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "2 1 step 10 | t210",
                          "1 1 step 30 | done 30",
                          "6 0 step 60 | t263",
                      }));
    StepListRow* row = nullptr;
    ASSERT_TRUE(Mgr()->TryGetListRow(1, row));
    EXPECT_EQ(row->value, 7);
    EXPECT_EQ(row->flags, 5);
}

TEST_F(StepChainMgrTest, TheAlternativeModeAsksNoVariablesAndDescribesEveryStep)
{
    // The alternative list is built once the current loader is done.
    struct ReadyLoader final : ILoaderState
    {
        bool IsLoaderReady() const override { return true; }
    } loader;
    LoaderHolder::SetCurrent(&loader);
    Load();
    Mgr()->SetAltMode(true);
    EXPECT_TRUE(Mgr()->IsAltMode());
    EXPECT_EQ(PlayerVarMgr::get_Instance()->GetPendingDoubleCount(), 1) << "the refresh asks the variables";
    Mgr()->OnProgressEntry(true, Progress(kCounter, 4));
    EXPECT_EQ(Rows(), (std::vector<std::string>{
                          "2 1 step 10 | t210",
                          "3 1 step 20 | vars {0}",
                          "1 1 step 30 | do 30",
                          "6 0 step 60 | t261",
                      }));

    // Reset leaves the progress, drops the rest.
    Mgr()->Reset();
    EXPECT_FALSE(Mgr()->IsAltMode());
    EXPECT_EQ(Mgr()->GetStepRowCount(), 0);
    EXPECT_EQ(Mgr()->GetListRowCount(), 0);
    EXPECT_EQ(Rows().size(), 0u);
    EXPECT_EQ(Mgr()->GetCurrentStep(), 2);
    EXPECT_EQ(Mgr()->GetStepCount(), 4);
}

TEST_F(StepChainMgrTest, Window78IsRefreshedOnlyWhileItIsShown)
{
    UseSteps({kSteps[0], kSteps[1], kSteps[6]});
    Load();
    Mgr()->OnProgressEntry(true, Progress(kCounter, 4));
    view.calls.clear();
    Mgr()->OnCounterChanged();
    StepChainMgr::RefreshWindow78Page();
    EXPECT_TRUE(view.calls.empty());

    view.shown78 = true;
    Mgr()->OnCounterChanged();
    StepChainMgr::RefreshWindow78Page();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"objects 11", "refresh 78", "page 78"}));
    // The progress entry answered while it is shown refreshes it: it filled its list as it showed.
    view.calls.clear();
    Mgr()->OnProgressEntry(true, Progress(kCounter, 4));
    ASSERT_FALSE(view.calls.empty());
    EXPECT_EQ(view.calls.back(), "refresh 78");

    // A counter change also refreshes window 88: shown on its tab 2, that
    // tab is shown again.
    static int32_t s_TabShown = 0;
    s_TabShown = 0;
    const Window88View before = Window88Mgr::GetView();
    Window88View window88;
    window88.isVisible = [] { return true; };
    window88.showTab = [](uint8_t kind) { s_TabShown = kind; };
    Window88Mgr::SetView(window88);
    Window88Mgr::get_Instance()->SetCurrentTab(2);
    Mgr()->OnCounterChanged();
    Window88Mgr::SetView(before);
    Window88Mgr::DestroyInstance();
    EXPECT_EQ(s_TabShown, 2);

    // Window 77 refreshes itself while the chain is in progress.
    view.calls.clear();
    view.shown77 = true;
    Mgr()->OnWindow77Event();
    EXPECT_EQ(view.calls.back(), "refresh 77");
}

TEST_F(StepChainMgrTest, TheServerSwitchesTheModeAndWindow77FollowsTheChainsGrants)
{
    struct Case
    {
        std::vector<uint8_t> body;
        bool mode;
    };
    const Case cases[] = {{{0, 1}, true}, {{1}, true}, {{1, 0}, false}, {{}, false}, {{0, 7, 9}, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body.size());
        Packet packet = HandlerPacket(11, 1, c.body);
        StepChainMgr::OnModeMessage(packet);
        EXPECT_EQ(Mgr()->IsAltMode(), c.mode) << "a body without the second byte changes nothing";
    }

    // A grant of kind 29 refreshes window 77 only while it is shown (the chain in progress).
    Load();
    Mgr()->OnProgressEntry(true, Progress(kCounter, 4));
    const std::vector<uint8_t> grant = {29, 0};
    view.calls.clear();
    Packet hidden = HandlerPacket(3, 100, grant);
    GrantHandlers::OnGrants(hidden);
    EXPECT_TRUE(view.calls.empty());
    view.shown77 = true;
    Packet shown = HandlerPacket(3, 100, grant);
    GrantHandlers::OnGrants(shown);
    ASSERT_FALSE(view.calls.empty());
    EXPECT_EQ(view.calls.back(), "refresh 77");
}

// Once the UI manager is gone (its one creation used), a finished chain's grant and the window
// openings do nothing instead of going back on a manager that is not there.
TEST_F(StepChainMgrTest, WithTheUIManagerGoneTheWindowsAreLeftAlone)
{
    UIMgr::ResetStatics();
    for (UIMgr* ui = UIMgr::get_Instance(); ui != nullptr; ui = UIMgr::get_Instance())
        NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
    Load();
    Mgr()->OnProgressEntry(true, Progress(kCounter, 2));
    ASSERT_TRUE(Mgr()->IsFinished());
    view.shown77 = true;
    view.calls.clear();
    EXPECT_NO_THROW(Mgr()->OnWindow77Event());
    EXPECT_EQ(view.calls.back(), "refresh 77");
    EXPECT_NO_THROW(Mgr()->SetWindow78Shown(0));
    EXPECT_EQ(Mgr()->GetWindow78Flag(), 0);
    EXPECT_NO_THROW(StepChainMgr::OpenWindow77(1));
    UIMgr::ResetStatics();
}

TEST_F(StepChainMgrTest, Window78ListsTheChainTwoStepsALineFromItsFirstLine)
{
    UseSteps({kSteps[0], kSteps[1], kSteps[6]});
    UseChainSetting();
    Load();
    Mgr()->OnProgressEntry(true, Progress(kCounter, 4));
    ASSERT_EQ(Mgr()->GetListRowCount(), 3);

    NuvraEngine::GameObject* root = NewObject("Window78");
    NuvraEngine::GameObject* listObject = NewObject(Window78::kListName, root);
    auto* list = Add<LoopScrollList>(listObject);
    list->Configure(NewObject("Row", listObject), 2);
    NuvraEngine::GameObject* section = NewObject(Window78::kSectionNames[1], root);
    section->SetActive(false);
    auto* window = Add<Window78>(root);
    window->InitWidgets();

    window->OnVisible(true);
    EXPECT_EQ(window->GetList(), list);
    EXPECT_EQ(list->GetLineCount(), 2);
    EXPECT_EQ(list->GetFirstLine(), 0);
    EXPECT_TRUE(section->get_activeSelf());
    // Hiding leaves the list as it was.
    window->OnVisible(false);
    EXPECT_EQ(list->GetLineCount(), 2);

    // A line shows rows 2 x line and 2 x line + 1, each its title, description and state mark;
    // a cell past the rows is hidden.
    auto* line = Add<StepListLine>(NewObject("Line", listObject));
    NuvraEngine::UI::Text* titles[2] = {};
    for (int32_t column = 0; column < StepListLine::kCells; ++column)
    {
        NuvraEngine::GameObject* cell = NewObject("Cell", line->get_gameObject());
        titles[column] = Add<NuvraEngine::UI::Text>(NewObject("Title", cell));
        line->cells->At(column) =
            StepListCell{cell, titles[column], Add<NuvraEngine::UI::Text>(NewObject("About", cell)), NewObject("Mark", cell)};
    }
    const auto titleOf = [](int32_t index) {
        StepListRow* row = nullptr;
        return StepChainMgr::get_Instance()->TryGetListRow(index, row) ? System::String::ToUtf8(row->title) : std::string();
    };
    for (int32_t at = 0; at < 2; ++at)
    {
        line->Fill(at);
        EXPECT_EQ(System::String::ToUtf8(titles[0]->get_text()), titleOf(2 * at)) << "line " << at;
        EXPECT_TRUE(line->cells->At(0).root->get_activeSelf());
        EXPECT_EQ(line->cells->At(1).root->get_activeSelf(), at == 0) << "line " << at;
        if (at == 0)
        {
            EXPECT_EQ(System::String::ToUtf8(titles[1]->get_text()), titleOf(1));
        }
    }
}

namespace
{
// The chain's windows with the client connected to the loopback server.
class StepChainWindowTest : public StepChainMgrTest
{
protected:
    StepChainWindowTest()
    {
        NetClient::Init();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~StepChainWindowTest() override
    {
        NetClient::Shutdown();
        server.Stop();
        UIMgr::ClearNavigationStack();
        UIMgr::ResetStatics();
    }

    LoopbackGameServer server;
};
} // namespace

// Window 77 through the chain's real view, its progress from the activity cache's entry: the start
// marker at the first step, the chain's grants (3/100 kind 29) refreshing it only while it is
// shown, going back once the chain is finished, and its two buttons; the grants come through the
// client's dispatch.
TEST_F(StepChainWindowTest, Window77MarksTheFirstStepFollowsTheGrantsAndLeavesAFinishedChain)
{
    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    NuvraEngine::GameObject* root = NewObject("Window77");
    auto* window = root->AddComponent<Window77>();
    NuvraEngine::GameObject* marker = NewObject(Window77::kStartMarkerName, root);
    // The one star a target without a character row shows.
    NewObject("Star0", root);
    root->SetActive(false);
    ASSERT_TRUE(ui->RegisterWindow(Window77::kWindowId, window));
    NuvraEngine::GameObject* other = NewObject("Window78");
    auto* window78 = other->AddComponent<Window78>();
    other->SetActive(false);
    ASSERT_TRUE(ui->RegisterWindow(Window78::kWindowId, window78));
    window->InitWidgets();
    Window78::InstallView();
    UseChainSetting();
    Load();
    // The progress entry as the cache holds it (the entry names the counter and the step count).
    ActivityEntry* entry = ActivityMgr::get_Instance()->FindEntry(17);
    ASSERT_NE(entry, nullptr);
    const auto progress = [entry](uint32_t counter, uint32_t count) {
        ActivityData data{};
        data.Init(0);
        data.values->Data()[0] = counter;
        data.values->Data()[2] = count;
        entry->SetData(data);
    };
    // The chain's grant (3/100 kind 29, no records) from the loopback server.
    const auto grantArrives = [this] {
        ASSERT_TRUE(server.SendFrame(3, 100, {29, 0}));
        ASSERT_TRUE(NetTest::WaitForAvailable(static_cast<int32_t>(2 + FrameWriter::kHeaderSize)));
        NetTest::PumpOnce();
        NetTest::PumpOnce();
    };

    // Hidden: a grant leaves the window alone. Shown at step 2 of 4: no marker.
    progress(kCounter, 4);
    grantArrives();
    EXPECT_TRUE(marker->get_activeSelf());
    StepChainMgr::OpenWindow77(0);
    ASSERT_EQ(Window77::GetShown(), window);
    EXPECT_FALSE(marker->get_activeSelf()) << "showing loads the chain and refreshes from it";
    // Back at the first step (the entry's counter not held), on again, then finished at 2 of 2.
    const struct
    {
        uint32_t counter;
        uint32_t count;
        bool marked;
        bool shown;
    } steps[] = {{kCounter + 1, 4, true, true}, {kCounter, 4, false, true}, {kCounter, 2, false, false}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.count * 10000 + step.counter);
        progress(step.counter, step.count);
        grantArrives();
        EXPECT_EQ(marker->get_activeSelf(), step.marked);
        EXPECT_EQ(ui->IsWindowVisible(Window77::kWindowId), step.shown);
    }

    // Its buttons: window 78 over it (flag 0), and back.
    progress(kCounter, 4);
    StepChainMgr::OpenWindow77(0);
    Mgr()->SetWindow78Shown(1);
    window->OnWindow78Button();
    EXPECT_EQ(Mgr()->GetWindow78Flag(), 0);
    EXPECT_TRUE(ui->IsWindowVisible(Window78::kWindowId));
    ui->GoBack();
    ASSERT_TRUE(ui->IsWindowVisible(Window77::kWindowId));
    window->OnBackButton();
    EXPECT_FALSE(ui->IsWindowVisible(Window77::kWindowId));
}
