// The priced actions: entries asked only for what is missing (or all, forced) and completed by
// reply order, performing only with enough of the cost resource, the result codes' texts and
// callbacks, price pushes, and a round trip against the scripted world.
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/features/progress/Window87Mgr.h"
#include "game/features/progress/Window91Mgr.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/paid/ShopTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ShopTest;

namespace
{
using World = LoopbackGameWorld;

class PaidActionMgrTest : public ApiTest
{
protected:
    PaidActionMgrTest()
    {
        Reset();
        texts.formats[PaidActionMgr::kOtherResultText] = " %112&0%";
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler(&RecordTip);
        Tips().clear();
        Calls().clear();
        recorder = CallRecorder::New();
        RequestWaitMgr::get_Instance()->ClearAll();
        NetClient::Init();
        EXPECT_TRUE(server.Start());
    }
    ~PaidActionMgrTest() override
    {
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        world.reset();
        server.Stop();
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        Reset();
    }
    static void Reset()
    {
        PaidActionMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        PurchaseOfferMgr::DestroyInstance();
        Window87Mgr::DestroyInstance();
    }
    void Connect(bool withWorld)
    {
        if (withWorld)
            world = std::make_unique<World>(server, GameWorldConfig{});
        ASSERT_TRUE(NetTest::ConnectLoopback(server));
    }
    static PaidActionMgr* Paid() { return PaidActionMgr::get_Instance(); }
    static void Receive(uint8_t subtype, const std::vector<uint8_t>& body)
    {
        Packet packet = HandlerPacket(3, subtype, body);
        if (subtype == 30)
            PaidActionMgr::OnEntriesMessage(packet);
        else if (subtype == 31)
            PaidActionMgr::OnPerformMessage(packet);
        else
            PaidActionMgr::OnPriceMessage(packet);
    }
    static std::vector<uint8_t> Entries(std::vector<std::pair<uint8_t, World::PaidActionFixture>> entries)
    {
        return World::PaidEntriesBody(entries);
    }

    FormatTextSource texts;
    CallRecorder* recorder = nullptr;
    LoopbackGameServer server;
    std::unique_ptr<World> world;
};
} // namespace

TEST_F(PaidActionMgrTest, RequestsAskOnlyForMissingIdsAndCompleteByReplyOrder)
{
    Connect(false);
    EXPECT_EQ(Paid()->GetCostAmount(61), 0); // never fetched
    Paid()->SetEntry(5, 1, 100, 3, 0);
    // 5 is known, 61 is not: one id sent, parameter 0; the callback later gets both, 5 first.
    Paid()->RequestMany(ActionIds({5, 61}), recorder->Ids(), false, NoParameters());
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/30: 1 61 0 0");
    EXPECT_TRUE(Calls().empty());
    // A second request (forced: its known id goes again, with its parameter) before any reply.
    Paid()->RequestOne(5, recorder->Ids(), true, 0x0102);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/30: 1 5 2 1");
    EXPECT_EQ(Paid()->GetPendingCount(), 2);
    Receive(30, Entries({{61, {4, 250, 7, 9}}}));
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0], (Call{true, true, {5, 61}}));
    EXPECT_EQ(Paid()->GetCostAmount(61), 250);
    EXPECT_EQ(Paid()->GetValueA(61), 7);
    EXPECT_EQ(Paid()->GetValueB(61), 9);
    // The forced reply overwrites 5's entry and completes the second request.
    Receive(30, Entries({{5, {1, 120, 3, 0}}}));
    EXPECT_EQ(Calls().back(), (Call{true, true, {5}}));
    EXPECT_EQ(Paid()->GetCostAmount(5), 120);
    EXPECT_EQ(Paid()->GetPendingCount(), 0);
    // All known, not forced: at once, nothing sent, nothing pending; a null callback is fine.
    Paid()->RequestMany(ActionIds({61, 5}), recorder->Ids(), false, NoParameters());
    EXPECT_EQ(Calls().back(), (Call{true, true, {61, 5}}));
    Paid()->RequestOne(5, nullptr, false, 0);
    EXPECT_EQ(Paid()->GetPendingCount(), 0);
    Paid()->RequestOne(77, nullptr, false, 0);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/30: 1 77 0 0");
}

TEST_F(PaidActionMgrTest, AReplyWithoutEntriesFailsOnlyTheOldestRequest)
{
    Connect(false);
    Paid()->RequestOne(40, recorder->Ids(), false, 0);
    Paid()->RequestOne(41, recorder->Ids(), false, 0);
    Receive(30, {0});
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0], (Call{false, false, {}}));
    EXPECT_EQ(Paid()->GetPendingCount(), 1);
    // A short entry stores zeros past the body's end and completes the other request.
    Receive(30, {1, 41, 5, 0});
    EXPECT_EQ(Calls().back(), (Call{true, true, {41}}));
    PaidActionEntry entry{};
    ASSERT_TRUE(Paid()->TryGetEntry(41, entry));
    EXPECT_EQ(entry.value16, 5);
    EXPECT_EQ(entry.amount, 0u);
    // A reply nobody waits for still stores; Reset drops entries and requests uncalled.
    Receive(30, Entries({{42, {1, 9, 0, 0}}}));
    EXPECT_EQ(Paid()->GetCostAmount(42), 9);
    Paid()->RequestOne(43, recorder->Ids(), false, 0);
    const size_t calls = Calls().size();
    Paid()->Reset();
    EXPECT_EQ(Paid()->GetPendingCount(), 0);
    EXPECT_EQ(Paid()->GetCostAmount(42), 0);
    Receive(30, Entries({{43, {1, 9, 0, 0}}}));
    EXPECT_EQ(Calls().size(), calls);
}

TEST_F(PaidActionMgrTest, PerformChecksTheCostBeforeSending)
{
    Connect(false);
    Paid()->SetEntry(5, 3, 100, 0, 0);
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 99);
    // Unknown id: nothing at all.
    Paid()->Perform(6, recorder->Action(), 0);
    EXPECT_FALSE(Paid()->HasPerformCallback());
    // Too little: the resource's not-enough message, no request, no callback kept.
    Paid()->Perform(5, recorder->Action(), 0);
    EXPECT_FALSE(Paid()->HasPerformCallback());
    EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageCount(), 1);
    EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageKind(), 3);
    // Exactly the cost: sent, with the payload's bytes from its position.
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 100);
    PacketReader payload{1, 3, NetTest::ManagedBytes({9, 8, 7})};
    Paid()->PerformWithData(5, payload, recorder->Action(), 0x0304);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/31: 5 4 3 8 7");
    EXPECT_TRUE(Paid()->HasPerformCallback());
    // A later refusal keeps the earlier callback; the reply calls it once.
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 0);
    Paid()->Perform(5, nullptr, 0);
    EXPECT_TRUE(Paid()->HasPerformCallback());
    Receive(31, FrameWriter().PutByte(1).PutByte(5).PutUInt16(2).PutByte(4).PutUInt32(130).Body());
    EXPECT_EQ(Calls(), (std::vector<Call>{{true, false, {5}}}));
    EXPECT_FALSE(Paid()->HasPerformCallback());
    PaidActionEntry entry{};
    ASSERT_TRUE(Paid()->TryGetEntry(5, entry));
    EXPECT_EQ(entry, (PaidActionEntry{5, 4, 130, 0, 2}));
    EXPECT_TRUE(Tips().empty());
}

TEST_F(PaidActionMgrTest, ResultCodesShowTheirTextsAndCallBackWithOkOnlyForOne)
{
    struct Case
    {
        std::vector<uint8_t> body;
        const char* tip; // "" for none
        Call call;
    };
    const Case cases[] = {
        {{1, 8, 0, 0, 2, 50, 0, 0, 0}, "", {true, false, {8}}}, // id 8 unknown: nothing stored
        {{2}, "t980069", {false, false, {0}}},
        {{7, 1}, "t21149", {false, false, {0}}},
        {{7, 2}, "t28104", {false, false, {0}}},
        {{7, 3}, "", {false, false, {0}}},
        {{9}, "", {false, false, {0}}},
        {{22}, "", {false, false, {0}}},
        {{23}, "t210628", {false, false, {0}}},
        {{30}, "t980073 30", {false, false, {0}}},
        {{0}, "t980073 0", {false, false, {0}}},
        {{}, "t980073 0", {false, false, {0}}}, // an empty body reads code 0
    };
    for (const Case& c : cases)
    {
        Tips().clear();
        Calls().clear();
        Paid()->SetEntry(2, 1, 0, 0, 0);
        PlayerDataMgr::get_Instance()->SetResourceAmount(1, 0);
        Paid()->Perform(2, recorder->Action(), 0); // cost 0: kept without a connection too
        Receive(31, c.body);
        EXPECT_EQ(Tips(), (*c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{})) << int(c.body.size());
        EXPECT_EQ(Calls(), (std::vector<Call>{c.call})) << c.tip;
    }
    EXPECT_FALSE(Paid()->TryGetEntry(8, *std::make_unique<PaidActionEntry>()));
    // Code 1 for action 9 refreshes window 87.
    Paid()->SetEntry(9, 1, 5, 0, 0);
    Receive(31, {1, 9, 0, 0, 1, 6, 0, 0, 0});
    EXPECT_EQ(Window87Mgr::get_Instance()->GetRefreshCount(), 1);
    EXPECT_EQ(Paid()->GetCostAmount(9), 6);
}

TEST_F(PaidActionMgrTest, PricePushesChangeOnlyKnownEntries)
{
    Paid()->SetEntry(12, 1, 10, 77, 3);
    Receive(32, FrameWriter().PutByte(12).PutUInt16(4).PutByte(5).PutUInt32(60).Body());
    PaidActionEntry entry{};
    ASSERT_TRUE(Paid()->TryGetEntry(12, entry));
    EXPECT_EQ(entry, (PaidActionEntry{12, 5, 60, 77, 4})); // value A stays
    Receive(32, FrameWriter().PutByte(13).PutUInt16(4).PutByte(5).PutUInt32(60).Body());
    EXPECT_EQ(Paid()->GetEntryCount(), 1);
}

TEST_F(PaidActionMgrTest, FetchedCostsAndAPerformAgainstTheScriptedWorld)
{
    Connect(true);
    EXPECT_EQ(Paid()->GetCostAmount(84), 0);
    Paid()->RequestOne(84, recorder->Ids(), false, 0);
    ASSERT_TRUE(NetTest::PumpUntil([] { return !Calls().empty(); }, 3000));
    EXPECT_EQ(Calls()[0], (Call{true, true, {84}}));
    EXPECT_EQ(Paid()->GetCostAmount(84), 20);
    // Known now: asked again without force, the callback runs at once and nothing is sent.
    Paid()->RequestMany(ActionIds({84}), recorder->Ids(), false, NoParameters());
    EXPECT_EQ(Calls().size(), 2u);
    PlayerDataMgr::get_Instance()->SetResourceAmount(49, 20);
    Paid()->Perform(84, recorder->Action(), 0);
    ASSERT_TRUE(NetTest::PumpUntil([] { return Calls().size() == 3; }, 3000));
    EXPECT_EQ(Calls()[2], (Call{true, false, {84}}));
    EXPECT_EQ(Paid()->GetCostAmount(84), 20 + static_cast<int32_t>(World::kPaidPriceStep));
    EXPECT_EQ(world->GetLog(), (std::vector<std::string>{"3/30 prices 84: 1 entries", "3/31 perform 84: result 1"}));
}

TEST_F(PaidActionMgrTest, Window91ResultsShowTheirTextsAndAlwaysRefresh)
{
    Window91Mgr::DestroyInstance();
    texts.formats[Window91Mgr::kOtherResultText] = " %112&0%";
    const struct
    {
        uint8_t result;
        const char* tip;
    } cases[] = {{1, ""}, {2, "t28110"}, {3, "t320568"}, {20, "t320585"}, {21, "t320586 21"}, {0, "t320586 0"}};
    for (const auto& c : cases)
    {
        Tips().clear();
        Packet packet = HandlerPacket(3, 26, {c.result});
        Window91Mgr::OnResultMessage(packet);
        EXPECT_EQ(Tips(), (*c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{})) << int(c.result);
    }
    EXPECT_EQ(Window91Mgr::get_Instance()->GetRefreshCount(), 6);
    Window91Mgr::DestroyInstance();
}
