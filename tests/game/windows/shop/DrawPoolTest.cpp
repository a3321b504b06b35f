// The draws of window 73: plain draws as 3/11, paid draws as the priced action of their kind with
// the draw as payload, one draw at a time, read at the loopback server; the button text and the
// draws left to the next ten.
#include "tests/game/windows/shop/ShopTestFixture.h"

#include "game/windows/shop/DrawPoolMgr.h"

using namespace ShopTest;

namespace
{
class DrawPoolTest : public ShopFixture
{
protected:
    ~DrawPoolTest() override { DrawPoolMgr::DestroyInstance(); }
    static DrawPoolMgr* Pools() { return DrawPoolMgr::get_Instance(); }
};
} // namespace

TEST_F(DrawPoolTest, DrawsGoOutOneAtATime)
{
    Connect(false);
    Pools()->RequestDraw(3, 1);
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/11: 03 01");
    Pools()->RequestDraw(3, 0); // the first still waits: refused
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t28007"}));
    EXPECT_EQ(Pools()->GetLastDrawMode(), 0);
    Pools()->ClearBusy();
    // Paid draws: kind 2 for mode 2, kind 3 for mode 4, the draw's two bytes as payload.
    PaidActionMgr::get_Instance()->SetEntry(2, 1, 10, 0, 0);
    PaidActionMgr::get_Instance()->SetEntry(3, 1, 10, 0, 0);
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 10);
    Pools()->RequestDraw(3, 2);
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/31: 02 00 00 03 02");
    EXPECT_TRUE(Pools()->IsBusy());
    Packet done = HandlerPacket(3, 31, {2});
    PaidActionMgr::OnPerformMessage(done);
    EXPECT_FALSE(Pools()->IsBusy());
    Pools()->RequestDraw(4, 4);
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/31: 03 00 00 04 04");
    // A paid draw the priced actions refuse (too little owned) leaves nothing waiting.
    Pools()->ClearBusy();
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 9);
    Pools()->RequestDraw(4, 4);
    EXPECT_FALSE(Pools()->IsBusy());
    DrawPoolMgr::SendUsePoolTicket(2, 5);
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/3: bc 18 05 00");
}

TEST_F(DrawPoolTest, ButtonTextAndDrawsToTheNextTen)
{
    for (const auto& [n, left] : std::vector<std::pair<int32_t, int32_t>>{{0, 10}, {7, 3}, {20, 10}, {100, 10}, {101, 0}})
        EXPECT_EQ(DrawPoolMgr::DrawsToNextTen(n), left) << n;
    EXPECT_EQ(DrawPoolMgr::GetButtonTextId(), 20091u);
    PlayerDataMgr::get_Instance()->SetFlagByte(9, 0b00000010); // flag 74
    EXPECT_EQ(DrawPoolMgr::GetButtonTextId(), 20092u);
    PlayerDataMgr::get_Instance()->SetFlagByte(9, 0b00000110); // flags 74 and 75
    EXPECT_EQ(DrawPoolMgr::GetButtonTextId(), 38155u);
    EXPECT_EQ(DrawPoolMgr::PoolPairVarId(5), 114);
    EXPECT_EQ(DrawPoolMgr::PoolShortVarId(6), 0);
}

TEST_F(DrawPoolTest, CountersComeFromTheWorldsPairVariables)
{
    Connect(true);
    world->SetPairVariable(117, 23, 1);
    world->SetPairVariable(2, 4, 5);
    Pools()->RequestCounterVars(3); // modes 2 and 3: variable 117
    ASSERT_TRUE(NetTest::PumpUntil([] { return Pools()->GetCounterB().first == 23; }, 3000));
    EXPECT_EQ(Pools()->GetCounterBDrawsToNextTen(), 7);
    EXPECT_EQ(Pools()->GetCounterA().first, 0);
    Pools()->RequestCounterVars(1);
    ASSERT_TRUE(NetTest::PumpUntil([] { return Pools()->GetCounterA().second == 5; }, 3000));
    EXPECT_EQ(Pools()->GetCounterB().first, 23);
    // The item name of a goods row: equipment names alone, others with their count.
    StoreGoods({}, {GoodsItem(50, 160), GoodsItem(51, 105)});
    EXPECT_EQ(Text(ShopMgr::FormatItemName(50, 3)), "t900050 x3");
    EXPECT_EQ(Text(ShopMgr::FormatItemName(51, 3)), "t900051");
    EXPECT_EQ(Text(ShopMgr::FormatItemName(0, 3)), "");
}
