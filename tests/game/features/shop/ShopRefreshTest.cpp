// The mystery shop's refresh timer and requests, the 3/34 replies from the frame writer, the paid
// refresh against the scripted world, selling in batches of 255 and the one-second status text.
#include "tests/game/features/shop/ShopTestFixture.h"

using namespace ShopTest;

namespace
{
constexpr double kSecond = 1.0 / 86400.0;

class ShopRefreshTest : public ShopFixture
{
protected:
    ShopRefreshTest()
    {
        DataMgr::get_Instance()->SetServerTime(LoopbackGameWorld::kServerTime);
        Shop()->PageKind = ShopMgr::kMysteryMode;
    }
    // The base time that leaves `seconds` until the next free refresh.
    static double BaseLeaving(double seconds)
    {
        return DataMgr::get_Instance()->GetServerNow().ToOADate() - ShopMgr::kRefreshHours / 24.0 + seconds * kSecond;
    }
    static void Reply(const std::vector<uint8_t>& body)
    {
        Packet packet = HandlerPacket(3, 34, body);
        ShopMgr::OnRefreshMessage(packet);
    }
    static std::vector<TableEntryRecord*> Selection(int32_t count)
    {
        EntryList* selection = BagMgr::get_Instance()->GetSelection();
        selection->Clear();
        std::vector<TableEntryRecord*> entries;
        for (int32_t i = 0; i < count; ++i)
        {
            TableEntryRecord* entry = TableEntryRecord::FromRow(50, 1);
            selection->Add(entry);
            entries.push_back(entry);
        }
        return entries;
    }
    // The entry count of the next 3/4 the server got (-1: none).
    int32_t NextSellCount()
    {
        auto frame = server.ReadFrame(1000);
        if (!frame || frame->subtype != 4 || frame->body.empty())
            return -1;
        EXPECT_EQ(frame->body.size(), 1 + 5 * size_t(frame->body[0]));
        return frame->body[0];
    }
};

System::DateTime s_Clock;
System::DateTime TestClock()
{
    return s_Clock;
}
} // namespace

TEST_F(ShopRefreshTest, TheTimerShowsTheTimeLeftAndAsksOnceAtZero)
{
    Connect(false);
    Shop()->FreeRefreshes = 2;
    Shop()->RefreshBaseTime = BaseLeaving(10);
    Shop()->UpdateRefreshCountdown();
    EXPECT_EQ(Shop()->RefreshSecondsLeft, 10);
    EXPECT_EQ(Text(shop->GetActionText2()).rfind("t21392 ", 0), 0u) << Text(shop->GetActionText2());
    Shop()->RefreshBaseTime = BaseLeaving(0);
    Shop()->UpdateRefreshCountdown();
    Shop()->UpdateRefreshCountdown(); // no second request before the reply
    EXPECT_TRUE(Shop()->RefreshRequested);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/34: 1");
    // Full at 3: zeros, never a request; a mode other than 6 changes nothing.
    Shop()->RefreshRequested = false;
    Shop()->FreeRefreshes = 3;
    Shop()->UpdateRefreshCountdown();
    EXPECT_FALSE(Shop()->RefreshRequested);
    const std::string zeros = Text(shop->GetActionText2());
    EXPECT_NE(zeros, "t21392 ");
    Shop()->PageKind = 0;
    Shop()->FreeRefreshes = 2;
    Shop()->UpdateRefreshCountdown();
    EXPECT_EQ(Text(shop->GetActionText2()), zeros);
    EXPECT_FALSE(Shop()->RefreshRequested);
    // A base time that is no date leaves the timer alone.
    Shop()->PageKind = ShopMgr::kMysteryMode;
    for (double base : {std::numeric_limits<double>::infinity(), 2958465.5})
    {
        Shop()->RefreshBaseTime = base;
        Shop()->UpdateRefreshCountdown();
        EXPECT_EQ(Text(shop->GetActionText2()), zeros) << base;
    }
}

TEST_F(ShopRefreshTest, RepliesReadTimeAndCountInTheirOwnOrders)
{
    Shop()->RefreshRequested = true;
    Reply(LoopbackGameWorld::MysteryGoodsBody(2));
    EXPECT_EQ(Shop()->RefreshBaseTime, LoopbackGameWorld::kServerTime);
    EXPECT_EQ(Shop()->FreeRefreshes, 2);
    ASSERT_EQ(Shop()->StockIds->GetCount(), 3);
    EXPECT_EQ(Shop()->StockIds->Get(1), 202);
    EXPECT_TRUE(Shop()->StockSold->Get(1));
    EXPECT_FALSE(Shop()->StockSold->Get(0));
    EXPECT_FALSE(Shop()->RefreshRequested);
    // Result 1: the count byte first, then the time.
    shop->Show(nullptr);
    Reply(FrameWriter().PutByte(1).PutByte(1).PutDouble(46001.25).Body());
    EXPECT_EQ(Shop()->FreeRefreshes, 1);
    EXPECT_EQ(Shop()->RefreshBaseTime, 46001.25);
    EXPECT_EQ(Text(shop->GetRefreshButtonText()), "t21391 1/3");
    // A count above the entries given stops at the body's end; 2 and 3 show their messages.
    Reply({0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 9, 0, 7, 0});
    EXPECT_EQ(Shop()->StockIds->GetCount(), 1);
    EXPECT_EQ(Shop()->StockSold->GetCount(), 1);
    Reply({2});
    Reply({3});
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t320587"}));
    EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageKind(), 49);
    // A mystery sold-out goods shows its message; clicking another asks for the price.
    Reply(LoopbackGameWorld::MysteryGoodsBody(0));
    Shop()->OnMysteryGoodsClicked(1);
    EXPECT_EQ(Tips().back(), "t21042");
}

TEST_F(ShopRefreshTest, APaidRefreshAgainstTheWorld)
{
    Connect(true);
    shop->Show(nullptr);
    PlayerDataMgr::get_Instance()->SetResourceAmount(49, 100);
    Shop()->FreeRefreshes = 0;
    shop->PressRefreshButton(); // no free refresh: the priced action 84
    ASSERT_TRUE(NetTest::PumpUntil([] { return !Tips().empty(); }, 3000));
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t21541"}));
    EXPECT_EQ(shop->GetViewRefreshCount(), 1);
    // The button shows the next price.
    EXPECT_EQ(Text(shop->GetRefreshButtonText()), "t21437 " + std::to_string(20 + LoopbackGameWorld::kPaidPriceStep));
    EXPECT_EQ(world->GetLog(), (std::vector<std::string>{"3/30 prices 84: 1 entries", "3/31 perform 84: result 1"}));
    // With a free refresh the button asks for the free one.
    Shop()->FreeRefreshes = 1;
    shop->PressRefreshButton();
    ASSERT_TRUE(NetTest::PumpUntil([] { return Shop()->StockIds->GetCount() == 3; }, 3000));
    EXPECT_EQ(Shop()->FreeRefreshes, 1); // the world had 2, one used
}

TEST_F(ShopRefreshTest, SellingGoesOutInBatchesOf255)
{
    Connect(false);
    Selection(300);
    Shop()->SellAll();
    EXPECT_EQ(NextSellCount(), 255);
    Shop()->SellAll(); // running: nothing
    Shop()->OnSellReply(1);
    EXPECT_EQ(NextSellCount(), 45);
    EXPECT_TRUE(Shop()->BatchPending);
    EXPECT_EQ(shop->GetPickChangeCount(), 0) << "the picks stay until the last batch is done";
    Shop()->OnSellReply(1);
    EXPECT_FALSE(Shop()->BatchPending);
    EXPECT_EQ(BagMgr::get_Instance()->GetSelection()->GetCount(), 0);
    EXPECT_EQ(shop->GetPickChangeCount(), 1);
    // Exactly 255 in one message; 256 as 255 and 1; 600 as 255, 255, 90 (never a wrapped count).
    for (const auto& [count, batches] : std::vector<std::pair<int32_t, std::vector<int32_t>>>{
             {255, {255}}, {256, {255, 1}}, {600, {255, 255, 90}}})
    {
        Selection(count);
        Shop()->SellAll();
        std::vector<int32_t> sent{NextSellCount()};
        while (Shop()->BatchPending)
        {
            Shop()->OnSellReply(1);
            if (Shop()->BatchPending)
                sent.push_back(NextSellCount());
        }
        EXPECT_EQ(sent, batches) << count;
    }
}

TEST_F(ShopRefreshTest, TheStatusTextGoesAfterOneSecond)
{
    s_Clock = System::DateTime::Create(2026, 3, 1, 12);
    ShopMgr::SetLocalClock(&TestClock);
    Shop()->ShowStatusTextA(System::String::NewUtf8("x2"));
    EXPECT_EQ(Text(shop->GetSwitchPanelNotice()), "t36163 x2");
    s_Clock = s_Clock.AddSeconds(0.999);
    Shop()->ExpireNotice();
    EXPECT_TRUE(Shop()->StatusTextShown);
    s_Clock = s_Clock.AddSeconds(0.001);
    shop->Update(); // the window's frame
    EXPECT_FALSE(Shop()->StatusTextShown);
    EXPECT_EQ(Text(shop->GetSwitchPanelNotice()), "");
}
