// Window 36's task slot panel: the slots' states from 15/26 and the unlocked count (the count
// arriving after the list too), the slot rows' texts, the countdown of a running task and the
// slot list asked once when it ends, the claim of a finished slot, the other players' tasks (the
// player's own left out, their names from 1/5, a full daily count and an ended task refused),
// the milestone track's claims and bar, and a 15/26 short of its records dropped; requests read
// from the loopback server. Over the scripting API's test host.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/PlayerSummary.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/ActivityTables.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/achievements/AchievementHandlers.h"
#include "game/features/achievements/views/Window36.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/views/TaskSlotPanel.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tests/engine/scripting/LogCapture.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/TimeSpan.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/ui/UISpriteSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using SlotText = NuvraEngine::UI::Text;

std::vector<std::string> g_TaskSlotTips;

void RecordTaskSlotTip(int32_t, System::String* text)
{
    g_TaskSlotTips.push_back(text->ToUtf8());
}

// Window 16: the arguments it was shown with.
class TaskPickProbeWindow final : public WindowBase
{
public:
    System::String* GetWindowName() override { return System::String::NewUtf8("UI016Probe"); }
    void OnShow(System::ArrayOf<int32_t>* args) override
    {
        shown.clear();
        for (int32_t i = 0; args != nullptr && i < args->GetLength(); ++i)
            shown.push_back(args->At(i));
    }
    std::vector<int32_t> shown;
    static void RegisterClass(Runtime::ClassBuilder<TaskPickProbeWindow>&) {}
};

// One slot record of 15/26 kind 2: chosen task, three offers of (grade, kind, name, minutes,
// icon), the entry and the end time (OLE date).
void PutSlot(FrameWriter& w, uint8_t chosen, double end, std::vector<uint8_t> kinds = {0, 0, 0})
{
    w.PutByte(chosen);
    for (int32_t j = 0; j < 3; ++j)
        w.PutByte(3).PutByte(kinds[j]).PutByte(2).PutByte(static_cast<uint8_t>(10 + j)).PutByte(0);
    w.PutUInt16(7).PutDouble(end);
}

class TaskSlotPanelTest : public ApiTest
{
protected:
    TaskSlotPanelTest()
    {
        Destroy();
        g_TaskSlotTips.clear();
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler(&RecordTaskSlotTip);
        RegisterWindow36Classes();
        previousFactory = Window36::SetPanelFactory(Window36::kTaskSlotMode, nullptr);
        InstallTaskSlotPanel();
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* root = NewObject("Window");
        window = root->AddComponent<Window36>();
        window->firstPage = NewObject("First", root);
        bar = NewObject(TaskSlotPanel::kProgressBarName, window->firstPage)->AddComponent<NuvraEngine::UI::Slider>();
        emptyMark = NewObject(TaskSlotPanel::kEmptyMarkName, window->firstPage);
        window->countText = NewObject("Count", root)->AddComponent<SlotText>();
        idleButton = NewObject(TaskSlotPanel::kIdleActionName, window->firstPage)->AddComponent<NuvraEngine::UI::Button>();
        idleLabel = NewObject("Label", idleButton->get_gameObject())->AddComponent<SlotText>();
        EXPECT_TRUE(ui->RegisterWindow(Window36::kWindowId, window));
        DataMgr::get_Instance()->UpdateServerTime();
        now = DataMgr::get_Instance()->GetServerNow().ToOADate();
        PlayerDataMgr::get_Instance()->SetPlayerId(500);
        RequestWaitMgr::get_Instance()->ClearAll();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        auto* args = System::ArrayOf<int32_t>::New(1);
        args->At(0) = Window36::kTaskSlotMode;
        window->Show(args);
        panel = dynamic_cast<TaskSlotPanel*>(window->GetCurrentPanel());
        Drain();
    }
    ~TaskSlotPanelTest() override
    {
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        Window36::SetPanelFactory(Window36::kTaskSlotMode, previousFactory);
        UIMgr::ResetStatics();
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        Destroy();
    }
    static void Destroy()
    {
        ItemDialogMgr::DestroyInstance();
        ActivityMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    void Drain()
    {
        while (server.ReadSentFrame(50).has_value())
            continue;
    }
    std::string Sent() { return NetTest::NextSentFrame(server); }

    // 15/26 kind 2 with the five slots (chosen task, end time in seconds from now; the offers'
    // kinds of the first two slots).
    void Slots(const std::vector<std::pair<uint8_t, double>>& slots, std::vector<std::vector<uint8_t>> kinds = {})
    {
        FrameWriter w;
        w.PutByte(2);
        for (size_t i = 0; i < slots.size(); ++i)
            PutSlot(w, slots[i].first, now + slots[i].second / 86400.0,
                    i < kinds.size() ? kinds[i] : std::vector<uint8_t>{0, 0, 0});
        Packet packet = HandlerPacket(15, 26, w.Body());
        TaskSlotPanel::OnTaskSlotsMessage(packet);
        // The unlocked count's request.
        Drain();
    }
    PanelListItemView NewView(const char* rootName)
    {
        PanelListItemView view;
        view.root = NewObject(rootName);
        view.textA = NewObject("A", view.root)->AddComponent<SlotText>();
        view.textL = NewObject("L", view.root)->AddComponent<SlotText>();
        view.buttonG = NewObject("G", view.root)->AddComponent<NuvraEngine::UI::Button>();
        NewObject("Label", view.buttonG->get_gameObject())->AddComponent<SlotText>();
        view.markH = NewObject("H", view.root);
        view.markI = NewObject("I", view.root);
        view.objectM = NewObject("M", view.root);
        return view;
    }
    static std::string Str(SlotText* text)
    {
        return text == nullptr || text->get_text() == nullptr ? "" : text->get_text()->ToUtf8();
    }
    static std::string Label(const PanelListItemView& view)
    {
        return Str(view.buttonG->get_gameObject()->GetComponentInChildren<SlotText>());
    }

    EchoTextSource texts{"#"};
    Window36::PanelFactory previousFactory = nullptr;
    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    Window36* window = nullptr;
    TaskSlotPanel* panel = nullptr;
    NuvraEngine::UI::Slider* bar = nullptr;
    NuvraEngine::GameObject* emptyMark = nullptr;
    NuvraEngine::UI::Button* idleButton = nullptr;
    SlotText* idleLabel = nullptr;
    double now = 0;
};
} // namespace

TEST_F(TaskSlotPanelTest, SlotsTakeTheirStatesFromTheUnlockedCountAndTheEndTimes)
{
    ASSERT_NE(panel, nullptr);
    // Idle, running an hour, finished a minute ago, and two past the unlocked count.
    Slots({{0, 0}, {2, 3600}, {1, -60}, {0, 0}, {3, 600}});
    // The unlocked count arrives after the list: its locks follow it.
    EXPECT_EQ(panel->GetSlotState(1), TaskSlotPanel::kLocked);
    panel->OnSlotCounter(3, 5);
    const std::vector<std::pair<uint8_t, std::string>> expected = {
        {TaskSlotPanel::kIdle, "#210429"}, {TaskSlotPanel::kRunning, "#210428"}, {TaskSlotPanel::kFinished, "#210427"},
        {TaskSlotPanel::kLocked, "#210430"}, {TaskSlotPanel::kLocked, "#210430"}};
    for (int32_t slot = 0; slot < 5; ++slot)
    {
        SCOPED_TRACE(slot);
        EXPECT_EQ(panel->GetSlotState(slot), expected[slot].first);
        PanelListItemView view = NewView(TaskSlotPanel::kSlotItemName);
        panel->FillItem(slot, view);
        EXPECT_EQ(Str(view.textA), expected[slot].second);
        EXPECT_EQ(view.objectM->get_activeSelf(), slot >= 3);
        EXPECT_EQ(view.markI->get_activeSelf(), slot == 0);
    }
    // A locked slot is not selected; a finished one is, and its chosen row claims with 15/4.
    panel->OnSelectSlot(4);
    EXPECT_EQ(panel->GetSelectedSlot(), 0);
    // The unlock's price asked (3/30 for action 135).
    EXPECT_EQ(Sent(), "3/30: 01 87 00 00");
    panel->OnSelectSlot(2);
    Drain();
    EXPECT_EQ(panel->GetSelectedState(), TaskSlotPanel::kFinished);
    PanelListItemView row = NewView(TaskSlotPanel::kRowItemName);
    panel->FillItem(0, row);
    EXPECT_EQ(Label(row), "#210361");
    EXPECT_TRUE(row.buttonG->get_gameObject()->get_activeSelf());
    panel->OnSlotAction(1);
    row.buttonG->get_onClick()->Invoke();
    EXPECT_EQ(Sent(), "15/4: 24 00 03");
    EXPECT_FALSE(server.ReadSentFrame(100).has_value());
}

TEST_F(TaskSlotPanelTest, ARunningTaskCountsDownAndAsksForTheSlotsOnceWhenItEnds)
{
    panel->OnSlotCounter(5, 5);
    Slots({{1, 3600 + 5 * 60 + 30.4}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    ASSERT_EQ(panel->GetSelectedState(), TaskSlotPanel::kRunning);
    std::vector<PanelListItemView> rows;
    for (int32_t i = 0; i < 3; ++i)
    {
        rows.push_back(NewView(TaskSlotPanel::kRowItemName));
        panel->FillItem(i, rows.back());
    }
    EXPECT_FALSE(rows[1].buttonG->get_gameObject()->get_activeSelf());
    texts.Set(TaskSlotPanel::kTimeText, "{0}");
    window->OnTick();
    // Whole hours do not show.
    EXPECT_EQ(Str(rows[0].textL), "05:30");

    // Ended: zero shown, the slot list asked for once.
    panel->OnSlotUpdate(1, 1, 7, System::DateTime::FromOADate(now - 1.0 / 86400));
    EXPECT_EQ(panel->GetSelectedState(), TaskSlotPanel::kFinished);
    panel->OnSlotUpdate(1, 1, 7, System::DateTime::FromOADate(now + 0.5 / 86400));
    panel->FillItem(0, rows[0]);
    Drain();
    // A start waiting for its reply does not hold the ask back.
    ASSERT_TRUE(ActivityMgr::get_Instance()->SendMsg15_3(TaskSlotPanel::kFeatureId));
    Drain();
    window->OnTick();
    window->OnTick();
    EXPECT_EQ(Str(rows[0].textL), "00:00");
    EXPECT_TRUE(panel->IsWaitingForSlots());
    EXPECT_EQ(Sent(), "15/3: 24 00 02");
    EXPECT_FALSE(server.ReadSentFrame(100).has_value());
    EXPECT_TRUE(ActivityMgr::get_Instance()->IsUsePending());
}

TEST_F(TaskSlotPanelTest, OtherPlayersTasksLeaveOutTheOwnAndRefuseAFullCountOrAnEndedTask)
{
    panel->SelectTab(true);
    FrameWriter w;
    w.PutByte(3).PutUInt16(3);
    for (const auto& [player, seconds] : std::vector<std::pair<uint32_t, double>>{{41, 600}, {500, 600}, {42, -5}})
        w.PutUInt32(player).PutByte(9).PutByte(2).PutByte(1).PutDouble(now + seconds / 86400.0);
    Packet packet = HandlerPacket(15, 26, w.Body());
    TaskSlotPanel::OnTaskSlotsMessage(packet);
    ASSERT_EQ(panel->GetOtherTasks()->GetCount(), 2);
    EXPECT_EQ(Sent(), "1/5: 24 02 29 00 00 00 2a 00 00 00");
    EXPECT_FALSE(emptyMark->get_activeSelf());

    // Names by position; a record past the list is ignored.
    auto* players = System::ArrayOf<PlayerSummary>::New(3);
    players->At(0).name = System::String::NewUtf8("Ayla");
    panel->OnOtherPlayers(players);
    PanelListItemView row = NewView(TaskSlotPanel::kRowItemName);
    panel->FillItem(0, row);
    EXPECT_EQ(Str(row.textA), "Ayla");

    // A full daily count: a tip, the row kept.
    panel->OnActionCounter(4, 4);
    panel->OnOtherAction(1);
    EXPECT_EQ(g_TaskSlotTips, (std::vector<std::string>{"#210505"}));
    EXPECT_EQ(panel->GetOtherTasks()->GetCount(), 2);
    // An ended task: a tip, the row gone, nothing sent.
    panel->OnActionCounter(1, 4);
    panel->OnOtherAction(1);
    EXPECT_EQ(g_TaskSlotTips.back(), "#210495");
    ASSERT_EQ(panel->GetOtherTasks()->GetCount(), 1);
    EXPECT_EQ((*panel->GetOtherTasks())[0].playerId, 41u);
    EXPECT_FALSE(server.ReadSentFrame(100).has_value());
}

TEST_F(TaskSlotPanelTest, MilestonesClaimOnceReachedAndTheBarFollowsTheDailyCount)
{
    auto* rows = System::ArrayOf<AchievementRow>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        rows->At(i).id = static_cast<uint16_t>(601 + i);
        rows->At(i).claimedFlag = static_cast<uint16_t>(901 + i);
        rows->At(i).value1 = static_cast<uint32_t>(5 * (i + 1));
        rows->At(i).mode = 1;
    }
    // 601's reward: item 40 times 3.
    rows->At(0).rewardId = 6;
    auto* rewards = System::ArrayOf<RewardRecord>::New(1);
    rewards->At(0).id = 6;
    rewards->At(0).entries = System::ArrayOf<QuestRewardEntry>::New(1);
    rewards->At(0).entries->At(0).wordA = 40;
    rewards->At(0).entries->At(0).value = 3;
    DataMgr::get_Instance()->StoreRewardRecords(rewards);
    ActivityTables::get_Instance()->StoreAchievementRows(rows);
    auto* ids = System::ArrayOf<uint16_t>::New(4);
    ids->At(0) = 601;
    ids->At(1) = 77;
    ids->At(2) = 602;
    ids->At(3) = 603;
    panel->RebuildMilestones(ids);
    PlayerDataMgr::get_Instance()->SetFlag(901, true);
    panel->SelectTab(true);
    panel->OnActionCounter(7, 10);
    EXPECT_EQ(Str(window->countText), "7");
    EXPECT_NEAR(bar->get_value(), 2.0f / 3 - 1.0f / 15 * 3, 1e-4f);

    // 601 claimed, 602 not reached: neither claims; 603 after the count reaches 15.
    // Their click previews the rewards: 601's item; 602 has none, the preview stays.
    for (int32_t index : {0, 1})
    {
        PanelListItemView item = NewView(TaskSlotPanel::kMilestoneItemName);
        panel->FillItem(index, item);
        EXPECT_FALSE(item.markH->get_activeSelf());
        panel->OnClaimMilestone(index);
        item.buttonG->get_onClick()->Invoke();
        ASSERT_EQ(ItemDialogMgr::get_Instance()->GetItems()->GetCount(), 1);
        EXPECT_EQ(ItemDialogMgr::get_Instance()->GetMessage()->ToUtf8(), "#210440");
    }
    EXPECT_FALSE(server.ReadSentFrame(100).has_value());
    panel->OnActionCounter(15, 20);
    PanelListItemView item = NewView(TaskSlotPanel::kMilestoneItemName);
    panel->FillItem(2, item);
    EXPECT_TRUE(item.markH->get_activeSelf());
    item.buttonG->get_onClick()->Invoke();
    EXPECT_EQ(Sent(), "4/14: 5b 02");
    EXPECT_NEAR(bar->get_value(), 1.0f, 1e-4f);
    // The server's reply: the milestone's reward is claimed.
    Packet reached = HandlerPacket(4, 14, FrameWriter().PutByte(0).PutUInt16(603).Body());
    AchievementHandlers::OnReached(reached);
    EXPECT_EQ(Sent(), "4/15: 5b 02");
}

TEST_F(TaskSlotPanelTest, A15_26ShortOfItsRecordsIsDropped)
{
    panel->OnSlotCounter(5, 5);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> body;
    };
    FrameWriter fourSlots;
    fourSlots.PutByte(2);
    for (int32_t i = 0; i < 4; ++i)
        PutSlot(fourSlots, 1, now);
    FrameWriter shortTasks;
    shortTasks.PutByte(3).PutUInt16(2).PutUInt32(41).PutByte(1).PutByte(1).PutByte(1).PutDouble(now + 1);
    for (const Case& c : {Case{"four slots", fourSlots.Body()}, Case{"one of two tasks", shortTasks.Body()},
                          Case{"slot update without its time", {1, 1, 1, 7, 0}}, Case{"empty", {}}})
    {
        SCOPED_TRACE(c.name);
        Packet packet = HandlerPacket(15, 26, c.body);
        TaskSlotPanel::OnTaskSlotsMessage(packet);
        EXPECT_EQ(panel->GetSlotState(0), TaskSlotPanel::kLocked);
        EXPECT_EQ(panel->GetOtherTasks()->GetCount(), 0);
    }
    EXPECT_FALSE(server.ReadSentFrame(100).has_value());
}

TEST_F(TaskSlotPanelTest, AnIdleSlotsTaskOpensThePickerByItsKindAndThePickStartsIt)
{
    static const bool registered = [] {
        Runtime::RegisterClass<TaskPickProbeWindow, WindowBase>(
            Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll"), "", "TaskPickProbeWindow");
        return true;
    }();
    ASSERT_TRUE(registered);
    auto* picker = NewObject("Picker")->AddComponent<TaskPickProbeWindow>();
    ASSERT_TRUE(ui->RegisterWindow(TaskSlotPanel::kPickWindow, picker));
    panel->OnSlotCounter(5, 5);
    Slots({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, {{0, 2, 4}, {5, 1, 3}});
    struct Case
    {
        int32_t slot;
        int32_t row;
        std::vector<int32_t> args;
    };
    for (const Case& c : {Case{0, 0, {7, 0, 0, 255}}, Case{0, 1, {7, 0, 0, 1}}, Case{0, 2, {7, 0, 3, 255}},
                          Case{1, 1, {7, 0, 0, 0}}, Case{1, 0, {}}})
    {
        SCOPED_TRACE(c.row);
        picker->shown.clear();
        panel->OnSelectSlot(c.slot);
        panel->OnSlotAction(c.row);
        EXPECT_EQ(picker->shown, c.args);
        // Back from the picker, as its pick does.
        if (!c.args.empty())
            ui->GoBack();
    }
    // The pick of slot 1's row 2 starts the task.
    Drain();
    panel->OnSlotAction(2);
    EntryListMgr::get_Instance()->GetPickCallback()->Invoke(9);
    EXPECT_EQ(Sent(), "15/3: 24 00 01 02 03 09");
}

TEST_F(TaskSlotPanelTest, TheIdleActionAndTheUnlockAreSentOnlyWhenTheyApply)
{
    PaidActionMgr::get_Instance()->SetEntry(TaskSlotPanel::kIdleAction, 1, 0, 0, 0);
    PaidActionMgr::get_Instance()->SetEntry(TaskSlotPanel::kUnlockAction, 1, 0, 0, 0);
    panel->OnSlotCounter(2, 5);
    Slots({{0, 0}, {1, 600}, {0, 0}, {0, 0}, {0, 0}});
    texts.Set(TaskSlotPanel::kIdleActionText, "refresh {0}");
    panel->OnIdleActionCost(50);
    EXPECT_EQ(Str(idleLabel), "refresh 50");
    EXPECT_TRUE(idleButton->get_gameObject()->get_activeSelf());
    // A running slot: nothing; the idle one: action 133 for slot 1.
    panel->OnSelectSlot(1);
    idleButton->get_onClick()->Invoke();
    EXPECT_FALSE(server.ReadSentFrame(100).has_value());
    panel->OnSelectSlot(0);
    Drain();
    idleButton->get_onClick()->Invoke();
    EXPECT_EQ(Sent().substr(0, 8), "3/31: 85");

    // Unlocking: performed while slots remain; with every slot open the dialog replaces it.
    panel->OnConfirmUnlock();
    EXPECT_EQ(Sent().substr(0, 8), "3/31: 87");
    panel->OnSlotCounter(5, 5);
    EXPECT_FALSE(panel->CanUnlockMore());
    panel->OnConfirmUnlock();
    EXPECT_FALSE(server.ReadSentFrame(100).has_value());
}

// The buttons' backgrounds: a running slot's chosen row grey and a finished one's normal, an idle
// slot's rows the start button; the idle action normal only for an idle slot; another player's
// row grey while resource 1 is short of the action's cost.
TEST_F(TaskSlotPanelTest, TheButtonBackgroundsFollowTheSlotStateAndTheCost)
{
    UISpriteSet sprites;
    const char* names[] = {TaskSlotPanel::kNormalButtonSprite, TaskSlotPanel::kGreyButtonSprite,
                           TaskSlotPanel::kStartButtonSprite};
    auto* array = System::ArrayOf<NuvraEngine::Sprite*>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        UISpriteSpec spec;
        spec.name = names[i];
        spec.width = 8;
        spec.height = 8;
        array->At(i) = sprites.Add(spec);
    }
    UIAssetCache::CacheSprites(array);
    auto* idleImage = idleButton->get_gameObject()->AddComponent<NuvraEngine::UI::Image>();
    auto spriteOf = [](NuvraEngine::UI::Image* image) -> std::string {
        if (!image->get_enabled())
            return "off";
        NuvraEngine::Sprite* sprite = image->get_sprite();
        return sprite == nullptr ? "none" : sprite->get_name()->ToUtf8();
    };
    auto rowSprites = [&] {
        std::string shown;
        for (int32_t i = 0; i < 3; ++i)
        {
            PanelListItemView row = NewView(TaskSlotPanel::kRowItemName);
            row.imageF = NewObject("F", row.root)->AddComponent<NuvraEngine::UI::Image>();
            row.imageF->set_enabled(false);
            panel->FillItem(i, row);
            shown += (shown.empty() ? "" : " ") + spriteOf(row.imageF);
        }
        return shown;
    };

    panel->OnSlotCounter(3, 5);
    Slots({{0, 0}, {2, 3600}, {2, -60}, {0, 0}, {0, 0}});
    panel->OnIdleActionCost(5);
    EXPECT_EQ(rowSprites(), "TaskButtonStart TaskButtonStart TaskButtonStart") << "idle";
    EXPECT_EQ(spriteOf(idleImage), "TaskButtonNormal");
    for (const auto& [slot, rows] : std::vector<std::pair<int32_t, std::string>>{
             {1, "none TaskButtonGrey none"}, {2, "none TaskButtonNormal none"}})
    {
        panel->OnSelectSlot(slot);
        panel->OnIdleActionCost(5);
        EXPECT_EQ(rowSprites(), rows) << "slot " << slot << ": only the chosen row (task 2) takes one";
        EXPECT_EQ(spriteOf(idleImage), "TaskButtonGrey") << "slot " << slot;
    }

    // Another player's row against the action's cost of 30.
    panel->SelectTab(true);
    FrameWriter w;
    w.PutByte(3).PutUInt16(1);
    w.PutUInt32(41).PutByte(9).PutByte(2).PutByte(1).PutDouble(now + 600 / 86400.0);
    Packet packet = HandlerPacket(15, 26, w.Body());
    TaskSlotPanel::OnTaskSlotsMessage(packet);
    panel->OnActionCost(30);
    Drain();
    for (const auto& [amount, expected] :
         std::vector<std::pair<uint32_t, std::string>>{{29, "TaskButtonGrey"}, {30, "TaskButtonNormal"}})
    {
        PlayerDataMgr::get_Instance()->SetResourceAmount(1, amount);
        PanelListItemView row = NewView(TaskSlotPanel::kRowItemName);
        row.imageF = NewObject("F", row.root)->AddComponent<NuvraEngine::UI::Image>();
        panel->FillItem(0, row);
        EXPECT_EQ(spriteOf(row.imageF), expected) << "resource 1: " << amount;
    }
    UIAssetCache::Reset();
}

// A reply listing more other players than the player-details request can count: the first 255
// are kept and asked for (the count byte matches the ids sent), the rest ignored with one warning.
TEST_F(TaskSlotPanelTest, OtherPlayersPastTheRequestsCountAreIgnoredWithOneWarning)
{
    panel->SelectTab(true);
    FrameWriter w;
    w.PutByte(3).PutUInt16(258);
    for (uint32_t player = 1000; player < 1258; ++player)
        w.PutUInt32(player).PutByte(9).PutByte(2).PutByte(1).PutDouble(now + 0.01);
    Packet packet = HandlerPacket(15, 26, w.Body());
    LogCapture log;
    TaskSlotPanel::OnTaskSlotsMessage(packet);
    ASSERT_EQ(panel->GetOtherTasks()->GetCount(), TaskSlotPanel::kMaxOtherTasks);
    EXPECT_EQ((*panel->GetOtherTasks())[254].playerId, 1254u);
    const std::string sent = Sent();
    // "1/5: " then the kind, the count and 255 ids of four bytes, each byte as "xx ".
    EXPECT_EQ(sent.substr(0, 11), "1/5: 24 ff ");
    EXPECT_EQ(sent.size(), 5 + (2 + 255 * 4) * 3 - 1);
    int32_t warnings = 0;
    for (const CapturedMessage& message : log.Messages())
        warnings += message.text.find("Task slots:") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

// The milestone bar over the daily count: the step to the next threshold sets the scale of the
// part not yet reached (the last milestone keeps the step before it).
TEST_F(TaskSlotPanelTest, TheMilestoneBarTakesTheStepAfterTheReachedThreshold)
{
    struct Case
    {
        uint32_t thresholds[3];
        uint8_t used;
        float value;
    } cases[] = {
        {{5, 10, 15}, 7, 0.4667f}, {{5, 10, 20}, 7, 0.5667f}, {{5, 10, 15}, 10, 0.6667f},
        {{5, 10, 20}, 20, 1.0f},   {{5, 10, 20}, 21, 0.0f},   {{5, 10, 20}, 0, 0.0f},
    };
    panel->SelectTab(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.thresholds[2]) + " at " + std::to_string(c.used));
        auto* rows = System::ArrayOf<AchievementRow>::New(3);
        auto* ids = System::ArrayOf<uint16_t>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            rows->At(i).id = static_cast<uint16_t>(611 + i);
            rows->At(i).claimedFlag = static_cast<uint16_t>(911 + i);
            rows->At(i).value1 = c.thresholds[i];
            rows->At(i).mode = 1;
            ids->At(i) = rows->At(i).id;
        }
        ActivityTables::get_Instance()->StoreAchievementRows(rows);
        panel->RebuildMilestones(ids);
        panel->OnActionCounter(c.used, 30);
        EXPECT_NEAR(bar->get_value(), c.value, 1e-4f);
    }
}
