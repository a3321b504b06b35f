// The timed effects: slots filled from 4/116 bodies (bad slots and short bodies skipped), the
// list of window 7 and its hiding when the last effect goes, the slot a removal names, and the
// expiry check's list requests, against a loopback game server; and the loopback world's effects
// (its list, a removal of one it runs and of one it does not).
#include "game/data/DataMgr.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr double kNow = 46000.5; // a server time (days since 1899-12-30)

class TimedEffectMgrTest : public ApiTest
{
protected:
    TimedEffectMgrTest()
    {
        DataMgr::DestroyInstance();
        TimedEffectMgr::DestroyInstance();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        startupActorRefresher = TimedEffectMgr::SetMainActorRefresher(nullptr);
        TimedEffectMgr::SetMainActorRefresher(startupActorRefresher);
        startupHudRefresher = TimedEffectMgr::SetHudRefresher(nullptr);
        TimedEffectMgr::SetHudRefresher(startupHudRefresher);
        RequestWaitMgr::get_Instance()->ClearAll();
        auto* rows = System::ArrayOf<StatusEffectRow>::New(2);
        rows->At(0).id = 31;
        rows->At(0).iconNumber = 5;
        rows->At(1).id = 32;
        DataMgr::get_Instance()->StoreStatusEffectRows(rows);
        DataMgr::get_Instance()->SetServerTime(kNow);
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~TimedEffectMgrTest() override
    {
        // The start-up's refreshers back for the next test.
        TimedEffectMgr::SetMainActorRefresher(startupActorRefresher);
        TimedEffectMgr::SetHudRefresher(startupHudRefresher);
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        TimedEffectMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    static TimedEffectMgr* Effects() { return TimedEffectMgr::get_Instance(); }

    struct Line
    {
        uint8_t slot;
        uint16_t id;
        double end;
    };
    static void Receive(const std::vector<Line>& lines, int32_t claimed = -1)
    {
        FrameWriter w;
        w.PutByte(static_cast<uint8_t>(claimed < 0 ? lines.size() : claimed));
        for (const Line& line : lines)
            w.PutByte(line.slot).PutUInt16(line.id).PutDouble(line.end);
        Packet packet = HandlerPacket(4, 116, w.Body());
        TimedEffectMgr::OnEffectsMessage(packet);
    }

    // The frames the server got within ms, as (subtype, body size).
    std::vector<std::pair<int, size_t>> Sent(int32_t ms)
    {
        std::vector<std::pair<int, size_t>> frames;
        for (auto frame = server.ReadFrame(ms); frame.has_value(); frame = server.ReadFrame(100))
            frames.emplace_back(frame->subtype, frame->body.size());
        return frames;
    }

    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    TimedEffectMgr::MainActorRefresher startupActorRefresher = nullptr;
    TimedEffectMgr::HudRefresher startupHudRefresher = nullptr;
};
} // namespace

TEST_F(TimedEffectMgrTest, TheListFillsItsSlotsAndSkipsWhatIsNotThere)
{
    // Slot 20 is past the twenty; a count above the lines given stops at the body's end.
    Receive({{3, 31, kNow + 1}, {20, 32, 0}, {5, 32, 0}, {9, 99, kNow}}, 9);
    EXPECT_TRUE(Effects()->IsReceived());
    EXPECT_EQ(Effects()->GetSlot(3).record.id, 31);
    EXPECT_EQ(Effects()->GetSlot(3).record.iconNumber, 5);
    EXPECT_EQ(Effects()->GetSlot(5).record.id, 32);
    EXPECT_EQ(Effects()->GetSlot(9).record.id, 99); // no row: the id alone
    EXPECT_EQ(Effects()->GetSlot(20).record.id, 0);
    Effects()->RebuildDisplayList();
    ASSERT_EQ(Effects()->GetDisplayList()->GetCount(), 3);
    EXPECT_EQ((*Effects()->GetDisplayList())[0].record.id, 31);
    EXPECT_EQ((*Effects()->GetDisplayList())[2].record.id, 99);
    // An end time that is no date never ends.
    Receive({{4, 32, std::numeric_limits<double>::infinity()}});
    EXPECT_EQ(Effects()->GetSlot(4).endTime, 0.0);
    Effects()->Reset();
    EXPECT_FALSE(Effects()->IsReceived());
    EXPECT_EQ(Effects()->GetSlot(3).record.id, 0);
}

// Every list refreshes, in this order, the main actor's speed and the main screen's effect icons,
// with the list's slots already stored (a list that stores nothing too); a removal reply redraws
// the icons alone. The game's start-up installs both (the process ran it before the tests).
TEST_F(TimedEffectMgrTest, EveryListRefreshesTheMainActorThenTheMainScreensIcons)
{
    static std::vector<std::string> s_Refreshes;
    s_Refreshes.clear();
    Receive({{3, 32, 0}});
    EXPECT_NE(startupActorRefresher, nullptr);
    EXPECT_NE(startupHudRefresher, nullptr);
    TimedEffectMgr::SetMainActorRefresher([] {
        s_Refreshes.push_back("actor " + std::to_string(TimedEffectMgr::get_Instance()->GetSlot(3).record.id));
    });
    TimedEffectMgr::SetHudRefresher([] { s_Refreshes.push_back("icons"); });
    Receive({{3, 31, 0}, {8, 32, 0}});
    Receive({}, 4);
    Effects()->OnRemoveResult(1);
    EXPECT_EQ(s_Refreshes, (std::vector<std::string>{"actor 31", "icons", "actor 31", "icons", "icons"}));
}

TEST_F(TimedEffectMgrTest, ARemovalNamesTheLaterOfTwoSlotsAndExpiryAsksOncePerEndedSlot)
{
    Receive({{2, 31, kNow - 0.5}, {6, 31, kNow + 2}, {7, 32, 0}});
    EXPECT_EQ(Effects()->SlotForRemoval(0, 31), 6);
    EXPECT_EQ(Effects()->SlotForRemoval(4, 77), 4);
    Effects()->SendRemove(6, 31);
    EXPECT_EQ(Effects()->GetLastRemovedId(), 31);
    auto frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->subtype, 117);
    EXPECT_EQ(frame->body, (std::vector<uint8_t>{6, 31, 0}));
    // One ended and one running slot: one 4/116 request with an empty body.
    Effects()->CheckExpiry();
    EXPECT_EQ(Sent(1000), (std::vector<std::pair<int, size_t>>{{116, 0u}}));
}

TEST_F(TimedEffectMgrTest, Window7HidesWhenItsLastEffectGoes)
{
    WindowBase* window = NewObject("Window7")->AddComponent<WindowBase>();
    ui->RegisterWindow(TimedEffectMgr::kListWindowId, window);
    window->Show(nullptr);
    Receive({{1, 31, 0}});
    EXPECT_TRUE(ui->IsWindowVisible(TimedEffectMgr::kListWindowId));
    EXPECT_EQ(Effects()->GetDisplayList()->GetCount(), 1);
    // A removal reply of result 1 refreshes without a message; the emptied list hides window 7.
    Effects()->OnRemoveResult(1);
    EXPECT_TRUE(ui->IsWindowVisible(TimedEffectMgr::kListWindowId));
    Receive({{1, 0, 0}});
    EXPECT_FALSE(ui->IsWindowVisible(TimedEffectMgr::kListWindowId));
}

// 113 in any byte field of an occupied slot's row asks before interacting; 113 in a 16-bit field
// does not, nor does a row nothing holds.
TEST_F(TimedEffectMgrTest, Kind113IsAByteFieldOfAnOccupiedSlotsRow)
{
    struct Case
    {
        const char* name;
        void (*mark)(StatusEffectRow& row);
        bool expected;
    };
    const Case cases[] = {
        {"nothing marked", [](StatusEffectRow&) {}, false},
        {"value5", [](StatusEffectRow& row) { row.value5 = 113; }, true},
        {"attachPoint", [](StatusEffectRow& row) { row.attachPoint = 113; }, true},
        {"value9", [](StatusEffectRow& row) { row.value9 = 113; }, true},
        {"value10", [](StatusEffectRow& row) { row.value10 = 113; }, true},
        {"value11", [](StatusEffectRow& row) { row.value11 = 113; }, true},
        {"value4 (16 bits)", [](StatusEffectRow& row) { row.value4 = 113; }, false},
        {"iconNumber (16 bits)", [](StatusEffectRow& row) { row.iconNumber = 113; }, false},
    };
    for (const Case& c : cases)
    {
        auto* rows = System::ArrayOf<StatusEffectRow>::New(2);
        rows->At(0).id = 31;
        rows->At(1).id = 40;
        c.mark(rows->At(1));
        DataMgr::get_Instance()->StoreStatusEffectRows(rows);
        Effects()->Reset();
        EXPECT_FALSE(Effects()->HasKind113()) << c.name << ": no slots";
        Receive({{2, 31, 0}, {7, 40, 0}});
        EXPECT_EQ(Effects()->HasKind113(), c.expected) << c.name;
        Receive({{7, 0, 0}});
        EXPECT_FALSE(Effects()->HasKind113()) << c.name << ": the slot emptied";
    }
}

// The loopback world's effects: its list (4/116) fills the client's slots; a removal of an effect
// it runs empties that slot before the result, a removal of one it does not run gets result 3.
TEST_F(TimedEffectMgrTest, TheLoopbackWorldListsItsEffectsAndTakesOneOff)
{
    LoopbackGameWorld world(server, GameWorldConfig{});
    world.SetTimedEffects(LoopbackGameWorld::DefaultTimedEffects());
    TimedEffectMgr::RegisterHandlers();
    const auto logged = [&](const std::string& line) {
        const std::vector<std::string> log = world.GetLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    };
    NetClient::Send(TimedEffectMgr::kGroup, TimedEffectMgr::kListSubtype, false);
    ASSERT_TRUE(NetTest::PumpUntil([] { return Effects()->IsReceived(); }, 5000));
    EXPECT_TRUE(logged("4/116 effects: 2"));
    EXPECT_EQ(Effects()->GetSlot(0).record.id, 31);
    EXPECT_DOUBLE_EQ(Effects()->GetSlot(0).endTime, LoopbackGameWorld::kServerTime + 1.0 / 24.0);
    EXPECT_EQ(Effects()->GetSlot(3).record.id, 32);

    Effects()->SendRemove(3, 32);
    ASSERT_TRUE(NetTest::PumpUntil([] { return Effects()->GetSlot(3).record.id == 0; }, 5000));
    EXPECT_EQ(Effects()->GetSlot(3).endTime, 0.0);
    EXPECT_EQ(Effects()->GetSlot(0).record.id, 31);
    EXPECT_TRUE(logged("4/117 remove 3 (32): result 1"));
    Effects()->SendRemove(3, 32);
    EXPECT_TRUE(NetTest::PumpUntil([&] { return logged("4/117 remove 3 (32): result 3"); }, 5000));
}
