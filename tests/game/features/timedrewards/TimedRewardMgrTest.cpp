// The timed reward process: the 4/40 gains summed by kind (kinds 3 and 11 into one total, kind 0
// and empty items dropped, equal ids in one item), the reply messages and the variables read
// after every reply, the schedule (272 ticks after 45 minutes 12 seconds, a start in 1899
// resetting everything), the collect sent once per tick and never while one waits; the boost:
// an owned boost item offered first, the daily limit with the level value, an answer of two
// variables ignored, the increase reported after a purchase; and the loopback world's process
// (switched on and off, a tick's gains with their items' bag keys).
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/timedrewards/TimedRewardMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr double kTimedNow = LoopbackGameWorld::kServerTime;
constexpr uint16_t kBoostItem = 6144;

std::vector<std::string>& TimedTips()
{
    static std::vector<std::string> tips;
    return tips;
}

void RecordTimedTip(int32_t, System::String* text)
{
    TimedTips().push_back(System::String::ToUtf8(text));
}

struct Gain
{
    uint16_t kind;
    uint32_t amount;
    uint16_t id;
};

std::vector<uint8_t> GainsBody(std::initializer_list<Gain> gains)
{
    FrameWriter w;
    w.PutByte(2).PutUInt16(static_cast<uint16_t>(gains.size()));
    for (const Gain& gain : gains)
        w.PutUInt16(gain.kind).PutUInt32(gain.amount).PutUInt16(gain.id);
    return w.Body();
}

class TimedRewardMgrTest : public ApiTest
{
protected:
    TimedRewardMgrTest()
    {
        Reset();
        TimedTips().clear();
        TextUtil::SetTextSource(&texts);
        DataMgr::get_Instance()->SetServerTime(kTimedNow);
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        TextUtil::SetTipHandler(&RecordTimedTip);
    }
    ~TimedRewardMgrTest() override
    {
        NetClient::Close();
        server.Stop();
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        TimedRewardMgr::SetBoostItemId(0);
        Reset();
    }
    static void Reset()
    {
        RequestWaitMgr::get_Instance()->ClearAll();
        TimedRewardMgr::DestroyInstance();
        ChatMgr::DestroyInstance();
        SceneMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        PromptMgr::DestroyInstance();
        UIMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    static TimedRewardMgr* Rewards() { return TimedRewardMgr::get_Instance(); }

    static void Reply(const std::vector<uint8_t>& body)
    {
        Packet packet = HandlerPacket(4, 40, body);
        TimedRewardMgr::OnReplyPacket(packet);
    }

    static PairVarEntries* DailyCounts(std::initializer_list<PairVarEntry> entries)
    {
        auto* values = Runtime::New<PairVarEntries>();
        for (const PairVarEntry& entry : entries)
            values->Set(entry.id, entry);
        return values;
    }

    DialogWindow* AttachDialog()
    {
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        for (int32_t id : {TipWindow::kWindowId, DialogWindow::kWindowId})
        {
            NuvraEngine::GameObject* holder = NewObject("Window");
            holder->SetActive(false);
            NuvraEngine::Object* window = id == DialogWindow::kWindowId
                                              ? static_cast<NuvraEngine::Object*>(holder->AddComponent<DialogWindow>())
                                              : holder->AddComponent<TipWindow>();
            EXPECT_TRUE(ui->RegisterWindow(id, static_cast<WindowBase*>(window)));
        }
        DialogWindow* dialog = nullptr;
        EXPECT_TRUE(ui->TryGetWindow(DialogWindow::kWindowId, dialog));
        return dialog;
    }

    LoopbackGameServer server;
    EchoTextSource texts{"t"};
};
} // namespace

TEST_F(TimedRewardMgrTest, GainsAddUpByKindAndItemsByIdThenTheVariablesAreRead)
{
    Reply(GainsBody({{3, 5, 0}, {11, 7, 0}, {0, 99, 1}, {6, 2, 0}, {7, 0, 40}, {16, 1, 0}, {17, 1, 0}, {42, 9, 0},
                     {120, 3, 41}, {120, 4, 41}, {121, 1, 42}}));
    EXPECT_EQ(Rewards()->GetTotalA(), 2u);
    EXPECT_EQ(Rewards()->GetTotalB(), 12u);
    EXPECT_EQ(Rewards()->GetTotalC(), 2u);
    EXPECT_EQ(Rewards()->GetTotalD(), 9u);
    ASSERT_EQ(Rewards()->GetItemCount(), 2);
    EXPECT_EQ(Rewards()->GetItem(0)->Id, 41);
    EXPECT_EQ(Rewards()->GetItem(0)->Amount, 7);
    EXPECT_EQ(Rewards()->GetItem(1)->Kind, 121);
    EXPECT_EQ(Rewards()->GetItem(2), nullptr);
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/114: 02 49 4a");

    // A count past the entries the body holds stops at its end; totals stop at their largest value.
    std::vector<uint8_t> body = GainsBody({{3, 0xFFFFFFFAu, 0}});
    body[1] = 200;
    Reply(body);
    EXPECT_EQ(Rewards()->GetTotalB(), 0xFFFFFFFFu);
}

TEST_F(TimedRewardMgrTest, OtherModesSwitchTheProcessOrShowTheirTexts)
{
    // Stopped without a boost value: a system line in the chat with the server's time.
    SceneMgr::get_Instance()->SetSceneReady(true);
    texts.Set(TimedRewardMgr::kStoppedText, "stopped at {0}:{1:D2}");
    Reply({1, 1});
    EXPECT_TRUE(Rewards()->IsActive());
    Reply({1, 0});
    EXPECT_FALSE(Rewards()->IsActive());
    ASSERT_EQ(ChatMgr::get_Instance()->GetChannelCount(ChatMgr::kSystemChannel), 1);
    EXPECT_EQ(System::String::ToUtf8(ChatMgr::get_Instance()->GetChannelMessage(ChatMgr::kSystemChannel, 0).text),
              "stopped at 12:00");
    Rewards()->SetBoostValue(4);
    Reply({1, 0});
    EXPECT_EQ(ChatMgr::get_Instance()->GetChannelCount(ChatMgr::kSystemChannel), 1);
    for (uint8_t mode : {3, 4, 5, 8, 9})
        Reply({mode});
    EXPECT_EQ(TimedTips(), (std::vector<std::string>{"t28115", "t21369", "t21368", "t161519"}));
}

TEST_F(TimedRewardMgrTest, TheScheduleCountsTicksFromTheStartAndCollectsOncePerTick)
{
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    Rewards()->SetStart(now.AddSeconds(-(45 * 60 + 12)));
    Rewards()->ComputeSchedule();
    EXPECT_EQ(Rewards()->GetTickCount(), 272);
    EXPECT_TRUE(Rewards()->IsActive());
    EXPECT_EQ(System::String::ToUtf8(Rewards()->GetElapsedText()), "00:45:12");
    // The next tick lies 8 seconds ahead: nothing yet.
    Rewards()->Update();
    EXPECT_FALSE(Rewards()->IsWaiting());
    Rewards()->SetStart(now.AddSeconds(-(45 * 60 + 12) - 10));
    Rewards()->ComputeSchedule(); // the count kept: the next tick 2 seconds ago
    Rewards()->Update();
    EXPECT_TRUE(Rewards()->IsWaiting());
    Rewards()->Update();
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/40: 02");
    EXPECT_FALSE(server.ReadFrame(100).has_value());

    Reply(GainsBody({{6, 4, 0}}));
    EXPECT_EQ(Rewards()->GetTickCount(), 273);
    Rewards()->SetStart(System::DateTime::Create(1899, 1, 1));
    Rewards()->ComputeSchedule();
    EXPECT_FALSE(Rewards()->IsActive());
    EXPECT_EQ(Rewards()->GetTotalA(), 0u);
    EXPECT_EQ(Rewards()->GetTickCount(), 0);
    texts.Set(TimedRewardMgr::kIdleText, "{0}:{1}:{2}");
    EXPECT_EQ(System::String::ToUtf8(Rewards()->GetElapsedText()), "--:--:--");
}

TEST_F(TimedRewardMgrTest, TheDailyLimitDecidesTheBoost)
{
    // Two variables in one answer: nothing.
    Rewards()->OnDailyCounts(true, DailyCounts({{22, 1, 3}, {23, 0, 0}}));
    EXPECT_EQ(Rewards()->GetDailyLimit(), 0);
    EXPECT_TRUE(TimedTips().empty());

    PlayerDataMgr::get_Instance()->SetTier(11);
    Rewards()->OnDailyCounts(true, DailyCounts({{22, 3, 3}}));
    EXPECT_EQ(Rewards()->GetUsedToday(), 3);
    EXPECT_EQ(TimedTips(), (std::vector<std::string>{"t21376"}));

    DialogWindow* dialog = AttachDialog();
    PlayerDataMgr::get_Instance()->SetTier(10);
    Rewards()->OnDailyCounts(true, DailyCounts({{22, 3, 3}}));
    EXPECT_EQ(System::String::ToUtf8(dialog->GetTitle()), "t21436");
    EXPECT_EQ(System::String::ToUtf8(dialog->GetText()), "t21379");
    Rewards()->OnDailyCounts(true, DailyCounts({{22, 1, 3}}));
    EXPECT_EQ(System::String::ToUtf8(dialog->GetText()), "t21377");
}

TEST_F(TimedRewardMgrTest, AnOwnedBoostItemIsOfferedFirst)
{
    // The item table's texts replace the test's text source here.
    ItemFixtures::Store({ItemFixtures::Row(kBoostItem, 130)}, {TextTable{20926, System::String::NewUtf8("Boost")}});
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetBagCapacity(5);
    player->SetItemRow(0, ItemFixtures::Slot(kBoostItem, 1));
    BagMgr::get_Instance()->LoadFromPlayerData();
    TimedRewardMgr::SetBoostItemId(kBoostItem);
    DialogWindow* dialog = AttachDialog();
    ASSERT_EQ(BagMgr::get_Instance()->CountOfId(kBoostItem), 1);
    Rewards()->OnDailyCounts(true, DailyCounts({{22, 0, 3}}));
    EXPECT_EQ(System::String::ToUtf8(dialog->GetTitle()), "Boost");
}

TEST_F(TimedRewardMgrTest, APurchaseReportsTheIncrease)
{
    Rewards()->SetBoostValue(3);
    Rewards()->PerformBoost();
    auto* values = Runtime::New<ShortVarEntries>();
    values->Set(73, ShortVarEntry{73, 5});
    Rewards()->OnBoostValue(true, values);
    EXPECT_EQ(Rewards()->GetBoostValue(), 5);
    EXPECT_EQ(TimedTips(), (std::vector<std::string>{"t21378"}));
}

// The loopback world's process: switched on it reports running and keeps its start; a tick's
// settling gains the totals and puts each gained item into the bag at the lowest free key first
// (the login's items hold 0, 1 and 7), the gain naming that key; switched off, its start is gone
// (the process resets) and a settling gains nothing.
TEST_F(TimedRewardMgrTest, TheLoopbackWorldSwitchesTheProcessAndSettlesATick)
{
    LoopbackGameWorld world(server, GameWorldConfig{});
    PlayerVarMgr::RegisterHandlers();
    TimedRewardMgr::RegisterHandlers();
    Rewards()->RequestToggle();
    ASSERT_TRUE(NetTest::PumpUntil([] { return Rewards()->IsActive() && Rewards()->GetTickCount() != 0; }, 5000));
    Rewards()->RequestCollect();
    ASSERT_TRUE(NetTest::PumpUntil([] { return Rewards()->GetItemCount() == 2; }, 5000));
    EXPECT_EQ(Rewards()->GetTotalA(), 120u);
    EXPECT_EQ(Rewards()->GetTotalB(), 40u);
    EXPECT_EQ(Rewards()->GetTotalC(), 2u);
    EXPECT_EQ(Rewards()->GetItem(0)->Id, 2);
    EXPECT_EQ(Rewards()->GetItem(0)->Kind, 302);
    EXPECT_EQ(Rewards()->GetItem(0)->Amount, 2);
    EXPECT_EQ(Rewards()->GetItem(1)->Id, 3);
    EXPECT_EQ(Rewards()->GetItem(1)->Kind, 310);

    Rewards()->RequestToggle();
    ASSERT_TRUE(NetTest::PumpUntil([] { return !Rewards()->IsActive() && Rewards()->GetItemCount() == 0; }, 5000));
    Rewards()->RequestCollect();
    const auto logged = [&](const std::string& line) {
        const std::vector<std::string> log = world.GetLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    };
    EXPECT_TRUE(NetTest::PumpUntil([&] { return logged("4/40 collect: not running"); }, 5000));
    EXPECT_TRUE(logged("4/40 switch on: running"));
    EXPECT_TRUE(logged("4/40 collect: 5 gains"));
    EXPECT_TRUE(logged("4/40 switch off: stopped"));
}
