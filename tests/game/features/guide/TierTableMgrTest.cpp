// The tier table: two requests before the reply send one 3/101 and only the second callback
// hears the reply; later requests are answered at once; the player's tier past the table; the
// flag mask's bits; a reply with fewer entries than it counts.
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/multipage/Window80Mgr.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/shop/ShopMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> s_Deliveries;
template <char Name>
void RecordDelivery(int32_t tier, int32_t points, int32_t current, int32_t last)
{
    s_Deliveries.push_back(std::string(1, Name) + " " + std::to_string(tier) + " " + std::to_string(points) + " " +
                           std::to_string(current) + " " + std::to_string(last));
}
template <char Name>
TierCallback* Recorder()
{
    return static_cast<TierCallback*>(System::Delegate::Of<&RecordDelivery<Name>>(Runtime::ClassOf<TierCallback>(), nullptr));
}

// 3/101 with count entries of key i and value 100 + i (count is what the body claims).
FrameWriter Tiers(uint8_t count, int32_t written)
{
    FrameWriter w;
    w.PutByte(count);
    for (int32_t i = 0; i < written; ++i)
        w.PutByte(static_cast<uint8_t>(i)).PutUInt32(100u + i);
    return w;
}

class TierTableMgrTest : public ApiTest
{
protected:
    TierTableMgrTest()
    {
        TierTableMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        s_Deliveries.clear();
        NetClient::Init();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~TierTableMgrTest() override
    {
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        TierTableMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }
    static void Receive(uint8_t group, uint8_t subtype, const FrameWriter& w)
    {
        Packet packet = HandlerPacket(group, subtype, w.Body());
        if (group == TierTableMgr::kTierGroup)
            TierTableMgr::OnTierMessage(packet);
        else
            TierTableMgr::OnFlagMaskMessage(packet);
    }

    LoopbackGameServer server;
};
} // namespace

TEST_F(TierTableMgrTest, TwoRequestsBeforeTheReplySendOne)
{
    TierTableMgr* table = TierTableMgr::get_Instance();
    PlayerDataMgr::get_Instance()->SetTier(3);
    PlayerDataMgr::get_Instance()->SetTierPoints(45);
    table->RequestTiers(Recorder<'a'>());
    table->RequestTiers(Recorder<'b'>());
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/101:");
    EXPECT_TRUE(s_Deliveries.empty());

    Receive(3, 101, Tiers(20, 20));
    EXPECT_EQ(s_Deliveries, (std::vector<std::string>{"b 3 45 103 119"})) << "only the second callback";
    table->RequestTiers(Recorder<'c'>());
    PlayerDataMgr::get_Instance()->SetTier(20);
    table->RequestTiers(Recorder<'d'>());
    EXPECT_EQ(s_Deliveries[1], "c 3 45 103 119") << "answered at once";
    EXPECT_EQ(s_Deliveries[2], "d 20 45 -1 119") << "tier 20: no current value";

    // A later reply replaces the table and reaches the kept callback again; a count beyond the
    // bytes reads the entries there are.
    PlayerDataMgr::get_Instance()->SetTier(2);
    Receive(3, 101, Tiers(20, 3));
    ASSERT_EQ(s_Deliveries.size(), 4u);
    EXPECT_EQ(s_Deliveries[3], "b 2 45 102 -1");
    EXPECT_EQ(table->GetTiers()->GetLength(), 3);
    // Nothing further was sent: the next frame is a probe of our own.
    NetClient::Send(9, 9, false);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "9/9:");
}

TEST_F(TierTableMgrTest, FlagMaskBits)
{
    TierTableMgr* table = TierTableMgr::get_Instance();
    Receive(4, 131, FrameWriter().PutUInt16(0x8001));
    struct Case
    {
        int32_t number;
        bool set;
    } cases[] = {{0, false}, {1, true}, {2, false}, {15, false}, {16, true}, {17, false}, {-1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(table->IsFlagSet(c.number), c.set) << c.number;
    Receive(4, 131, FrameWriter());
    EXPECT_EQ(table->GetFlagMask(), 0) << "a short body reads zero";
}

// The records of table 26 are window 80's entries of sub-page 26 (extra 0), read by position.
TEST_F(TierTableMgrTest, Table26IsWindow80sListReadByPosition)
{
    static int32_t s_AskedSub = -1;
    static int32_t s_AskedExtra = -1;
    Window80PageSource source;
    source.queryEntries = [](int32_t sub, int32_t extra, bool) {
        s_AskedSub = sub;
        s_AskedExtra = extra;
        auto* rows = Runtime::New<Window80PageEntries>();
        for (uint16_t id : {41, 42})
        {
            FeatureListRow row{};
            row.id = id;
            rows->Add(row);
        }
        return rows;
    };
    Window80Mgr::SetPageSource(source);
    TierTableMgr* mgr = TierTableMgr::get_Instance();
    EXPECT_EQ(mgr->GetTable26()->GetCount(), 0) << "empty before the load";
    EXPECT_EQ(mgr->GetTable26At(0).id, 0);
    TierTableMgr::Table26* loaded = mgr->LoadTable26();
    EXPECT_EQ(loaded, mgr->GetTable26());
    EXPECT_EQ(s_AskedSub, 26);
    EXPECT_EQ(s_AskedExtra, 0);
    EXPECT_EQ(mgr->GetTable26At(0).id, 41);
    EXPECT_EQ(mgr->GetTable26At(1).id, 42);
    EXPECT_EQ(mgr->GetTable26At(2).id, 0) << "past the list: a zeroed record";
    EXPECT_EQ(mgr->GetTable26At(-1).id, 0);
    InstallWindow80PageSource();
}
